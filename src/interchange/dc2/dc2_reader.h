// Reads a DesignCAD 2D drawing in its text form (DC2): blank-separated numbers, 64 units to the inch.
// The user places the drawing's box first; every layer of the file becomes a colour of its own.
#pragma once

#include <functional>
#include <istream>
#include <optional>

#include "tavcore/box.h"

namespace tavrix {

/// Says where the drawing's box goes: the offset to add, or nothing when the user gave up.
using PlaceImport = std::function<std::optional<Point>(const Box& box)>;

/// Tells the user what went wrong, if anything; what was read before a failure stays in the drawing.
bool ReadDesignCADdc2(std::istream& file, const PlaceImport& place);

/// Placed by the user, with the pointer.
bool ReadDesignCADdc2(std::istream& file);

}  // namespace tavrix
