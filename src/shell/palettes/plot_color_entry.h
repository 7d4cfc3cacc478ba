// One of the colours of a plot, as the cut/plot dialog lists them.
#pragma once

#include <string>

#include "tavcore/colors.h"

namespace tavrix {

struct PlotColorEntry {
    RGBRecord rgb;
    /// Its position among the drawing's colours.
    int colorNumber = 0;
    /// The current colour is previewed, and plotted when not all are; a hidden one is left out of the
    /// preview.
    LayerStatus state = LayerStatus::Shown;
    std::string name;
};

}  // namespace tavrix
