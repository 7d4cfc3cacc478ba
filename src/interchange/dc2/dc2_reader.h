// Reads a DesignCAD 2D drawing in its text form (DC2): blank-separated numbers, 64 units to the inch.
// The user places the drawing's box first; every layer of the file becomes a colour of its own.
#pragma once

#include <istream>

#include "interchange/import_run.h"

namespace tavrix {

/// Tells the user what went wrong, if anything; what was read before a failure stays in the drawing.
bool ReadDesignCADdc2(std::istream& file, const PlaceDrawing& place);

/// Placed by the user, with the pointer.
bool ReadDesignCADdc2(std::istream& file);

}  // namespace tavrix
