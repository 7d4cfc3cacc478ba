// What the tests of regions share: seeded generators and lettering, and shapes for comparison with GEOS.
// Outlines are flattened far finer than any tolerance the comparisons use; open regions fill nothing.
#pragma once

#include <cmath>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "boolean/commands/read_regions.h"
#include "boolean/regions/nesting.h"
#include "boolean/regions/region.h"
#include "boolean/regions/region_tree.h"
#include "support/lettering.h"
#include "support/oracle_geos.h"
#include "support/paths.h"

namespace tavrix::test {

/// Fine enough that flattening adds nothing like the tolerance of the comparisons.
inline constexpr double kOracleFlatness = 2e-5;

/// Runs `check` with a generator for each seed, stopping at the first that fails. Set TAVRIX_SEEDS to
/// try more of them than usual.
template <class Check>
void ForSeeds(int usual, Check check, int first = 0) {
    const char* asked = std::getenv("TAVRIX_SEEDS");
    const int count = asked ? std::atoi(asked) : usual;
    for (int seed = first; seed < first + count; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(static_cast<unsigned>(seed));
        check(random);
        if (testing::Test::HasFailure())
            return;
    }
}

inline double Uniform(std::mt19937& random, double low, double high) {
    return std::lerp(low, high, static_cast<double>(random()) / std::mt19937::max());
}

/// A letter or sign of any of the fonts, TrueType or CFF.
inline std::vector<Outline> RandomLetter(std::mt19937& random, double size, Point origin = {}) {
    const GlyphFont font = kGlyphFonts[random() % kGlyphFonts.size()];
    return LetterOutlines(font, static_cast<char32_t>('!' + random() % ('~' - '!')), size, origin);
}

/// Outlines nested by containment and oriented by their depth, as the commands hand them over.
inline REGLIST RegionsOf(const std::vector<Outline>& outlines) {
    REGLIST regions;
    for (const Outline& outline : outlines)
        if (std::optional<RegionNode> region = BO_Link2reg(outline))
            ListAppend(regions, std::move(*region));
    BO_NestRegions(NestMode::MayCross, regions);
    BO_OrientByNesting(regions);
    BO_FlattenChildren(regions);
    return regions;
}

inline GeosShape ShapeOf(const REGLIST& regions) {
    std::vector<Polyline> rings;
    ForEachRegion(regions, [&](const RegionNode& region) {
        if (!region.open)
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

/// What the outlines fill grown by `distance` with round corners, or shrunk when it is negative, as the union
/// of what each segment of them flattened to `flatness` sweeps, a strip with round caps of `quarterSegments`
/// to a quarter circle: unlike a buffer of a whole outline, which GEOS simplifies first, a single segment
/// leaves it nothing to drop.
inline GeosShape SweptBySegments(const std::vector<Outline>& outlines, double distance, double flatness,
                                 int quarterSegments) {
    std::vector<GeosShape> strips;
    for (const Outline& outline : outlines) {
        const std::vector<Point> points = outline.flattened(flatness);
        for (std::size_t i = 0; i + 1 < points.size(); ++i)
            strips.push_back(GeosShape::polyline(std::span(points).subspan(i, 2))
                                 .roundBuffer(std::abs(distance), quarterSegments));
    }
    const GeosShape swept = GeosShape::collection(strips).unaryUnion();
    const GeosShape source = ShapeOf(outlines);
    return distance > 0 ? source.united(swept) : source.minus(swept);
}

/// The area that oriented regions fill.
inline double FilledArea(const REGLIST& regions) {
    double area = 0;
    ForEachRegion(regions, [&](const RegionNode& region) { area -= region.area; });
    return area;
}

}  // namespace tavrix::test
