// Whether a line, a cubic or an arc meets a box, as selection by rectangle asks.
// A box includes its edges.
#pragma once

#include "tavcore/box.h"
#include "tavcore/curves.h"

namespace tavrix {

/// The sides of a box beyond which a point lies, as bits.
enum OutCode : unsigned { kInsideBox = 0, kLeftOfBox = 1, kRightOfBox = 2, kBelowBox = 4, kAboveBox = 8 };

unsigned BZ_OutCode(const Box& box, Point point);

/// Everything but `Apart` means that the curve meets the box.
enum class BoxContact { Apart = 0, Crosses = 4, StartInside = 5, EndInside = 6, BothInside = 7 };

/// The box with these corners, taken as they are.
constexpr Box AssigAM2DBox(Point bottomLeft, Point topRight) {
    return {bottomLeft.x, bottomLeft.y, topRight.x, topRight.y};
}

/// With both ends outside, the segment has to cross an edge strictly between two corners.
BoxContact BZ_LNboxintersected(const Box& box, const Line& segment);

BoxContact BZ_CVboxintersected(const Box& box, const Cubic& curve);

bool BZ_ARCboxintersected(const Box& box, const Arc& arc);

}  // namespace tavrix
