#include "output/cutplot/tile_layout.h"

#include <algorithm>
#include <utility>

#include "editing/plot/page_placer.h"

namespace tavrix {
namespace {

struct ShownWindow {
    Box window;
    /// Left of it, what the cut leaves where a tile that is off lies beside it: the overlap that the page
    /// reaches into that tile, and the spacing after a page.
    double before = 0;
};

struct ShownRow {
    /// From left to right.
    std::vector<ShownWindow> windows;
    double after = 0;
};

/// The row's tiles that are on. With halves of the overlap shown, they are pushed together.
ShownRow ShownWindows(const PanelPlotInfo& panel, std::size_t row, bool withOverlap) {
    const double half = withOverlap ? panel.overlap / 2 : 0;
    const std::vector<Box> boxes = panel.tileBoxes(row);
    const std::vector<PanelTileEntry>& tiles = panel.rows[row].tiles;
    const auto isOn = [&](std::size_t tile) { return tile < tiles.size() && tiles[tile].plotted; };
    const auto anyOn = [&](std::size_t from, std::size_t to) {
        for (; from < to; ++from)
            if (isOn(from))
                return true;
        return false;
    };
    // A page runs ahead into a tile that is off, to the right or, mirrored, to the left.
    const auto aheadGap = [&](std::size_t tile) {
        if (withOverlap)
            return 0.0;
        if (panel.mirror)
            return tile + 1 < tiles.size() && !isOn(tile + 1)
                       ? panel.overlap + (anyOn(tile + 2, tiles.size()) ? panel.spacing : 0)
                       : 0;
        return tile > 0 && !isOn(tile - 1) ? panel.overlap + (anyOn(0, tile - 1) ? panel.spacing : 0) : 0;
    };

    ShownRow shown;
    for (std::size_t tile = boxes.size(); tile-- > 0;) {
        if (!isOn(tile))
            continue;
        const Box& box = boxes[tile];
        const double before = std::exchange(shown.after, 0) + (panel.mirror ? aheadGap(tile) : 0);
        shown.windows.push_back({{box.left - (tile + 1 < boxes.size() ? half : 0),
                                  box.bottom - (row + 1 < panel.rows.size() ? half : 0),
                                  box.right + (tile > 0 ? half : 0), box.top + (row > 0 ? half : 0)},
                                 before});
        if (!panel.mirror)
            shown.after = aheadGap(tile);
    }
    return shown;
}

/// The tiles lie on the media as one page of their size would. The cut's page reaches `hiddenBelow`
/// further down than the windows, and the artwork lies where it is cut.
ShownStrip ShapeStrip(const PanelPlotInfo& panel, const ShownRow& row, double hiddenBelow) {
    ShownStrip strip;
    strip.pageHeight = row.windows.front().window.height();
    double length = 0;
    for (const auto& [window, before] : row.windows) {
        length += before;
        strip.tiles.push_back(
            {window, Affine::translation(Point{length, hiddenBelow} - window.bottomLeft())});
        length += window.width();
        strip.pageLength += window.width();
    }
    length += row.after;
    const double height = strip.pageHeight + hiddenBelow;
    const PlotPage page{{0, 0, length, height}, panel.mirror, panel.rotate};
    for (ShownTile& tile : strip.tiles)
        tile.toStrip = tile.toStrip.then(page.toMedia());
    if (panel.mirror)
        std::ranges::reverse(strip.tiles);
    strip.size = panel.rotate ? Point{height, length} : Point{length, height};
    return strip;
}

/// As many as the spooler will find room for.
int CopiesAcross(const PanelPlotInfo& panel, std::size_t row, const PlotJob& job) {
    const double extent = CutExtentAcross(panel, row);
    const double room = job.setup.media.height() - std::max(panel.offset.y, kLeastMediaOffset) - extent;
    if (job.centred() || room < 0)
        return 1;
    const double step = extent + panel.spacing;
    return room >= step * panel.copies ? panel.copies : 1 + static_cast<int>(room / step);
}

}  // namespace

double CutExtentAcross(const PanelPlotInfo& panel, std::size_t row) {
    if (panel.rotate)
        return 2 * panel.frame.halfWidth;
    return panel.rows[row].height + (row + 1 < panel.rows.size() ? panel.overlap : 0);
}

TileLayout LayOutPanelTiles(std::span<const PanelPlotInfo> panels, const PlotJob& job) {
    TileLayout layout;
    double along = 0;
    const auto addStrip = [&](std::size_t index, std::size_t row) {
        const PanelPlotInfo& panel = panels[index];
        const bool halves = job.setup.separateTiles;
        const ShownRow windows = ShownWindows(panel, row, halves);
        if (windows.windows.empty())
            return;
        // Every row but the bottom one is cut with the whole overlap below it.
        const double overlapBelow = row + 1 < panel.rows.size() ? panel.overlap : 0;
        ShownStrip& strip =
            layout.strips.emplace_back(ShapeStrip(panel, windows, halves ? overlapBelow / 2 : overlapBelow));
        strip.panel = index;
        strip.row = row;
        strip.on = panel.rows[row].plotted;

        // Copies are cut a page apart, whatever of the overlap shows.
        const Point step =
            Point{strip.size.x, CutExtentAcross(panel, row)} + Point{panel.spacing, panel.spacing};
        const int across = CopiesAcross(panel, row, job);
        for (int copy = 0; copy < panel.copies; ++copy)
            layout.placed.push_back({layout.strips.size() - 1,
                                     copy,
                                     {along + step.x * (copy / across), step.y * (copy % across)}});
        layout.length = layout.placed.back().place.x + strip.size.x;
        layout.tileExtentAcross = std::max(layout.tileExtentAcross, strip.size.y);
        along = layout.length + panel.spacing;
    };
    for (const bool on : {true, false})
        for (std::size_t index = 0; index < panels.size(); ++index)
            for (std::size_t row = panels[index].rows.size(); row-- > 0;)
                if (panels[index].rows[row].plotted == on)
                    addStrip(index, row);
    return layout;
}

}  // namespace tavrix
