// The commands that combine the selected objects: Weld, Cut Out, Common, Exclude Common, Mask and Separate.
// Each replaces its sources by compound paths. Of two objects, the first is the one that was picked first.
#pragma once

#include <string_view>

#include "tavcore/params.h"
#include "tavcore/tool_event.h"

namespace tavrix {

enum class MergeKind { Weld, CutOut, Common, ExclusiveOr, Mask, Separate };

/// Each of the commands has a block of its own.
struct MergeParamBlock {
    enum class ColorMode { Own, Chosen };

    MergeKind fKind = MergeKind::Weld;
    /// Cut Out leaves the second object in the drawing.
    bool fKeepSecond = false;
    /// Mask always keeps the objects' own colours.
    ColorMode fColorMode = ColorMode::Own;
    int fColorIndex = 0;
    /// How far colours overlap after the distance pass, in inches.
    double fDistance = 0;
    /// Outlines and holes are told by their nesting, and not by the way they run.
    bool fOrient = true;
    /// Weld and Mask trap the colours.
    bool fDistancePass = false;

    void describe(ParamFields& fields) {
        fields.i16(4, fKind);
        fields.i16(6, fKeepSecond);
        fields.i16(8, fColorMode);
        fields.i16(10, fColorIndex);
        fields.f64(12, fDistance);
        fields.u8(20, fOrient);
        fields.u8(21, fDistancePass);
    }
};

/// The block of a kind's command, that command, and the caption of its options.
MergeParamBlock LoadMergeParams(MergeKind kind);
CommandId CommandOf(MergeKind kind);
std::string_view OptionsCaptionOf(MergeKind kind);

int HF_MergeObjects(ToolEventRecord& event, MergeKind kind);
bool OPT_MergeObjects(MergeKind kind);

// The same, as the handlers of one command.

template <MergeKind kind>
int HF_MergeObjects(ToolEventRecord& event) {
    return HF_MergeObjects(event, kind);
}

template <MergeKind kind>
bool OPT_MergeObjects() {
    return OPT_MergeObjects(kind);
}

}  // namespace tavrix
