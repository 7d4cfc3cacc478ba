/*
 * Reads the text frame off the images of the origin and the two unit points under the matrix.
 */
#include "interchange/eps/text_frame.h"

#include <cmath>

#include "tavcore/maths.h"

namespace tavrix {

TextFrame TextFrameOf(const Affine& matrix) {
    const Point origin = matrix(Point{0, 0});
    const Point up = matrix(Point{0, 1});
    const Point along = matrix(Point{1, 0});
    TextFrame frame;
    frame.angle = LineAngle(origin, along).value_or(0);
    const double upAngle = LineAngle(origin, up).value_or(NormalizedAngle(frame.angle + kHalfPi));
    frame.mirror = AngleSweep(frame.angle, upAngle) >= kPi;
    const double slant = AngleSweep(upAngle, frame.angle + kHalfPi);
    frame.slant = std::remainder(frame.mirror ? -slant : slant, kTwoPi);
    // A slanted up vector is longer than the letters are high: (1, 1) has length 1.41 and slant 45
    // degrees, which gives height 1.
    frame.heightScale = Distance(origin, up) * std::abs(std::cos(frame.slant));
    frame.widthScale = Distance(origin, along);
    return frame;
}

}  // namespace tavrix
