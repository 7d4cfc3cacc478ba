/*
 * Merges drawings of foreign formats into the open one. The merge functions wrap their reader in
 * Import, which makes the result one undoable edit, redraws and reduces the outcome to true or
 * false. The three EPS readers are also handed PlaceOnPointer as a callback for placing the
 * artwork, while plain text asks for its tab stops and starting point beforehand.
 */
#include "shell/files/foreign_imports.h"

#include "interchange/corel/corel_reader.h"
#include "interchange/dc2/dc2_reader.h"
#include "interchange/dwg/dwg_reader.h"
#include "interchange/dxf/dxf_reader.h"
#include "interchange/freehand/freehand_reader.h"
#include "interchange/hpgl/hpgl_reader.h"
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

/// A reader that tells the user of its own failures answers plainly whether it read the file.
ImportResult Outcome(bool read) {
    // False becomes Reported and not Incomplete, so that Import does not show a second message.
    return read ? ImportResult::Read : ImportResult::Reported;
}

ImportResult Outcome(ImportResult result) {
    return result;
}

// Takes readers that return bool or ImportResult; the Outcome overloads bring both to one type.
template <class Read>
bool Import(Read read) {
    // Opened before the reader runs, so that everything it adds falls within the one edit.
    EditBracket edit;
    const ImportResult result = Outcome(read());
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
    // The merge functions receive only a stream, so the pick needs an event of its own. A command
    // chosen during the pick is recorded in it and would be lost on return if it were not posted.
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
    // Both questions come before Import, so cancelling either one leaves no edit behind.
    if (!RunTabStopsDialog(layout.tabWidths))
        return false;
    const std::optional<Point> start = PickTextStart();
    if (!start)
        return false;
    return Import([&] { return ReadText(file, layout, *start); });
}

bool MergeDxf(std::istream& file) {
    return Import([&] { return ReadDXF(file); });
}

bool MergeDesignCad(std::istream& file) {
    return Import([&] { return ReadDesignCADdc2(file); });
}

bool MergeDwg(std::istream& file) {
    return Import([&] { return ReadDWG(file); });
}

bool MergeHpgl(std::istream& file) {
    return Import([&] { return LF_ImportHPGL(file); });
}

}  // namespace tavrix
