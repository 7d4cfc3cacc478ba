/*
 * Mirrors the selection, or a copy of it, about an axis that the user points out. For an upright
 * axis one click is enough, while a free axis takes a drag, whose first point is picked before the
 * preview starts. `axisAt` turns the pointer into the axis for both the preview and the final
 * transform, so both follow the same rule.
 */
#include "editing/arrange/arrange_commands.h"
#include "editing/arrange/selection_edit.h"
#include "editing/arrange/transform_mirror.h"
#include "editing/picking/preview.h"
#include "tavcore/dialogs.h"
#include "tavcore/maths.h"
#include "tavcore/messages.h"
#include "tavcore/params.h"
#include "tavcore/selection.h"
#include "tavcore/tracking.h"

namespace tavrix {
namespace {

struct MirrorParams {
    static constexpr CommandId kCommand = CommandId::Mirror;
    enum class Mode { VerticalAxis, HorizontalAxis, AnyAxis };

    Mode mode = Mode::VerticalAxis;
    bool copy = false;
    /// The axis lies `gap` outside the selection's box, on the side that the pointer chooses.
    bool gapMode = false;
    double gap = 0.25;

    void describe(ParamFields& fields) {
        fields.u8(4, mode);
        fields.u8(5, copy);
        fields.u8(6, gapMode);
        fields.f64(7, gap);
    }
};

struct Axis {
    Point point;
    // Zero when a dragged axis has no length; callers check for that before they ask for `mirror`.
    Point direction;
    /// An upright axis mirrors through the same point callback as the previews of mirrored cuts.
    std::optional<MirrorAxis> upright;

    Affine mirror() const {
        if (upright)
            return TransformMirrorMap({point, static_cast<double>(*upright)}).value();
        return Affine::reflection(point, direction);
    }
};

double Nearer(double value, double low, double high) {
    return std::abs(value - low) <= std::abs(value - high) ? low : high;
}

Axis UprightAxis(const MirrorParams& params, const Box& selection, Point pointer) {
    if (params.gapMode) {
        // A selection from x 0 to 4 with a gap of 0.25 offers axes at -0.25 and 4.25: a pointer at
        // x 1 takes the first, one at x 3 the second. A pointer midway takes the lower value.
        const Box outer = selection.grown(params.gap);
        pointer = {Nearer(pointer.x, outer.left, outer.right), Nearer(pointer.y, outer.bottom, outer.top)};
    }
    if (params.mode == MirrorParams::Mode::VerticalAxis)
        return {pointer, {0, 1}, MirrorAxis::Vertical};
    return {pointer, {1, 0}, MirrorAxis::Horizontal};
}

}  // namespace

bool OPT_MirrorHoriz() {
    return EditParams<MirrorParams>([](MirrorParams& params) {
        TQXGenericDialog dialog("Mirror");
        dialog.choice("mode", params.mode, {"Left to right", "Top to bottom", "About a line that you drag"});
        // The gap applies to upright axes only, since a dragged axis is placed by its two points.
        const auto upright = [&] {
            return dialog.value("mode") != FieldValue(MirrorParams::Mode::AnyAxis).number;
        };
        dialog.checkBox("gapMode", "Put the axis beside the selection", params.gapMode).enabledIf(upright);
        dialog.length("gap", "Distance to the axis:", params.gap).enabledIf(upright).enabledBy("gapMode");
        dialog.checkBox("copy", "Mirror a copy", params.copy);
        return dialog.run();
    });
}

int HF_MirrorHoriz(ToolEventRecord& event) {
    if (SelectionCount() == 0)
        return event.nothingDone();
    const auto params = LoadParams<MirrorParams>();
    const Box selection = GetSelectionBox();

    const bool dragged = params.mode == MirrorParams::Mode::AnyAxis;
    ShowCommandPrompt(dragged ? "Drag along the axis." : "Click where the axis goes.");
    // For an upright axis `first` stays empty, which is how `axisAt` tells the two cases apart.
    const std::optional<Point> first = dragged ? PickWorldPoint(event) : std::nullopt;
    if (dragged && !first)
        return event.abandoned();

    const auto axisAt = [&](Point pointer) {
        return first ? Axis{*first, pointer - *first} : UprightAxis(params, selection, pointer);
    };
    const DragPreview preview = DragPreview::ofSelection();
    const auto draw = [&](Overlay& overlay, Point pointer) {
        // While the pointer is still on the first point there is no direction to reflect about, so
        // nothing is drawn.
        if (const Axis axis = axisAt(pointer); !IsSamePoint(axis.direction, {})) {
            overlay.endlessLine(axis.point, axis.direction);
            preview.draw(overlay, axis.mirror());
        }
    };
    const auto point = PickWorldPoint(
        event, {.drag = dragged, .draw = draw, .constraint = first ? AnchorPointFilter(*first) : nullptr});
    if (!point)
        return event.abandoned();
    const Axis axis = axisAt(*point);
    // A drag that ends where it began transforms nothing and does not count as done.
    return event.doneIf(!IsSamePoint(axis.direction, {}) &&
                        TransformSelectionOrCopy(axis.mirror(), params.copy));
}

int HF_MirrorVert(ToolEventRecord& event) {
    return event.done();
}

}  // namespace tavrix
