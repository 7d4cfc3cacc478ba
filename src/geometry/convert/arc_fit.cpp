#include "geometry/convert/arc_fit.h"

#include "geometry/angles.h"
#include "geometry/evaluate.h"
#include "geometry/vectors.h"

namespace tavrix {
namespace {

constexpr double kWidestSweep = DegToRad(162);
constexpr double kStraightAngle = DegToRad(179.95);

/// Whether the angle between two directions of any length is at most `angle`, a constant whose cosine
/// is taken once: the merge asks this of every pair it tries, and two arc tangents cost far more.
bool WithinAngle(Point a, Point b, double cosine) {
    return Dot(a, b) >= cosine * std::sqrt(Dot(a, a) * Dot(b, b));
}

}  // namespace

std::optional<StretchEnds> StretchEnds::of(const Element& first, const Element& last) {
    const GeoResult<Point> leaving = BZ_EvalElement(first, 0, EvalOrder::Tangent);
    const GeoResult<Point> arriving = BZ_EvalElement(last, 1, EvalOrder::Tangent);
    if (!leaving || !arriving)
        return std::nullopt;
    return StretchEnds{first.start(), *leaving, last.end(), *arriving};
}

bool StretchEnds::keepsDirections(const Element& replacement) const {
    const std::optional<StretchEnds> other = of(replacement, replacement);
    static const double slackCosine = std::cos(kEndDirectionSlack);
    return other && WithinAngle(startDirection, other->startDirection, slackCosine) &&
           WithinAngle(endDirection, other->endDirection, slackCosine);
}

std::optional<Element> FitArcToStretch(const StretchEnds& ends, Point through,
                                       std::initializer_list<Point> checkPoints, double tolerance) {
    const GeoResult<Arc> arc = BZ_ArcThrough3Pts(ends.start, through, ends.end);
    if (!arc || !(std::abs(arc->sweep) < kWidestSweep))
        return std::nullopt;
    for (Point point : checkPoints)
        if (!EqualWithinTol(Distance(arc->centre, point), arc->radius, tolerance))
            return std::nullopt;
    const Element fitted = ArcElement::between(ends.start, *arc, ends.end);
    return ends.keepsDirections(fitted) ? std::optional(fitted) : std::nullopt;
}

GeoResult<Arc> BZ_ArcThrough3Pts(Point start, Point middle, Point end) {
    const std::optional<Point> back = BZ_UnitVecptpt(middle, start);
    const std::optional<Point> ahead = BZ_UnitVecptpt(middle, end);
    if (!back || !ahead || PointsMeet(start, end))
        return HF_NOTHING;
    const std::optional<Arc> arc = ArcThroughThreePoints(start, middle, end);
    static const double straightCosine = std::cos(kStraightAngle);
    if (!arc || !WithinAngle(*back, *ahead, straightCosine))
        return GEO_COLLINEAR;
    return *arc;
}

}  // namespace tavrix
