// What the offset tests share beyond the region checks: regions nested by direction, and comparisons
// with GEOS that find strips and slits rather than areas.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "boolean/commands/read_regions.h"
#include "boolean/regions/nesting.h"
#include "boolean/regions/region.h"
#include "support/region_checks.h"
#include "tavcore/objects.h"

namespace tavrix::test {

/// Outlines nested by the way they run: each clockwise one is a hole of the smallest counter-clockwise one
/// that holds it. The boolean tests nest theirs by containment instead.
inline REGLIST RegionsByDirection(const std::vector<Outline>& outlines) {
    REGLIST regions;
    for (const Outline& outline : outlines)
        ListAppend(regions, *BO_Link2reg(outline));
    BO_NestByDirection(regions);
    return regions;
}

/// Passes when the shapes differ nowhere by a strip as wide as `tolerance`, specks up to `speck` aside.
inline testing::AssertionResult SameShape(const GeosShape& actual, const GeosShape& expected,
                                          double tolerance, double speck = 1e-4) {
    const double wrong = actual.xored(expected).buffered(-tolerance / 2, GeosShape::Join::Bevel).area();
    if (wrong <= speck)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "they differ by an area of " << wrong << "; actual "
                                       << actual.area() << ", expected " << expected.area();
}

/// The most by which the nodes and middles of a result miss `distance` from the source's edge. Unlike a
/// comparison of areas, this finds slits and spikes of no width.
inline double WorstMiss(const REGLIST& result, const GeosShape& source, double distance) {
    const GeosShape edge = source.boundary();
    double worst = 0;
    ForEachRegion(result, [&](const RegionNode& region) {
        for (const Element& element : PathOf(region))
            for (const double t : {0.0, 0.5})
                worst = std::max(worst, std::abs(edge.distance(element.at(t)) - std::abs(distance)));
    });
    return worst;
}

}  // namespace tavrix::test
