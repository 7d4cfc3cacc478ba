// Regions of a list that no other can touch, which every list operation leaves aside as they are.
#pragma once

#include "geometry/regions.h"

namespace tavrix {

/// Takes out, and returns, the regions whose box meets no other's.
REGLIST BO_SplitIsolated(REGLIST& regions);

}  // namespace tavrix
