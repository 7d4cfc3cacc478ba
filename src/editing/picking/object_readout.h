// The read-out of a single selected object, in which its place, size and angle can be typed.
#pragma once

#include "tavcore/readout.h"

namespace tavrix {

/// Empty unless the selection is exactly one ellipse, rectangle or text.
ReadoutSource SelectedObjReadout();

}  // namespace tavrix
