#include "geometry/convert/curves_to_arcs.h"

#include <algorithm>

#include "geometry/convert/arc_fit.h"
#include "geometry/convert/merge_arc_line.h"
#include "geometry/measure.h"
#include "geometry/vectors.h"

namespace tavrix {
namespace {

/// The share of the tolerance that the arcs may stray from their cubic; the merge of neighbours has the rest.
constexpr double kArcFitShare = 0.5;

/// Only a tolerance that is lost in the rounding of the coordinates needs more splits of one cubic.
constexpr int kMostSplits = 50'000;

/// A cubic of lettering takes a few lines and arcs.
constexpr std::size_t kElementsPerCubic = 4;

/// A thin region is converted within this share of its mean width, and never finer than
/// `kFinestConversion`, in inches.
constexpr double kNarrowShare = 0.25;
constexpr double kFinestConversion = 1e-6;

enum class CubicShape { Line, ArcCandidate, ToSplit };

/// The vector from an end to its control point, or to the other control when that one sits on the end.
Point Arm(Point end, Point ownControl, Point otherControl) {
    return (PointsMeet(end, ownControl) ? otherControl : ownControl) - end;
}

CubicShape BZ_ClassifyCubic(const Cubic& curve, double tolerance) {
    const Point startArm = Arm(curve.start, curve.control1, curve.control2);
    const Point endArm = Arm(curve.end, curve.control2, curve.control1);
    if (PointsMeet(startArm, {}) || PointsMeet(endArm, {}))
        return CubicShape::Line;
    if (PointsMeet(curve.start, curve.end))
        return CubicShape::ToSplit;

    const Point chord = Normalized(curve.end - curve.start);
    const double startHeight = Cross(chord, startArm);
    const double endHeight = Cross(chord, endArm);
    const double startCosine = Dot(chord, Normalized(startArm));
    const double endCosine = -Dot(chord, Normalized(endArm));
    const bool wave = startHeight * endHeight < 0;
    const double bulge = (wave ? 4.0 / 9 : 3.0 / 4) * std::max(std::abs(startHeight), std::abs(endHeight));
    if (bulge <= tolerance && std::min(startCosine, endCosine) > std::cos(kEndDirectionSlack))
        return CubicShape::Line;
    if (!wave && (bulge <= tolerance || (startCosine >= 0 && endCosine > 0)))
        return CubicShape::ArcCandidate;
    return CubicShape::ToSplit;
}

/// A bow is split nearer to its longer arm and a wave near its inflection, but neither close to an end.
double BZ_CubicSplitParam(const Cubic& curve) {
    constexpr double kLeastArms = 0.001;
    // Splits fall within the middle 60% of the curve.
    constexpr double kNearestSplit = 0.175;
    constexpr double kSplitRange = 0.6;
    const auto awayFromEnds = [](double t) { return kNearestSplit + kSplitRange * std::clamp(t, 0.0, 1.0); };
    if (BZ_CtrlSameSide(curve)) {
        const double startArm = Distance(curve.start, curve.control1);
        const double endArm = Distance(curve.control2, curve.end);
        return startArm + endArm > kLeastArms ? awayFromEnds(endArm / (startArm + endArm)) : 0.5;
    }
    const std::optional<LineCrossing> crossing =
        SegmentIntersect({curve.start, curve.end}, {curve.control1, curve.control2});
    return crossing ? awayFromEnds(crossing->tA) : 0.5;
}

/// Where the arc that meets a cubic at its ends and middle is checked against it, nearest the ends first,
/// where the two part furthest: a long cubic that all but follows a quarter circle passed the checks at its
/// quarters and yet lay eight times the tolerance from its arc near one end.
constexpr std::array kFitChecks{1.0 / 16, 15.0 / 16, 1.0 / 8, 7.0 / 8, 1.0 / 4, 3.0 / 4, 3.0 / 8, 5.0 / 8};

std::optional<Element> BZ_FitArcToCubic(const Cubic& curve, double tolerance) {
    const std::optional<StretchEnds> ends = StretchEnds::of(curve);
    if (!ends)
        return std::nullopt;
    std::array<Point, kFitChecks.size()> checks;
    std::ranges::transform(kFitChecks, checks.begin(), [&](double t) { return curve.at(t); });
    return FitArcToStretch(*ends, curve.at(0.5), checks, tolerance);
}

std::optional<Element> AsOneElement(const Cubic& curve, double tolerance) {
    const CubicShape shape = BZ_ClassifyCubic(curve, tolerance);
    if (shape == CubicShape::Line)
        return Line{curve.start, curve.end};
    return shape == CubicShape::ArcCandidate ? BZ_FitArcToCubic(curve, tolerance) : std::nullopt;
}

}  // namespace

GeoResult<std::vector<Element>> BZ_CubicToArcs(const Cubic& curve, double tolerance) {
    if (!IsFinite(curve) || !(tolerance >= 0))
        return GEO_BADARG;
    std::vector<Element> elements;
    elements.reserve(kElementsPerCubic);
    std::vector<Cubic> pending{curve};
    for (int splits = 0; !pending.empty();) {
        const Cubic piece = pending.back();
        pending.pop_back();
        if (const std::optional<Element> element = AsOneElement(piece, tolerance)) {
            elements.push_back(*element);
            continue;
        }
        if (++splits > kMostSplits)
            return GEO_FULL;
        const auto [first, second] = SplitBezierAt(piece, BZ_CubicSplitParam(piece));
        pending.insert(pending.end(), {second, first});
    }
    return elements;
}

GeoStatus BZ_CurvesToArcs(double tolerance, PathRecord& path) {
    // The result joins each element to the one before, so a gap would be closed by moving a start.
    if (BZ_PathInvalid(path) || BZ_PathHasGap(path))
        return GEO_BADARG;
    PathRecord converted;
    converted.reserve(kElementsPerCubic * path.size());
    for (const Element& element : path) {
        if (!element.cubic()) {
            converted.append(element);
            continue;
        }
        const GeoResult<std::vector<Element>> run =
            BZ_CubicToArcs(*element.cubic(), kArcFitShare * tolerance);
        if (!run)
            return run.status();
        converted.append(*run);
    }
    const GeoStatus status = BZ_MergeArcLine((1 - kArcFitShare) * tolerance, converted);
    if (!Failed(status))
        path = std::move(converted);
    return status;
}

double BO_ConversionTolerance(const RegionNode& region, double tolerance) {
    if (region.open)
        return tolerance;
    double length = 0;
    for (const LoopNode& loop : region.loops)
        length += BZ_PathLength(loop.path);
    const double meanWidth = length > 0 ? 2 * std::abs(region.area) / length : 0;
    return std::min(tolerance, std::max(kFinestConversion, kNarrowShare * meanWidth));
}

GeoStatus BO_CurvesToArcs(double tolerance, REGLIST& regions) {
    std::vector<PathRecord*> paths;
    std::vector<double> tolerances;
    for (RegionNode& region : regions) {
        const double own = BO_ConversionTolerance(region, tolerance);
        for (LoopNode& loop : region.loops) {
            paths.push_back(&loop.path);
            tolerances.push_back(own);
        }
    }
    return ForEachAtOnce(paths.size(),
                         [&](std::size_t i) { return BZ_CurvesToArcs(tolerances[i], *paths[i]); });
}

}  // namespace tavrix
