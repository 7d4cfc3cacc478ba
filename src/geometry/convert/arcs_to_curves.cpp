#include "geometry/convert/arcs_to_curves.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "geometry/angles.h"
#include "geometry/convert/arc_fit.h"
#include "geometry/evaluate.h"
#include "geometry/measure.h"
#include "geometry/nearest.h"

namespace tavrix {
namespace {

constexpr std::size_t kMostRunElements = 30;
constexpr std::size_t kMostPendingRuns = 5;
constexpr double kMostRunTurning = DegToRad(108);

/// A run's first joint may turn by this much, and later ones by more as the run gets longer.
constexpr double kFirstJointTurn = DegToRad(15);
constexpr double kMostJointTurn = DegToRad(30);

/// Neighbouring cubics get one direction at a joint that turns by less.
constexpr double kSmoothJointTurn = DegToRad(20);

struct ElemInfo {
    double distanceBefore = 0;  ///< Along the path, to the element's start.
    double length = 0;
    Point startTangent;
    Point endTangent;
    double turn = 0;   ///< At the joint after the element, unsigned.
    double size = 0;   ///< An arc's radius, or half a line's length.
    double sweep = 0;  ///< 0 for a line.
};

GeoResult<std::vector<ElemInfo>> BZ_BuildElemInfo(const PathRecord& path) {
    std::vector<ElemInfo> infos;
    double distance = 0;
    for (std::size_t index = 0; index < path.size(); ++index) {
        if (path[index].cubic())
            return GEO_BADCODE;
        // An element without a direction of its own borrows a neighbour's.
        const auto direction = [&](ElementEnd end) -> GeoResult<Point> {
            if (const std::optional<Point> own = EndDirection(path[index], end))
                return *own;
            return BZ_EvalPath(path, index, end == ElementEnd::Start ? 0 : 1, EvalOrder::Tangent);
        };
        const GeoResult<Point> leaving = direction(ElementEnd::Start);
        const GeoResult<Point> arriving = direction(ElementEnd::End);
        if (!leaving && !arriving)
            return leaving.status();
        // An element of no length at an end of an open path has a neighbour on one side only.
        const Point startTangent = leaving ? *leaving : *arriving;
        if (index > 0)
            infos.back().turn = std::abs(BZ_AngleBetween(infos.back().endTangent, startTangent));
        const ArcElement* arc = path[index].arc();
        const double length = BZ_ElementLength(path[index]);
        infos.push_back({.distanceBefore = distance,
                         .length = length,
                         .startTangent = startTangent,
                         .endTangent = arriving.valueOr(startTangent),
                         .size = arc ? arc->radius() : length / 2,
                         .sweep = arc ? arc->sweep : 0});
        distance += length;
    }
    return infos;
}

/// The cubic with the given ends and directions that passes `through` at parameter `u`.
std::optional<Cubic> BZ_CubicThroughPoint(const StretchEnds& ends, Point through, double u) {
    const double cross = Cross(ends.startDirection, ends.endDirection);
    if (std::abs(cross) < kNearlyZero)
        return std::nullopt;
    const double s = 1 - u;
    const Point rest = through - Cubic{ends.start, ends.start, ends.end, ends.end}.at(u);
    const double startArm = Cross(rest, ends.endDirection) / (3 * u * s * s * cross);
    const double endArm = Cross(ends.startDirection, rest) / (3 * u * u * s * cross);
    if (startArm < 0 || endArm > 0)
        return std::nullopt;
    return Cubic{ends.start, ends.start + ends.startDirection * startArm,
                 ends.end + ends.endDirection * endArm, ends.end};
}

/// Whether the cubic bends one way, and its arms are no longer than its chord. An arc of the widest turn
/// that a run may take has arms of six tenths of its chord; a cubic with longer ones runs out past its end
/// and back, a turn that the probes of its fit can pass between.
bool BZ_CubicIsConvex(const Cubic& curve) {
    const Point chord = curve.end - curve.start;
    const Point leaving = curve.control1 - curve.start;
    const Point arriving = curve.end - curve.control2;
    const double reach = Dot(chord, chord);
    return Dot(leaving, leaving) <= reach && Dot(arriving, arriving) <= reach && Dot(leaving, chord) >= 0 &&
           Dot(arriving, chord) >= 0 && Cross(leaving, chord) * Cross(arriving, chord) < 0 &&
           Cross(leaving, curve.control2 - curve.start) * Cross(leaving, chord) > 0;
}

/// A cubic's parameter at each share of its length, from the lengths of the chords between evenly spaced
/// parameters: close enough for placing probes, which need no more than a fair spread along the cubic.
class LengthTable {
public:
    explicit LengthTable(const Cubic& curve) {
        const CubicPolynomial polynomial = BezierToPolynomial(curve);
        Point previous = curve.start;
        for (std::size_t step = 1; step <= kSteps; ++step) {
            const Point next = polynomial.at(static_cast<double>(step) / kSteps);
            lengths_[step] = lengths_[step - 1] + Distance(previous, next);
            previous = next;
        }
    }

    /// The parameter at which `share` of the length lies behind; `share` itself for a cubic of no length.
    double parameterAt(double share) const {
        const double total = lengths_.back();
        if (!(total > 0))
            return share;
        const double wanted = share * total;
        const auto after = std::upper_bound(lengths_.begin() + 1, lengths_.end() - 1, wanted);
        const auto step = static_cast<std::size_t>(after - lengths_.begin());
        const double from = lengths_[step - 1];
        const double span = lengths_[step] - from;
        const double within = span > 0 ? (wanted - from) / span : 0;
        return (static_cast<double>(step - 1) + std::clamp(within, 0.0, 1.0)) / kSteps;
    }

private:
    static constexpr std::size_t kSteps = 16;
    std::array<double, kSteps + 1> lengths_{};
};

/// The distance from `point` to the point of the cubic that Newton's method settles on from parameter
/// `from`: the nearest one or a nearest of its own, so never less than the true distance.
double DistanceFrom(const CubicPolynomial& curve, Point point, double from) {
    constexpr int kSteps = 6;
    double t = from;
    for (int step = 0; step < kSteps; ++step) {
        const Point miss = curve.at(t) - point;
        const Point velocity = curve.derivative(t);
        const double slope = Dot(velocity, velocity) + Dot(miss, curve.secondDerivative(t));
        if (!(slope > 0))
            break;
        t = std::clamp(t - Dot(miss, velocity) / slope, 0.0, 1.0);
    }
    return Distance(curve.at(t), point);
}

/// Consecutive elements, both ends included.
struct Run {
    std::size_t first = 0;
    std::size_t last = 0;
};

class RunFitter {
public:
    RunFitter(const PathRecord& path, std::vector<ElemInfo> infos, double tolerance,
              std::span<const char> pinned)
        : path_(path), infos_(std::move(infos)), tolerance_(tolerance), pinned_(pinned) {}

    PathRecord convert() const {
        PathRecord result;
        result.reserve(path_.size());
        std::vector<Run> pending;
        for (std::size_t next = 0; next < path_.size();) {
            if (isPinned(next)) {
                result.append(BZ_ElementToCubics(path_[next++]));
                continue;
            }
            Run run = nextRun(next, pending);
            std::optional<Cubic> curve;
            while (run.first < run.last && !(curve = fit(run))) {
                const std::size_t split = pickSplit(run);
                // Parts that are forgotten here are grown afresh when their turn comes.
                if (pending.size() == kMostPendingRuns)
                    pending.clear();
                else
                    pending.push_back({split + 1, run.last});
                run.last = split;
            }
            if (curve)
                result.append(*curve);
            else
                result.append(BZ_ElementToCubics(path_[run.first]));
            next = run.last + 1;
        }
        return result;
    }

private:
    bool isPinned(std::size_t index) const { return !pinned_.empty() && pinned_[index]; }

    /// A lone element left over from a split gets a new chance with those that follow it.
    Run nextRun(std::size_t first, std::vector<Run>& pending) const {
        if (pending.empty())
            return grow(first);
        const Run run = pending.back();
        pending.pop_back();
        return pending.empty() && run.first == run.last ? grow(first) : run;
    }

    /// The longest run from `first` that has no corner and bends one way, and not too far.
    Run grow(std::size_t first) const {
        Run run{first, first};
        double turning = std::abs(infos_[first].sweep);
        double sense = infos_[first].sweep;
        for (std::size_t next = first + 1; next < std::min(path_.size(), first + kMostRunElements); ++next) {
            if (isPinned(next))
                break;
            const ElemInfo& previous = infos_[next - 1];
            const ElemInfo& added = infos_[next];
            const double pairLength = previous.length + added.length;
            const double mostTurn =
                pairLength < kNearlyZero
                    ? kMostJointTurn
                    : std::min(kFirstJointTurn * length({first, next}) / pairLength, kMostJointTurn);
            turning += previous.turn + std::abs(added.sweep);
            if (turning > kMostRunTurning || previous.turn >= mostTurn || sense * added.sweep < 0)
                break;
            if (sense == 0)
                sense = added.sweep;
            run.last = next;
        }
        return run;
    }

    /// The element before the joint whose corner shows most.
    std::size_t pickSplit(const Run& run) const {
        const auto weight = [&](std::size_t i) {
            return (infos_[i].size + infos_[i + 1].size) * infos_[i].turn;
        };
        std::size_t best = run.first;
        for (std::size_t index = run.first + 1; index < run.last; ++index)
            if (weight(index) > weight(best))
                best = index;
        return best;
    }

    double length(const Run& run) const {
        return infos_[run.last].distanceBefore + infos_[run.last].length - infos_[run.first].distanceBefore;
    }

    /// The share of the run's length that lies before parameter `t` of one of its elements.
    double share(const Run& run, std::size_t index, double t) const {
        return (infos_[index].distanceBefore + t * infos_[index].length - infos_[run.first].distanceBefore) /
               length(run);
    }

    /// The start, middle or end of an element, whichever is nearest to half way along the run.
    PathPosition halfWay(const Run& run) const {
        std::size_t index = run.first;
        while (index < run.last && share(run, index, 1) < 0.5)
            ++index;
        const double fraction = (0.5 - share(run, index, 0)) / (share(run, index, 1) - share(run, index, 0));
        return PathPosition::on(path_, index, fraction < 0.25 ? 0 : fraction < 0.75 ? 0.5 : 1);
    }

    StretchEnds smoothedEnds(const Run& run) const {
        StretchEnds ends{path_[run.first].start(), infos_[run.first].startTangent, path_[run.last].end(),
                         infos_[run.last].endTangent};
        if (run.first > 0 && infos_[run.first - 1].turn < kSmoothJointTurn)
            ends.startDirection = Midpoint(ends.startDirection, infos_[run.first - 1].endTangent);
        if (run.last + 1 < path_.size() && infos_[run.last].turn < kSmoothJointTurn)
            ends.endDirection = Midpoint(ends.endDirection, infos_[run.last + 1].startTangent);
        return ends;
    }

    /// The farthest that the cubic lies from the run at `density` probes an element, and more on the longer
    /// ones so that the whole run has at least `kProbesPerDensity` times as many, or infinity once one lies
    /// beyond the tolerance. Each probe lies as far along the cubic as it does along the run: a cubic runs at
    /// its own pace, and one that speeds through the part of its parameter where the run bends could pass
    /// the bend between probes placed by parameter. Where the probes at half the density, `measured`
    /// already and found within the tolerance, fall on every other probe of an element, those are not
    /// measured again: the result is then the farthest of the others.
    double farthestProbe(const Cubic& curve, const LengthTable& along, const Run& run, int density,
                         int measured = 0) const {
        constexpr int kProbesPerDensity = 2;
        constexpr double kEndMargin = 0.01;
        const auto probesOn = [&](double elementShare, int probesDensity) {
            return std::max(probesDensity,
                            static_cast<int>(std::ceil(elementShare * kProbesPerDensity * probesDensity)));
        };
        double farthest = 0;
        for (std::size_t index = run.first; index <= run.last; ++index) {
            const double elementShare = share(run, index, 1) - share(run, index, 0);
            const int probes = probesOn(elementShare, density);
            // Probe 2k of 2n lies where probe k of n does, its fraction rounded from the same ratio.
            const int step = measured > 0 && probes == 2 * probesOn(elementShare, measured) ? 2 : 1;
            const ArcMiddle* middle = middleOf(index);
            for (int probe = 1; probe <= probes; probe += step) {
                const double u = share(run, index, static_cast<double>(probe) / probes);
                const Point point = curve.at(along.parameterAt(std::clamp(u, kEndMargin, 1 - kEndMargin)));
                const std::optional<double> beside = middle ? middle->distance(point) : std::nullopt;
                const double distance =
                    beside ? *beside
                           : BZ_NearestOnElementRun(point, path_, run.first, run.last, index).distance;
                if (!(distance <= tolerance_))
                    return std::numeric_limits<double>::infinity();
                farthest = std::max(farthest, distance);
            }
        }
        return farthest;
    }

    /// The middle of the element where it is an arc, worked out when first asked for: the fits of the runs
    /// that an element takes part in probe it many times over.
    const ArcMiddle* middleOf(std::size_t index) const {
        const ArcElement* arc = path_[index].arc();
        if (!arc)
            return nullptr;
        if (middles_.empty())
            middles_.resize(path_.size());
        if (!middles_[index])
            middles_[index].emplace(*arc);
        return &*middles_[index];
    }

    /// Whether each joint of the run lies within the tolerance of the cubic. The probes measure the cubic
    /// against the run, which misses the run's bends where the cubic cuts across them; the run bends at its
    /// joints, between which each of its lines and arcs is as smooth as the cubic. The search for the
    /// nearest point starts as far along the cubic as the joint lies along the run, and only where that
    /// finds none near enough does a search of the whole cubic decide.
    bool passesJoints(const Cubic& curve, const LengthTable& along, const Run& run) const {
        const CubicPolynomial polynomial = BezierToPolynomial(curve);
        for (std::size_t index = run.first; index < run.last; ++index) {
            const Point joint = path_[index].end();
            if (!(DistanceFrom(polynomial, joint, along.parameterAt(share(run, index, 1))) <= tolerance_) &&
                !(BZ_NearestOnCurve(joint, curve).distance <= tolerance_))
                return false;
        }
        return true;
    }

    bool follows(const Cubic& curve, const Run& run) const {
        // A cubic strays furthest between the points at which it is checked: at two probes an element, a fit
        // that passed strayed half as far again as its tolerance between them. A fit that comes within a
        // quarter of the tolerance at those probes is checked again at twice as many, which keep it within a
        // fifth over; most fits lie well inside and are spared that.
        constexpr int kCoarseDensity = 2;
        constexpr int kFineDensity = 4;
        constexpr double kCloseShare = 0.25;
        const LengthTable along(curve);
        const double coarse = farthestProbe(curve, along, run, kCoarseDensity);
        if (coarse > tolerance_)
            return false;
        return (coarse <= kCloseShare * tolerance_ ||
                farthestProbe(curve, along, run, kFineDensity, kCoarseDensity) <= tolerance_) &&
               passesJoints(curve, along, run);
    }

    std::optional<Cubic> fit(const Run& run) const {
        if (length(run) < kNearlyZero)
            return std::nullopt;
        const PathPosition middle = halfWay(run);
        const std::optional<Cubic> curve =
            BZ_CubicThroughPoint(smoothedEnds(run), middle.point, share(run, middle.element, middle.t));
        return curve && BZ_CubicIsConvex(*curve) && follows(*curve, run) ? curve : std::nullopt;
    }

    const PathRecord& path_;
    std::vector<ElemInfo> infos_;
    double tolerance_;
    std::span<const char> pinned_;
    mutable std::vector<std::optional<ArcMiddle>> middles_;
};

}  // namespace

std::vector<Element> BZ_ElementToCubics(const Element& element) {
    if (!element.arc())
        return {element};
    std::vector<Cubic> cubics = ArcToBezier(element.arc()->arc());
    cubics.front().start = element.start();
    cubics.back().end = element.end();
    return {cubics.begin(), cubics.end()};
}

GeoStatus BZ_ArcsToCurves(double tolerance, PathRecord& path) {
    return BZ_ArcsToCurvesExcept(tolerance, path, {});
}

GeoStatus BZ_ArcsToCurvesExcept(double tolerance, PathRecord& path, const std::vector<bool>& pinned) {
    // The result joins each element to the one before, so a gap would be closed by moving a start.
    if (BZ_PathInvalid(path) || BZ_PathHasGap(path) || !(tolerance >= 0))
        return GEO_BADARG;
    if (!pinned.empty() && pinned.size() != path.size())
        return GEO_BADARG;
    GeoResult<std::vector<ElemInfo>> infos = BZ_BuildElemInfo(path);
    if (!infos)
        return infos.status();
    // A vector of bools packs its bits, so the fitter reads a plain copy.
    const std::vector<char> marks(pinned.begin(), pinned.end());
    path = RunFitter(path, std::move(*infos), tolerance, marks).convert();
    return GEO_OK;
}

GeoStatus BO_ArcsToCurves(double tolerance, REGLIST& regions) {
    return ForEachPath(regions, [&](PathRecord& path) { return BZ_ArcsToCurves(tolerance, path); });
}

}  // namespace tavrix
