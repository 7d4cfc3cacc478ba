#include "boolean/crossings/classify.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "boolean/crossings/leg.h"
#include "boolean/crossings/loop_hits.h"
#include "geometry/angles.h"
#include "geometry/vectors.h"

namespace tavrix {
namespace {

using enum TangentMode;

/// A chord shorter than the root of this, in inches, says no more than the tangent.
constexpr double kMinChordSquared = 1e-6;

/// Curves whose second derivatives agree within this, in length, bend alike; below the root of the
/// other, a second derivative says nothing about the bending.
constexpr double kBendingTolerance = 1e-4;
constexpr double kMinBendingSquared = 1e-8;

/// Steps in which a curve is searched for its first point at a given distance, and the halvings that then
/// place it.
constexpr int kDistanceSteps = 64;
constexpr int kDistanceHalvings = 40;

/// The point `u` of the way along `element` from `t` to its end in the direction of travel.
Point AlongFrom(const Element& element, double t, TangentMode mode, double u) {
    return element.at(mode == Incoming ? t * (1 - u) : t + (1 - t) * u);
}

/// The first point of `element` from parameter `from` on, going the way `mode` says, that lies `distance`
/// from `centre`.
std::optional<Point> FirstAtDistance(const Element& element, double from, TangentMode mode, Point centre,
                                     double distance) {
    const auto at = [&](double u) { return AlongFrom(element, from, mode, u); };
    const auto away = [&](double u) { return Length(at(u) - centre); };
    double near = 0;
    double far = 1;
    for (int step = 1;; ++step) {
        const double u = static_cast<double>(step) / kDistanceSteps;
        if (away(u) >= distance) {
            far = u;
            break;
        }
        near = u;
        if (step == kDistanceSteps)
            return std::nullopt;
    }
    for (int halving = 0; halving < kDistanceHalvings; ++halving) {
        const double middle = (near + far) / 2;
        (away(middle) < distance ? near : far) = middle;
    }
    return at(far);
}

/// The position just before or after a joint, if `position` is on one: on the element that arrives or leaves.
PathPosition OnTravelledElement(const PathRecord& path, PathPosition position, TangentMode mode) {
    const bool closed = BZ_PathClosed(path);
    if (mode == Incoming && NearElementStart(position.t) && (closed || position.element > 0))
        return {(position.element + path.size() - 1) % path.size(), 1, position.point};
    if (mode == Outgoing && NearElementEnd(position.t) && (closed || position.element + 1 < path.size()))
        return {(position.element + 1) % path.size(), 0, position.point};
    return position;
}

/// Where a leg of an outline at a hit finds its chord: from the hit on along the outline.
struct HitChord {
    const PathRecord* path;
    PathPosition hit;
    TangentMode mode;

    std::optional<Point> operator()() const { return BO_ChordDirectionAt(*path, hit, mode); }
};

/// An outline just before or just after a hit.
using HitLeg = Leg<HitChord>;

HitLeg LegAt(const PathRecord& path, const PathPosition& hit, TangentMode mode, Point tangent) {
    const PathPosition on = OnTravelledElement(path, hit, mode);
    return HitLeg(path[on.element], on.t, mode, tangent, HitChord{&path, on, mode});
}

/// Whether two legs lie on each other. Those that only share their tangent are left with their chords, or
/// with the chords to where they have parted, if they part only further on.
bool RunTogether(HitLeg& a, HitLeg& b, double tolerance) {
    if (BZ_VecDirRelation(a.ray(), b.ray(), kFirstComparison * tolerance) != DirectionRelation::Same)
        return false;
    if ((a.straight() && b.straight()) || BO_BendAlike(a.secondDerivative(), b.secondDerivative()))
        return true;
    a.useChord();
    b.useChord();
    if (BZ_VecDirRelation(a.ray(), b.ray(), kRefinedComparison * tolerance) != DirectionRelation::Same)
        return false;
    const double distance = std::min(a.reach(), b.reach());
    if (distance <= kShortestFarChord)
        return true;
    const std::optional<Point> farA = a.chordAt(distance);
    const std::optional<Point> farB = b.chordAt(distance);
    if (!farA || !farB ||
        BZ_VecDirRelation(*farA, *farB, kRefinedComparison * tolerance) == DirectionRelation::Same)
        return true;
    a.judgeFromAfar(*farA);
    b.judgeFromAfar(*farB);
    return false;
}

/// Makes a hit that does not lie in or at the end of a shared stretch the head. False when there is none.
GeoResult<bool> StartOutsideStretches(Ring<HitNode>& hits) {
    for (HitNode& hit : hits) {
        std::optional<TurnSide> joinedFrom;
        const auto verdict = BO_ClassifyHit(hit, kDirectionTolerance, joinedFrom);
        if (!verdict)
            return verdict.status();
        if (!verdict->midStretch) {
            hits.rotateTo(hit);
            return true;
        }
    }
    return false;
}

bool KeepsStart(StretchHits mode, TurnSide joinedFrom) {
    return mode == StretchHits::Start ||
           joinedFrom == (mode == StretchHits::StartIfRight ? TurnSide::Right : TurnSide::Left);
}

}  // namespace

GeoResult<Passage> BZ_PassageAt(const PathRecord& path, const PathPosition& position) {
    const auto in = BZ_TangentAt(path, position, Incoming);
    const auto out = BZ_TangentAt(path, position, Outgoing);
    if (!in || !out)
        return in ? out.status() : in.status();
    return Passage{*in, *out};
}

Meeting BO_CrossOrTouch(const Passage& a, const Passage& b, double tolerance) {
    const auto angle = [](Point ray) { return NormalizedAngle(BZ_Atan2(ray.y, ray.x, 0)); };
    std::array<TaggedValue, 4> rays{
        {{angle(-a.in), 0}, {angle(a.out), 0}, {angle(-b.in), 1}, {angle(b.out), 1}}};
    BZ_SortTagged(rays);
    for (std::size_t index = 0; index < rays.size(); ++index) {
        const TaggedValue& next = rays[(index + 1) % rays.size()];
        if (next.tag == rays[index].tag || AngleSweep(rays[index].value, next.value) <= tolerance)
            return Meeting::Touch;
    }
    return Meeting::Cross;
}

std::optional<TurnSide> BO_SideOfTurn(const Passage& passage, Point ray, double tolerance) {
    const double back = AngleOf(-passage.in);
    const double toOut = AngleSweep(back, AngleOf(passage.out));
    const double toRay = AngleSweep(back, AngleOf(ray));
    for (const double between : {toOut, toRay, std::abs(toOut - toRay)})
        if (between < tolerance || kTwoPi - between < tolerance)
            return std::nullopt;
    return toRay < toOut ? TurnSide::Right : TurnSide::Left;
}

std::optional<Point> BO_ChordOnElement(const Element& element, Point reference, TangentMode mode,
                                       std::optional<double> base) {
    const double sense = mode == Incoming ? -1 : 1;
    const double from = base.value_or(mode == Incoming ? 1 : 0);
    for (const double step : {0.01, 0.1, 0.3, 0.75, 1.0}) {
        const Point chord = element.at(std::clamp(from + sense * step, 0.0, 1.0)) - reference;
        if (LengthSquared(chord) > kMinChordSquared)
            return Normalized(chord * sense);
    }
    return std::nullopt;
}

bool BO_BendAlike(std::optional<Point> bendingA, std::optional<Point> bendingB) {
    return bendingA && bendingB && LengthSquared(*bendingA) > kMinBendingSquared &&
           std::abs(Length(*bendingA) - Length(*bendingB)) < kBendingTolerance &&
           BZ_VecsParallel(*bendingA, *bendingB) == DirectionRelation::Same;
}

double BO_ReachFrom(const Element& element, double t, TangentMode mode) {
    return Length(AlongFrom(element, t, mode, 1) - element.at(t));
}

std::optional<Point> BO_ChordAtDistance(const Element& element, double t, TangentMode mode, double distance) {
    const Point from = element.at(t);
    const std::optional<Point> far = FirstAtDistance(element, t, mode, from, distance);
    if (!far)
        return std::nullopt;
    const Point chord = Normalized(*far - from);
    return mode == Incoming ? -chord : chord;
}

Point BO_PointAtDistance(const PathRecord& path, Point centre, TangentMode mode, double distance) {
    for (std::size_t step = 0; step < path.size(); ++step) {
        const Element& element = path[mode == Incoming ? path.size() - 1 - step : step];
        if (const auto point = FirstAtDistance(element, mode == Incoming ? 1 : 0, mode, centre, distance))
            return *point;
    }
    return mode == Incoming ? path.firstPoint() : path.lastPoint();
}

bool BO_NearlyTangent(const Passage& a, const Passage& b, double sameWithin) {
    bool near = false;
    for (const Point rayA : {-a.in, a.out})
        for (const Point rayB : {-b.in, b.out}) {
            if (BZ_VecDirRelation(rayA, rayB, sameWithin) == DirectionRelation::Same)
                return false;
            near = near || std::atan2(std::abs(Cross(rayA, rayB)), Dot(rayA, rayB)) < kNearTangency;
        }
    return near;
}

std::optional<Meeting> BO_CrossOrTouchAtSideDistance(Point centre,
                                                     const std::array<std::optional<Point>, 4>& far,
                                                     double tolerance) {
    std::array<Point, 4> rays;
    for (std::size_t index = 0; index < far.size(); ++index) {
        if (!far[index] || Length(*far[index] - centre) < kShortestSideLeg)
            return std::nullopt;
        rays[index] = *far[index] - centre;
    }
    return BO_CrossOrTouch({-rays[0], rays[1]}, {-rays[2], rays[3]}, tolerance);
}

std::optional<Point> BO_ChordDirectionAt(const PathRecord& path, const PathPosition& position,
                                         TangentMode mode) {
    PathPosition from = OnTravelledElement(path, position, mode);
    for (std::size_t tried = 0; tried < path.size(); ++tried) {
        if (const auto chord = BO_ChordOnElement(path[from.element], position.point, mode, from.t))
            return chord;
        from = OnTravelledElement(path, {from.element, mode == Incoming ? 0.0 : 1.0}, mode);
    }
    return std::nullopt;
}

GeoResult<HitVerdict> BO_ClassifyHit(const HitNode& hit, double tolerance,
                                     std::optional<TurnSide>& joinedFrom) {
    const PathRecord& pathA = hit.on[HitNode::kSideA].loop->path;
    const PathRecord& pathB = hit.on[HitNode::kSideB].loop->path;
    const PathPosition onA = hit.position(HitNode::kSideA);
    const PathPosition onB = hit.position(HitNode::kSideB);
    const auto a = BZ_PassageAt(pathA, onA);
    const auto b = BZ_PassageAt(pathB, onB);
    if (!a || !b)
        return a ? b.status() : a.status();
    if (BO_CrossOrTouch(*a, *b, tolerance) == Meeting::Cross)
        return HitVerdict{Meeting::Cross};

    HitLeg aIn = LegAt(pathA, onA, Incoming, a->in);
    HitLeg aOut = LegAt(pathA, onA, Outgoing, a->out);
    HitLeg bIn = LegAt(pathB, onB, Incoming, b->in);
    HitLeg bOut = LegAt(pathB, onB, Outgoing, b->out);
    // If one of B's legs runs along a leg of A, this gives B's other leg.
    const auto freeLeg = [&](HitLeg& ofA) {
        return RunTogether(ofA, bIn, tolerance) ? &bOut : RunTogether(ofA, bOut, tolerance) ? &bIn : nullptr;
    };
    HitLeg* const leavesBy = freeLeg(aIn);
    HitLeg* const joinsBy = freeLeg(aOut);

    if (leavesBy && joinsBy)
        return HitVerdict{Meeting::Touch, true};
    if (joinsBy) {
        joinedFrom = SideOfOtherLeg(aIn, aOut, *joinsBy, tolerance).value_or(TurnSide::Left);
        return HitVerdict{Meeting::Touch};
    }
    if (leavesBy) {
        const TurnSide side = SideOfOtherLeg(aIn, aOut, *leavesBy, tolerance).value_or(TurnSide::Right);
        if (const auto joined = std::exchange(joinedFrom, std::nullopt))
            return HitVerdict{side == *joined ? Meeting::Touch : Meeting::Cross, true};
    }
    return HitVerdict{BO_CrossOrTouch({aIn.direction(), aOut.direction()},
                                      {bIn.direction(), bOut.direction()}, 0.1 * tolerance),
                      leavesBy != nullptr};
}

GeoStatus BO_ClassifyHits(StretchHits mode, Ring<HitNode>& hits) {
    const auto started = StartOutsideStretches(hits);
    if (!started || !*started)
        return started.status();

    Ring<HitNode> kept;
    std::optional<TurnSide> joinedFrom;
    std::unique_ptr<HitNode> stretchStart;
    while (auto hit = ListRemoveHead(hits)) {
        const std::optional<TurnSide> side = joinedFrom;
        const auto verdict = BO_ClassifyHit(*hit, kDirectionTolerance, joinedFrom);
        if (!verdict)
            return verdict.status();
        const bool crosses = verdict->meeting == Meeting::Cross;

        if (!stretchStart) {
            if (crosses)
                ListAppend(kept, std::move(hit));
            else if (joinedFrom && mode != StretchHits::End)
                stretchStart = std::move(hit);
        } else if (!joinedFrom) {
            const bool both = !crosses && mode == StretchHits::BothWhenTouching;
            if (auto start = std::move(stretchStart); both || (crosses && KeepsStart(mode, *side)))
                ListAppend(kept, std::move(start));
            if (both || (crosses && !KeepsStart(mode, *side)))
                ListAppend(kept, std::move(hit));
        }
    }
    hits = std::move(kept);
    BO_SortHits(HitNode::kSideA, hits);
    return GEO_OK;
}

}  // namespace tavrix
