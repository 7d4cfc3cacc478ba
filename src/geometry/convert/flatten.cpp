/*
 * Replaces cubics by chords between points that lie on them, and can cut lines into equal pieces
 * too. The path function runs through the elements and gathers the replacements in a new path,
 * while the loop and tree functions apply it to each path that they visit. A curve either is
 * halved until its pieces pass the flatness test or is tried whole and perhaps once halved. An
 * empty list of points means that the element stays as it is, while an error status ends the
 * path's conversion.
 */
#include "geometry/convert/flatten.h"

#include "geometry/measure.h"
#include "geometry/vectors.h"

namespace tavrix {
namespace {

/// Below this a straight curve would be subdivided for the rounding noise in its bulge.
constexpr double kLeastTolerance = 1e-9;

/// A piece this short in the parameter is given as its chord, flat or not.
constexpr double kLeastStep = 1e-12;

/// A tolerance that asks for more points of one element is refused.
constexpr std::size_t kMostPoints = 1'000'000;

double BZ_FlattenTolerance(BulgeEstimate estimate, const Cubic& curve) {
    constexpr double kSagittaOfQuarterCircle = 0.29289;
    constexpr double kSagittaOfEighthCircle = 0.07612;
    return BZ_CubicChordBound(curve) *
           (estimate == BulgeEstimate::Coarse ? kSagittaOfQuarterCircle : kSagittaOfEighthCircle);
}

bool BZ_CubicFlat(const Cubic& curve, double tolerance, FlatnessMode mode) {
    if (mode == FlatnessMode::Bulge)
        return BZ_CubicChordBound(curve) <= tolerance;
    const Point middle = curve.at(0.5);
    // The middle is tested too, since a curve that ends where it starts would otherwise pass at
    // any size.
    return PointsNear(curve.start, curve.end, tolerance) && PointsNear(curve.start, middle, tolerance) &&
           PointsNear(middle, curve.end, tolerance);
}

GeoResult<std::vector<FlatPoint>> Subdivide(const Cubic& curve, double tolerance, FlatnessMode mode) {
    struct Pending {
        Cubic curve;
        double tEnd;
    };
    // The last point is always the start of the piece on top of the stack, so a pending piece
    // stores only its end parameter.
    std::vector<FlatPoint> points{{curve.start, 0}};
    std::vector<Pending> pending{{curve, 1}};
    while (!pending.empty()) {
        if (points.size() > kMostPoints)
            return GEO_NOMEM;
        const Pending piece = pending.back();
        pending.pop_back();
        const double tStart = points.back().t;
        // Halving reaches the least step after 40 rounds, as 2^-40 is about 9.1e-13, so a piece
        // that never tests flat still ends.
        if (piece.tEnd - tStart < kLeastStep || BZ_CubicFlat(piece.curve, tolerance, mode)) {
            points.push_back({piece.curve.end, piece.tEnd});
        } else {
            const auto [first, second] = SplitBezierAt(piece.curve, 0.5);
            // The second half goes in first so that the first half is taken next and the
            // parameters rise: 0 to 1 leaves 0.5 to 1 waiting under 0 to 0.5.
            pending.insert(pending.end(), {{second, piece.tEnd}, {first, (tStart + piece.tEnd) / 2}});
        }
    }
    return points;
}

/// The polyline that replaces an element, or no points when the element stays.
GeoResult<std::vector<Point>> FlattenElement(const Element& element, const FlattenSettings& settings) {
    if (element.line() && settings.mode == FlatnessMode::Size)
        return BZ_DivideLine(settings.tolerance, *element.line());
    std::vector<Point> points;
    if (const Cubic* curve = element.cubic()) {
        const GeoResult<std::vector<FlatPoint>> flat = BZ_FlattenCurve(*curve, settings);
        if (!flat)
            return flat.status();
        for (const FlatPoint& vertex : *flat)
            points.push_back(vertex.point);
    }
    return points;
}

}  // namespace

GeoResult<std::vector<FlatPoint>> BZ_FlattenCurve(const Cubic& curve, const FlattenSettings& settings) {
    using Points = std::vector<FlatPoint>;
    // The negated comparison also refuses a tolerance that is not a number.
    if (!IsFinite(curve) || !(settings.tolerance >= 0))
        return GEO_BADARG;
    double tolerance = settings.tolerance;
    // The curve's own share can only tighten the setting: with a chord bound of 1 and the fine
    // estimate, 0.5 becomes 0.07612.
    if (settings.mode == FlatnessMode::Bulge)
        tolerance = std::min(tolerance, BZ_FlattenTolerance(settings.estimate, curve));
    tolerance = std::max(tolerance, kLeastTolerance);

    if (settings.method == FlattenMethod::Adaptive)
        return Subdivide(curve, tolerance, settings.mode);
    if (BZ_CubicFlat(curve, tolerance, settings.mode))
        return Points{{curve.start, 0}, {curve.end, 1}};
    const auto [first, second] = SplitBezierAt(curve, 0.5);
    if (settings.method == FlattenMethod::HalveOnce && BZ_CubicFlat(first, tolerance, settings.mode) &&
        BZ_CubicFlat(second, tolerance, settings.mode))
        return Points{{curve.start, 0}, {first.end, 0.5}, {curve.end, 1}};
    // Not flat enough is no error: the empty list makes `BZ_FlattenPath` keep the cubic.
    return Points{};
}

GeoResult<std::vector<Point>> BZ_DivideLine(double tolerance, const Line& line) {
    if (!IsFinite(line) || !(tolerance > 0))
        return GEO_BADARG;
    // The added piece keeps each one shorter than the tolerance even when it divides the length: 1
    // by 0.25 gives 5 pieces of 0.2. A line without length gives one piece.
    const double pieces = std::floor(Distance(line.start, line.end) / tolerance) + 1;
    if (!(pieces <= kMostPoints))
        return GEO_NOMEM;
    std::vector<Point> points;
    for (int piece = 0; piece < pieces; ++piece)
        points.push_back(line.at(piece / pieces));
    points.push_back(line.end);
    return points;
}

GeoStatus BZ_FlattenPath(const FlattenSettings& settings, PathRecord& path) {
    PathRecord flattened(path.form());
    for (const Element& element : path) {
        const GeoResult<std::vector<Point>> points = FlattenElement(element, settings);
        if (!points)
            return points.status();
        if (points->empty())
            flattened.append(element);
        else
            flattened.append(PathRecord::polyline(*points).elements());
    }
    // The path is replaced only once every element has succeeded, so an early return leaves it
    // untouched.
    path = std::move(flattened);
    return GEO_OK;
}

GeoStatus BO_FlattenLoops(const FlattenSettings& settings, Ring<LoopNode>& loops) {
    return ForEachPath(loops, [&](PathRecord& path) { return BZ_FlattenPath(settings, path); });
}

GeoStatus BO_FlattenRegionTree(const FlattenSettings& settings, REGLIST& regions) {
    return ForEachPathInTree(regions, [&](PathRecord& path) { return BZ_FlattenPath(settings, path); });
}

}  // namespace tavrix
