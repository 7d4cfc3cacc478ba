// The colours of imported PostScript artwork: the rules by which grey and CMYK values become RGB, and
// the drawing's colour layer that takes the objects of a colour.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "tavcore/handle.h"
#include "tavcore/rgb.h"

namespace tavrix {

/// Rounds half away from zero, a hair beyond it so that 0.5 of a colour step is never lost.
int NearestInt(double value);

/// Grey 0 is black and 1 white.
RGBRecord GreyColor(double grey);

/// With a tint of 1 the plain CMYK colour; with 0 white.
RGBRecord CmykColor(double cyan, double magenta, double yellow, double black, double tint = 1);

/// Makes 0 to 255 of any whole number.
int ClampComponent(int value);

/// The current mode's layer of the drawing's colour with this value. When there is none, a colour named
/// by `newName` is made. Nothing when the store refuses the colour.
std::optional<EntityHandle> ColorLayerFor(RGBRecord rgb, const std::function<std::string()>& newName);

/// A name that no colour of the drawing has yet: `base`, else `base` with 1, 2, ... appended.
std::string FreeColorName(const std::string& base);

}  // namespace tavrix
