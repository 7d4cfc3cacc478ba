// What the offset tests share: seeded lettering, and comparisons with GEOS.
#pragma once

#include <cstdlib>
#include <random>

#include <gtest/gtest.h>

#include "boolean/commands/read_regions.h"
#include "boolean/regions/nesting.h"
#include "boolean/regions/region.h"
#include "support/lettering.h"
#include "support/paths.h"
#include "tavcore/objects.h"

namespace tavrix::test {

inline constexpr double kOracleFlatness = 2e-5;

/// Runs `check` with a generator for each seed. Set TAVRIX_SEEDS to try more of them than usual.
template <class Check>
void ForSeeds(int usual, Check check) {
    const char* asked = std::getenv("TAVRIX_SEEDS");
    for (int seed = 0; seed < (asked ? std::atoi(asked) : usual); ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(static_cast<unsigned>(seed));
        check(random);
    }
}

inline double Uniform(std::mt19937& random, double low, double high) {
    return std::lerp(low, high, static_cast<double>(random()) / std::mt19937::max());
}

inline std::vector<Outline> RandomLetter(std::mt19937& random, double size, Point origin = {}) {
    const GlyphFont font = kGlyphFonts[random() % kGlyphFonts.size()];
    return LetterOutlines(font, static_cast<char32_t>('!' + random() % ('~' - '!')), size, origin);
}

inline REGLIST RegionsOf(const std::vector<Outline>& outlines) {
    REGLIST regions;
    for (const Outline& outline : outlines)
        ListAppend(regions, *BO_Link2reg(outline));
    BO_NestByDirection(regions);
    return regions;
}

inline GeosShape ShapeOf(const REGLIST& regions) {
    std::vector<Polyline> rings;
    ForEachRegion(regions, [&](const RegionNode& region) {
        rings.push_back(FinePolyline(PathOf(region), kOracleFlatness));
    });
    return GeosShape::evenOdd(rings);
}

inline GeosShape ShapeOf(const std::vector<Outline>& outlines) {
    std::vector<Polyline> rings;
    for (const Outline& outline : outlines)
        if (outline.closed())
            rings.push_back(outline.flattened(kOracleFlatness));
    return GeosShape::evenOdd(rings);
}

/// The area that oriented regions fill.
inline double FilledArea(const REGLIST& regions) {
    double area = 0;
    ForEachRegion(regions, [&](const RegionNode& region) { area -= region.area; });
    return area;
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
