// What the print options work on while they are open: the drawing's extent and the print parameters, and
// from them the page box (the part of the drawing inside the margins of the page that the preview shows)
// and the paper around it. Lengths are drawing inches, y up.
#pragma once

#include <optional>

#include "output/print/page_tiling.h"

namespace tavrix {

/// The margin bands of the paper, which the move tool picks to measure from.
enum class PaperSide { None = 0, Left = 1, Right = 2, Top = 3, Bottom = 4 };

/// The preview's grid of overlapping tiles, which the "Tiles" entry of "Print as:" shows.
struct TileGrid {
    int across = 0;
    int down = 0;
    /// The tiled area at the ratio, and the step from one tile to the next.
    Box area;
    Point tile;
    Point step;
};

/// Tiles need this much room beyond the drawing on every side.
inline constexpr double kTileAllowance = 0.25;

struct PrintLayout {
    Box extent;
    PrintParamBlock params;
    PaperSide side = PaperSide::None;

    bool fitted() const { return params.mode == PrintParamBlock::Mode::FitToPaper; }

    /// The page as it prints: fitted, or the tile at the origin.
    PrintedPage page() const;
    /// The whole sheet around `page()`.
    Box paper() const;

    /// Null when the drawing does not fit a grid of tiles of this overlap.
    std::optional<TileGrid> tileGrid() const;

    /// How far the drawing's side lies from that edge of the paper, in printed inches.
    double offsetOf(PaperSide side) const;
    /// Moves the origin so that the drawing's side lies `offset` from that edge of the paper.
    void setOffset(PaperSide side, double offset);
};

}  // namespace tavrix
