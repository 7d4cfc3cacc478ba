/*
 * Runs one box placement under a cross cursor and a prompt, and puts the arrow back before it
 * looks at the outcome.
 */
#include "interchange/placement.h"

#include "tavcore/cursors.h"
#include "tavcore/messages.h"
#include "tavcore/pending_command.h"
#include "tavcore/tracking.h"

namespace tavrix {

std::optional<Point> PutBoxWithTab(const Box& box) {
    SetActiveCursor(CursorId::Cross);
    ShowCommandPrompt("Click to place the drawing. Tab changes the point that it hangs by.");
    ToolEventRecord event;
    const std::optional<BoxPlacement> placement = PlaceBox(event, box);
    ShowCommandPrompt(Prompt::None);
    SetActiveCursor(CursorId::Arrow);

    if (placement)
        return placement->offset;
    // Reached only without a placement, so a posted command never comes together with an offset.
    if (event.nextCommand() != CommandId::None)
        PostCommand(event.nextCommand(), event.has(ToolEventRecord::kOptions));
    return std::nullopt;
}

}  // namespace tavrix
