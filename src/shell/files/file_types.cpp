#include "shell/files/file_types.h"

#include <algorithm>

#include "interchange/clipart/script_reader.h"
#include "shell/files/foreign_imports.h"
#include "shell/files/native_load.h"

namespace tavrix {
namespace {

bool MergeNative(std::istream& file) {
    return LF_LoadBinaryQuennelDrawing(file, LoadAs::Merge);
}

constexpr ImportType kImportTypes[] = {
    {FileType::Native, "Tavrix", "*.ZR", MergeNative},
    {FileType::CorelDraw, "CorelDRAW EPS", "*.eps", MergeCorelDraw, true},
    {FileType::Illustrator, "Illustrator", "*.ai *.eps", MergeIllustrator, true},
    {FileType::FreeHand, "FreeHand EPS", "*.eps", MergeFreehand, true},
    {FileType::ClipArt, "Clip Art", "*.ca", MergeQuennel},
    {FileType::Text, "Text", "*.txt", MergePlainText},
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
