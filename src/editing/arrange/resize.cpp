/*
 * Scales the selection to a size typed in a dialog and lets the user place the result. The scaling
 * is fixed from the selection's box before placing starts, and the preview shows it followed by
 * the pointer's offset. The final transform is built in the same way, and can take in all other
 * objects too.
 */
#include "editing/arrange/arrange_commands.h"
#include "editing/arrange/selection_edit.h"
#include "editing/picking/preview.h"
#include "tavcore/colors.h"
#include "tavcore/dialogs.h"
#include "tavcore/maths.h"
#include "tavcore/messages.h"
#include "tavcore/params.h"
#include "tavcore/selection.h"
#include "tavcore/tracking.h"
#include "tavcore/transform.h"

namespace tavrix {
namespace {

struct ResizeParams {
    static constexpr CommandId kCommand = CommandId::Resize;

    /// Left free on each side of the typed size.
    double margin = 0;
    /// The dialog keeps width and height in proportion.
    bool option = false;
    bool allObjects = false;

    void describe(ParamFields& fields) {
        fields.f64(4, margin);
        fields.i16(12, option);
        fields.i16(14, allObjects);
    }
};

bool RunResizeDialog(ResizeParams& params, double& width, double& height) {
    TQXGenericDialog dialog("Resize");
    // The ratio is fixed when the dialog is built, so repeated changes don't drift. A box of 4 by
    // 2 has a height ratio of 0.5, and typing a width of 10 sets the height to 5.
    const auto follow = [&dialog](const char* leader, const char* follower, double ratio) {
        return [&dialog, leader, follower, ratio] {
            if (dialog.value("option") != 0)
                dialog.setValue(follower, dialog.value(leader) * ratio);
        };
    };
    dialog.length("width", "Width:", width).positive().onChange(follow("width", "height", height / width));
    dialog.length("height", "Height:", height).positive().onChange(follow("height", "width", width / height));
    dialog.checkBox("option", "Keep the proportions", params.option)
        .onChange(follow("width", "height", height / width));
    dialog.length("margin", "Margin on each side:", params.margin);
    dialog.checkBox("allObjects", "Scale all other objects alike", params.allObjects);
    return dialog.run();
}

}  // namespace

int HF_Fit(ToolEventRecord& event) {
    const Box box = GetSelectionBox();
    // Both sizes are divisors further on, for the dialog's ratios and for the scaling.
    if (box.empty() || IsNearlyEqual(box.width(), 0) || IsNearlyEqual(box.height(), 0))
        return event.nothingDone();
    auto params = LoadParams<ResizeParams>();
    double width = box.width();
    double height = box.height();
    if (!RunResizeDialog(params, width, height))
        return event.done();
    // Stored before the placing, so the margin and options are kept even if the user gives that
    // up.
    StoreParams(params);

    // For a box of 4 by 2, a typed 10 by 6 with a margin of 1 leaves 8 by 4, a scaling by 2 in
    // both directions.
    width -= 2 * params.margin;
    height -= 2 * params.margin;
    const Affine scaling = Affine::scaling(width / box.width(), height / box.height(), box.centre());
    const DragPreview preview = DragPreview::ofSelection();
    const auto draw = [&](Overlay& overlay, Point offset) {
        preview.draw(overlay, scaling.then(Affine::translation(offset)));
    };
    ShowCommandPrompt(
        "Click to place it, or press Enter to keep its centre. Tab changes the point that you hold it by.");
    const auto placement =
        PlaceBox(event, Box::around(box.centre(), width / 2, height / 2), draw, Anchor::BottomLeft);
    if (!placement)
        return event.abandoned();

    // All means the hidden colours too, and so the groups in them.
    if (params.allObjects)
        SelectEverything(MembersOf(CurrentLayers()).toVector(), Groups::All);
    // Without an offset the scaling alone keeps the centre in place. Other objects selected just
    // before go through this same map, and so scale about the centre of the first selection, not
    // their own.
    const Affine placed =
        scaling.then(Affine::translation(placement->accepted ? Point{} : placement->offset));
    return event.doneIf(ReportedEdit([&] { return TransformSelection(placed); }));
}

}  // namespace tavrix
