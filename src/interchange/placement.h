// Lets the user say where an imported drawing goes: its box hangs on the pointer until a click, and Tab
// steps through the nine points that it can hang by.
#pragma once

#include <optional>

#include "tavcore/box.h"

namespace tavrix {

/// The offset to add to every position of the drawing. Nothing when the user gives up, or chooses another
/// command, which then runs next.
std::optional<Point> PutBoxWithTab(const Box& box);

}  // namespace tavrix
