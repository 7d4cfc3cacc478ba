// Reads the older DOS "DWG" drawing file of 10-byte records into the open drawing. Each pair of a layer
// and a colour number becomes a colour; one file unit is a third of an inch.
#pragma once

#include <istream>

namespace tavrix {

/// Tells the user what went wrong, if anything; what was read before a failure stays in the drawing.
bool ReadDWG(std::istream& file);

}  // namespace tavrix
