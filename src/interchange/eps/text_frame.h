// How the text matrix of a PostScript file sets its letters: the baseline's direction, the lean, whether
// they are mirrored, and how much the matrix scales them along and across the baseline.
#pragma once

#include "tavcore/affine.h"

namespace tavrix {

struct TextFrame {
    double angle = 0;
    /// The lean to the right, from -pi to pi.
    double slant = 0;
    bool mirror = false;
    /// The matrix's scale up the letters, which the slant does not lengthen, and along the baseline.
    double heightScale = 1;
    double widthScale = 1;
};

TextFrame TextFrameOf(const Affine& matrix);

}  // namespace tavrix
