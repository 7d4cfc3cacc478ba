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

/// Among the user's own files, since the temporary directory goes when the program ends.
fs::path UnusedSavPath(const fs::path& target) {
    const std::string stem = UserDataDirectory() / target.stem();
    fs::path path = stem + ".SAV";
    std::error_code takenForAbsent;
    for (int number = 2; fs::exists(path, takenForAbsent); ++number)
        path = stem + "-" + std::to_string(number) + ".SAV";
    return path;
}

void KeepTempAsSav(TemporaryFile temporary, const fs::path& target) {
    fs::path kept = UnusedSavPath(target);
    if (!CopyFileTo(temporary.path(), kept)) {
        static std::vector<TemporaryFile> lastGoodCopies;
        kept = lastGoodCopies.emplace_back(std::move(temporary)).path();
    }
    ShowMessage(Severity::Error, "Tavrix failed at saving file:" + target.string() +
                                     "\nA temporary file:" + kept.string() + " has been created instead");
}

}  // namespace

bool WriteNativeDrawing(const fs::path& target, bool withPreview) {
    TemporaryFile temporary = TemporaryFile::unique();
    if (WriteDrawingFile(temporary.path(), withPreview)) {
        if (CopyFileTo(temporary.path(), target)) {
            DocState().modified = false;
            return true;
        }
        KeepTempAsSav(std::move(temporary), target);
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
