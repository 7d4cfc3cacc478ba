#include "tavcore/arc_fit.h"

#include <algorithm>
#include <array>

#include "tavcore/curve_maths.h"
#include "tavcore/maths.h"

namespace tavrix {
namespace {

constexpr std::size_t kMostPairs = 50;

/// The fit aims at this share of the tolerance, which leaves the rest to what is made of the arcs.
constexpr double kShareOfTolerance = 0.25;

/// An arc that turns less than this, in radians, is a line.
constexpr double kStraightSweep = 1e-5;

constexpr int kErrorSamples = 8;

/// Two arcs that meet smoothly and have the end directions of a stretch of the cubic.
struct ArcPair {
    Cubic stretch;
    std::array<PathNodeRecord, 2> nodes;
    double error = 0;
};

Point StartDirection(const Cubic& curve) {
    for (const Point next : {curve.control1, curve.control2})
        if (!IsSamePoint(curve.start, next))
            return Normalized(next - curve.start);
    return Normalized(curve.end - curve.start);
}

double TurnBetween(Point from, Point to) {
    return std::atan2(Cross(from, to), Dot(from, to));
}

PathNodeRecord NodeOf(Point start, Point end, double sweep) {
    if (std::abs(sweep) < kStraightSweep)
        return {end, {}};
    const Point centre = Midpoint(start, end) + LeftNormal(end - start) / (2 * std::tan(sweep / 2));
    return {end, Arc{centre, Distance(centre, start), NormalizedAngle(AngleOf(start - centre)), sweep}};
}

double DistanceTo(Point start, const PathNodeRecord& node, Point point) {
    return (node.arc() ? NearestPointOnArc(*node.arc(), point)
                       : NearestPointOnSegment({start, node.end}, point))
        .distance;
}

/// The pair with equal chords. One that would turn too far is left as two lines, to be split if it matters.
ArcPair FitPair(const Cubic& stretch) {
    const Point chord = stretch.end - stretch.start;
    const double leaving = TurnBetween(StartDirection(stretch), chord);
    const double arriving = TurnBetween(chord, -StartDirection(stretch.reversed()));
    const bool gentle =
        !IsSamePoint(stretch.start, stretch.end) && std::max(std::abs(leaving), std::abs(arriving)) < kHalfPi;

    const double bend = gentle ? (leaving + arriving) / 4 : 0;
    const Point joint = Midpoint(stretch.start, stretch.end) - LeftNormal(chord) * (std::tan(bend) / 2);
    ArcPair pair{stretch,
                 {NodeOf(stretch.start, joint, gentle ? 2 * (leaving - bend) : 0),
                  NodeOf(joint, stretch.end, gentle ? 2 * (arriving - bend) : 0)}};
    if (!gentle) {
        const Box box = ControlBox(stretch);
        pair.error = 4 * (box.width() + box.height());
        return pair;
    }
    for (int sample = 1; sample < kErrorSamples; ++sample) {
        const Point point = stretch.at(static_cast<double>(sample) / kErrorSamples);
        pair.error = std::max(pair.error, std::min(DistanceTo(stretch.start, pair.nodes[0], point),
                                                   DistanceTo(joint, pair.nodes[1], point)));
    }
    return pair;
}

}  // namespace

std::vector<PathNodeRecord> CubicToArcElements(const Cubic& curve, double tolerance) {
    std::vector<ArcPair> pairs{FitPair(curve)};
    while (pairs.size() < kMostPairs) {
        const auto worst = std::ranges::max_element(pairs, {}, &ArcPair::error);
        if (worst->error <= kShareOfTolerance * tolerance)
            break;
        const CubicHalves halves = SplitBezierAt(worst->stretch, 0.5);
        *worst = FitPair(halves.second);
        pairs.insert(worst, FitPair(halves.first));
    }

    std::vector<PathNodeRecord> nodes;
    for (const ArcPair& pair : pairs)
        nodes.insert(nodes.end(), pair.nodes.begin(), pair.nodes.end());
    return nodes;
}

}  // namespace tavrix
