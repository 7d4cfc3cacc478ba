// Where the strokes of a fill go: to the plotter, or to whatever else draws with a pen, such as a test.
// Positions are the drawing's, in inches. Every operation answers false once the output has failed.
#pragma once

#include "tavcore/curves.h"

namespace tavrix {

class PenOutput {
public:
    virtual ~PenOutput() = default;
    /// With the pen up.
    virtual bool moveTo(Point to) = 0;
    /// With the pen down, from where it is.
    virtual bool lineTo(Point to) = 0;
    /// The pen is at the curve's start.
    virtual bool curveTo(const Cubic& curve) = 0;
};

/// The plotter of the running job.
PenOutput& PlotterPen();

}  // namespace tavrix
