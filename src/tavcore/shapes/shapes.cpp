#include "tavcore/shapes.h"

#include <algorithm>

#include "tavcore/curve_maths.h"
#include "tavcore/maths.h"

namespace tavrix {
namespace {

/// The directions in which the four quarters of a circle start, exact so that the quarters meet.
constexpr std::array<Point, 4> kQuarterStarts = {{{1, 0}, {0, 1}, {-1, 0}, {0, -1}}};

/// Appends a counter-clockwise quarter of an upright ellipse, with a line to its start if need be.
void AppendQuarter(Outline& outline, Point centre, Point radii, Point from) {
    static const std::vector<Cubic> unitQuarter = [] {
        std::vector<Cubic> pieces = ArcAsCubics({{}, 1, 0, kHalfPi});
        pieces.back().end = {0, 1};
        return pieces;
    }();
    const Affine place = Affine{from, LeftNormal(from)}.then({{radii.x, 0}, {0, radii.y}, centre});
    if (!IsSamePoint(outline.end(), place(Point{1, 0})))
        outline.lineTo(place(Point{1, 0}));
    for (const Cubic& piece : unitQuarter)
        outline.append(place(piece));
}

/// An ellipse is the rounded rectangle whose corners take up all of it.
Outline RoundedOutline(const Frame& frame, Point radii) {
    const Point inner{std::abs(frame.halfWidth) - radii.x, std::abs(frame.halfHeight) - radii.y};
    Outline outline({inner.x + radii.x, inner.y});
    for (const Point from : kQuarterStarts) {
        const Point corner = from + LeftNormal(from);
        AppendQuarter(outline, {corner.x * inner.x, corner.y * inner.y}, radii, from);
    }
    return outline.close(kNearlyZero).transformed(frame.toPage());
}

}  // namespace

std::array<Point, 4> Frame::corners() const {
    const Affine map = toPage();
    const Box box = ownBox();
    return {map(box.bottomLeft()), map(box.topLeft()), map(box.topRight()), map(box.bottomRight())};
}

std::array<Point, 8> ComputeFrameHandles(const Frame& frame) {
    const std::array<Point, 4> corners = frame.corners();
    std::array<Point, 8> handles;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        handles[2 * i] = corners[i];
        handles[2 * i + 1] = Midpoint(corners[i], corners[(i + 1) % corners.size()]);
    }
    return handles;
}

Outline OutlineOf(const EllipseRecord& ellipse) {
    return RoundedOutline(ellipse.frame(), {std::abs(ellipse.rx), std::abs(ellipse.ry)});
}

Outline OutlineOf(const RectangleRecord& rectangle) {
    const auto& [frame, corners] = rectangle;
    const Point radii{std::min(std::abs(corners.rx), std::abs(frame.halfWidth)),
                      std::min(std::abs(corners.ry), std::abs(frame.halfHeight))};
    const bool rounded = corners.cornerStyle != 0 && radii.x > kNearlyZero && radii.y > kNearlyZero;
    return rounded ? RoundedOutline(frame, radii) : OutlineOf(frame);
}

Outline OutlineOf(const Frame& frame) {
    const std::array<Point, 4> corners = frame.corners();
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
    return anchor == Anchor::Right ? Anchor::TopLeft : static_cast<Anchor>(static_cast<int>(anchor) + 1);
}

}  // namespace tavrix
