/*
 * Turns the extent of a drawing into the pages that show it, and each page into a view.
 * LayOutPages() chooses by mode between one centred page and a grid of tiles, and a layout that
 * cannot be made comes back as a problem with no pages. PageView() and InnerPageRect() then place
 * a tile on the paper at a given resolution.
 */
#include "output/print/page_tiling.h"

#include <cmath>

#include "tavcore/colors.h"

namespace tavrix {
namespace {

/// The nudges that make a value that is a hair short of a half round as the half does.
constexpr double kUpwardHalf = 0.500000001;
constexpr double kDownwardHalf = 0.499999999;

}  // namespace

Box PrintExtent() {
    const Box box = GetDrawingBox(EntityHandle::DrawLayers);
    return box.empty() ? Box{0, 0, 0, 0} : box;
}

double NearestWhole(double value) {
    // 2.5 becomes 3.000000001 and is cut to 3; -2.5 becomes -2.999999999 and is cut to -2.
    return std::trunc(value >= 0 ? value + kUpwardHalf : value - kDownwardHalf);
}

double FitRatio(const Box& extent, const PrintParamBlock& params) {
    const Point inner = params.innerSize();
    // The tighter direction decides: 20 by 10 inches in a space of 8 by 10 gives max(2.5, 1) =
    // 2.5. Neither side of the space may be zero.
    return std::max(extent.width() / inner.x, extent.height() / inner.y);
}

PrintedPage FittedPage(const Box& extent, const PrintParamBlock& params) {
    const double ratio = FitRatio(extent, params);
    const Point size = params.innerSize() * ratio;
    // The direction that did not decide the ratio has room to spare, shared on both sides.
    const Point lowerLeft{extent.left - (size.x - extent.width()) / 2,
                          extent.bottom - (size.y - extent.height()) / 2};
    return {Box::spanning(lowerLeft, lowerLeft + size), ratio};
}

Tiling TilePages(const Box& extent, const PrintParamBlock& params) {
    const double ratio = params.ratio;
    const Point size = params.innerSize() * ratio;
    // The negated test refuses NaN too; both sizes are divisors below.
    if (!(size.x > 0 && size.y > 0) || !std::isfinite(size.x) || !std::isfinite(size.y))
        return {{}, TilingProblem::NoRoom};

    const Point origin = params.origin;
    // This lands on a tile edge within about half a tile of the extent's edge, so one step
    // outwards is enough. With tiles 10 wide, the origin at 3 and the extent's left at 0, it gives
    // 3, then -7.
    double firstLeft = origin.x - size.x * NearestWhole((origin.x - extent.left) / size.x);
    if (extent.left + kTileSlack < firstLeft)
        firstLeft -= size.x;
    double firstTop = origin.y + size.y * NearestWhole((extent.top - origin.y) / size.y);
    if (extent.top - kTileSlack > firstTop)
        firstTop += size.y;

    const double columns = std::ceil((extent.right - kTileSlack - firstLeft) / size.x);
    const double rows = std::ceil((firstTop - extent.bottom - kTileSlack) / size.y);
    // Tested before any page is stored, so a tiny ratio cannot fill the memory first.
    if (!(columns * rows <= kMostPages))
        return {{}, TilingProblem::TooManyPages};

    Tiling tiling;
    // Counting tiles, not adding widths, keeps a long row from drifting.
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            const Point topLeft{firstLeft + column * size.x, firstTop - row * size.y};
            tiling.pages.push_back({Box::spanning(topLeft, topLeft + Point{size.x, -size.y}), ratio});
        }
    return tiling;
}

Tiling LayOutPages(const Box& extent, const PrintParamBlock& params) {
    if (params.mode == PrintParamBlock::Mode::Scale)
        return TilePages(extent, params);
    const Point inner = params.innerSize();
    if (!(inner.x > 0 && inner.y > 0))
        return {{}, TilingProblem::NoRoom};
    return {{FittedPage(extent, params)}, std::nullopt};
}

ViewRecord PageView(const PrintedPage& page, const PrintParamBlock& params, double dotsPerInch) {
    ViewRecord view;
    view.clientRect = {0, 0, params.paper.x * dotsPerInch, params.paper.y * dotsPerInch};
    view.scale = dotsPerInch / page.ratio;
    // The paper's corner lies outside the tile by the margins at the ratio: tile left 10, margin
    // 0.5 and ratio 4 give 8.
    view.topLeft = {page.tile.left - params.margins.left * page.ratio,
                    page.tile.top + params.margins.top * page.ratio};
    return view;
}

DeviceRect InnerPageRect(const PrintParamBlock& params, double dotsPerInch) {
    const Point inner = params.innerSize();
    return {params.margins.left * dotsPerInch, params.margins.top * dotsPerInch, inner.x * dotsPerInch,
            inner.y * dotsPerInch};
}

}  // namespace tavrix
