#include "offset/region/joins.h"

#include <algorithm>

#include "geometry/measure.h"
#include "tavcore/maths.h"

namespace tavrix {
namespace {

/// A gap of up to this many tolerances is not worth an arc.
constexpr double kWidestBevel = 5;

/// A mitre beside an arc is far when it is longer than this many times either element.
constexpr double kFarMitre = 2;

/// A far mitre needs directions that are at least this far from parallel.
constexpr double kSmallestMitreAngle = DegToRad(20);

/// Two lines mitre up to the limit. An arc's tangent is not followed that far.
bool MitreFits(const OuterCorner& corner, double length) {
    if (!corner.before || !corner.after || !corner.mitreWithinLimit())
        return false;
    if (corner.before->line() && corner.after->line())
        return true;
    const double lengthBefore = BZ_ElementLength(*corner.before);
    if (corner.before->arc() && corner.after->arc() && length < lengthBefore)
        return false;
    const bool far = length > kFarMitre * std::min(lengthBefore, BZ_ElementLength(*corner.after));
    const double turn = std::abs(corner.turn);
    return !far || std::min(turn, kPi - turn) >= kSmallestMitreAngle;
}

/// Between two arcs a corner goes round whatever the style; between two lines only when asked to.
bool GoesRound(JoinStyle style, const OuterCorner& corner) {
    const int lines = (corner.before && corner.before->line()) + (corner.after && corner.after->line());
    switch (style) {
    case JoinStyle::Round: return true;
    case JoinStyle::Mitre: return lines < 2;
    default: return lines == 0;
    }
}

}  // namespace

void BZ_JoinCorner(JoinStyle style, double tolerance, const OuterCorner& corner, ElementChain& outline) {
    if (style == JoinStyle::Mitre)
        if (const std::optional<double> length = corner.mitreLength(); length && MitreFits(corner, *length))
            return BZ_MitreJoin(corner, *length, outline);
    if (GoesRound(style, corner) && !PointsNear(corner.from, corner.to, kWidestBevel * tolerance))
        BZ_RoundJoin(corner, outline);
    else
        BZ_LineJoin(corner, outline);
}

void BZ_EndCap(JoinStyle style, const OuterCorner& end, ElementChain& outline) {
    switch (style) {
    case JoinStyle::Round: return BZ_RoundJoin(end, outline);
    case JoinStyle::Mitre: return BZ_SquareJoin(end, outline);
    default: return BZ_LineJoin(end, outline);
    }
}

}  // namespace tavrix
