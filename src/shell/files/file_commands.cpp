#include "shell/files/file_commands.h"

#include "shell/files/native_load.h"
#include "shell/files/open_drawing.h"
#include "shell/files/safe_save.h"
#include "tavcore/config.h"
#include "tavcore/images.h"
#include "tavcore/messages.h"
#include "tavcore/selection.h"
#include "tavcore/tool_event.h"

namespace tavrix {
namespace {

struct SaveParams {
    /// Positive: the dialog starts with "Save preview" ticked.
    int preview = 1;

    void describe(ParamFields& fields) { fields.i16(4, preview); }
};

bool OffersPreview(CommandId command) {
    return LoadParams<SaveParams>(command).preview > 0;
}

std::string DrawingName() {
    return DocState().fileName.filename();
}

/// No image format can be written, so all that there is to do is to say what stands in the way.
void RefuseTemplate() {
    if (!Valid(CurrentBitmap()))
        return ShowMessage(Severity::Error, LoadMessageText(Text::NoImage));
    const ImageRecord& image = *ObjAs<ImageRecord>(CurrentBitmap());
    const bool bilevel = image.monoBitmap && image.kind == ImageKind::Bilevel;
    ShowMessageById(bilevel ? Message::UnknownSaveFormat : Message::ImageNotBilevel);
}

bool AnyImageNotSaved() {
    return std::ranges::any_of(MembersOf(EntityHandle::Images),
                               [](EntityHandle image) { return ObjAs<ImageRecord>(image)->notSaved; });
}

}  // namespace

int HF_SaveDoc(ToolEventRecord& event) {
    ClearSelection();
    // A failure has been told, and leaves the drawing modified.
    SaveDrawing(OffersPreview(CommandId::Save));
    return event.done();
}

int HF_SaveAsDoc(ToolEventRecord& event) {
    ClearSelection();
    const DocumentStateRecord& document = DocState();
    const bool asTemplate = document.panelMode == DocumentMode::Paint;
    // An imported drawing bears the name of its source, which must not be offered for replacing.
    std::filesystem::path name = document.fileName;
    if (document.untitled)
        name.replace_extension(".zr");
    const std::optional<FileToSave> file =
        RunSaveAsDialog({name, OffersPreview(CommandId::SaveAs)}, asTemplate);
    if (!file)
        return event.nothingDone();
    if (asTemplate) {
        RefuseTemplate();
        return event.nothingDone();
    }
    ShowCommandPrompt(Prompt::Saving);
    return event.doneIf(SaveDrawingAs(*file));
}

int HF_RevertDoc(ToolEventRecord& event) {
    if (DocState().untitled || !DocState().modified || !AskOkCancelById(Text::Revert, DrawingName()))
        return event.nothingDone();
    // The drawing in memory may be the only good one, so it stays until the file has been looked at.
    if (std::ifstream file = OpenForReading(DocState().fileName); !file || !CheckNativeDrawing(file))
        return event.nothingDone();
    ResetDrawing(StartColors::None);
    if (OpenByType(OpenType::Revert, FileType::Native))
        return event.done();
    ResetDrawing();
    return event.nothingDone();
}

bool CanClose() {
    if (AnyImageNotSaved() && AskYesNoById(Text::ImageUnsaved))
        return false;
    const DocumentStateRecord& document = DocState();
    if (!document.modified)
        return true;
    const Answer answer = AskById(Text::SaveChanges, Buttons::YesNoCancel, DrawingName());
    if (answer != Answer::Yes)
        return answer == Answer::No;
    return document.untitled ? SaveDrawing(true) : WriteNativeDrawing(document.fileName, false);
}

int HF_CloseDoc(ToolEventRecord& event) {
    if (!CanClose()) {
        AppState().quitRequest = false;
        return event.nothingDone();
    }
    CloseDocWindow();
    return event.finish(ToolStatus::DocumentClosed);
}

int HF_MergeDoc(ToolEventRecord& event) {
    int& lastType = GetConfigRecord().lastMergeType;
    const std::optional<FileToRead> file = RunMergeDialog(static_cast<FileType>(lastType));
    if (!file)
        return event.nothingDone();
    lastType = static_cast<int>(file->type);
    if (!MergeFile(file->path, file->type))
        return event.nothingDone();
    DocState().modified = true;
    return event.done();
}

}  // namespace tavrix
