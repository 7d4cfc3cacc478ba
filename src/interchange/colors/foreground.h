// Choosing a colour: for what is drawn next, or for what is selected.
#pragma once

namespace tavrix {

/// With `moveSelection` and something selected, moves that to the colour of this number, as one undo step.
/// Otherwise makes that colour the current one.
void SetNewForeground(int colorNumber, bool moveSelection);

}  // namespace tavrix
