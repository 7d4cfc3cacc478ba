/*
 * Does the angle and line arithmetic that the curve code builds on, and undoes some sums exactly.
 * The functions ending in Back look for doubles that give the original values again, bit for bit,
 * and fall back on the plain result when NearestWhere finds none. The angle functions all reduce
 * through NormalizedAngle, to 0 or more and less than a whole turn.
 */
#include "tavcore/maths.h"

#include <cmath>
#include <limits>

namespace tavrix {
namespace {

/// `guess`, or the nearest of the doubles a few steps from it for which `holds`.
template <class Holds>
std::optional<double> NearestWhere(double guess, Holds holds) {
    constexpr int kSteps = 4;
    constexpr double kUp = std::numeric_limits<double>::infinity();
    if (holds(guess))
        return guess;
    double above = guess;
    double below = guess;
    // Tries one double below, then one above, moving outwards, so the lower wins when both are
    // equally many steps away.
    for (int step = 0; step < kSteps; ++step) {
        below = std::nextafter(below, -kUp);
        above = std::nextafter(above, kUp);
        if (holds(below))
            return below;
        if (holds(above))
            return above;
    }
    return std::nullopt;
}

}  // namespace

double RadiansBack(double degrees) {
    const double radians = DegToRad(degrees);
    return NearestWhere(radians, [&](double r) { return RadToDeg(r) == degrees; }).value_or(radians);
}

CentreAndHalf CentreAndHalfBack(double low, double high) {
    const CentreAndHalf plain{(low + high) / 2, (high - low) / 2};
    std::optional<double> half;
    // The search stops at the first centre that has a fitting half, so half still belongs to that
    // centre afterwards.
    const std::optional<double> centre = NearestWhere(plain.centre, [&](double c) {
        half = NearestWhere(plain.half, [&](double h) { return c - h == low && c + h == high; });
        return half.has_value();
    });
    return centre ? CentreAndHalf{*centre, *half} : plain;
}

double EndBack(double start, double length) {
    const double end = start + length;
    return NearestWhere(end, [&](double e) { return e - start == length; }).value_or(end);
}

double NormalizedAngle(double angle) {
    // Within a whole turn the remainder is the angle itself, which spares most callers the division.
    const double reduced = std::abs(angle) < kTwoPi ? angle : std::fmod(angle, kTwoPi);
    // Written as a negation so that a NaN comes straight back too.
    if (!(reduced < 0))
        return reduced;
    // A tiny negative angle would round up to a whole turn.
    return reduced + kTwoPi < kTwoPi ? reduced + kTwoPi : 0;
}

std::optional<double> LineAngle(Point from, Point to) {
    if (IsSamePoint(from, to))
        return std::nullopt;
    return NormalizedAngle(AngleOf(to - from));
}

double AngleSweep(double from, double to) {
    return NormalizedAngle(to - from);
}

bool AngleInArc(double start, double end, double angle) {
    // AngleSweep would reduce a whole turn to 0 and leave an arc of one direction.
    const double span = end - start >= kTwoPi - kNearlyZero ? kTwoPi : AngleSweep(start, end);
    const double turn = AngleSweep(start, angle);
    // A turn just short of a whole one is an angle a hair before the start, which counts as on it.
    return turn <= span + kNearlyZero || turn >= kTwoPi - kNearlyZero;
}

Point PointTowards(Point from, Point towards, double distance) {
    return from + Normalized(towards - from) * distance;
}

Point ProjectPointOnLine(Point point, const Line& line) {
    const Point along = line.end - line.start;
    const double lengthSquared = LengthSquared(along);
    // The result may lie beyond the ends: (6,3) on the line from (0,0) to (4,0) gives (6,0).
    return lengthSquared > 0 ? line.at(Dot(point - line.start, along) / lengthSquared) : line.start;
}

bool IsCollinear(Point a, Point b, Point c) {
    // With c - a normalized, the product is the distance of b from the line, whatever the length
    // of a to c.
    return IsSamePoint(a, c) || std::abs(Cross(Normalized(c - a), b - a)) <= kNearlyZero;
}

std::optional<LineCrossing> SegmentIntersect(const Line& a, const Line& b) {
    constexpr double kParallelSine = 1e-12;
    const Point alongA = a.end - a.start;
    const Point alongB = b.end - b.start;
    const double cross = Cross(alongA, alongB);
    // Scaled by both lengths, this tests the sine of the angle between the lines. A line of no
    // length fails it as well, so cross is never zero below.
    if (!(std::abs(cross) > kParallelSine * Length(alongA) * Length(alongB)))
        return std::nullopt;
    const Point gap = b.start - a.start;
    const double tA = Cross(gap, alongB) / cross;
    // The crossing may lie beyond either segment; the two parameters are within 0 to 1 when it
    // does not.
    return LineCrossing{a.at(tA), tA, Cross(gap, alongA) / cross};
}

}  // namespace tavrix
