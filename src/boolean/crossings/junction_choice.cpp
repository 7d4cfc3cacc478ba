#include "boolean/crossings/junction_choice.h"

#include <algorithm>
#include <array>
#include <cassert>

#include "boolean/crossings/leg.h"
#include "geometry/vectors.h"

namespace tavrix {
namespace {

using enum TangentMode;
using enum DirectionRelation;

/// The last resort, where no other test decides, compares the rays at this share of the tolerance.
constexpr double kFinalCrossing = 0.1;

std::optional<Point> ChordOnPath(const PathRecord& path, Point reference, TangentMode mode) {
    for (std::size_t tried = 0; tried < path.size(); ++tried) {
        const std::size_t index = mode == Incoming ? path.size() - 1 - tried : tried;
        if (const auto chord = BO_ChordOnElement(path[index], reference, mode))
            return chord;
    }
    return std::nullopt;
}

/// Where a leg of a junction finds its chord: along its fragment and those beyond.
struct FragmentChord {
    const FragNode* fragment;
    TangentMode mode;

    std::optional<Point> operator()() const { return BO_ChordDirection(*fragment, mode); }
};

/// One of the four fragments at a junction, with the direction in which it meets it.
using FragmentLeg = Leg<FragmentChord>;

FragmentLeg LegAt(const FragNode& fragment, TangentMode mode) {
    assert(!fragment.path.empty() && "the loops are cut into fragments of one element or more");
    return mode == Incoming
               ? FragmentLeg(fragment.path.back(), 1, mode, fragment.dirEnd, {&fragment, mode})
               : FragmentLeg(fragment.path.front(), 0, mode, fragment.dirStart, {&fragment, mode});
}

/// Two legs that share a tangent may still part at once, if one of them is a curve that bends away.
DirectionRelation Refined(FragmentLeg& a, FragmentLeg& b, DirectionRelation relation, double tolerance) {
    if ((a.straight() && b.straight()) || BO_BendAlike(a.secondDerivative(), b.secondDerivative()))
        return relation;
    for (FragmentLeg* leg : {&a, &b})
        if (leg->cubic())
            leg->useChord();
    if (!(a.cubic() || a.straight()) || !(b.cubic() || b.straight()))
        return relation;
    const double comparison = kRefinedComparison * tolerance;
    const DirectionRelation nearby = BZ_VecDirRelation(a.direction(), b.direction(), comparison);
    if (nearby != relation)
        return nearby;
    // Still parallel: a curve that leaves with its control points on the tangent rises so slowly that it
    // shows only further on, where two legs that truly run together are still found together.
    const double distance = std::min(a.reach(), b.reach());
    if (distance <= kShortestFarChord)
        return relation;
    const std::optional<Point> farA = a.chordAt(distance);
    const std::optional<Point> farB = b.chordAt(distance);
    if (!farA || !farB)
        return relation;
    const DirectionRelation far = BZ_VecDirRelation(*farA, *farB, comparison);
    if (far != relation) {
        a.judgeFromAfar(*farA);
        b.judgeFromAfar(*farB);
    }
    return far;
}

/// Whether the loops cross as they are found at the side distance from the junction, or nearer where a
/// leg ends sooner: at no more than half the way to the nearest far end, so that two legs that end at the
/// same next junction are still told apart.
std::optional<Meeting> CrossingAtSideDistance(const Junction& junction, double tolerance) {
    const Point centre = junction.aIn.path.lastPoint();
    const std::array<std::pair<const FragNode*, TangentMode>, 4> legs{{{&junction.aIn, Incoming},
                                                                       {&junction.aOut, Outgoing},
                                                                       {&junction.bIn, Incoming},
                                                                       {&junction.bOut, Outgoing}}};
    double distance = kSideDistance;
    for (const auto& [fragment, mode] : legs) {
        if (fragment->path.empty())
            return std::nullopt;
        const Point farEnd = mode == Incoming ? fragment->path.firstPoint() : fragment->path.lastPoint();
        distance = std::min(distance, Length(farEnd - centre) / 2);
    }
    std::array<std::optional<Point>, 4> far;
    for (std::size_t index = 0; index < legs.size(); ++index)
        far[index] = BO_PointAtDistance(legs[index].first->path, centre, legs[index].second, distance);
    return BO_CrossOrTouchAtSideDistance(centre, far, tolerance);
}

}  // namespace

std::optional<Point> BO_ChordDirection(const FragNode& fragment, TangentMode mode) {
    if (fragment.path.empty())
        return std::nullopt;
    const Point reference = mode == Incoming ? fragment.path.lastPoint() : fragment.path.firstPoint();
    const FragNode* tried = &fragment;
    do {
        // A fragment that an outline has taken no longer holds its path.
        if (!tried->path.empty())
            if (const auto chord = ChordOnPath(tried->path, reference, mode))
                return chord;
        tried = mode == Incoming ? tried->previous() : tried->next();
    } while (tried && tried != &fragment);
    return std::nullopt;
}

JunctionVerdict BO_JunctionChoice(const Junction& junction, double tolerance,
                                  std::optional<TurnSide>& joinedFrom) {
    const bool aInDegenerate = BZ_PathDegenerate(junction.aIn.path);
    const bool aOutDegenerate = BZ_PathDegenerate(junction.aOut.path);
    const bool bInDegenerate = BZ_PathDegenerate(junction.bIn.path);
    const bool bOutDegenerate = BZ_PathDegenerate(junction.bOut.path);
    if (aOutDegenerate && bOutDegenerate)
        return JunctionVerdict{JunctionWay::Stay};
    if ((aOutDegenerate && bInDegenerate) || (bOutDegenerate && aInDegenerate))
        return JunctionVerdict{JunctionWay::Switch};

    FragmentLeg aIn = LegAt(junction.aIn, Incoming);
    FragmentLeg aOut = LegAt(junction.aOut, Outgoing);
    FragmentLeg bIn = LegAt(junction.bIn, Incoming);
    FragmentLeg bOut = LegAt(junction.bOut, Outgoing);
    const auto crossing = [&](double at) {
        return BO_CrossOrTouch({aIn.direction(), aOut.direction()}, {bIn.direction(), bOut.direction()}, at);
    };
    // Legs that lie close beside each other are judged by where they really go, before their tangents.
    if (BO_NearlyTangent({aIn.direction(), aOut.direction()}, {bIn.direction(), bOut.direction()},
                         kFirstComparison * tolerance))
        if (const std::optional<Meeting> far = CrossingAtSideDistance(junction, tolerance))
            return JunctionVerdict{*far == Meeting::Cross ? JunctionWay::Switch : JunctionWay::Stay};
    if (crossing(tolerance) == Meeting::Cross)
        return JunctionVerdict{JunctionWay::Switch};

    const double first = kFirstComparison * tolerance;
    DirectionRelation arriveTogether = BZ_VecDirRelation(aIn.direction(), bIn.direction(), first);
    DirectionRelation leaveTogether = BZ_VecDirRelation(aOut.direction(), bOut.direction(), first);
    DirectionRelation bLeavesBack = BZ_VecDirRelation(aIn.direction(), bOut.direction(), first);
    DirectionRelation bArrivesBack = BZ_VecDirRelation(aOut.direction(), bIn.direction(), first);
    if (arriveTogether == Same)
        arriveTogether = Refined(aIn, bIn, arriveTogether, tolerance);
    if (leaveTogether == Same)
        leaveTogether = Refined(aOut, bOut, leaveTogether, tolerance);
    if (bLeavesBack == Opposite)
        bLeavesBack = Refined(aIn, bOut, bLeavesBack, tolerance);
    if (bArrivesBack == Opposite)
        bArrivesBack = Refined(aOut, bIn, bArrivesBack, tolerance);

    if ((arriveTogether == Same && leaveTogether == Same) ||
        (bLeavesBack == Opposite && bArrivesBack == Opposite))
        return JunctionVerdict{JunctionWay::Stay, true};
    if ((bLeavesBack == Opposite) != (bArrivesBack == Opposite))
        return JunctionVerdict{JunctionWay::Switch};

    JunctionVerdict verdict;
    if (arriveTogether == Same) {
        // The end of a shared stretch: the loops cross over it when B leaves to the other side.
        verdict.restart = true;
        const TurnSide side = SideOfOtherLeg(aIn, aOut, bOut, tolerance).value_or(TurnSide::Right);
        if (const auto joined = std::exchange(joinedFrom, std::nullopt)) {
            verdict.way = *joined == side ? JunctionWay::Stay : JunctionWay::Switch;
            return verdict;
        }
    } else if (leaveTogether == Same) {
        joinedFrom = SideOfOtherLeg(aIn, aOut, bIn, tolerance).value_or(TurnSide::Left);
        return JunctionVerdict{JunctionWay::Stay};
    }
    verdict.way =
        crossing(kFinalCrossing * tolerance) == Meeting::Cross ? JunctionWay::Switch : JunctionWay::Stay;
    return verdict;
}

}  // namespace tavrix
