// What the boolean tests share beyond the region checks: regions from outlines, seeded polygons, and
// comparisons with GEOS.
// Outer outlines run counter-clockwise and holes clockwise, as the engine takes them once nested.
#pragma once

#include <cmath>
#include <optional>
#include <random>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "boolean/combine/operations.h"
#include "boolean/commands/read_regions.h"
#include "boolean/regions/nesting.h"
#include "boolean/regions/region.h"
#include "boolean/regions/region_tree.h"
#include "geometry/vectors.h"
#include "support/region_checks.h"
#include "tavcore/maths.h"

namespace tavrix::test {

/// A boolean operation on two lists, named, with GEOS's own for the same shapes.
using Operation = GeoResult<REGLIST> (*)(REGLIST, REGLIST);

/// Weld takes both lists as one.
inline GeoResult<REGLIST> Weld(REGLIST a, REGLIST b) {
    ListConnect(a, std::move(b));
    return BO_UnionList(std::move(a));
}

struct Named {
    const char* name;
    Operation operation;
    GeosShape (GeosShape::*oracle)(const GeosShape&) const;
};

inline REGLIST RegionsOf(const Box& box) {
    return RegionsOf(std::vector{Outline::of(box)});
}

inline std::size_t CountRegions(const REGLIST& regions) {
    std::size_t count = 0;
    ForEachRegion(regions, [&](const RegionNode&) { ++count; });
    return count;
}

/// Passes when the shapes differ by less than `fraction` of `scale`, an area.
inline testing::AssertionResult Matches(const GeosShape& actual, const GeosShape& expected, double scale,
                                        double fraction = 0.001) {
    double wrong = actual.xored(expected).area();
    // GEOS has been seen to give a whole piece as the exclusive or of two shapes that differ only in the
    // last bits of some vertices; on a grid it does not.
    constexpr double kGrid = 1e-9;
    if (wrong > fraction * scale)
        wrong = actual.snapped(kGrid).xored(expected.snapped(kGrid)).area();
    if (wrong <= fraction * scale)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "they differ by an area of " << wrong << " of " << scale
                                       << "; actual " << actual.area() << ", expected " << expected.area();
}

/// A simple polygon about `centre` with corners on a grid of `step`, star-shaped so that it cannot cross
/// itself; the grid makes edges and corners of two such polygons meet exactly.
inline Outline GridPolygon(std::mt19937& random, Point centre, double step) {
    std::vector<Point> corners;
    const int count = 3 + static_cast<int>(random() % 8);
    for (int corner = 0; corner < count; ++corner) {
        const double angle = 2 * kPi * (corner + Uniform(random, 0, 0.6)) / count;
        const double radius = step * (1 + static_cast<int>(random() % 6));
        const Point exact = centre + Point{std::cos(angle), std::sin(angle)} * radius;
        const Point snapped{std::round(exact.x / step) * step, std::round(exact.y / step) * step};
        if (corners.empty() || !PointsMeet(corners.back(), snapped))
            corners.push_back(snapped);
    }
    return Outline::polygon(corners);
}

inline bool Simple(const Outline& outline) {
    return std::abs(outline.signedArea()) > 0.01 && ShapeOf({outline}).area() > 0.01 &&
           std::abs(ShapeOf({outline}).area() - std::abs(outline.signedArea())) < 1e-9;
}

/// Two simple grid polygons, the second about a grid point near the first, so that their edges and corners
/// meet in every way; none when either came out degenerate.
inline std::optional<std::pair<Outline, Outline>> NearGridPolygons(std::mt19937& random) {
    constexpr double kStep = 0.25;
    constexpr unsigned kPlaces = 5;
    Outline first = GridPolygon(random, {0, 0}, kStep);
    const Point centre{kStep * static_cast<int>(random() % kPlaces),
                       kStep * static_cast<int>(random() % kPlaces)};
    Outline second = GridPolygon(random, centre, kStep);
    if (!Simple(first) || !Simple(second))
        return std::nullopt;
    return std::pair{std::move(first), std::move(second)};
}

}  // namespace tavrix::test
