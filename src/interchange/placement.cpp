#include "interchange/placement.h"

#include "tavcore/messages.h"
#include "tavcore/pending_command.h"
#include "tavcore/tracking.h"

namespace tavrix {

std::optional<Point> PutBoxWithTab(const Box& box) {
    ToolEventRecord event;
    ShowCommandPrompt(Prompt::PlaceBox);
    if (const std::optional<BoxPlacement> placement = PlaceBox(event, box))
        return placement->offset;
    if (event.nextCommand() != CommandId::None)
        PostCommand(event.nextCommand(), event.has(ToolEventRecord::kOptions));
    return std::nullopt;
}

}  // namespace tavrix
