#include "editing/panels/panel_commands.h"
#include "tavcore/maths.h"
#include "tavcore/messages.h"
#include "tavcore/tracking.h"

namespace tavrix {

bool OPT_RegMark() {
    return EditParams<RegMarkParams>(
        [](RegMarkParams& params) { return RunRegMarkDialog(params.kind, params.size); });
}

int HF_RegMark(ToolEventRecord& event) {
    const auto params = LoadParams<RegMarkParams>();
    const bool twoPoints = params.kind != RegMarkKind::Target && params.kind != RegMarkKind::Hourglass;

    ShowCommandPrompt(twoPoints ? Prompt::MarkFirstPoint : Prompt::PlaceMark);
    const std::optional<Point> first = PickWorldPoint(event);
    if (!first)
        return event.abandoned();
    if (!twoPoints)
        return event.doneIf(Valid(CreateRegMarkObj(params.kind, *first, *first, params.size)));

    const auto rubBox = [&](Overlay& overlay, Point pointer) { overlay.box(Box::spanning(*first, pointer)); };
    ShowCommandPrompt(Prompt::MarkSecondPoint);
    const std::optional<Point> second =
        PickWorldPoint(event, {.drag = true, .draw = rubBox, .constraint = BoxPointFilter(*first)});
    if (!second)
        return event.abandoned();
    // A click makes no mark, but leaves the tool in hand.
    return event.doneIf(IsSamePoint(*first, *second) ||
                        Valid(CreateRegMarkObj(RegMarkKind::Box, *first, *second, 0)));
}

}  // namespace tavrix
