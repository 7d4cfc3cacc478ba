#include "shell/files/file_types.h"

#include <algorithm>

#include "interchange/clipart/script_reader.h"
#include "shell/files/native_load.h"

namespace tavrix {
namespace {

bool MergeNative(std::istream& file) {
    return LF_LoadBinaryQuennelDrawing(file, LoadAs::Merge);
}

constexpr ImportType kImportTypes[] = {
    {FileType::Native, "Tavrix", "*.ZR", MergeNative},
    {FileType::ClipArt, "Clip Art", "*.ca", MergeQuennel},
};

}  // namespace

std::span<const ImportType> ImportTypes() {
    return kImportTypes;
}

const ImportType* FindImportType(FileType type) {
    const auto row = std::ranges::find(kImportTypes, type, &ImportType::type);
    return row == std::end(kImportTypes) ? nullptr : row;
}

}  // namespace tavrix
