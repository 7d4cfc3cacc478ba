// How a fill covers an area with the strokes of a pen, all derived from the pen's width.
// Lengths are inches; the angle is in radians, counter-clockwise from the x axis.
#pragma once

#include "boolean/cut/scan_hits.h"
#include "offset/region/region_offset.h"

namespace tavrix {

struct HatchParams {
    /// What becomes of the area once it is inset.
    enum class StrokeMode {
        OutlinesOnly,  ///< Its outlines are drawn, and nothing else.
        Arcs,          ///< Its cubics become arcs before the inset, and nothing more is drawn.
        Hatch,         ///< It is covered with strokes.
    };
    /// How far the area is inset before it is hatched, and how its outline is drawn.
    enum class InsetMode {
        ByInset,          ///< By `inset`; the outline is the area's own.
        ByInsetAndHalf,   ///< By `inset` and half a pen more; the outline lies half a pen within.
        ByHalfLessInset,  ///< The space round the area shrinks; the outline lies half a pen without.
    };

    ScanParams scan;
    double angle = 0;
    StrokeMode strokeMode = StrokeMode::Hatch;
    InsetMode insetMode = InsetMode::ByInset;
    double inset = 0;
    double tolerance = 0;
    JoinStyle join = JoinStyle::Round;
    bool outlinePass = true;  ///< Each area's outline is drawn after its strokes.
    bool leadArcs = false;    ///< Outline strokes enter and leave along short arcs.
    bool joinStrokes = true;  ///< Strokes go on along the outline; otherwise one per stretch.
    double arcRadius = 0;
    double arcRise = 0;

    double halfWidth() const { return scan.halfWidth; }
};

/// For a pen `width` wide. Neighbouring strokes overlap by half their width, and the inset keeps the pen a
/// little inside the outline, unless that is less than the offset could resolve.
HatchParams BO_InitHatchParams(double angle, double width, double toleranceBound = 0.001);

}  // namespace tavrix
