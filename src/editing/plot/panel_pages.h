// A panel as pages: one for each run of neighbouring tiles that fits the media, with its overlaps.
// Rows are cut from the bottom up, and their pages from left to right, or the other way when mirrored.
#pragma once

#include <vector>

#include "tavcore/panels.h"
#include "tavcore/plot.h"

namespace tavrix {

/// All that is needed to place a page and its copies on the media.
struct PageLayout {
    /// Of the page's window, before it is turned.
    double height = 0;
    double width = 0;
    /// Beside the page, where it is not continued by the next; and above it.
    double spacingAfter = 0;
    double spacing = 0;
    int copies = 1;
    Point offset;
};

struct PanelPage {
    PlotPage page;
    PageLayout layout;
    /// A side is free when no other page continues the piece there. Only a free side has a border.
    bool leftFree = true;
    bool rightFree = true;
    /// Its first tile is the first of the row.
    bool opensRow = true;
};

std::vector<PanelPage> PagesOfRow(const PanelPlotInfo& panel, std::size_t row, const PanelSetupRecord& setup);

}  // namespace tavrix
