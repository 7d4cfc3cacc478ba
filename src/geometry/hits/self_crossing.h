// Where a piece of outline meets itself or the piece that follows it other than at their joint: the
// places that pairwise hit searches never look at. Parameters run over [0, 1]; distances are inches.
#pragma once

#include <optional>

#include "geometry/element.h"

namespace tavrix {

/// The double point of a cubic: parameters `s < t` at which it passes through `point` twice.
struct CubicSelfCrossing {
    double s = 0;
    double t = 0;
    Point point;
};

/// A cubic has at most one double point. A loop that never strays from its double point by more than
/// `kHitTolerance`, as next to a cusp, is no loop. A cubic that closes on itself gives s = 0 and t = 1.
std::optional<CubicSelfCrossing> BZ_CubicSelfCrossing(const Cubic& curve);

/// True when an element that ends where `after` starts surely meets it nowhere else: a line through the
/// joint has the control points of one on one side and those of the other on the other. False means
/// that they may meet elsewhere, and a hit search has to tell, as for an arc of nearly half a turn or more.
bool BZ_MeetOnlyAtJoint(const Element& before, const Element& after);

}  // namespace tavrix
