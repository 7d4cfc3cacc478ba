// How an outline passes a point, and whether two that meet there cross or touch, judged from their
// directions of travel. Directions are unit vectors; angles are in radians.
#pragma once

#include <optional>

#include "geometry/evaluate.h"
#include "geometry/regions.h"

namespace tavrix {

/// Directions that differ by no more than this, in radians, are not told apart.
inline constexpr double kDirectionTolerance = 1e-4;

enum class Meeting { Cross, Touch };

/// The directions in which an outline arrives at a point and leaves it.
struct Passage {
    Point in;
    Point out;
};

GeoResult<Passage> BZ_PassageAt(const PathRecord& path, const PathPosition& position);

/// They cross when their four rays alternate round the point, more than `tolerance` radians apart.
Meeting BO_CrossOrTouch(const Passage& a, const Passage& b, double tolerance);

/// The direction of travel along a chord at least 0.001 inch long that ends or starts at `reference`, with
/// its other end on one element. The search starts at parameter `base`, by default the element's near end.
std::optional<Point> BO_ChordOnElement(const Element& element, Point reference, TangentMode mode,
                                       std::optional<double> base = {});

}  // namespace tavrix
