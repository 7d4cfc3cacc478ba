// The Contour command: rings round or within the selected objects, each the offset of the one before.
// Every ring is a new compound. Distances are inches, or percentages of the selection's size.
#pragma once

#include "offset/region/region_offset.h"
#include "tavcore/handle.h"
#include "tavcore/params.h"
#include "tavcore/tool_event.h"

namespace tavrix {

enum class RingMode { Outward, Inward, OutwardWithoutHoles };

struct MultiContourOptions {
    static constexpr CommandId kCommand = CommandId::Contour;

    double d1 = 0.125;  ///< From the selection, or the ring before, to a ring.
    double d2 = 0;      ///< The width of the band that each ring is, if any.
    int ringCount = 1;
    JoinStyle join = JoinStyle::Round;
    bool splitOpen = true;  ///< Outlines of a ring that run into each other are united.
    bool scaleBySize = false;
    bool nestFirst = true;    ///< Holes are found by containment, not by the direction in which they run.
    bool ringsAlone = false;  ///< A ring that is no band is written without the selection's outlines.
    bool keepOriginals = true;
    RingMode ringMode = RingMode::Outward;

    void describe(ParamFields& fields) {
        fields.f64(4, d1);
        fields.f64(12, d2);
        fields.u16(20, ringCount);
        fields.i16(22, join);
        fields.i16(24, splitOpen);
        fields.i16(26, scaleBySize);
        fields.i16(28, nestFirst);
        fields.i16(30, ringsAlone);
        fields.i16(32, keepOriginals);
        fields.i16(34, ringMode);
    }
};

/// The distance that a percentage stands for. `HF_DONE`, whose message says that a part is too flat to work
/// on, when the regions' box is flat.
GeoResult<double> BO_ScaleContourDistance(double percent, const REGLIST& regions);

/// Writes the rings into `owner` as one undo step, and answers the box of the selection and the rings.
/// The distances in `options` are left as their absolute values.
GeoResult<Box> BO_MultiContour(EntityHandle owner, MultiContourOptions& options);

int HF_Contour(ToolEventRecord& event);
bool OPT_Contour();

}  // namespace tavrix
