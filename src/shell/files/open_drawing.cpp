#include "shell/files/open_drawing.h"

#include <cerrno>
#include <cstring>

#include "shell/files/native_load.h"
#include "tavcore/messages.h"

namespace tavrix {
namespace {

bool RefuseType() {
    ShowMessage(Severity::Error, "Files of this type cannot be opened.");
    return false;
}

bool OpenNative() {
    DocState().gLEPreviewFlag = false;
    std::ifstream file = OpenForReading(DocState().fileName);
    return file && LF_LoadBinaryQuennelDrawing(file, LoadAs::Document);
}

}  // namespace

std::ifstream OpenForReading(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    // A directory opens, and fails only when it is read.
    file.peek();
    if (file.fail())
        ShowMessage(Severity::Error,
                    "\"" + path.string() + "\" cannot be opened: " + std::strerror(errno) + ".");
    else
        file.clear();
    return file;
}

bool MergeFile(const std::filesystem::path& path, FileType type) {
    const ImportType* import = FindImportType(type);
    if (!import)
        return RefuseType();
    std::ifstream file = OpenForReading(path);
    if (!file || !import->merge(file))
        return false;
    if (import->turnsFillsOff)
        SetShowFills(false);
    return true;
}

bool OpenByType(OpenType how, FileType type) {
    DocState().untitled = true;
    DocState().modified = false;
    if (how == OpenType::New)
        return SetupNewDrawing(DrawingSizeFor::NewDrawing);
    if (type == FileType::Native)
        return OpenNative();
    if (how != OpenType::Open || !FindImportType(type))
        return RefuseType();
    return SetupNewDrawing(DrawingSizeFor::OpenDrawing) && MergeFile(DocState().fileName, type);
}

}  // namespace tavrix
