/*
 * Makes new panels, either from two picked corners or around existing artwork. HF_HorzPanel checks
 * the media first, then goes to SurroundArtwork for the options variant or for two corners that
 * nearly coincide, and otherwise stores the box that was drawn. Both ways end in
 * CreatePanelFromBox, so they share one default division. A single new panel is then handed on by
 * a click posted at its corner.
 */
#include "editing/panels/panel_commands.h"
#include "editing/panels/panel_grips.h"
#include "editing/panels/panel_layout.h"
#include "tavcore/colors.h"
#include "tavcore/edit_bracket.h"
#include "tavcore/maths.h"
#include "tavcore/messages.h"
#include "tavcore/tracking.h"
#include "tavcore/view.h"

namespace tavrix {
namespace {

/// Keeps the artwork off the panel's edge even with no margin.
constexpr double kLeastMargin = 0.01;
/// Corners closer than this, in pixels, are a click.
constexpr double kClickReach = 3;

/// Hands the new panel to the pick tool, which opens it for editing.
int FinishAt(ToolEventRecord& event, Point corner) {
    PostClick(corner);
    return event.done();
}

int SurroundArtwork(ToolEventRecord& event) {
    auto params = LoadParams<PanelToolParams>();
    PanelSetupRecord setup = LoadPanelSetup();
    if (!RunPanelChoiceDialog(params.scope, setup.panelMargin))
        return event.nothingDone();
    // Stored only once the dialog is accepted, so the chosen scope and margin are offered again
    // next time.
    StoreParams(params);
    StoreParams(setup);

    if (params.scope != PanelScope::EachColor) {
        const EntityHandle panel = CreatePanelAroundObjects(setup.panelMargin, CurrentLayer(), params.scope);
        return Valid(panel) ? FinishAt(event, GetObjBox(panel).bottomLeft()) : event.nothingDone();
    }
    // One bracket around the loop makes all the panels a single edit. Layers whose colour has no
    // artwork give None, which is ignored.
    EditBracket edit;
    for (const EntityHandle layer : MembersOf(EntityHandle::PanelLayers))
        std::ignore = CreatePanelAroundObjects(setup.panelMargin, layer, params.scope);
    edit.commit();
    return event.nothingDone();
}

}  // namespace

EntityHandle CreatePanelFromBox(const Box& box, EntityHandle layer) {
    // Other programs that read the drawing find this value in every panel that the panel tool makes.
    constexpr int kNewPanelValue = 1;
    PanelPlotInfo panel = SetPanelDefaultInfo(Frame::of(box), LoadPanelSetup());
    panel.kept.value = kNewPanelValue;
    return CreateObj(layer, RecordOf(panel));
}

EntityHandle CreatePanelAroundObjects(double margin, EntityHandle layer, PanelScope scope) {
    Box box = scope == PanelScope::AllColors ? GetDrawingBox(EntityHandle::DrawLayers)
                                             : GetObjBox(DrawLayerOf(GetObjColor(layer)));
    // Tested before the registration marks are added; otherwise each colour without artwork would
    // get a panel around the marks alone.
    if (box.empty() && scope != PanelScope::AllColors)
        return EntityHandle::None;
    box.add(GetObjBox(EntityHandle::RegMarks));
    // A margin of 0.5 grows the box by 0.51, and a margin of 0 still by 0.01.
    return box.empty() ? EntityHandle::None : CreatePanelFromBox(box.grown(margin + kLeastMargin), layer);
}

int HF_HorzPanel(ToolEventRecord& event) {
    const PanelSetupRecord setup = LoadPanelSetup();
    // Without usable room, dividing would fall back to a single piece, however large the panel.
    if (!CheckUsableMedia(setup))
        return event.nothingDone();
    if (event.has(ToolEventRecord::kOptions))
        return SurroundArtwork(event);

    ShowCommandPrompt(Prompt::PanelFirstCorner);
    const std::optional<Point> first = PickWorldPoint(event);
    if (!first)
        return event.abandoned();

    // Uses the same division as CreatePanelFromBox, so the rows and tiles show while the box is
    // drawn.
    const auto rubPanel = [&](Overlay& overlay, Point pointer) {
        DrawPanelOutline(overlay, SetPanelDefaultInfo(Frame::of(Box::spanning(*first, pointer)), setup));
    };
    ShowCommandPrompt(Prompt::PanelSecondCorner);
    const std::optional<Point> second =
        PickWorldPoint(event, {.drag = true, .draw = rubPanel, .constraint = BoxPointFilter(*first)});
    if (!second)
        return event.abandoned();

    // The reach follows the zoom: where a pixel is 0.01 inch, corners within 0.03 inch count as a
    // click.
    if (PointsNear(*first, *second, WindowLengthToWorld(GetViewRecord(), kClickReach)))
        return SurroundArtwork(event);
    const bool made = Valid(CreatePanelFromBox(Box::spanning(*first, *second), CurrentLayer()));
    return made ? FinishAt(event, *first) : event.nothingDone();
}

}  // namespace tavrix
