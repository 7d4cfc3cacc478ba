/*
 * Builds the outlines of ellipses, rectangles and frames, and finds the handles and anchor points
 * of their boxes. Rounded shapes are drawn in the frame's own coordinates about the origin from
 * one unit corner, turned and stretched four times, and then mapped to the page. A plain frame
 * takes its four mapped corners directly.
 */
#include "tavcore/shapes.h"

#include <algorithm>

#include "tavcore/maths.h"

namespace tavrix {
namespace {

/// The directions in which the four quarters of a circle start, exact so that the quarters meet.
constexpr std::array<Point, 4> kQuarterStarts = {{{1, 0}, {0, 1}, {-1, 0}, {0, -1}}};

/// A corner of radius 1 about the origin, from (1, 0) to (0, 1).
Outline UnitCorner(int style) {
    Outline corner({1, 0});
    if (style == RectDataRecord::kBevelled)
        return corner.lineTo({0, 1});
    // The scooped arc is centred on the outer corner (1, 1) and runs from -90 to -180 degrees,
    // which is again (1, 0) to (0, 1). The end is given exactly, and cubics let the corner be
    // stretched by unequal radii.
    const Arc arc =
        style == RectDataRecord::kScooped ? Arc{{1, 1}, 1, -kHalfPi, -kHalfPi} : Arc{{}, 1, 0, kHalfPi};
    return corner.append(PathNodeRecord{{0, 1}, arc}).withoutArcs();
}

/// An ellipse is the rounded rectangle whose corners take up all of it.
Outline CorneredOutline(const Frame& frame, Point radii, int style) {
    const Outline unitCorner = UnitCorner(style);
    // The centre of each corner lies this far from the middle. Half sides of 3 and 2 with radii of
    // 1 give (2, 1): the outline starts at (3, 1), rounds to (2, 2) and runs along the top to (-2,
    // 2).
    const Point inner{std::abs(frame.halfWidth) - radii.x, std::abs(frame.halfHeight) - radii.y};
    Outline outline({inner.x + radii.x, inner.y});
    for (const Point from : kQuarterStarts) {
        const Point side = from + LeftNormal(from);
        const Affine place{{radii.x, 0}, {0, radii.y}, {side.x * inner.x, side.y * inner.y}};
        const Outline corner = unitCorner.transformed(Affine{from, LeftNormal(from)}.then(place));
        // In an ellipse the corners meet and no side is drawn between them. The last side, or the
        // last rounding gap, is left to close below.
        if (!IsSamePoint(outline.end(), corner.start()))
            outline.lineTo(corner.start());
        for (const PathNodeRecord& node : corner.nodes().subspan(1))
            outline.append(node);
    }
    return outline.close(kNearlyZero).transformed(frame.toPage());
}

}  // namespace

std::array<Point, 4> Frame::corners() const {
    const Affine map = toPage();
    const Box box = ownBox();
    // The order, bottom left, top left, top right, bottom right, is relied on by the handles and
    // by OutlineOf(frame).
    return {map(box.bottomLeft()), map(box.topLeft()), map(box.topRight()), map(box.bottomRight())};
}

std::array<Point, 8> ComputeFrameHandles(const Frame& frame) {
    const std::array<Point, 4> corners = frame.corners();
    std::array<Point, 8> handles;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        // Corners take the even places and the middles of the sides the odd ones; the remainder
        // joins the last corner to the first for handle 7.
        handles[2 * i] = corners[i];
        handles[2 * i + 1] = Midpoint(corners[i], corners[(i + 1) % corners.size()]);
    }
    return handles;
}

Outline OutlineOf(const EllipseRecord& ellipse) {
    return CorneredOutline(ellipse.frame(), {std::abs(ellipse.rx), std::abs(ellipse.ry)},
                           RectDataRecord::kRounded);
}

Outline OutlineOf(const RectangleRecord& rectangle) {
    const auto& [frame, corners] = rectangle;
    // Radii stop at half the side: a 6 by 2 rectangle with radii of 2 gets (2, 1), and its short
    // sides vanish.
    const Point radii{std::min(std::abs(corners.rx), std::abs(frame.halfWidth)),
                      std::min(std::abs(corners.ry), std::abs(frame.halfHeight))};
    const bool square =
        corners.cornerStyle == RectDataRecord::kSquare || std::min(radii.x, radii.y) <= kNearlyZero;
    return square ? OutlineOf(frame) : CorneredOutline(frame, radii, corners.cornerStyle);
}

Outline OutlineOf(const Frame& frame) {
    const std::array<Point, 4> corners = frame.corners();
    // Going through the corners backwards gives the same direction as CorneredOutline, and
    // repeating the first one closes the outline exactly.
    return Outline::polyline(std::array{corners[0], corners[3], corners[2], corners[1], corners[0]});
}

Point AnchorPoint(const Box& box, Anchor anchor) {
    const Point centre = box.centre();
    switch (anchor) {
    case Anchor::TopLeft: return box.topLeft();
    case Anchor::Centre: return centre;
    case Anchor::TopRight: return box.topRight();
    case Anchor::BottomRight: return box.bottomRight();
    case Anchor::Top: return {centre.x, box.top};
    case Anchor::Bottom: return {centre.x, box.bottom};
    case Anchor::Left: return {box.left, centre.y};
    case Anchor::Right: return {box.right, centre.y};
    default: return box.bottomLeft();
    }
}

Anchor NextAnchor(Anchor anchor) {
    // Stepping by one relies on the enumerators being consecutive, with TopLeft first and Right
    // last.
    return anchor == Anchor::Right ? Anchor::TopLeft : static_cast<Anchor>(static_cast<int>(anchor) + 1);
}

}  // namespace tavrix
