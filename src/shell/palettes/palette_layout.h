// The shape of a palette's grid of buttons, and how its size box steps from one shape to the next.
#pragma once

namespace tavrix {

struct PaletteLayout {
    int rows = 1;
    int columns = 1;
    /// Whether the size box adds a row next, or a column.
    bool addsRows = true;

    friend bool operator==(const PaletteLayout&, const PaletteLayout&) = default;
};

/// `wanted` with its shorter side kept, and the other just long enough for `buttons`.
PaletteLayout FitLayout(PaletteLayout wanted, int buttons);

/// The next shape on the way from one column to one row, or back. No shape has an empty row or column.
PaletteLayout Reshape(PaletteLayout layout, int buttons);

}  // namespace tavrix
