// The constraints, rubber bands and placements that several tools share.
#include "tavcore/maths.h"
#include "tavcore/shapes.h"
#include "tavcore/tracking.h"

namespace tavrix {

// Holds the pointer to the nearest of eight directions from the anchor. The slope limit is about
// 0.414, so an offset of (10, 3) becomes (10, 0), while (10, 6) goes to the diagonal as (8, 8),
// the mean of both lengths.
PointFilter AnchorPointFilter(Point anchor) {
    return [anchor](Point pointer) {
        const Point way = pointer - anchor;
        const double halfOctantSlope = std::tan(kPi / 8);
        if (std::abs(way.y) <= std::abs(way.x) * halfOctantSlope)
            return Point{pointer.x, anchor.y};
        if (std::abs(way.x) <= std::abs(way.y) * halfOctantSlope)
            return Point{anchor.x, pointer.y};
        const double side = (std::abs(way.x) + std::abs(way.y)) / 2;
        return anchor + Point{std::copysign(side, way.x), std::copysign(side, way.y)};
    };
}

// The longer side wins and each sign is kept, so an offset of (10, -3) becomes (10, -10).
PointFilter BoxPointFilter(Point anchor) {
    return [anchor](Point pointer) {
        const Point way = pointer - anchor;
        const double side = std::max(std::abs(way.x), std::abs(way.y));
        return anchor + Point{std::copysign(side, way.x), std::copysign(side, way.y)};
    };
}

RubberBand RubberLine(Point from) {
    return [from](Overlay& overlay, Point pointer) { overlay.line(from, pointer); };
}

RubberBand RubberMarquee(Point corner) {
    return [corner](Overlay& overlay, Point pointer) {
        overlay.box(Box::spanning(corner, pointer), Ink::Dashed);
    };
}

std::optional<BoxPlacement> PlaceBox(ToolEventRecord& event, const Box& box, const RubberBand& draw,
                                     Anchor first) {
    // Tab starts another pick with the next anchor held; any other way out leaves the loop.
    for (Anchor anchor = first;; anchor = NextAnchor(anchor)) {
        const Point held = AnchorPoint(box, anchor);
        // The band captures `held` by reference, which works because the pick drops its callbacks
        // before it returns. A custom `draw` gets the box's displacement, not the pointer.
        const auto band = [&](Overlay& overlay, Point pointer) {
            if (draw)
                draw(overlay, pointer - held);
            else
                overlay.box(box.shifted(pointer - held));
            overlay.grip(pointer);
        };
        if (const auto point = PickWorldPoint(
                event, {.draw = band, .tabAllowed = true, .acceptAllowed = true, .restingPoint = held}))
            return BoxPlacement{*point - held};
        // Accepting puts the centre of the box at the pointer, whichever anchor was held.
        if (event.status == ToolStatus::Accepted)
            return BoxPlacement{LastPointerPoint() - box.centre(), true};
        if (event.status != ToolStatus::Tab)
            return std::nullopt;
    }
}

}  // namespace tavrix
