#include "shell/files/foreign_imports.h"

#include "interchange/corel/corel_reader.h"
#include "interchange/freehand/freehand_reader.h"
#include "interchange/illustrator/illustrator_reader.h"
#include "interchange/placement.h"
#include "interchange/text/text_reader.h"
#include "tavcore/changes.h"
#include "tavcore/edit_bracket.h"
#include "tavcore/messages.h"
#include "tavcore/pending_command.h"
#include "tavcore/selection.h"
#include "tavcore/tab_stops.h"
#include "tavcore/tool_event.h"
#include "tavcore/tracking.h"

namespace tavrix {
namespace {

constexpr std::string_view kIncomplete =
    "The file ends before its drawing does, or is not the kind of file that it claims to be. "
    "What could be read of it has been kept.";

template <class Read>
bool Import(Read read) {
    EditBracket edit;
    const ImportResult result = read();
    ClearSelection();
    // What a damaged file gave stays, as one step that Undo can take away.
    edit.commit();
    RedrawDrawing();
    if (result == ImportResult::Incomplete)
        ShowMessage(Severity::Error, kIncomplete);
    return result == ImportResult::Read;
}

/// The box hangs on the pointer until the user clicks.
std::optional<Point> PlaceOnPointer(const Box& box) {
    return PutBoxWithTab(box);
}

std::optional<Point> PickTextStart() {
    ShowCommandPrompt("Click where the text is to start.");
    ToolEventRecord event;
    const std::optional<Point> start = PickWorldPoint(event);
    ShowCommandPrompt(Prompt::None);
    // The command that the user chose instead runs next.
    if (!start && event.nextCommand() != CommandId::None)
        PostCommand(event.nextCommand(), event.has(ToolEventRecord::kOptions));
    return start;
}

}  // namespace

bool MergeCorelDraw(std::istream& file) {
    return Import([&] { return ReadCorelDraw(file, PlaceOnPointer); });
}

bool MergeIllustrator(std::istream& file) {
    return Import([&] { return ReadIllustrator(file, PlaceOnPointer); });
}

bool MergeFreehand(std::istream& file) {
    return Import([&] { return ReadFreehand(file, PlaceOnPointer); });
}

bool MergePlainText(std::istream& file) {
    PlainTextLayout layout = DefaultPlainTextLayout();
    if (!RunTabStopsDialog(layout.tabWidths))
        return false;
    const std::optional<Point> start = PickTextStart();
    if (!start)
        return false;
    return Import([&] { return ReadText(file, layout, *start); });
}

}  // namespace tavrix
