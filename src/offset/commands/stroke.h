// The Stroke command: puts a band, centred on the outlines of objects, into the current layer.
// The objects themselves become one united compound for each colour, the colour met first giving way.
#pragma once

#include "geometry/regions.h"
#include "tavcore/params.h"
#include "tavcore/tool_event.h"

namespace tavrix {

struct StrokeParams {
    static constexpr CommandId kCommand = CommandId::Stroke;
    enum class Scope { Selection, VisibleLayers };

    Scope scope = Scope::Selection;
    double width = 0.125;

    void describe(ParamFields& fields) {
        fields.i16(4, scope);
        fields.f64(8, width);
    }
};

/// The area within `halfWidth` of the edges of solids that do not overlap and of open paths, with mitred
/// corners and butt ends. `painted` are the solids' sources as they were before being united and knocked
/// out, so that the band runs round a hair that the union took as nothing, and along a slit or into a
/// pocket between sources that it shut. There is none for a half width below 0.0001 inch.
GeoResult<REGLIST> BO_StrokeBand(double halfWidth, const REGLIST& solids, const REGLIST& painted,
                                 const REGLIST& openPaths);

/// The command's work.
GeoStatus BO_StrokeSelection(const StrokeParams& params);

bool RunStrokeOptions(StrokeParams& params);

/// Asks for the options itself. Returns the geometry status, or 0 when the user cancels.
int HF_Stroke(ToolEventRecord& event);

}  // namespace tavrix
