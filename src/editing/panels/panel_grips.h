// The parts of a panel that the pointer can take hold of, and what dragging each does.
// `pixel` is the length of a pixel in inches, since grips keep their size on the screen.
#pragma once

#include <optional>

#include "tavcore/overlay.h"
#include "tavcore/panels.h"
#include "tavcore/plot_setup.h"

namespace tavrix {

struct PanelPart {
    enum class Kind { FrameGrip, RowBoundary, TileBoundary, FrameEdge, Tile };

    Kind kind;
    /// Which way a frame grip lies from the centre: -1, 0 or 1 along each of the frame's axes.
    Point side = {};
    std::size_t row = 0;
    std::size_t tile = 0;
};

std::optional<PanelPart> HitTestPanelPart(const PanelPlotInfo& panel, Point point, double pixel);

/// The panel after `part` has been dragged by `travel`.
PanelPlotInfo DragPanelPart(PanelPlotInfo panel, const PanelPart& part, Point travel,
                            const PanelSetupRecord& setup);

void DrawPanelOutline(Overlay& overlay, const PanelPlotInfo& panel);
void DrawPanelGrips(Overlay& overlay, const PanelPlotInfo& panel, double pixel);

}  // namespace tavrix
