/*
 * Pastes the clipboard's drawing, with the user placing its box. A script is preferred, and a
 * metafile is fetched when there is no script; both readers give the same kind of result. A
 * refusal is shown as an error, while a paste that the user gives up gets no message here.
 */
#include "interchange/clipboard/paste.h"

#include "interchange/clipboard/metafile_conversion.h"
#include "interchange/placement.h"
#include "platform/clipboard.h"
#include "tavcore/messages.h"

namespace tavrix {

bool CanPasteFromClipboard() {
    return IsQnlInCboard() || IsMetaFileInCboard();
}

int HF_PasteFromClipboard(ToolEventRecord& event) {
    // The data is copied first, so that the clipboard may change while the user places it.
    ScriptReadResult result;
    if (const std::optional<Bytes> script = ClipboardScript())
        result = ReadQuennel(*script, PutBoxWithTab);
    else if (const std::optional<Bytes> metafile = ClipboardMetafile())
        result = ConvertMFPictToQNL(MetafilePictureOf(*metafile), PutBoxWithTab);
    else
        return event.nothingDone();
    // A line of 0 is left out of the message: it stands for the script's header, or comes with a
    // refused metafile.
    if (result.outcome == ScriptReadResult::Outcome::Refused)
        ShowMessage(Severity::Error,
                    "The clipboard's drawing cannot be pasted: " + result.reason +
                        (result.line > 0 ? " (line " + std::to_string(result.line) + ")" : "") +
                        ". The drawing is as it was.");
    return event.doneIf(result.read());
}

int HF_CutToClipboard(ToolEventRecord& event) {
    ShowMessageById(Message::ClipboardUnavailable);
    return event.done();
}

int HF_CopyToClipboard(ToolEventRecord& event) {
    ShowMessageById(Message::ClipboardUnavailable);
    return event.done();
}

}  // namespace tavrix
