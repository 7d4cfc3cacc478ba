// The colours that a DXF import gives its colour numbers and its layers.
#pragma once

#include "tavcore/rgb.h"

namespace tavrix {

/// The seven standard colours, and a grey or a tint for every other number, negative ones included.
RGBRecord DxfColorNumberRgb(int number);

/// The colour of the `count`-th layer that the import names, counted from 0.
RGBRecord DxfLayerColorRgb(int count);

}  // namespace tavrix
