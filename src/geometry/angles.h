// Angle arithmetic of the engines, and where a direction lies relative to an arc.
// Angles are radians; a positive sweep or turn is counter-clockwise.
#pragma once

#include <span>

#include "tavcore/maths.h"

namespace tavrix {

/// The opposite direction.
constexpr double BZ_AngleShiftPi(double angle) {
    return angle < 0 ? angle + kPi : angle - kPi;
}

constexpr double BZ_AngleSupplement(double angle) {
    return angle >= 0 ? kPi - angle : -kPi - angle;
}

/// The same direction, reached the other way round.
constexpr double BZ_AngleShift2Pi(double angle) {
    return angle < 0 ? angle + kTwoPi : angle - kTwoPi;
}

constexpr double BZ_AnglePositive(double angle) {
    return angle < 0 ? angle + kTwoPi : angle;
}

constexpr double BZ_AngleNegative(double angle) {
    return angle > 0 ? angle - kTwoPi : angle;
}

/// Brings an angle of at most one and a half turns into [-pi, pi].
constexpr double BZ_AngleWrapPi(double angle) {
    return angle > kPi || angle < -kPi ? BZ_AngleShift2Pi(angle) : angle;
}

/// Takes whole turns off, and one more when what remains is all but a whole turn.
double BZ_AngleReduce(double angle);

/// The turn from one direction to another, in [-pi, pi].
double BZ_AngleBetween(Point from, Point to);

/// The angle of (x, y), or `fallback` when that vector has no length.
double BZ_Atan2(double y, double x, double fallback);

/// The arc cosine, of an argument that rounding may have pushed past 1 or -1.
double BZ_Acos(double x);

/// Directions off an arc belong to whichever of its ends is nearer.
enum class ArcSector { BeforeStart, OnArc, BeyondEnd };

ArcSector BZ_AngleSector(double startAngle, double sweep, double angle);

/// The turn, in the sweep's own sense, from an arc's start to a direction. For a direction that is off the
/// arc and nearer to its start than to its end, it is the negative turn back. The sector and the parameter
/// of a direction both follow from it, so that one who wants both turns once.
double BZ_ArcTurnOfAngle(double startAngle, double sweep, double angle);
ArcSector BZ_SectorOfTurn(double sweep, double turn);
double BZ_ArcParamOfTurn(double sweep, double turn);

/// The arc's parameter for a direction: below 0 before its start, above 1 beyond its end.
double BZ_ArcParamOfAngle(double startAngle, double sweep, double angle);

struct TaggedValue {
    double value = 0;
    int tag = 0;
};

/// Ascending selection sort, for the few directions round one point. Its order of ties is relied on.
void BZ_SortTagged(std::span<TaggedValue> values);

}  // namespace tavrix
