/*
 * Computes palette shapes with enough cells for the buttons. TurnedAtEnds sets the direction at a
 * single row or column, so repeated calls of Reshape go back and forth.
 */
#include "shell/palettes/palette_layout.h"

#include <algorithm>

namespace tavrix {
namespace {

// Rounds up: 7 buttons at 3 to a line need 3 lines. `perLine` must be at least 1; no buttons still
// give one line.
int LinesNeeded(int buttons, int perLine) {
    return std::max(1, (buttons + perLine - 1) / perLine);
}

/// A single line can only be broken up.
PaletteLayout TurnedAtEnds(PaletteLayout layout) {
    if (layout.columns == 1)
        layout.addsRows = false;
    else if (layout.rows == 1)
        layout.addsRows = true;
    return layout;
}

}  // namespace

PaletteLayout FitLayout(PaletteLayout wanted, int buttons) {
    if (wanted.columns < wanted.rows)
        wanted.rows = LinesNeeded(buttons, wanted.columns);
    else
        wanted.columns = LinesNeeded(buttons, wanted.rows);
    return TurnedAtEnds(wanted);
}

// Lengthens one side until the other gets shorter and no line would be empty. Seven buttons in one
// column go to 4 by 2, 3 by 3, 2 by 4 and then 1 by 7 (rows by columns); 2 by 5 and 2 by 6 are
// passed over because they save no row. The loop ends at the latest when one line holds all the
// buttons.
PaletteLayout Reshape(PaletteLayout layout, int buttons) {
    if (buttons < 2)
        return layout;
    layout = TurnedAtEnds(layout);
    int& growing = layout.addsRows ? layout.rows : layout.columns;
    int& shrinking = layout.addsRows ? layout.columns : layout.rows;
    const int start = shrinking;
    do {
        growing = std::min(growing + 1, buttons);
        shrinking = LinesNeeded(buttons, growing);
    } while (shrinking > 1 &&
             (shrinking >= start || growing * shrinking - buttons >= std::min(growing, shrinking)));
    return TurnedAtEnds(layout);
}

}  // namespace tavrix
