/*
 * Copies the selection by a step that is worked out once, from an offset, a gap or a target
 * position, before the first copy is made, and makes all copies in one edit.
 */
#include "editing/arrange/arrange_commands.h"
#include "editing/arrange/selection_edit.h"
#include "tavcore/maths.h"
#include "tavcore/messages.h"
#include "tavcore/params.h"
#include "tavcore/selection.h"
#include "tavcore/transform.h"

namespace tavrix {
namespace {

struct DuplicateParams {
    static constexpr CommandId kCommand = CommandId::Duplicate;
    enum class Mode { Step, Gap, Place };

    // Depending on `mode`, the offset itself, the space between original and copy, or the position
    // at which the anchor lands.
    Point step{0.5, -0.5};
    Mode mode = Mode::Step;
    int count = 1;
    /// Row by row from the top left.
    unsigned anchor = 0;

    void describe(ParamFields& fields) {
        fields.f64(4, step.x);
        fields.f64(12, step.y);
        fields.i16(20, mode);
        fields.i16(22, count);
        fields.u16(24, anchor);
    }
};

double StepWithGap(double gap, double size) {
    return IsNearlyEqual(gap, 0) ? 0 : gap + std::copysign(size, gap);
}

/// Only a gap or a place needs the selection's box, which takes a visit to every selected object.
Point DuplicateStep(const DuplicateParams& params) {
    using enum Anchor;
    constexpr std::array kAnchors{TopLeft, Top,        TopRight, Left,       Centre,
                                  Right,   BottomLeft, Bottom,   BottomRight};
    switch (params.mode) {
    case DuplicateParams::Mode::Gap: {
        const Box box = GetSelectionBox();
        return {StepWithGap(params.step.x, box.width()), StepWithGap(params.step.y, box.height())};
    }
    case DuplicateParams::Mode::Place: {
        // An index past the table falls back to the bottom left.
        const Anchor anchor = params.anchor < kAnchors.size() ? kAnchors[params.anchor] : BottomLeft;
        return params.step - AnchorPoint(GetSelectionBox(), anchor);
    }
    default: return params.step;
    }
}

}  // namespace

bool OPT_Duplicate() {
    return true;
}

int HF_Duplicate(ToolEventRecord& event) {
    if (SelectionCount() == 0) {
        // The message is the whole answer: the command still ends as done.
        ShowErrorById(Error::NothingToDuplicate);
        event.status = ToolStatus::Done;
        return 0;
    }
    const auto params = LoadParams<DuplicateParams>();
    const Point step = DuplicateStep(params);

    // A place takes a single copy whatever `count` says; in the other modes a count of 0 or less
    // copies nothing.
    const int copies = params.mode == DuplicateParams::Mode::Place ? 1 : params.count;
    return event.doneIf(ReportedEdit([&] {
        for (int copy = 0; copy < copies; ++copy)
            if (!CopySelectionBy(step))
                return false;
        return true;
    }));
}

}  // namespace tavrix
