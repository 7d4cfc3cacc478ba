#include "output/cutplot/tile_layout.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "editing/arrange/transform_mirror.h"
#include "editing/plot/page_placer.h"
#include "editing/plot/panel_pages.h"

namespace tavrix {
namespace {

struct ShownWindow {
    Box window;
    Box tile;
};

/// Those of the row's tiles that are on.
std::vector<ShownWindow> ShownWindows(const PanelPlotInfo& panel, std::size_t row, bool withOverlap) {
    const double half = withOverlap ? panel.overlap / 2 : 0;
    const std::vector<Box> boxes = panel.tileBoxes(row);
    std::vector<ShownWindow> windows;
    for (std::size_t tile = 0; tile < boxes.size(); ++tile) {
        const Box& box = boxes[tile];
        if (panel.rows[row].tiles[tile].plotted)
            windows.push_back({{box.left - (tile + 1 < boxes.size() ? half : 0),
                                box.bottom - (row + 1 < panel.rows.size() ? half : 0),
                                box.right + (tile > 0 ? half : 0), box.top + (row > 0 ? half : 0)},
                               box});
    }
    return windows;
}

/// Where the page puts the drawing on the media, as the plotter's own map does. Mirrored, it is the
/// unmirrored page after a mirror in the window's upright middle line, which leaves the window where it is.
Affine PreviewToMedia(const PlotPage& page) {
    const Affine unmirrored = PlotPage{page.window, false, page.rotate}.toMedia();
    const MirrorAxisRecord middle{page.window.centre(), static_cast<double>(MirrorAxis::Vertical)};
    return page.mirror ? TransformMirrorMap(middle)->then(unmirrored) : unmirrored;
}

/// Each tile lies on the media where the page that cuts it puts it, so the artwork is shown where it is
/// cut, although the windows may show halves of the overlaps instead of the whole on one side.
ShownStrip ShapeStrip(const PanelPlotInfo& panel, std::size_t row, const PanelSetupRecord& setup) {
    ShownStrip strip;
    const std::vector<ShownWindow> windows = ShownWindows(panel, row, setup.separateTiles);
    if (windows.empty())
        return strip;
    strip.pageHeight = windows.front().window.height();
    double along = 0;
    for (const PanelPage& page : PagesOfRow(panel, row, setup)) {
        const Affine toStrip = PreviewToMedia(page.page).then(Affine::translation({along, 0}));
        const Point extent = panel.rotate ? Point{page.layout.height, page.layout.width}
                                          : Point{page.layout.width, page.layout.height};
        // Along the media, as they are cut.
        std::vector<ShownTile> tiles;
        for (const auto& [window, tile] : windows)
            if (page.page.window.contains(tile.centre()))
                tiles.push_back({window, toStrip});
        std::ranges::sort(tiles, {}, [](const ShownTile& tile) { return tile.boxInStrip().left; });
        std::ranges::move(tiles, std::back_inserter(strip.tiles));
        strip.size = {along + extent.x, std::max(strip.size.y, extent.y)};
        along += extent.x + page.layout.spacingAfter;
    }
    for (const auto& [window, tile] : windows)
        strip.pageLength += window.width();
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
    // As the spooler places them: the copies of each strip that fit across the media, strip by strip, and
    // then in further sweeps over the panel's strips those that did not fit.
    const auto layOutPanel = [&](std::size_t index, bool on) {
        const PanelPlotInfo& panel = panels[index];
        struct Waiting {
            std::size_t strip;
            int across;
            int placed = 0;
        };
        std::vector<Waiting> strips;
        for (std::size_t row = panel.rows.size(); row-- > 0;) {
            if (panel.rows[row].plotted != on)
                continue;
            ShownStrip shaped = ShapeStrip(panel, row, job.setup);
            if (shaped.tiles.empty())
                continue;
            ShownStrip& strip = layout.strips.emplace_back(std::move(shaped));
            strip.panel = index;
            strip.row = row;
            strip.on = on;
            layout.tileExtentAcross = std::max(layout.tileExtentAcross, strip.size.y);
            strips.push_back({layout.strips.size() - 1, CopiesAcross(panel, row, job)});
        }
        for (bool copiesLeft = !strips.empty(); std::exchange(copiesLeft, false);) {
            for (Waiting& waiting : strips) {
                if (waiting.placed == panel.copies)
                    continue;
                const ShownStrip& strip = layout.strips[waiting.strip];
                // Copies are cut a page apart, whatever of the overlap shows.
                const double step = CutExtentAcross(panel, strip.row) + panel.spacing;
                for (int across = 0; across < waiting.across && waiting.placed < panel.copies; ++across)
                    layout.placed.push_back({waiting.strip, waiting.placed++, {along, step * across}});
                layout.length = along + strip.size.x;
                along = layout.length + panel.spacing;
                copiesLeft = copiesLeft || waiting.placed < panel.copies;
            }
        }
    };
    for (const bool on : {true, false})
        for (std::size_t index = 0; index < panels.size(); ++index)
            layOutPanel(index, on);
    return layout;
}

}  // namespace tavrix
