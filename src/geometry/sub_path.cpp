/*
 * Cuts elements and paths at positions, and joins the pieces again. A position holds an element
 * index, a parameter and a point; the parameter shapes the piece, while the point becomes its
 * exact end, so that neighbouring pieces meet. Sub-paths are first reduced to a range of whole
 * elements with optional cuts at both ends, then copied element by element. Restarting a path is a
 * split followed by a join in swapped order.
 */
#include "geometry/sub_path.h"

#include "geometry/vectors.h"

namespace tavrix {
namespace {

// The parameters are fractions of the sweep: with a start angle of 0 and a sweep of 2, the piece
// from 0.25 to 0.75 starts at angle 0.5 and sweeps 1. A negative sweep works the same way and
// keeps its direction.
ArcElement ArcPiece(const ArcElement& whole, double tStart, Point start, double tEnd, Point end) {
    const Arc arc{whole.centre, whole.radius(), whole.startAngle + tStart * whole.sweep,
                  (tEnd - tStart) * whole.sweep};
    return ArcElement::between(start, arc, end);
}

// The index is checked here because the helpers below use it on the path without a check of their
// own. Parameters may lie up to kEndParameter outside [0, 1].
bool IsOnPath(const PathRecord& path, const PathPosition& position) {
    return !BZ_PathInvalid(path) && position.element < path.size() && ParameterInRange(position.t) &&
           IsFinite(position.point);
}

// Parameter and point must both agree. On a long element a parameter within 1e-4 of the end can
// still be a visible distance away, and that stretch must not be dropped.
bool AtElementStart(const PathRecord& path, const PathPosition& position) {
    return NearElementStart(position.t) && PointsMeet(position.point, path[position.element].start());
}

bool AtElementEnd(const PathRecord& path, const PathPosition& position) {
    return NearElementEnd(position.t) && PointsMeet(position.point, path[position.element].end());
}

/// True at the end of an element that the next one continues without a gap, and at the path's end.
bool AtNextStart(const PathRecord& path, const PathPosition& position) {
    // After the last element there is no wrap to the first one; the path's own last point is used
    // instead.
    const std::size_t next = position.element + 1;
    return NearElementEnd(position.t) &&
           PointsMeet(position.point, next < path.size() ? path[next].start() : path.lastPoint());
}

bool IsEmptyRange(const PathRecord& path, const PathPosition& from, const PathPosition& to) {
    // On a closed path the start and the end are the same place, so a range over everything could
    // pass for an empty one. This test keeps it whole.
    const bool wholePath = from.element == 0 && from.t < kEndParameter && to.element + 1 == path.size() &&
                           to.t > 1 - kEndParameter;
    return !BZ_PositionAfter(from, to) && !wholePath && BZ_SamePosition(path, from, to, kEndParameter) &&
           PointsMeet(from.point, to.point);
}

/// The elements that a sub-path draws on. Numbers past the path's end count on from its start.
struct ElementRange {
    // Half-open: `end` is one past the last element, and the default is an empty range.
    std::size_t begin = 0;
    std::size_t end = 0;
    bool cutsFirst = true;
    bool cutsLast = true;
};

/// Positions on joints give whole elements, so that no piece of no length is cut.
ElementRange BZ_NormalizeRange(const PathRecord& path, const PathPosition& from, const PathPosition& to) {
    // When `from` lies after `to`, the range runs on past the path's end. With 4 elements, from
    // element 3 to element 1 gives begin 3 and end 1 + 1 + 4 = 6, which covers elements 3, 0 and
    // 1.
    ElementRange range{from.element, to.element + 1 + (BZ_PositionAfter(from, to) ? path.size() : 0)};
    // From the end of one element to the start of the next there is only the joint, or a gap, so
    // no element is drawn on.
    if (range.end == range.begin + 2 && AtElementEnd(path, from) && AtElementStart(path, to))
        return {};
    if (AtElementStart(path, from)) {
        range.cutsFirst = false;
    } else if (AtNextStart(path, from)) {
        range.cutsFirst = false;
        // The range starts at the far end of its first element, so that element adds nothing. At
        // the path's last element this moves `begin` to the path's size, which the caller's modulo
        // takes back to element 0.
        ++range.begin;
    }
    if (AtElementStart(path, to)) {
        range.cutsLast = false;
        // `to` only touches the start of its element, so the range ends with the element before.
        // Together with the step above this can bring `end` down to `begin`, which the caller
        // handles as an empty range.
        --range.end;
    } else if (AtNextStart(path, to)) {
        range.cutsLast = false;
    }
    return range;
}

}  // namespace

GeoResult<Halves<ArcElement>> BZ_SplitArc(const ArcElement& arc, double t, std::optional<Point> at) {
    // Written as a negation so that a NaN, which fails both comparisons, is refused as well.
    if (!(0 <= t && t <= 1))
        return GEO_BADARG;
    const Point cut = at.value_or(arc.at(t));
    return Halves<ArcElement>{ArcPiece(arc, 0, arc.start, t, cut), ArcPiece(arc, t, cut, 1, arc.end)};
}

Halves<Element> BZ_SplitElement(const Element& element, double t, Point at) {
    return {BZ_ElementPiece(element, 0, element.start(), t, at),
            BZ_ElementPiece(element, t, at, 1, element.end())};
}

Element BZ_ElementPiece(const Element& element, double tStart, Point start, double tEnd, Point end) {
    // Positions are accepted slightly outside [0, 1], and the clamp keeps the piece from reaching
    // beyond its element.
    tStart = std::clamp(tStart, 0.0, 1.0);
    tEnd = std::clamp(tEnd, 0.0, 1.0);
    if (const Cubic* curve = element.cubic()) {
        const Cubic piece = BezierBetween(*curve, tStart, tEnd);
        // The inner control points come from the subdivision, but the ends are the caller's
        // points, so that rounding opens no gap to the neighbour.
        return Cubic{start, piece.control1, piece.control2, end};
    }
    if (const ArcElement* arc = element.arc())
        return ArcPiece(*arc, tStart, start, tEnd, end);
    return Line{start, end};
}

GeoResult<PathRecord> BZ_SubPath(const PathRecord& path, Wrap wrap, PathPosition from, PathPosition to) {
    if (!IsOnPath(path, from) || !IsOnPath(path, to) || (wrap == Wrap::Refused && BZ_PositionAfter(from, to)))
        return GEO_BADARG;
    const ElementRange range =
        IsEmptyRange(path, from, to) ? ElementRange{} : BZ_NormalizeRange(path, from, to);
    // In other forms, a range without elements whose points lie apart passes this test. The loop
    // below then has nothing to do and the piece stays empty.
    if (range.begin >= range.end && (path.form() == PathForm::Short || PointsMeet(from.point, to.point)))
        return BZ_PointPath(from.point, path[from.element].kind(), path.form());

    PathRecord piece(path.form());
    for (std::size_t index = range.begin; index < range.end; ++index) {
        const Element& element = path[index % path.size()];
        // A range inside one element sets both cuts, which gives a single piece from `from.t` to
        // `to.t`. If it wraps round to the same element, the two cuts fall on different indices.
        const bool cutStart = range.cutsFirst && index == range.begin;
        const bool cutEnd = range.cutsLast && index + 1 == range.end;
        if (cutStart || cutEnd)
            piece.append(BZ_ElementPiece(element, cutStart ? from.t : 0,
                                         cutStart ? from.point : element.start(), cutEnd ? to.t : 1,
                                         cutEnd ? to.point : element.end()));
        else
            piece.append(element);
    }
    return piece;
}

GeoResult<Halves<PathRecord>> BZ_SplitPathAt(const PathRecord& path, const PathPosition& at) {
    using Pieces = Halves<PathRecord>;
    if (!IsOnPath(path, at))
        return GEO_BADARG;
    const auto pointAtStart = [&] {
        return BZ_PointPath(path.firstPoint(), path.front().kind(), path.form());
    };
    if (BZ_PathDegenerate(path))
        return Pieces{pointAtStart(), pointAtStart()};

    const std::span<const Element> elements = path.elements();
    if (AtElementStart(path, at) || AtElementEnd(path, at)) {
        // The number of elements before the cut: the end of element 1 gives joint 2, and so does
        // the start of element 2.
        const std::size_t joint = at.element + (NearElementEnd(at.t) ? 1 : 0);
        if (joint == 0)
            return Pieces{pointAtStart(), path};
        if (joint == path.size())
            return Pieces{path, BZ_PointPath(path.lastPoint(), path.back().kind(), path.form())};
        return Pieces{PathRecord(elements.first(joint), path.form()),
                      PathRecord(elements.subspan(joint), path.form())};
    }
    // The element is divided between the two sides: its first part closes the elements before it,
    // and its second part opens those after it.
    const Halves<Element> cut = BZ_SplitElement(path[at.element], at.t, at.point);
    Pieces pieces{PathRecord(elements.first(at.element), path.form()), PathRecord({cut.second}, path.form())};
    pieces.first.append(cut.first);
    pieces.second.append(elements.subspan(at.element + 1));
    return pieces;
}

GeoResult<PathRecord> BZ_JoinPaths(const PathRecord& first, const PathRecord& second) {
    if (!first.finite() || !second.finite() || (first.empty() && second.empty()))
        return GEO_BADARG;
    if (first.empty() || second.empty())
        return first.empty() ? second : first;
    if (!PointsMeet(first.lastPoint(), second.firstPoint()))
        return GEO_BADARG;
    // A degenerate path adds no extent. If both are degenerate, the first is kept when it begins
    // with a line, otherwise the second.
    if (BZ_PathDegenerate(first))
        return BZ_PathDegenerate(second) && first.front().line() ? first : second;
    if (BZ_PathDegenerate(second))
        return first;
    PathRecord joined(first.elements(), second.form() == PathForm::Long ? PathForm::Long : first.form());
    joined.append(second.elements());
    return joined;
}

GeoResult<PathRecord> BZ_RestartPathAt(const PathRecord& path, const PathPosition& at) {
    const GeoResult<Halves<PathRecord>> pieces = BZ_SplitPathAt(path, at);
    if (!pieces)
        return pieces.status();
    // The part after the cut comes first. The join needs the path's last point to meet its first,
    // so an open path gives GEO_BADARG. A cut at an end leaves one degenerate half, which the join
    // drops.
    return BZ_JoinPaths(pieces->second, pieces->first);
}

GeoStatus BZ_AppendPath(PathRecord& path, const PathRecord& addition) {
    if (addition.empty())
        return GEO_OK;
    if (path.empty()) {
        path = addition;
        return GEO_OK;
    }
    // A long-form addition may start anywhere, since that form allows gaps, but `path` has to take
    // the long form first.
    if (addition.form() == PathForm::Long)
        short2long(path);
    else if (!PointsMeet(path.lastPoint(), addition.firstPoint()))
        return GEO_BADARG;
    // By number, because `addition` may be `path` itself.
    for (std::size_t index = 0, count = addition.size(); index < count; ++index)
        path.append(addition[index]);
    return GEO_OK;
}

}  // namespace tavrix
