/*
 * Places a panel's grips, finds the part under the pointer, and works out the panel that a drag
 * would give. GripsOf is the one source of grip positions for both hit-testing and drawing, so
 * what is seen and what can be grabbed agree. It works on the unturned panel: HitTestPanelPart
 * turns the pointer back into that space, and DrawPanelGrips turns the grips out of it.
 * DragPanelPart leaves the dividing to the layout functions.
 */
#include "editing/panels/panel_grips.h"

#include "editing/panels/panel_layout.h"

namespace tavrix {
namespace {

using Kind = PanelPart::Kind;

// In pixels.
constexpr double kFrameGripStandOff = 6;
constexpr double kFrameGripReach = 6;
constexpr int kFrameGripSize = 10;
constexpr double kBoundaryGripShift = 10;
constexpr double kBoundaryReach = 4;
constexpr int kBoundaryGripSize = 8;

/// Clockwise from the bottom left corner.
constexpr Point kFrameSides[] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}};

struct PlacedGrip {
    PanelPart part;
    /// Before the frame is turned.
    Point at;
};

Point HalfSizeTowards(const Frame& frame, Point side) {
    return {side.x * frame.halfWidth, side.y * frame.halfHeight};
}

std::vector<PlacedGrip> GripsOf(const PanelPlotInfo& panel, double pixel) {
    const Point centre = panel.frame.centre;
    std::vector<PlacedGrip> grips;
    // Frame grips stand 6 pixels outside the frame and reach 6 pixels, so they cover 0 to 12
    // pixels beyond the edge. Coming first in the list, they win over boundary grips where the two
    // meet.
    for (const Point side : kFrameSides)
        grips.push_back({{Kind::FrameGrip, side},
                         centre + HalfSizeTowards(panel.frame, side) + side * (kFrameGripStandOff * pixel)});
    // The shift keeps boundary grips clear of the frame grips at mid-side. Above the top edge, the
    // frame grip covers 6 pixels either side of the centre, and the boundary grip runs from 14 to
    // 6 pixels left of it.
    const double shift = kBoundaryGripShift * pixel;
    for (std::size_t row = 0; row < panel.rows.size(); ++row) {
        grips.push_back({{.kind = Kind::RowBoundary, .row = row}, {centre.x - shift, panel.rowBox(row).top}});
        const std::vector<Box> tiles = panel.tileBoxes(row);
        for (std::size_t tile = 0; tile < tiles.size(); ++tile)
            grips.push_back({{.kind = Kind::TileBoundary, .row = row, .tile = tile},
                             {tiles[tile].right, tiles[tile].centre().y - shift}});
    }
    return grips;
}

/// The side or corner opposite stays where it is, and may be passed.
Frame Stretched(const Frame& frame, Point side, Point travel) {
    // The centre moves by half the travel and the half size grows by the other half. Dragging the
    // right side by 2 with centre 0 and half width 5 gives centre 1 and half width 6, so the left
    // edge stays at -5. Dragging past the opposite side makes a half size negative, which
    // ReshapePanelBox makes positive again.
    const Point shift{std::abs(side.x) * travel.x / 2, std::abs(side.y) * travel.y / 2};
    return {frame.toPage()(shift), frame.halfWidth + side.x * shift.x, frame.halfHeight + side.y * shift.y,
            frame.rotation};
}

}  // namespace

std::optional<PanelPart> HitTestPanelPart(const PanelPlotInfo& panel, Point point, double pixel) {
    point = panel.frame.centre + panel.frame.fromPage()(point);
    for (const auto& [part, at] : GripsOf(panel, pixel)) {
        const double reach = (part.kind == Kind::FrameGrip ? kFrameGripReach : kBoundaryReach) * pixel;
        if (Box::around(at, reach, reach).contains(point))
            return part;
    }
    const double reach = kBoundaryReach * pixel;
    if (!panel.box().grown(reach).contains(point))
        return std::nullopt;
    // Outside the shrunken box but inside the grown one is a band 4 pixels to either side of the
    // edge.
    if (!panel.box().grown(-reach).contains(point))
        return PanelPart{Kind::FrameEdge};
    for (std::size_t row = 0; row < panel.rows.size(); ++row) {
        const std::vector<Box> tiles = panel.tileBoxes(row);
        for (std::size_t tile = 0; tile < tiles.size(); ++tile)
            if (tiles[tile].contains(point))
                return PanelPart{.kind = Kind::Tile, .row = row, .tile = tile};
    }
    return std::nullopt;
}

PanelPlotInfo DragPanelPart(PanelPlotInfo panel, const PanelPart& part, Point travel,
                            const PanelSetupRecord& setup) {
    // Without this, a drag that goes nowhere would still divide the panel afresh and lose
    // boundaries moved by hand.
    if (travel == Point{})
        return panel;
    const Point ownTravel = panel.frame.fromPage().linear(travel);
    switch (part.kind) {
    case Kind::FrameGrip: ReshapePanelBox(panel, Stretched(panel.frame, part.side, ownTravel), setup); break;
    case Kind::RowBoundary:
        MoveStripBoundary(panel, part.row, panel.rowBox(part.row).top + ownTravel.y, setup);
        break;
    case Kind::TileBoundary:
        MoveTileBoundary(panel, part.row, part.tile, panel.tileBoxes(part.row)[part.tile].right + ownTravel.x,
                         setup);
        break;
    // The centre is in page coordinates, so it takes the travel as it came, not along the frame's
    // axes.
    case Kind::FrameEdge: panel.frame.centre += travel; break;
    case Kind::Tile: break;
    }
    return panel;
}

void DrawPanelOutline(Overlay& overlay, const PanelPlotInfo& panel) {
    for (const Line& line : PanelLines(panel))
        overlay.line(line.start, line.end, Ink::Panel);
}

void DrawPanelGrips(Overlay& overlay, const PanelPlotInfo& panel, double pixel) {
    const Affine turn = panel.turn();
    for (const auto& [part, at] : GripsOf(panel, pixel)) {
        if (part.kind == Kind::FrameGrip)
            overlay.grip(turn(at), Grip::Square, kFrameGripSize, Ink::Panel);
        else
            overlay.grip(turn(at), Grip::Round, kBoundaryGripSize, Ink::Panel);
    }
}

}  // namespace tavrix
