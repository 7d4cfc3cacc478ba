// The commands of panel mode: making panels and registration marks, switching modes, and the set-up dialogs.
#pragma once

#include "tavcore/params.h"
#include "tavcore/plot_dialogs.h"
#include "tavcore/tool_event.h"

namespace tavrix {

struct PanelToolParams {
    static constexpr CommandId kCommand = CommandId::Panel;
    PanelScope scope = PanelScope::CurrentColor;

    void describe(ParamFields& fields) { fields.i16(4, scope); }
};

struct RegMarkParams {
    static constexpr CommandId kCommand = CommandId::RegMark;
    RegMarkKind kind = RegMarkKind::Target;
    double size = 0.5;

    void describe(ParamFields& fields) {
        fields.i16(4, kind);
        fields.f64(6, size);
    }
};

/// Stores a panel over `box` in a panel-mode layer, divided to fit the media.
[[nodiscard]] EntityHandle CreatePanelFromBox(const Box& box, EntityHandle layer);

/// The same around the marks and the artwork of the layer's colour, or of all visible colours.
/// `None` when there is no such artwork.
[[nodiscard]] EntityHandle CreatePanelAroundObjects(double margin, EntityHandle layer, PanelScope scope);

/// A drag makes a panel of that size, and a click offers to put panels around the artwork.
int HF_HorzPanel(ToolEventRecord& event);

bool OPT_RegMark();
int HF_RegMark(ToolEventRecord& event);

int HF_DrawMode(ToolEventRecord& event);
int HF_PanelMode(ToolEventRecord& event);

/// In its options variant the devices, and otherwise the way of cutting.
int HF_PanelSetup(ToolEventRecord& event);

// These commands are accepted and do nothing.
int HF_PlotMacro(ToolEventRecord& event);
bool OPT_RasterPlot();
int HF_RasterPlot(ToolEventRecord& event);

}  // namespace tavrix
