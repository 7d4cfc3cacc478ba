/*
 * Walks one row in cutting order and joins neighbouring tiles that are on into pages, then gives
 * each page its overlaps, spacing and free sides.
 */
#include "editing/plot/panel_pages.h"

#include <algorithm>

#include "tavcore/maths.h"

namespace tavrix {

std::vector<PanelPage> PagesOfRow(const PanelPlotInfo& panel, std::size_t row,
                                  const PanelSetupRecord& setup) {
    std::vector<PanelTileEntry> tiles = panel.rows[row].tiles;
    std::vector<Box> boxes = panel.tileBoxes(row);
    // Both lists turn together, so that one index still finds a tile and its box.
    if (!panel.mirror) {
        std::ranges::reverse(tiles);
        std::ranges::reverse(boxes);
    }
    const auto isCut = [&](std::size_t tile) { return tile < tiles.size() && tiles[tile].plotted; };
    // A run that ends before the last tile is lengthened by the overlap where nothing continues it.
    const auto overlapAfter = [&](std::size_t end) {
        return end < tiles.size() && (setup.separateTiles || !isCut(end)) ? panel.overlap : 0;
    };
    // Neighbours join only while the page, overlap and knife overshoot included, stays on the media.
    const double longest = setup.cuttableSize().x + kNearlyZero;

    std::vector<PanelPage> pages;
    for (std::size_t next = 0; next < tiles.size();) {
        const std::size_t first = next++;
        if (!isCut(first))
            continue;
        Box window = boxes[first];
        // Take tiles of 10, an overlap of 0.5 and a limit of 20.2, with tiles not separate. The
        // second joins the first when the third is on, as 20 fits, but not when the third is off,
        // as 20.5 does not.
        while (isCut(next) && window.width() + tiles[next].width + overlapAfter(next + 1) <= longest)
            window.add(boxes[next++]);

        // `first - 1` is read only when `first` is above 0, so it cannot wrap.
        const bool behindFree = setup.separateTiles || first == 0 || !isCut(first - 1);
        const bool aheadFree = setup.separateTiles || !isCut(next);
        if (aheadFree && next < tiles.size()) {
            if (panel.mirror)
                window.left -= panel.overlap;
            else
                window.right += panel.overlap;
        }
        // The last row is the bottom one and has nothing below it to overlap.
        if (row + 1 < panel.rows.size())
            window.bottom -= panel.overlap;

        pages.push_back({
            .page = {window, panel.mirror, panel.rotate},
            .layout = {window.height(), window.width(), aheadFree ? panel.spacing : 0, panel.spacing,
                       panel.copies, panel.offset},
            .leftFree = panel.mirror ? aheadFree : behindFree,
            .rightFree = panel.mirror ? behindFree : aheadFree,
            .opensRow = first == 0,
        });
    }
    return pages;
}

}  // namespace tavrix
