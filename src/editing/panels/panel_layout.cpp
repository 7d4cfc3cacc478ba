/*
 * Divides a panel's frame into rows and tiles that suit the media, and keeps that division whole
 * while boundaries, row counts and frames change. Rows are listed from the top and tiles from the
 * right, so index 0 lies at the edge where a new piece can be split off. DividePanel makes the
 * default division, on which both new and reshaped panels rest. MoveBoundary serves rows and tiles
 * alike, and preserves the sum of the two sizes it shifts between.
 */
#include "editing/panels/panel_layout.h"

#include <algorithm>

#include "tavcore/maths.h"
#include "tavcore/messages.h"
#include "tavcore/store.h"

namespace tavrix {
namespace {

/// A remainder thinner than this, one plotter unit, is left to the last piece.
constexpr double kThinnestRemainder = 0.00098;
/// A piece dragged smaller than this is taken to be meant to go.
constexpr double kSmallestPiece = 0.05;

double ColumnOverlap(const PanelSetupRecord& setup, double overlap) {
    return setup.separateTiles ? overlap : 0;
}

/// The last piece overlaps no other, so it can be that much larger than a full one.
int PieceCount(double whole, double full, double overlap, int most) {
    if (full <= 0 || IsNearlyEqual(whole, full))
        return 1;
    // With full pieces of 10 and an overlap of 1, a whole of 21 gives floor(1.999) + 1 = 2 pieces,
    // the last being 11, while 22 gives 3. The clamp keeps at least one piece when the whole is
    // smaller than the overlap.
    return static_cast<int>(
        std::clamp<double>(std::floor((whole - overlap - kThinnestRemainder) / full) + 1, 1, most));
}

/// Moves the boundary before `pieces[index]` by `shift` towards the end of the list.
template <class Piece>
void MoveBoundary(std::vector<Piece>& pieces, std::size_t index, double Piece::*size, double shift,
                  double largest, std::size_t most) {
    if (index == 0) {
        // Index 0 is the panel's own edge. A copy of the first piece with size 0 goes in front of
        // it, to grow as the edge moves inwards; moved outwards it stays at 0 and is erased again
        // below.
        if (pieces.size() >= most)
            return;
        pieces.insert(pieces.begin(), Piece(pieces.front()));
        pieces[index++].*size = 0;
    }
    // Bound only after the insertion, which may move the pieces in memory.
    double& before = pieces[index - 1].*size;
    double& after = pieces[index].*size;
    const double both = before + after;
    // Neither piece may outgrow the largest size, though one already larger may keep its size.
    // With sizes 6 and 8 and a largest of 10, the first can go from 4 to 10.
    const double greatest = std::min(both, std::max(largest, before));
    const double least = std::max(0.0, both - std::max(largest, after));
    // The inner min guards against rounding, since std::clamp needs a lower bound no greater than
    // the upper.
    before = std::clamp(before + shift, std::min(least, greatest), greatest);
    // A sliver vanishes only if its neighbour may take the whole: of 3 and 4 with a largest of 10,
    // a shift of -2.97 leaves one piece of 7.
    if (before < kSmallestPiece && least == 0)
        before = 0;
    else if (both - before < kSmallestPiece && greatest == both)
        before = both;
    after = both - before;
    if (before == 0 || after == 0)
        pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(before == 0 ? index - 1 : index));
}

/// Full rows from the top and full tiles from the left; the bottom row and the rightmost tile take the rest.
void DividePanel(PanelPlotInfo& panel, const PanelSetupRecord& setup) {
    const double width = 2 * panel.frame.halfWidth;
    const double height = 2 * panel.frame.halfHeight;
    const Point full = UsableMediaSize(setup, panel.overlap);

    const int tileCount = PieceCount(width, full.x, ColumnOverlap(setup, panel.overlap), kMaxPanelTiles);
    std::vector<PanelTileEntry> tiles(tileCount, {full.x});
    // The front tile is the rightmost. A width of 25 with full tiles of 10 and an overlap of 1
    // gives 5, 10, 10 in list order.
    tiles.front().width = width - full.x * (tileCount - 1);

    const int rowCount = PieceCount(height, full.y, panel.overlap, kMaxPanelRows);
    panel.rows.assign(rowCount, {full.y, tiles});
    panel.rows.back().height = height - full.y * (rowCount - 1);
}

}  // namespace

bool PanelFitsMedia(const PanelPlotInfo& panel, double overlap, const PanelSetupRecord& setup) {
    const auto rowFits = [&](const PanelRowRecord& row) {
        const auto tileFits = [&](const PanelTileEntry& tile) {
            const bool outer = &tile == &row.tiles.front() || &tile == &row.tiles.back();
            return FitsInto(tile.width + (outer ? 0 : ColumnOverlap(setup, overlap)), setup.media.width());
        };
        return FitsInto(row.height + (&row == &panel.rows.back() ? 0 : overlap), setup.media.height()) &&
               std::ranges::all_of(row.tiles, tileFits);
    };
    return std::ranges::all_of(panel.rows, rowFits);
}

Point UsableMediaSize(const PanelSetupRecord& setup, double overlap) {
    // Rows always give up the overlap, but columns only when tiles are separate: a cuttable 24 by
    // 50 with an overlap of 0.5 leaves 23.5 or 24 by 49.5.
    return setup.cuttableSize() - Point{ColumnOverlap(setup, overlap), overlap};
}

bool CheckUsableMedia(const PanelSetupRecord& setup) {
    const Point usable = UsableMediaSize(setup, setup.overlap);
    const Point cuttable = setup.cuttableSize();
    if (std::min(usable.x, usable.y) > 0 && std::min(cuttable.x, cuttable.y) > setup.spacing)
        return true;
    ShowMessage(Severity::Warning,
                "The overlap, the spacing and the knife's offset leave no room on the media. "
                "Choose larger media, or lower them under File > Plotter Option.");
    return false;
}

PanelPlotInfo SetPanelDefaultInfo(const Frame& frame, const PanelSetupRecord& setup) {
    PanelPlotInfo panel;
    panel.overlap = setup.overlap;
    panel.spacing = setup.spacing;
    panel.copies = setup.copies;
    // A frame dragged past its opposite side arrives with negative half sizes, and DividePanel
    // needs positive ones. It also reads the overlap, so that is set before it runs.
    panel.frame = {frame.centre, std::abs(frame.halfWidth), std::abs(frame.halfHeight), frame.rotation};
    DividePanel(panel, setup);
    return panel;
}

void ReshapePanelBox(PanelPlotInfo& panel, const Frame& frame, const PanelSetupRecord& setup) {
    // Moved out first, because DividePanel replaces the rows, and their count and plotted flags
    // are needed afterwards.
    const std::vector<PanelRowRecord> before = std::move(panel.rows);
    panel.frame = {frame.centre, std::abs(frame.halfWidth), std::abs(frame.halfHeight), frame.rotation};
    DividePanel(panel, setup);
    // The rows that the user chose stay, unless the frame now needs more to fit the media.
    if (before.size() > panel.rows.size())
        SetPanelRowCount(panel, static_cast<int>(before.size()));
    // Matched by index, so flags stay with their place counted from the top and from the right.
    // This follows the row count change, which would otherwise drop or copy them.
    for (std::size_t row = 0; row < std::min(before.size(), panel.rows.size()); ++row) {
        std::vector<PanelTileEntry>& tiles = panel.rows[row].tiles;
        panel.rows[row].plotted = before[row].plotted;
        for (std::size_t tile = 0; tile < std::min(before[row].tiles.size(), tiles.size()); ++tile)
            tiles[tile].plotted = before[row].tiles[tile].plotted;
    }
}

void SetPanelRowCount(PanelPlotInfo& panel, int count) {
    count = std::clamp(count, 1, kMaxPanelRows);
    // Added rows copy the bottom row with its tiles and flags, and surplus ones go from the
    // bottom.
    panel.rows.resize(count, PanelRowRecord(panel.rows.back()));
    for (PanelRowRecord& row : panel.rows)
        row.height = 2 * panel.frame.halfHeight / count;
}

void MoveStripBoundary(PanelPlotInfo& panel, std::size_t row, double y, const PanelSetupRecord& setup) {
    // Rows run downwards, so lowering the boundary is a positive shift towards the end of the
    // list.
    MoveBoundary(panel.rows, row, &PanelRowRecord::height, panel.rowBox(row).top - y,
                 UsableMediaSize(setup, panel.overlap).y, kMaxPanelRows);
}

void MoveTileBoundary(PanelPlotInfo& panel, std::size_t row, std::size_t tile, double x,
                      const PanelSetupRecord& setup) {
    MoveBoundary(panel.rows[row].tiles, tile, &PanelTileEntry::width, panel.tileBoxes(row)[tile].right - x,
                 UsableMediaSize(setup, panel.overlap).x, kMaxPanelTiles);
}

std::optional<PanelPlotInfo> ConvertToPanelInfoFormat(EntityHandle object, const PanelSetupRecord& setup) {
    const auto* record = ObjAs<PanelInfoRecord>(object);
    if (!record)
        return std::nullopt;
    const PanelPlotInfo stored = PlotInfoOf(*record);
    // Tested with the larger of the two overlaps, so a panel stored with a small overlap must also
    // fit with the one now set.
    if (PanelFitsMedia(stored, std::max(stored.overlap, setup.overlap), setup))
        return stored;
    if (!AskYesNoById(Text::PanelTooLarge))
        return std::nullopt;
    // Overlap, spacing and copies now come from the set-up, and earlier boundaries and left-out
    // tiles are lost; only the values below carry over.
    PanelPlotInfo panel = SetPanelDefaultInfo(stored.frame, setup);
    panel.mirror = stored.mirror;
    panel.rotate = stored.rotate;
    panel.kept = stored.kept;
    return panel;
}

}  // namespace tavrix
