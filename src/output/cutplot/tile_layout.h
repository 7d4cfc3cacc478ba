// The job as the preview shows it on the media: every strip with its tiles that are on, once for each copy,
// stacked across the media and then along it. Places are inches from the job's own corner.
#pragma once

#include <span>
#include <vector>

#include "editing/plot/page_content.h"

namespace tavrix {

struct ShownTile {
    /// Its part of the drawing. An overlap shows as a half on each side of the boundary.
    Box window;
    /// From the drawing to the strip's place.
    Affine toStrip;

    Box boxInStrip() const { return Box::spanning(toStrip(window.bottomLeft()), toStrip(window.topRight())); }
};

/// A row of one of the panels that were laid out.
struct ShownStrip {
    std::size_t panel = 0;
    std::size_t row = 0;
    bool on = true;
    /// Before it is turned.
    double pageLength = 0;
    double pageHeight = 0;
    /// Along and across the media.
    Point size;
    /// In the order in which they are cut.
    std::vector<ShownTile> tiles;

    Box box() const { return Box::spanning({}, size); }
};

struct PlacedStrip {
    /// Its position in `TileLayout::strips`.
    std::size_t strip = 0;
    int copy = 0;
    Point place;
};

struct TileLayout {
    /// Those that are on come first.
    std::vector<ShownStrip> strips;
    std::vector<PlacedStrip> placed;
    double length = 0;
    /// The most that one strip takes across the media.
    double tileExtentAcross = 0;
};

/// The most that a page of this row takes across the media, with the whole of its overlap.
double CutExtentAcross(const PanelPlotInfo& panel, std::size_t row);

TileLayout LayOutPanelTiles(std::span<const PanelPlotInfo> panels, const PlotJob& job);

}  // namespace tavrix
