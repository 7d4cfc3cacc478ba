#include "boolean/crossings/junction_choice.h"

#include <algorithm>
#include <array>

#include "geometry/vectors.h"
#include "tavcore/curve_maths.h"

namespace tavrix {
namespace {

using enum TangentMode;
using enum DirectionRelation;

/// Directions are first compared at this share of the tolerance, and again at the other once refined.
constexpr double kFirstComparison = 0.3;
constexpr double kRefinedComparison = 0.5;
/// A side that cannot be told at this multiple of the tolerance is looked for again with chords.
constexpr double kCoarseSide = 5;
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

/// One of the four fragments at a junction, with the direction in which it meets it.
class Leg {
public:
    Leg(const FragNode& fragment, TangentMode mode)
        : fragment_(fragment),
          mode_(mode),
          direction_(mode == Incoming ? fragment.dirEnd : fragment.dirStart) {}

    Point direction() const { return direction_; }
    /// Away from the junction.
    Point ray() const { return mode_ == Incoming ? -direction_ : direction_; }
    bool straight() const { return element().line() != nullptr; }
    bool cubic() const { return element().cubic() != nullptr; }

    std::optional<Point> secondDerivative() const {
        const Cubic* curve = element().cubic();
        if (!curve)
            return std::nullopt;
        return BezierToPolynomial(*curve).secondDerivative(mode_ == Incoming ? 1.0 : 0.0);
    }

    /// From now on the leg is judged by a chord, which shows the way it bends. One that has already been
    /// judged from afar keeps that.
    void useChord() {
        if (!fromAfar_)
            direction_ = BO_ChordDirection(fragment_, mode_).value_or(direction_);
    }

    /// How far the leg's element at the junction gets from it, in a straight line.
    double reach() const { return BO_ReachFrom(element(), atJunction(), mode_); }
    std::optional<Point> chordAt(double distance) const {
        return BO_ChordAtDistance(element(), atJunction(), mode_, distance);
    }

    void judgeFromAfar(Point direction) {
        direction_ = direction;
        fromAfar_ = true;
    }

private:
    const Element& element() const {
        return mode_ == Incoming ? fragment_.path.back() : fragment_.path.front();
    }
    /// The parameter of the junction on the leg's element.
    double atJunction() const { return mode_ == Incoming ? 1 : 0; }

    const FragNode& fragment_;
    TangentMode mode_;
    Point direction_;
    bool fromAfar_ = false;
};

/// Two legs that share a tangent may still part at once, if one of them is a curve that bends away.
DirectionRelation Refined(Leg& a, Leg& b, DirectionRelation relation, double tolerance) {
    if ((a.straight() && b.straight()) || BO_BendAlike(a.secondDerivative(), b.secondDerivative()))
        return relation;
    for (Leg* leg : {&a, &b})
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

/// The side of A's turn on which `other`'s ray lies; chords are tried where the tangents are too close.
std::optional<TurnSide> SideOf(Leg& in, Leg& out, Leg& other, double tolerance) {
    if (const auto side =
            BO_SideOfTurn({in.direction(), out.direction()}, other.ray(), kCoarseSide * tolerance))
        return side;
    for (Leg* leg : {&in, &out, &other})
        if (!leg->straight())
            leg->useChord();
    return BO_SideOfTurn({in.direction(), out.direction()}, other.ray(), tolerance);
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

    Leg aIn(junction.aIn, Incoming);
    Leg aOut(junction.aOut, Outgoing);
    Leg bIn(junction.bIn, Incoming);
    Leg bOut(junction.bOut, Outgoing);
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
        const TurnSide side = SideOf(aIn, aOut, bOut, tolerance).value_or(TurnSide::Right);
        if (const auto joined = std::exchange(joinedFrom, std::nullopt)) {
            verdict.way = *joined == side ? JunctionWay::Stay : JunctionWay::Switch;
            return verdict;
        }
    } else if (leaveTogether == Same) {
        joinedFrom = SideOf(aIn, aOut, bIn, tolerance).value_or(TurnSide::Left);
        return JunctionVerdict{JunctionWay::Stay};
    }
    verdict.way =
        crossing(kFinalCrossing * tolerance) == Meeting::Cross ? JunctionWay::Switch : JunctionWay::Stay;
    return verdict;
}

}  // namespace tavrix
