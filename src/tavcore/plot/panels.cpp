/*
 * Converts between the stored record of a panel and the rows and tiles that are plotted, and
 * derives boxes and lines from the latter. PlotInfoOf brings stored values into range and cuts up
 * the frame; rowBox and tileBoxes place the pieces in the unturned frame, and PanelLines turns
 * them onto the drawing. RecordOf goes the other way and must keep to the same storage rule, where
 * an entry holds the size of the piece before it.
 */
#include "tavcore/panels.h"

#include <algorithm>
#include <utility>

#include "tavcore/plot_setup.h"

namespace tavrix {
namespace {

/// Stored distances give the size of the piece before, and the last piece takes the rest.
/// `distance(i)` is asked for i from 1 to `count` - 1.
std::vector<double> PieceSizes(double whole, std::size_t count, auto distance) {
    // A whole of 10 with distances 4 and 3 gives 4, 3 and 3. A `count` of 0 or 1 gives one piece,
    // the whole.
    std::vector<double> sizes;
    for (std::size_t i = 1; i < count; ++i) {
        const double size = std::abs(distance(i));
        // A distance beyond what is left, or one that is not a number, takes all that is left, and
        // the later pieces become 0 rather than negative.
        sizes.push_back(size < whole ? size : whole);
        whole -= sizes.back();
    }
    sizes.push_back(whole);
    return sizes;
}

std::vector<PanelTileEntry> TilesOf(const std::vector<float>& widths, double panelWidth) {
    const std::size_t count = std::min<std::size_t>(widths.size(), kMaxPanelTiles);
    std::vector<PanelTileEntry> tiles;
    // An entry's sign belongs to its own tile, though its size is that of the tile before: {0, -4,
    // 3} across 10 gives 4 plotted, 3 not plotted and 3 plotted. `tiles.size()` is the index of
    // the tile about to be added.
    for (const double width : PieceSizes(panelWidth, count, [&](std::size_t i) { return widths[i]; }))
        tiles.push_back({width, widths.empty() || widths[tiles.size()] >= 0});
    return tiles;
}

double SoundLength(float stored) {
    // A stored value that is not a number fails the comparison too, and becomes 0.
    return stored > 0 ? std::min<double>(stored, kMaxMediaLength) : 0;
}

}  // namespace

// Rows are stacked downwards from the frame's top. `row` must be less than the number of rows.
Box PanelPlotInfo::rowBox(std::size_t row) const {
    Box result = box();
    for (std::size_t above = 0; above < row; ++above)
        result.top -= rows[above].height;
    // The last row keeps the frame's own bottom, so rounding in the heights leaves no gap there.
    if (row + 1 < rows.size())
        result.bottom = result.top - rows[row].height;
    return result;
}

std::vector<Box> PanelPlotInfo::tileBoxes(std::size_t row) const {
    std::vector<Box> boxes;
    Box rest = rowBox(row);
    for (const PanelTileEntry& tile : rows[row].tiles) {
        // Tiles run from right to left, so the first one touches the frame's right edge.
        boxes.push_back({rest.right - tile.width, rest.bottom, rest.right, rest.top});
        rest.right -= tile.width;
    }
    return boxes;
}

PanelPlotInfo PlotInfoOf(const PanelInfoRecord& record) {
    const PanelSettingsRecord& settings = record.settings;
    PanelPlotInfo panel{
        .frame = {record.centre, std::abs(record.halfWidth), std::abs(record.halfHeight), settings.angle},
        .rows = {},
        .overlap = SoundLength(settings.overlap),
        .spacing = SoundLength(settings.spacing),
        .copies = std::clamp(settings.copies, 1, kMaxPlotCopies),
        .mirror = settings.mirror,
        .rotate = settings.rotate,
        .offset = {SoundLength(settings.horizontalOffset), SoundLength(settings.verticalOffset)},
        .kept = settings.kept,
    };
    std::vector<StripRecord> strips = record.strips;
    // A record without strips still gets one row. The height of strips beyond the limit falls to
    // the last one kept.
    strips.resize(std::clamp<std::size_t>(strips.size(), 1, kMaxPanelRows));
    const auto position = [&](std::size_t i) { return strips[i].position; };
    for (const double height : PieceSizes(2 * panel.frame.halfHeight, strips.size(), position))
        panel.rows.push_back({height, TilesOf(strips[panel.rows.size()].widths, 2 * panel.frame.halfWidth)});
    return panel;
}

PanelInfoRecord RecordOf(const PanelPlotInfo& panel) {
    PanelInfoRecord record{
        .centre = panel.frame.centre,
        .halfWidth = panel.frame.halfWidth,
        .halfHeight = panel.frame.halfHeight,
        .settings = {.angle = panel.frame.rotation,
                     .mirror = panel.mirror,
                     .rotate = panel.rotate,
                     .copies = panel.copies,
                     .spacing = static_cast<float>(panel.spacing),
                     .overlap = static_cast<float>(panel.overlap),
                     .horizontalOffset = static_cast<float>(panel.offset.x),
                     .verticalOffset = static_cast<float>(panel.offset.y),
                     .kept = panel.kept},
        .strips = {},
    };
    double heightAbove = 0;
    for (const PanelRowRecord& row : panel.rows) {
        StripRecord& strip = record.strips.emplace_back();
        // Rows of 2, 3 and 5 are stored as 0, 2 and 3; the last height is recovered from the
        // frame's.
        strip.position = std::exchange(heightAbove, row.height);
        double widthBefore = 0;
        for (const PanelTileEntry& tile : row.tiles) {
            // A zero could not carry the sign, since -0 passes for plotted in TilesOf, so
            // `kZeroStripWidth` is the least that is stored.
            const float width = std::max(static_cast<float>(widthBefore), kZeroStripWidth);
            strip.widths.push_back(tile.plotted ? width : -width);
            widthBefore = tile.width;
        }
    }
    return record;
}

std::vector<Line> PanelLines(const PanelPlotInfo& panel) {
    std::vector<Line> lines;
    const Affine turn = panel.turn();
    const auto add = [&](Point from, Point to) { lines.push_back({turn(from), turn(to)}); };

    const Box frame = panel.box();
    // Only the frame's bottom and left are drawn here. Row tops and the right sides of tiles
    // supply the rest, so a shared edge is not drawn twice.
    add(frame.bottomLeft(), frame.bottomRight());
    add(frame.bottomLeft(), frame.topLeft());
    for (std::size_t row = 0; row < panel.rows.size(); ++row) {
        const Box strip = panel.rowBox(row);
        add(strip.topLeft(), strip.topRight());
        const std::vector<Box> tiles = panel.tileBoxes(row);
        for (std::size_t i = 0; i < tiles.size(); ++i) {
            add(tiles[i].bottomRight(), tiles[i].topRight());
            // A tile that is not plotted is crossed out.
            if (!panel.rows[row].tiles[i].plotted) {
                add(tiles[i].bottomLeft(), tiles[i].topRight());
                add(tiles[i].topLeft(), tiles[i].bottomRight());
            }
        }
    }
    return lines;
}

std::vector<Line> PanelLines(const PanelInfoRecord& record) {
    return PanelLines(PlotInfoOf(record));
}

}  // namespace tavrix
