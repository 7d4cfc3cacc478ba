// Panels in the form in which they are laid out, edited and cut, and registration marks.
// Rows run from the top down and tiles from right to left; their sizes always add up to the frame's.
#pragma once

#include <vector>

#include "tavcore/handle.h"
#include "tavcore/panel_records.h"
#include "tavcore/shapes.h"

namespace tavrix {

struct PanelTileEntry {
    double width = 0;
    bool plotted = true;

    friend bool operator==(const PanelTileEntry&, const PanelTileEntry&) = default;
};

struct PanelRowRecord {
    double height = 0;
    std::vector<PanelTileEntry> tiles;
    /// Whether the row is still to be cut. It is not stored.
    bool plotted = true;

    friend bool operator==(const PanelRowRecord&, const PanelRowRecord&) = default;
};

struct PanelPlotInfo {
    /// Its half sizes are never negative. Cutting ignores its rotation.
    Frame frame;
    std::vector<PanelRowRecord> rows;
    double overlap = 0;
    double spacing = 0;
    int copies = 1;
    bool mirror = false;
    bool rotate = false;
    /// Of the first page, from the media's origin.
    Point offset;
    PanelKeptSettings kept;

    /// Where the panel and its parts lie on the page before the frame is turned.
    Box box() const { return Box::around(frame.centre, frame.halfWidth, frame.halfHeight); }
    Box rowBox(std::size_t row) const;
    std::vector<Box> tileBoxes(std::size_t row) const;
    /// Turns those to where they are seen.
    Affine turn() const { return Affine::rotation(frame.rotation, frame.centre); }

    friend bool operator==(const PanelPlotInfo&, const PanelPlotInfo&) = default;
};

/// Whatever the record holds, the result has from one to the most rows and tiles, all within the frame.
PanelPlotInfo PlotInfoOf(const PanelInfoRecord& record);
PanelInfoRecord RecordOf(const PanelPlotInfo& panel);

/// What a panel shows: its frame, the boundaries of rows and tiles, and a cross over each tile not cut.
std::vector<Line> PanelLines(const PanelPlotInfo& panel);
std::vector<Line> PanelLines(const PanelInfoRecord& record);

/// The numbers are stored in files.
enum class RegMarkKind { Target, Hourglass, Box };

/// Appends a mark to the drawing's marks. A box has the corners `first` and `second`; the other kinds are
/// centred on `first`, and are `size` wide and high. `None` when the mark would have no size.
[[nodiscard]] EntityHandle CreateRegMarkObj(RegMarkKind kind, Point first, Point second, double size);

}  // namespace tavrix
