/*
 * Finds the scale list entry for a ratio by comparing it with each named scale.
 */
#include "output/print/print_params.h"

#include <cmath>

namespace tavrix {

// The loop stops short of "User", whose own ratio of 1 would otherwise hide the named scale.
std::size_t ScaleOfRatio(double ratio) {
    std::size_t found = kUserScale;
    for (std::size_t index = 0; index < kUserScale; ++index)
        if (std::abs(kDrawingScales[index].ratio - ratio) <= kScaleTolerance)
            found = index;
    return found;
}

}  // namespace tavrix
