// Tolerant comparisons, angles and the geometry of points and straight lines.
// Lengths are inches; angles are radians, counter-clockwise from the x axis.
#pragma once

#include <numbers>
#include <optional>

#include "tavcore/curves.h"

namespace tavrix {

inline constexpr double kPi = std::numbers::pi;
inline constexpr double kHalfPi = kPi / 2;
inline constexpr double kTwoPi = 2 * kPi;

/// Lengths and angles that differ by no more than this are equal.
inline constexpr double kNearlyZero = 1e-8;

constexpr bool EqualWithinTol(double a, double b, double tolerance) {
    return a - b <= tolerance && b - a <= tolerance;
}

constexpr bool IsNearlyEqual(double a, double b) {
    return EqualWithinTol(a, b, kNearlyZero);
}

constexpr bool IsSamePoint(Point a, Point b) {
    return IsNearlyEqual(a.x, b.x) && IsNearlyEqual(a.y, b.y);
}

constexpr bool PointsNear(Point a, Point b, double distance) {
    return DistanceSquared(a, b) <= distance * distance;
}

constexpr double DegToRad(double degrees) {
    return degrees / 180 * kPi;
}

constexpr double RadToDeg(double radians) {
    return radians / kPi * 180;
}

// Values that a file gives one way and the store keeps another: each is the nearest double to the plain
// arithmetic, within a few units in the last place, that the way back turns into what was read exactly,
// so that a file read and written again is unchanged. Where none does, the plain arithmetic's.

/// `DegToRad`, such that `RadToDeg` gives back `degrees`.
double RadiansBack(double degrees);

struct CentreAndHalf {
    double centre = 0;
    double half = 0;
};

/// The middle of `low` and `high` and half their distance, such that the middle less and plus the half
/// give back `low` and `high`.
CentreAndHalf CentreAndHalfBack(double low, double high);

/// `start + length`, such that it less `start` gives back `length`.
double EndBack(double start, double length);

/// The same direction, in [0, 2 pi).
double NormalizedAngle(double angle);

/// The direction from one point to another, in [0, 2 pi); nothing when they are the same point.
std::optional<double> LineAngle(Point from, Point to);

/// The counter-clockwise turn from one direction to another, in [0, 2 pi).
double AngleSweep(double from, double to);

/// True when the counter-clockwise turn from `start` to `end` passes `angle`, its ends included.
bool AngleInArc(double start, double end, double angle);

/// The point at `distance` from `from` in the direction of `towards`; a negative distance leads away.
Point PointTowards(Point from, Point towards, double distance);

/// The foot of the perpendicular on the infinite line; the line's start when it has no length.
Point ProjectPointOnLine(Point point, const Line& line);

/// True when `b` lies on the infinite line through `a` and `c`, or those two are the same point.
bool IsCollinear(Point a, Point b, Point c);

/// Where two infinite lines meet. The parameters are not confined to [0, 1].
struct LineCrossing {
    Point point;
    double tA = 0;
    double tB = 0;
};

/// Nothing when the lines are parallel or one has no length.
std::optional<LineCrossing> SegmentIntersect(const Line& a, const Line& b);

}  // namespace tavrix
