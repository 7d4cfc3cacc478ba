// The Trapping command: reshapes the colours of a drawing so that their vinyls overlap where they meet.
// Each colour ends up as one compound, and earlier colours give way to later ones.
#pragma once

#include "offset/trap/trap_groups.h"
#include "tavcore/params.h"
#include "tavcore/tool_event.h"

namespace tavrix {

struct TrapParams {
    static constexpr CommandId kCommand = CommandId::Trapping;

    TrapType type = TrapType::CutBack;
    bool allColours = true;
    /// Otherwise the numbers of the colour that gives way and of the one that lies on it.
    int colourA = 0;
    int colourB = 1;
    /// Objects are always nested by containment; the block has a place for it all the same.
    int groupMode = 1;
    bool wholeDrawing = false;
    double width = 0.03125;

    void describe(ParamFields& fields) {
        fields.i16(4, type);
        fields.i16(6, allColours);
        fields.i16(8, colourA);
        fields.i16(10, colourB);
        fields.i16(12, groupMode);
        fields.i16(14, wholeDrawing);
        fields.f64(16, width);
    }
};

/// The command's work. A trap of no width is a knockout, and `params` is left saying so.
GeoStatus BO_TrapCommand(TrapParams& params, TrapEngine engine = TrapEngine::RegionOffset);

inline GeoStatus BO_TrapArrayCommand(TrapParams& params) {
    return BO_TrapCommand(params, TrapEngine::ArcOffset);
}

/// Returns the geometry status.
int HF_Trapping(ToolEventRecord& event);
bool OPT_Trapping();

}  // namespace tavrix
