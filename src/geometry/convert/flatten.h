// Replaces cubics by polylines whose points remember their parameters.
// The flatness test bounds how far a piece strays from the line through its chord, to within 27/16 of
// the tolerance. Along that line it sees nothing: a piece whose controls lie near the line but beyond
// the chord's ends doubles back and may stray from the chord itself without limit. For a polyline that
// truly stays within a tolerance of the curve, use `FlattenCubic`.
#pragma once

#include <vector>

#include "geometry/regions.h"

namespace tavrix {

enum class FlatnessMode {
    Bulge,  ///< A piece may bulge from its chord by the tolerance, or by its share of the curve's bulge.
    Size,   ///< A piece may be as long as the tolerance.
};

enum class FlattenMethod {
    Adaptive,   ///< Halve until every piece is flat.
    WholeOnly,  ///< Give no points unless the whole curve is flat.
    HalveOnce,  ///< Give no points unless both halves are flat.
};

/// The share of a curve's own bulge that a piece may keep: that of a 90 or a 45 degree arc.
enum class BulgeEstimate { Coarse, Fine };

struct FlattenSettings {
    double tolerance = 0;
    FlatnessMode mode = FlatnessMode::Bulge;
    FlattenMethod method = FlattenMethod::Adaptive;
    BulgeEstimate estimate = BulgeEstimate::Fine;
};

struct FlatPoint {
    Point point;
    double t = 0;
};

/// From the curve's exact start to its exact end, with rising parameters.
GeoResult<std::vector<FlatPoint>> BZ_FlattenCurve(const Cubic& curve, const FlattenSettings& settings);

/// The ends of equal pieces that are each shorter than `tolerance`.
GeoResult<std::vector<Point>> BZ_DivideLine(double tolerance, const Line& line);

/// Arcs stay. With `FlatnessMode::Size` lines are divided too.
GeoStatus BZ_FlattenPath(const FlattenSettings& settings, PathRecord& path);
GeoStatus BO_FlattenLoops(const FlattenSettings& settings, Ring<LoopNode>& loops);
GeoStatus BO_FlattenRegionTree(const FlattenSettings& settings, REGLIST& regions);

}  // namespace tavrix
