/*
 * Decides whether a segment, cubic or arc meets a box, running cheap tests before costly ones.
 * Segments are sorted out by the sides their ends lie beyond, then by where they cross the box's
 * edge lines. Cubics and arcs are first rejected by their own boxes, then tested by points inside,
 * and last intersected with the four edges. Segments and cubics also report which ends lie inside,
 * while arcs give only yes or no.
 */
#include "geometry/hits/box_tests.h"

#include "geometry/hits/element_hits.h"
#include "geometry/vectors.h"

namespace tavrix {
namespace {

/// Good enough for what a pointer can select, in inches.
constexpr double kEdgeTolerance = 0.01;

// `Apart` here says only that neither end is inside; the callers still have to look for a
// crossing.
BoxContact EndsInside(const Box& box, Point start, Point end) {
    if (box.contains(start))
        return box.contains(end) ? BoxContact::BothInside : BoxContact::StartInside;
    return box.contains(end) ? BoxContact::EndInside : BoxContact::Apart;
}

std::array<Line, 4> Edges(const Box& box) {
    return {{{box.bottomLeft(), box.bottomRight()},
             {box.bottomRight(), box.topRight()},
             {box.topLeft(), box.topRight()},
             {box.bottomLeft(), box.topLeft()}}};
}

}  // namespace

// The comparisons are strict, so a point on an edge is inside. Beyond a corner two bits combine:
// above and to the right gives 8 | 2 = 10.
unsigned BZ_OutCode(const Box& box, Point point) {
    const unsigned vertical = point.y > box.top ? kAboveBox : point.y < box.bottom ? kBelowBox : kInsideBox;
    const unsigned level = point.x > box.right ? kRightOfBox : point.x < box.left ? kLeftOfBox : kInsideBox;
    return vertical | level;
}

BoxContact BZ_LNboxintersected(const Box& box, const Line& segment) {
    if (const BoxContact ends = EndsInside(box, segment.start, segment.end); ends != BoxContact::Apart)
        return ends;
    const unsigned startCode = BZ_OutCode(box, segment.start);
    const unsigned endCode = BZ_OutCode(box, segment.end);
    // A shared bit puts both ends beyond the same side, where no part of the segment can reach the
    // box: codes 1 and 9 share the left side.
    if (startCode & endCode)
        return BoxContact::Apart;

    const Point along = segment.end - segment.start;
    // The side bit, set for just one end by now, proves that the segment passes this edge's line.
    // It also discards the meaningless quotient of a level segment, whose `along.y` is 0.
    const auto crossesLevel = [&](unsigned side, double y) {
        const double x = segment.start.x + along.x * (y - segment.start.y) / along.y;
        return ((startCode | endCode) & side) && box.left < x && x < box.right;
    };
    const auto crossesUpright = [&](unsigned side, double x) {
        const double y = segment.start.y + along.y * (x - segment.start.x) / along.x;
        return ((startCode | endCode) & side) && box.bottom < y && y < box.top;
    };
    // For a box from (0, 0) to (2, 2), the segment from (-1, 1) to (3, 2) reaches the left edge at
    // y = 1.25 and so crosses.
    const bool crosses = crossesLevel(kAboveBox, box.top) || crossesLevel(kBelowBox, box.bottom) ||
                         crossesUpright(kLeftOfBox, box.left) || crossesUpright(kRightOfBox, box.right);
    return crosses ? BoxContact::Crosses : BoxContact::Apart;
}

BoxContact BZ_CVboxintersected(const Box& box, const Cubic& curve) {
    if (!BoxesOverlap(box, BZ_CurveBox(curve)))
        return BoxContact::Apart;
    if (const BoxContact ends = EndsInside(box, curve.start, curve.end); ends != BoxContact::Apart)
        return ends;
    const bool crosses = std::ranges::any_of(Edges(box), [&](const Line& edge) {
        const ElementHits found = BZ_LineCurveHits(edge, curve, kEdgeTolerance);
        // A failed intersection counts as a crossing, so the curve is reported as meeting the box
        // rather than missed.
        return Failed(found.status) || !found.hits.empty();
    });
    return crosses ? BoxContact::Crosses : BoxContact::Apart;
}

bool BZ_ARCboxintersected(const Box& box, const Arc& arc) {
    const ArcElement element = ArcElement::of(arc);
    if (!BoxesOverlap(box, BZ_ArcBox(element)))
        return false;
    // An arc that merely touches an edge counts, but a circle running right round the box without
    // touching it does not.
    return box.contains(element.start) || box.contains(element.end) || box.contains(element.mid) ||
           std::ranges::any_of(Edges(box),
                               [&](const Line& edge) { return !BZ_LineArcHits(edge, element).hits.empty(); });
}

}  // namespace tavrix
