// Reads a DXF file in its text form into the open drawing. Coordinates are inches as they stand; the
// layers of the file become colours, and lines, arcs, polylines, circles, solids and texts become objects.
#pragma once

#include <istream>

namespace tavrix {

/// Tells the user what went wrong, if anything; what was read before a failure stays in the drawing.
bool ReadDXF(std::istream& file);

}  // namespace tavrix
