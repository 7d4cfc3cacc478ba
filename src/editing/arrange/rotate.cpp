/*
 * Turns the selection by a drag about a pivot, by a set angle with a placing click, or by lining
 * up an edge with a direction. HF_Rotate loads the stored parameters and runs the routine for
 * their mode. Each routine takes its points from the user, builds one affine map and hands it to
 * TransformSelectionOrCopy, along with the copy flag. Where the turned selection is previewed, the
 * preview uses the same formula as the final map. OPT_Rotate edits the same parameters in a
 * dialog, and two of the routines store a value back for the next run.
 */
#include "editing/arrange/arrange_commands.h"
#include "editing/arrange/selection_edit.h"
#include "editing/picking/preview.h"
#include "tavcore/dialogs.h"
#include "tavcore/maths.h"
#include "tavcore/messages.h"
#include "tavcore/params.h"
#include "tavcore/selection.h"
#include "tavcore/tracking.h"
#include "tavcore/view.h"

namespace tavrix {
namespace {

struct RotateParams {
    static constexpr CommandId kCommand = CommandId::Rotate;
    enum class Mode { Drag, Place, Align };
    enum class Reference { Horizontal, Vertical, Angle };

    Mode mode = Mode::Drag;
    Reference reference = Reference::Horizontal;
    bool copy = false;
    /// In degrees.
    double angle = 90;
    /// In radians.
    double referenceAngle = 0;

    void describe(ParamFields& fields) {
        // The numbers advance by the width of the field before: three single bytes at 4 to 6,
        // eight bytes from 7, and so the next value at 7 + 8 = 15. A new field has to keep clear
        // of these.
        fields.u8(4, mode);
        fields.u8(5, reference);
        fields.u8(6, copy);
        fields.f64(7, angle);
        fields.f64(15, referenceAngle);
    }

    // In radians, so that RotateToReference can subtract a line's angle from it directly. The
    // stored referenceAngle counts only when the reference is neither horizontal nor vertical.
    double referenceDirection() const {
        return reference == Reference::Horizontal ? 0
               : reference == Reference::Vertical ? kHalfPi
                                                  : referenceAngle;
    }
};

bool AskAngle(double& degrees) {
    TQXGenericDialog dialog("Rotate");
    dialog.real("angle", "Angle, counter-clockwise:", degrees, "°");
    return dialog.run();
}

std::optional<Point> PickPivot(ToolEventRecord& event, std::string_view prompt) {
    ShowCommandPrompt(prompt);
    const auto point = PickWorldPoint(event);
    // A pick outside the view counts as no pick, so callers see the same empty result as for an
    // abandoned one.
    return point && IsPointInView(GetViewRecord(), *point) ? point : std::nullopt;
}

/// The selection hangs on the pointer, turned, by the bottom left corner of its box.
bool RotateSelectionPlaced(const RotateParams& params, ToolEventRecord& event) {
    const Point corner = GetSelectionBox().bottomLeft();
    const auto placedAt = [&](Point point) {
        // The turn has to come before the shift. It leaves the corner where it is, so the shift
        // then brings the corner exactly to the point: a corner at (10, 0) and a pointer at (30,
        // 5) give a shift of (20, 5). In the other order the shifted corner would itself be swung
        // about its old place.
        return Affine::rotation(DegToRad(params.angle), corner).then(Affine::translation(point - corner));
    };
    const DragPreview preview = DragPreview::ofSelection();
    ShowCommandPrompt("Click where the turned selection goes.");
    const auto point = PickWorldPoint(
        event, {.draw = [&](Overlay& overlay, Point pointer) { preview.draw(overlay, placedAt(pointer)); },
                .constraint = AnchorPointFilter(corner)});
    return point && TransformSelectionOrCopy(placedAt(*point), params.copy);
}

bool RotateByDrag(RotateParams params, ToolEventRecord& event) {
    const auto press = PickPivot(event, TextOf(Prompt::RotateFirstPoint));
    if (!press)
        return false;
    // With the options flag the selection turns about the centre of its box. The press is still
    // kept, because it decides below whether the pointer has moved.
    const Point pivot = event.has(ToolEventRecord::kOptions) ? GetSelectionBox().centre() : *press;
    const DragPreview preview = DragPreview::ofSelection();
    const auto draw = [&](Overlay& overlay, Point pointer) {
        overlay.line(pivot, pointer, Ink::Dashed);
        // The turn is the pointer's direction as seen from the pivot, not the angle swept since
        // the press. A pointer at pivot + (5, 0) gives no turn, and one at pivot + (0, 5) a
        // quarter turn.
        preview.draw(overlay, Affine::rotation(AngleOf(pointer - pivot), pivot));
    };
    const auto readout = [&](Point pointer) {
        return ReadoutFields{{"Angle", AngleOf(pointer - pivot), ReadoutField::Kind::Angle}};
    };
    ShowCommandPrompt(Prompt::RotateDrag);
    const auto release = PickWorldPoint(
        event, {.drag = true, .draw = draw, .constraint = AnchorPointFilter(pivot), .readout = readout});
    if (!release)
        return false;
    // The release is compared with the press and not with the pivot, which may be the centre of
    // the box, far from both. A click without a real drag falls through to the typed angle.
    if (event.phase == PickPhase::Drag && !IsSamePoint(*press, *release))
        return TransformSelectionOrCopy(Affine::rotation(AngleOf(*release - pivot), pivot), params.copy);

    // A cancelled dialog gives true although nothing is turned, since the picks themselves were
    // completed.
    if (!AskAngle(params.angle))
        return true;
    // `params` is a local copy, so the typed angle would be lost without this. It is stored before
    // the edit and is thus kept even if the edit is refused.
    StoreParams(params);
    return TransformSelectionOrCopy(Affine::rotation(DegToRad(params.angle), pivot), params.copy);
}

/// Turns the selection so that a line drawn over it takes the reference direction.
bool RotateToReference(RotateParams params, ToolEventRecord& event) {
    const auto pivot = PickPivot(event, "Drag along the edge that is to take the reference direction.");
    const auto end = pivot ? PickWorldPoint(event, {.drag = true, .draw = RubberLine(*pivot)}) : std::nullopt;
    if (!end)
        return false;
    // Empty when the two points give no direction, in which case the angle is asked for instead.
    const std::optional<double> direction = LineAngle(*pivot, *end);
    if (!direction && !AskAngle(params.angle))
        return true;
    if (!direction)
        return TransformSelectionOrCopy(Affine::rotation(DegToRad(params.angle), *pivot), params.copy);
    // A line-up with a fixed direction leaves that direction as the angle for the next time.
    if (params.reference != RotateParams::Reference::Angle) {
        // With the reference set to an angle, this would assign the field to itself, hence the
        // condition.
        params.referenceAngle = params.referenceDirection();
        StoreParams(params);
    }
    // The turn is the difference between the two directions. An edge at 30° that is to stand
    // vertical turns by 90° - 30° = 60°, about the point where the edge was begun, which stays in
    // place.
    return TransformSelectionOrCopy(Affine::rotation(params.referenceDirection() - *direction, *pivot),
                                    params.copy);
}

}  // namespace

bool OPT_Rotate() {
    return EditParams<RotateParams>([](RotateParams& params) {
        using enum RotateParams::Mode;
        TQXGenericDialog dialog("Rotate");
        dialog.choice("mode", params.mode,
                      {"Drag about a pivot", "Turn by an angle and place", "Line up an edge"});
        // Both Drag and Place use the angle, so the test is for any mode but Align, where
        // `enabledBy` below names a single value.
        dialog.real("angle", "Angle:", params.angle, "°").enabledIf([&] {
            return dialog.value("mode") != FieldValue(Align).number;
        });
        dialog.list("reference", "Line up with:", params.reference, {"Horizontal", "Vertical", "An angle"})
            .enabledBy("mode", Align);
        dialog.angle("referenceAngle", "Reference angle:", params.referenceAngle)
            .enabledBy("mode", Align)
            .enabledBy("reference", RotateParams::Reference::Angle);
        dialog.checkBox("copy", "Rotate a copy", params.copy);
        return dialog.run();
    });
}

int HF_Rotate(ToolEventRecord& event) {
    // Checked before any prompt, so that the routines do not ask for the box or preview of an
    // empty selection.
    if (SelectionCount() == 0)
        return event.nothingDone();
    const auto params = LoadParams<RotateParams>();
    switch (params.mode) {
    case RotateParams::Mode::Drag: return event.afterPicks(RotateByDrag(params, event));
    case RotateParams::Mode::Place: return event.afterPicks(RotateSelectionPlaced(params, event));
    // Takes Align, and with it any stored mode that is neither of the two above.
    default: return event.afterPicks(RotateToReference(params, event));
    }
}

}  // namespace tavrix
