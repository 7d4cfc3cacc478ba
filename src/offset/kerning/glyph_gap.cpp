#include "offset/kerning/glyph_gap.h"

#include <algorithm>
#include <limits>

#include "boolean/regions/region.h"
#include "geometry/convert/flatten.h"
#include "geometry/vectors.h"
#include "tavcore/curve_maths.h"
#include "tavcore/maths.h"
#include "tavcore/polynomial.h"

namespace tavrix {
namespace {

constexpr double kParamSlack = 1e-4;
/// How far right the second outline is moved when the glyphs' boxes overlap, beyond the first's box.
constexpr double kClearing = 0.2;
/// The length of the level ray from an end point; the lines are taken as infinite, so any will do.
constexpr double kRayLength = 5;

bool OverlapInY(const Box& a, const Box& b) {
    return a.top >= b.bottom && a.bottom <= b.top;
}

bool Below(double y, const Line& line) {
    return y < line.start.y && y < line.end.y;
}
bool Above(double y, const Line& line) {
    return y > line.start.y && y > line.end.y;
}
bool WithinY(double y, const Line& line) {
    return !Below(y, line) && !Above(y, line);
}

struct RayHit {
    Point point;
    double t = 0;
};

/// Where a level line through `from` meets the segment.
std::optional<RayHit> HorizontalRayHit(Point from, const Line& segment) {
    if (!WithinY(from.y, segment))
        return std::nullopt;
    const LineRelation relation = BZ_LineLineRelation(Line{from, from + Point{kRayLength, 0}}, segment);
    const double t = relation.crossing.tB;
    if (relation.kind == LineRelationKind::Parallel || t <= -kParamSlack || t >= 1 + kParamSlack)
        return std::nullopt;
    return RayHit{relation.crossing.point, t};
}

enum class End { None, FirstStart, FirstEnd, SecondStart, SecondEnd };

/// Which end to cast the ray from, when the segments' lines cross beyond one of them at `crossingY`.
End GapEndChoice(double tA, double tB, double crossingY, const Line& a, const Line& b) {
    const auto low = [](double t) { return t < kParamSlack; };
    const auto high = [](double t) { return t > 1 - kParamSlack; };
    const auto within = [](double t) { return t > -kParamSlack && t < 1 + kParamSlack; };
    const auto farther = [&](Point p, End pick, Point q, End other) {
        return std::abs(crossingY - p.y) > std::abs(crossingY - q.y) ? pick : other;
    };
    if (low(tA) && low(tB))
        return farther(a.start, End::FirstStart, b.start, End::SecondStart);
    if (low(tA) && within(tB))
        return End::FirstStart;
    if (low(tA) && high(tB))
        return farther(a.start, End::FirstStart, b.end, End::SecondEnd);
    if (within(tA) && low(tB))
        return End::SecondStart;
    if (within(tA) && tB > kParamSlack)
        return End::SecondEnd;
    if (high(tA) && low(tB))
        return farther(a.end, End::FirstEnd, b.start, End::SecondStart);
    if (high(tA) && within(tB))
        return End::FirstEnd;
    if (high(tA) && tB > 1)
        return farther(a.end, End::FirstEnd, b.end, End::SecondEnd);
    return End::None;
}

End ParallelEnd(const Line& a, const Line& b) {
    if (WithinY(a.start.y, b))
        return End::FirstStart;
    if (WithinY(a.end.y, b))
        return End::FirstEnd;
    if (WithinY(b.start.y, a))
        return End::SecondStart;
    return End::SecondEnd;
}

/// A gap with the parameters at which it was found on each segment.
struct SegmentGapAt {
    GlyphGap gap;
    double tFirst = 0;
    double tSecond = 0;
    bool fromFirst = true;  ///< The level line was cast from an end of the first segment.
};

std::optional<SegmentGapAt> SegmentGapWithParams(const Line& a, const Line& b) {
    if ((Below(b.start.y, a) && Below(b.end.y, a)) || (Above(b.start.y, a) && Above(b.end.y, a)))
        return std::nullopt;
    const LineRelation relation = BZ_LineLineRelation(a, b);
    const bool parallel = relation.kind == LineRelationKind::Parallel;
    const auto [meeting, tA, tB] = relation.crossing;
    if (!parallel && tA >= -kParamSlack && tA <= 1 + kParamSlack && tB >= -kParamSlack &&
        tB <= 1 + kParamSlack)
        return std::nullopt;
    const End end = parallel ? ParallelEnd(a, b) : GapEndChoice(tA, tB, meeting.y, a, b);
    const bool fromFirst = end == End::FirstStart || end == End::FirstEnd;
    const bool fromStart = end == End::FirstStart || end == End::SecondStart;
    if (end == End::None)
        return std::nullopt;
    const Line& own = fromFirst ? a : b;
    const Point from = fromStart ? own.start : own.end;
    const std::optional<RayHit> hit = HorizontalRayHit(from, fromFirst ? b : a);
    if (!hit)
        return std::nullopt;
    const double distance = std::abs(hit->point.x - from.x);
    const double ownT = fromStart ? 0 : 1;
    if (fromFirst)
        return SegmentGapAt{{distance, from, hit->point}, ownT, hit->t, true};
    return SegmentGapAt{{distance, hit->point, from}, hit->t, ownT, false};
}

/// The vertices of an element with their parameters.
GeoResult<std::vector<FlatPoint>> Vertices(const Element& element, double tolerance) {
    if (const Cubic* curve = element.cubic())
        return BZ_FlattenCurve(*curve, {.tolerance = tolerance});
    if (const ArcElement* arc = element.arc()) {
        const double radius = arc->radius();
        const double step = radius > tolerance ? 2 * std::acos(1 - tolerance / radius) : kPi;
        const int pieces = std::max(1, static_cast<int>(std::ceil(std::abs(arc->sweep) / step)));
        std::vector<FlatPoint> points;
        for (int piece = 0; piece <= pieces; ++piece) {
            const double t = static_cast<double>(piece) / pieces;
            points.push_back({piece == pieces ? arc->end : piece == 0 ? arc->start : arc->at(t), t});
        }
        return points;
    }
    return std::vector<FlatPoint>{{element.start(), 0}, {element.end(), 1}};
}

struct PathGapAt {
    GlyphGap gap;
    std::size_t secondElement = 0;
    double tSecond = 0;
};

/// The parameters between `low` and `high` at which an element reaches the height `level`.
BoundedList<double, 3> LevelCrossings(const Element& element, double level, double low, double high) {
    BoundedList<double, 3> crossings;
    for (const double t : {low, high})
        if (element.at(t).y == level)
            crossings.add(t);
    if (const Cubic* curve = element.cubic()) {
        const CubicPolynomial form = BezierToPolynomial(*curve);
        const Polynomial<3> height{{form.d.y - level, form.c.y, form.b.y, form.a.y}};
        for (const double t : height.signChanges(low, high))
            crossings.add(t);
        return crossings;
    }
    // A piece of an arc between two vertices of its flattening turns by less than a half turn, so it
    // crosses a level between its ends' heights once.
    double below = low;
    double above = high;
    if ((element.at(below).y < level) == (element.at(above).y < level))
        return crossings;
    if (element.at(below).y > level)
        std::swap(below, above);
    constexpr int kHalvings = 60;
    for (int step = 0; step < kHalvings; ++step) {
        const double middle = (below + above) / 2;
        (element.at(middle).y < level ? below : above) = middle;
    }
    crossings.add((below + above) / 2);
    return crossings;
}

/// The point of a curve or arc nearest to `from` along the level through it, where the element crosses that
/// level between the two vertices of its flattening whose chord the level line met.
std::optional<std::pair<Point, double>> LevelPoint(const Element& element, const FlatPoint& low,
                                                   const FlatPoint& high, Point from) {
    std::optional<std::pair<Point, double>> nearest;
    for (const double t : LevelCrossings(element, from.y, low.t, high.t))
        if (const Point point = element.at(t);
            !nearest || std::abs(point.x - from.x) < std::abs(nearest->first.x - from.x))
            nearest = std::pair(point, t);
    return nearest;
}

/// The closest pair of two elements' polylines, refined on the elements themselves. A chord of a curve that
/// runs at a slant lies off the curve along a level line by the flattening's tolerance over the sine of
/// the slant, so each level gap found on the polylines is measured again from the vertex it was cast from,
/// which lies on its element, to where the other element itself reaches that level.
GeoResult<std::optional<PathGapAt>> ElementGap(const Element& a, const Element& b, std::size_t bIndex,
                                               double tolerance) {
    const GeoResult<std::vector<FlatPoint>> first = Vertices(a, tolerance);
    const GeoResult<std::vector<FlatPoint>> second = Vertices(b, tolerance);
    if (!first || !second)
        return (first ? second : first).status();
    std::optional<PathGapAt> best;
    for (std::size_t i = 1; i < first->size(); ++i) {
        for (std::size_t j = 1; j < second->size(); ++j) {
            const FlatPoint& a0 = (*first)[i - 1];
            const FlatPoint& a1 = (*first)[i];
            const FlatPoint& b0 = (*second)[j - 1];
            const FlatPoint& b1 = (*second)[j];
            const auto found = SegmentGapWithParams({a0.point, a1.point}, {b0.point, b1.point});
            if (!found)
                continue;
            Point onA = found->gap.onFirst;
            Point onB = found->gap.onSecond;
            double atB = std::lerp(b0.t, b1.t, found->tSecond);
            if (found->fromFirst && !b.line()) {
                if (const auto level = LevelPoint(b, b0, b1, onA))
                    std::tie(onB, atB) = *level;
            } else if (!found->fromFirst && !a.line()) {
                if (const auto level = LevelPoint(a, a0, a1, onB))
                    onA = level->first;
            }
            const double gap = onB.x - onA.x;
            if (!best || gap < best->gap.gap)
                best = PathGapAt{{gap, onA, onB}, bIndex, atB};
        }
    }
    return best;
}

/// Between two paths, with where on the second the gap was found.
GeoResult<std::optional<PathGapAt>> PathGapAtElement(const PathRecord& a, const PathRecord& b,
                                                     double tolerance) {
    if (!OverlapInY(a.box(), b.box()))
        return std::optional<PathGapAt>();
    struct Pair {
        std::size_t i;
        std::size_t k;
        double lower;
    };
    std::vector<Pair> pairs;
    double smallestUpper = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < a.size(); ++i) {
        const Box& boxA = a[i].box();
        for (std::size_t k = 0; k < b.size(); ++k) {
            const Box& boxB = b[k].box();
            if (!OverlapInY(boxA, boxB))
                continue;
            const bool secondFurther = boxB.right > boxA.right;
            const double upper = secondFurther ? boxB.right - boxA.left : boxA.right - boxB.left;
            const double lower = secondFurther ? boxB.left - boxA.right : boxA.left - boxB.right;
            smallestUpper = std::min(smallestUpper, upper);
            pairs.push_back({i, k, lower});
        }
    }
    std::optional<PathGapAt> best;
    for (const auto [i, k, lower] : pairs) {
        if (lower > smallestUpper)
            continue;
        GeoResult<std::optional<PathGapAt>> found = ElementGap(a[i], b[k], k, tolerance);
        if (!found)
            return found;
        if (*found && (!best || (*found)->gap.gap < best->gap.gap))
            best = *found;
    }
    return best;
}

}  // namespace

std::optional<GlyphGap> BO_SegmentGap(const Line& first, const Line& second) {
    const auto found = SegmentGapWithParams(first, second);
    return found ? std::optional(found->gap) : std::nullopt;
}

std::optional<GlyphGap> BO_PathGap(const PathRecord& first, const PathRecord& second, double tolerance) {
    const auto found = PathGapAtElement(first, second, tolerance);
    return found && *found ? std::optional((*found)->gap) : std::nullopt;
}

std::optional<GlyphGap> BO_OutlineGap(const RegionNode& first, const RegionNode& second, double tolerance) {
    if (!OverlapInY(first.box, second.box) || first.loops.empty() || second.loops.empty())
        return std::nullopt;
    const PathRecord& a = PathOf(first);
    const PathRecord& b = PathOf(second);
    if (b.box().left > a.box().right) {
        const std::optional<GlyphGap> gap = BO_PathGap(a, b, tolerance);
        return gap ? gap : std::optional(GlyphGap{});
    }
    // Interlocking glyphs are measured with the second moved clear to the right, then put back.
    const double shift = a.box().right + kClearing - b.box().left;
    std::vector<Element> moved;
    for (const Element& element : b)
        moved.push_back(element.transformed(Affine::translation({shift, 0})));
    const auto found = PathGapAtElement(a, PathRecord(moved), tolerance);
    if (!found || !*found)
        return GlyphGap{kClearing - shift, {}, {}};
    const Point onSecond = b[(*found)->secondElement].at((*found)->tSecond);
    return GlyphGap{onSecond.x - (*found)->gap.onFirst.x, (*found)->gap.onFirst, onSecond};
}

std::optional<GlyphGap> BO_GlyphGap(const REGLIST& first, const REGLIST& second, double tolerance) {
    std::optional<GlyphGap> best;
    for (const RegionNode& p : first)
        for (const RegionNode& q : second)
            if (const std::optional<GlyphGap> gap = BO_OutlineGap(p, q, tolerance);
                gap && (!best || gap->gap < best->gap))
                best = gap;
    return best;
}

}  // namespace tavrix
