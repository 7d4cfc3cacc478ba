// What goes on one page: the colours, the registration marks, the weed lines and the border.
// The page's place on the media is not its concern, so the same bytes serve for every copy.
#pragma once

#include "editing/plot/panel_pages.h"

namespace tavrix {

enum class PlotMode {
    Cut,
    /// Each shape is hatched with the set-up's pen.
    Fill,
};

struct PlotJob {
    PanelSetupRecord setup;
    PlotDeviceRecord device;
    /// The draw-mode layer to plot, or `None` for all that are visible.
    EntityHandle layer = EntityHandle::None;
    PlotMode mode = PlotMode::Cut;

    /// A centred job has one copy across the media.
    bool centred() const { return mode == PlotMode::Fill && setup.center; }
};

bool PlotPanelPage(const PlotJob& job, const PanelPage& page);

}  // namespace tavrix
