// How a drawing is laid out on printed pages: fitted inside the margins of one page, or cut at a ratio into
// tiles that lie edge to edge, rows from the top and columns from the left. Drawing lengths are inches with
// y up; a page is measured in inches from the paper's top left corner, with y down.
#pragma once

#include <optional>
#include <vector>

#include "output/print/print_params.h"
#include "tavcore/box.h"
#include "tavcore/view.h"

namespace tavrix {

/// The visible draw-mode objects, or an empty box without any.
Box PrintExtent();

/// Nearest whole number, with halves towards positive infinity.
double NearestWhole(double value);

/// A column or row that would begin this near the far edge of the extent is left out, and a first one that
/// would begin this near inside the extent's near edge is taken for one that begins there.
inline constexpr double kTileSlack = 0.01;

/// A job of more pages than this is surely a mistake in the ratio.
inline constexpr std::size_t kMostPages = 2000;

/// The part of the drawing that one page shows, and at what ratio.
struct PrintedPage {
    Box tile;
    double ratio = 1;
};

enum class TilingProblem { NoRoom, TooManyPages };

struct Tiling {
    std::vector<PrintedPage> pages;
    std::optional<TilingProblem> problem;
};

/// The ratio at which `extent` fills the space inside the margins, and the one page that shows it centred.
double FitRatio(const Box& extent, const PrintParamBlock& params);
PrintedPage FittedPage(const Box& extent, const PrintParamBlock& params);

/// Tiles from `params.origin`, each the paper less its margins at the ratio, that cover `extent`.
Tiling TilePages(const Box& extent, const PrintParamBlock& params);

/// The pages that the print command prints, by mode.
Tiling LayOutPages(const Box& extent, const PrintParamBlock& params);

/// The view that puts `page.tile` inside the margins of a page of `dotsPerInch`.
ViewRecord PageView(const PrintedPage& page, const PrintParamBlock& params, double dotsPerInch);

/// Where the margins end on the page, in the page view's device units.
DeviceRect InnerPageRect(const PrintParamBlock& params, double dotsPerInch);

}  // namespace tavrix
