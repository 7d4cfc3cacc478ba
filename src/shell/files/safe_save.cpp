#include "shell/files/safe_save.h"

#include <algorithm>
#include <sstream>

#include "interchange/native/writer.h"
#include "platform/files.h"
#include "tavcore/document.h"
#include "tavcore/messages.h"
#include "tavcore/progress.h"

namespace tavrix {
namespace {

namespace fs = std::filesystem;

/// Made in memory, so that saving needs no disk but the target's.
std::optional<std::string> WriteDrawing(bool withPreview) {
    const BusyIndicator busy;
    std::ostringstream file;
    if (!TWriteOrlendaDrawing(file, withPreview))
        return std::nullopt;
    return std::move(file).str();
}

fs::path UnusedSavPath(const fs::path& folder, const fs::path& target) {
    const std::string stem = folder / target.stem();
    fs::path path = stem + ".SAV";
    std::error_code takenForAbsent;
    for (int number = 2; fs::exists(path, takenForAbsent); ++number)
        path = stem + "-" + std::to_string(number) + ".SAV";
    return path;
}

/// Among the user's own files, or else beside the target. A copy that the user is told of must be there
/// whole, so it is read back before it is named.
std::optional<fs::path> KeepCopy(ByteView drawing, const fs::path& target) {
    for (const fs::path& folder : {UserDataDirectory(), target.parent_path()}) {
        const fs::path kept = UnusedSavPath(folder, target);
        if (!ReplaceFile(kept, drawing))
            continue;
        if (const std::optional<Bytes> landed = ReadWholeFile(kept);
            landed && std::ranges::equal(*landed, drawing))
            return kept;
        std::error_code ignored;
        fs::remove(kept, ignored);
    }
    return std::nullopt;
}

void KeepCopyAndTell(ByteView drawing, const fs::path& target, const FileWritten& failure) {
    const std::string failed = "Tavrix failed at saving file:" + target.string() + "\n" + failure.reason();
    if (const std::optional<fs::path> kept = KeepCopy(drawing, target))
        return ShowMessage(Severity::Error,
                           failed + "\nA temporary file:" + kept->string() + " has been created instead");
    ShowMessage(Severity::Error,
                failed +
                    "\nNo copy of the drawing could be kept anywhere either. It is still open "
                    "and unsaved: save it on another disk before you close it.");
}

}  // namespace

bool WriteNativeDrawing(const fs::path& target, bool withPreview) {
    if (const std::optional<std::string> drawing = WriteDrawing(withPreview)) {
        const FileWritten saved = ReplaceFile(target, AsBytes(*drawing));
        if (saved) {
            DocState().modified = false;
            return true;
        }
        KeepCopyAndTell(AsBytes(*drawing), target, saved);
    }
    ShowErrorById(Error::CannotSave);
    return false;
}

bool SaveDrawingAs(const FileToSave& file) {
    if (!WriteNativeDrawing(file.path, file.withPreview))
        return false;
    DocumentStateRecord& document = DocState();
    document.fileName = file.path;
    document.untitled = false;
    document.gLEPreviewFlag = file.withPreview;
    return true;
}

bool SaveDrawing(bool offerPreview) {
    const DocumentStateRecord& document = DocState();
    if (!document.untitled)
        return WriteNativeDrawing(document.fileName, document.gLEPreviewFlag);
    const std::optional<FileToSave> file = RunSaveDialog(offerPreview);
    return file && SaveDrawingAs(*file);
}

}  // namespace tavrix
