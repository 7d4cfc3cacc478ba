/*
 * Relates printed inches to lengths on the drawing through the ratio, which is drawing length per
 * printed length. The page box comes first, and both the sheet around it and the side offsets are
 * derived from that box. Setting an offset works the other way, moving the stored origin from
 * which the next page box is built. The tile grid is computed apart from these and does not use
 * the origin.
 */
#include "output/print/print_layout.h"

namespace tavrix {
namespace {

/// Tiles of one overlap, on one axis: how many cover `length`, or none when they cannot.
int TileCount(double length, double tileSize, double overlap) {
    // Written as a negation so that a NaN overlap is refused too; past this point the divisor
    // below is positive.
    if (!(overlap < tileSize))
        return 0;
    // A length of 14 with tiles of 8 and an overlap of 0.5 gives 1 + int(14 / 7.5) = 2, and two
    // such tiles reach 15.5.
    return 1 + static_cast<int>((2 * kTileAllowance + length - overlap) / (tileSize - overlap));
}

/// More tiles than this each way is more than the preview's grid can show.
constexpr int kMostGridTiles = 2;

}  // namespace

PrintedPage PrintLayout::page() const {
    if (fitted())
        return FittedPage(extent, params);
    // An inner size of 8 by 10 at ratio 48 covers 384 by 480 on the drawing.
    const Point size = params.innerSize() * params.ratio;
    return {Box::spanning(params.origin, params.origin + size), params.ratio};
}

Box PrintLayout::paper() const {
    const PrintedPage shown = page();
    const PrintMargins& margins = params.margins;
    const double ratio = shown.ratio;
    return {shown.tile.left - margins.left * ratio, shown.tile.bottom - margins.bottom * ratio,
            shown.tile.right + margins.right * ratio, shown.tile.top + margins.top * ratio};
}

std::optional<TileGrid> PrintLayout::tileGrid() const {
    const Point inner = params.innerSize();
    const double overlap = params.overlap;
    TileGrid grid{.across = TileCount(extent.width(), inner.x, overlap),
                  .down = TileCount(extent.height(), inner.y, overlap)};
    // Both directions must exceed the limit to be refused: 5 by 2 passes, 3 by 3 does not.
    if (grid.across < 1 || grid.down < 1 || (grid.across > kMostGridTiles && grid.down > kMostGridTiles))
        return std::nullopt;
    // The counts measure the drawing as if printed at 1 : 1; the grid then takes the ratio.
    const Point total{overlap + (inner.x - overlap) * grid.across, overlap + (inner.y - overlap) * grid.down};
    // Half the excess goes before the drawing: a total of 15.5 over a width of 14 starts 0.75 left
    // of it.
    const Point origin{extent.left - (total.x - extent.width()) / 2,
                       extent.bottom - (total.y - extent.height()) / 2};
    const double ratio = params.ratio;
    grid.area = Box::spanning(origin, origin + total * ratio);
    grid.tile = inner * ratio;
    // Shorter than the tile by the scaled overlap, which is the strip that neighbours share.
    grid.step = (inner - Point{overlap, overlap}) * ratio;
    return grid;
}

// The origin lies one left and one bottom margin inside the sheet, so right and top are measured
// back from the full paper size. With paper 8.5 wide, left margin 0.5, origin 0, ratio 48 and the
// drawing's right at 288, the right offset is 8.5 - 0.5 - 6 = 2. It turns negative when the
// drawing passes that edge.
double PrintLayout::offsetOf(PaperSide which) const {
    const PrintMargins& margins = params.margins;
    const Point origin = page().tile.bottomLeft();
    const double ratio = page().ratio;
    switch (which) {
    case PaperSide::Left: return margins.left + (extent.left - origin.x) / ratio;
    case PaperSide::Right: return params.paper.x - margins.left - (extent.right - origin.x) / ratio;
    case PaperSide::Top: return params.paper.y - margins.bottom - (extent.top - origin.y) / ratio;
    case PaperSide::Bottom: return margins.bottom + (extent.bottom - origin.y) / ratio;
    case PaperSide::None: break;
    }
    return 0;
}

// Solves the formulas of `offsetOf` for the origin, at the stored ratio; the other axis stays put.
// The same right offset of 2 gives (0.5 + 2 - 8.5) * 48 + 288 = 0.
void PrintLayout::setOffset(PaperSide which, double offset) {
    const PrintMargins& margins = params.margins;
    const double ratio = params.ratio;
    Point& origin = params.origin;
    switch (which) {
    case PaperSide::Left: origin.x = extent.left - ratio * (offset - margins.left); break;
    case PaperSide::Right: origin.x = (margins.left + offset - params.paper.x) * ratio + extent.right; break;
    case PaperSide::Top: origin.y = ratio * (offset + margins.bottom - params.paper.y) + extent.top; break;
    case PaperSide::Bottom: origin.y = extent.bottom - ratio * (offset - margins.bottom); break;
    case PaperSide::None: break;
    }
}

}  // namespace tavrix
