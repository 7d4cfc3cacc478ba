/*
 * Normalizes angles and places a direction relative to an arc, by measuring one signed turn from
 * the arc's start and reading both sector and parameter from that turn.
 */
#include "geometry/angles.h"

#include <algorithm>

namespace tavrix {

double BZ_AngleReduce(double angle) {
    constexpr double kWholeTurnSlack = 1e-13;
    // Within a whole turn the remainder is the angle itself, which spares most callers the division.
    const double reduced = std::abs(angle) < kTwoPi ? angle : std::fmod(angle, kTwoPi);
    return std::abs(reduced) + kWholeTurnSlack >= kTwoPi ? BZ_AngleShift2Pi(reduced) : reduced;
}

double BZ_AngleBetween(Point from, Point to) {
    // The difference of two arc tangents can reach a whole turn either way, so it is reduced and
    // then wrapped; a vector too short for a direction counts as angle 0.
    return BZ_AngleWrapPi(BZ_AngleReduce(BZ_Atan2(to.y, to.x, 0) - BZ_Atan2(from.y, from.x, 0)));
}

double BZ_Atan2(double y, double x, double fallback) {
    constexpr double kLeastLengthSquared = 2e-13;
    return x * x + y * y >= kLeastLengthSquared ? std::atan2(y, x) : fallback;
}

double BZ_Acos(double x) {
    return std::acos(std::clamp(x, -1.0, 1.0));
}

double BZ_ArcTurnOfAngle(double startAngle, double sweep, double angle) {
    const double turn = sweep < 0 ? AngleSweep(angle, startAngle) : AngleSweep(startAngle, angle);
    // The limit is the middle of the gap off the arc: for a sweep of 90 degrees it is 225, so a
    // turn of 300 becomes -60, while 200 stays beyond the end.
    return turn > kPi + std::abs(sweep) / 2 ? turn - kTwoPi : turn;
}

ArcSector BZ_SectorOfTurn(double sweep, double turn) {
    if (turn < 0)
        return ArcSector::BeforeStart;
    return turn <= std::abs(sweep) ? ArcSector::OnArc : ArcSector::BeyondEnd;
}

double BZ_ArcParamOfTurn(double sweep, double turn) {
    constexpr double kLeastSweep = 1e-100;
    // The floor keeps a zero sweep from dividing 0 by 0: a turn of 0 then gives parameter 0.
    return turn / std::max(std::abs(sweep), kLeastSweep);
}

ArcSector BZ_AngleSector(double startAngle, double sweep, double angle) {
    return BZ_SectorOfTurn(sweep, BZ_ArcTurnOfAngle(startAngle, sweep, angle));
}

double BZ_ArcParamOfAngle(double startAngle, double sweep, double angle) {
    return BZ_ArcParamOfTurn(sweep, BZ_ArcTurnOfAngle(startAngle, sweep, angle));
}

void BZ_SortTagged(std::span<TaggedValue> values) {
    // Swapping can reorder ties: 2a, 2b, 1 becomes 1, 2b, 2a, which a stable sort would not
    // reproduce.
    for (auto place = values.begin(); place != values.end(); ++place)
        std::iter_swap(place, std::ranges::min_element(place, values.end(), {}, &TaggedValue::value));
}

}  // namespace tavrix
