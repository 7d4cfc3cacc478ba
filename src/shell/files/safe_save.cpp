#include "shell/files/safe_save.h"

#include <fstream>

#include "interchange/native/writer.h"
#include "platform/files.h"
#include "tavcore/document.h"
#include "tavcore/messages.h"
#include "tavcore/progress.h"

namespace tavrix {
namespace {

namespace fs = std::filesystem;

bool WriteDrawingFile(const fs::path& path, bool withPreview) {
    const BusyIndicator busy;
    std::ofstream file(path, std::ios::binary);
    const bool written = TWriteOrlendaDrawing(file, withPreview);
    file.close();
    return written && file;
}

bool CopyFileTo(const fs::path& source, const fs::path& target) {
    const std::optional<Bytes> content = ReadWholeFile(source);
    return content && ReplaceFile(target, *content);
}

fs::path UnusedSavPath(const fs::path& folder, const fs::path& target) {
    const std::string stem = folder / target.stem();
    fs::path path = stem + ".SAV";
    std::error_code takenForAbsent;
    for (int number = 2; fs::exists(path, takenForAbsent); ++number)
        path = stem + "-" + std::to_string(number) + ".SAV";
    return path;
}

/// Among the user's own files, or else beside the target: the temporary directory goes when the program
/// ends, and a copy that the user is told of must not go with it.
std::optional<fs::path> KeepCopy(const fs::path& temporary, const fs::path& target) {
    for (const fs::path& folder : {UserDataDirectory(), target.parent_path()}) {
        const fs::path kept = UnusedSavPath(folder, target);
        if (CopyFileTo(temporary, kept))
            return kept;
    }
    return std::nullopt;
}

void KeepTempAsSav(const fs::path& temporary, const fs::path& target) {
    const std::string failed = "Tavrix failed at saving file:" + target.string();
    if (const std::optional<fs::path> kept = KeepCopy(temporary, target))
        return ShowMessage(Severity::Error,
                           failed + "\nA temporary file:" + kept->string() + " has been created instead");
    ShowMessage(Severity::Error,
                failed +
                    "\nNo copy of the drawing could be kept anywhere either. It is still open "
                    "and unsaved: save it on another disk before you close it.");
}

}  // namespace

bool WriteNativeDrawing(const fs::path& target, bool withPreview) {
    TemporaryFile temporary = TemporaryFile::unique();
    if (WriteDrawingFile(temporary.path(), withPreview)) {
        if (CopyFileTo(temporary.path(), target)) {
            DocState().modified = false;
            return true;
        }
        KeepTempAsSav(temporary.path(), target);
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
