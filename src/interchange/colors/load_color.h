// Adding colours from a vinyl library.
#pragma once

#include "interchange/colors/color_list.h"

namespace tavrix {

/// Asks for a library file and lets the user choose from it. True, with `colors` changed, after OK.
bool DoLoadColor(ColorList& colors);

}  // namespace tavrix
