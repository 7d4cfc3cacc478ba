// One outline's way into or out of a meeting point, as the crossing tests judge it: by its tangent first,
// by a chord where the tangent says too little, and by where it has got to a little further on where even
// the chords lie together. A hit and a junction of fragments differ only in where a chord is looked for.
#pragma once

#include <optional>

#include "boolean/crossings/classify.h"
#include "tavcore/curve_maths.h"

namespace tavrix {

/// Directions are first compared at this share of the tolerance, and again at the other once refined.
inline constexpr double kFirstComparison = 0.3;
inline constexpr double kRefinedComparison = 0.5;
/// A side that cannot be told at this multiple of the tolerance is looked for again with chords.
inline constexpr double kCoarseSide = 5;

/// `Chord` is called without arguments and gives the direction of the leg's chord, if it has one.
template <class Chord>
class Leg {
public:
    /// The leg travels `element` through its parameter `t`, where it has the direction `tangent`.
    Leg(const Element& element, double t, TangentMode mode, Point tangent, Chord chord)
        : element_(element), t_(t), mode_(mode), direction_(tangent), chord_(chord) {}

    /// Of travel.
    Point direction() const { return direction_; }
    /// Away from the meeting point.
    Point ray() const { return mode_ == TangentMode::Incoming ? -direction_ : direction_; }
    bool straight() const { return element_.line() != nullptr; }
    bool cubic() const { return element_.cubic() != nullptr; }
    /// Only for a cubic; running the curve backwards leaves it as it is.
    std::optional<Point> secondDerivative() const {
        const Cubic* curve = element_.cubic();
        return curve ? std::optional(BezierToPolynomial(*curve).secondDerivative(t_)) : std::nullopt;
    }

    /// From now on a curve is judged by a chord, which shows the way it bends. One that has already been
    /// judged from afar keeps that.
    void useChord() {
        if (!straight() && !fromAfar_)
            direction_ = chord_().value_or(direction_);
    }

    /// How far the leg's element gets from the meeting point, in a straight line.
    double reach() const { return BO_ReachFrom(element_, t_, mode_); }
    std::optional<Point> chordAt(double distance) const {
        return BO_ChordAtDistance(element_, t_, mode_, distance);
    }
    void judgeFromAfar(Point direction) {
        direction_ = direction;
        fromAfar_ = true;
    }

private:
    const Element& element_;
    double t_;
    TangentMode mode_;
    Point direction_;
    Chord chord_;
    bool fromAfar_ = false;
};

/// The side of A's turn from `in` to `out` on which `other`'s ray lies; chords are tried where the tangents
/// are too close to tell.
template <class Chord>
std::optional<TurnSide> SideOfOtherLeg(Leg<Chord>& in, Leg<Chord>& out, Leg<Chord>& other, double tolerance) {
    if (const auto side =
            BO_SideOfTurn({in.direction(), out.direction()}, other.ray(), kCoarseSide * tolerance))
        return side;
    for (Leg<Chord>* leg : {&in, &out, &other})
        leg->useChord();
    return BO_SideOfTurn({in.direction(), out.direction()}, other.ray(), tolerance);
}

}  // namespace tavrix
