// The dialog that sets the ten tab stops of an imported plain text, as widths from one stop to the next.
#pragma once

#include <array>

namespace tavrix {

/// The widths are inches. They change only when the user accepts; false when the user cancels.
bool RunTabStopsDialog(std::array<double, 10>& widths);

}  // namespace tavrix
