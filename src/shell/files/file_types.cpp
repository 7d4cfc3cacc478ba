/*
 * Holds the table that links each import type to its name, filter and merge function. The dialogs
 * list it in order, and FindImportType searches it by type.
 */
#include "shell/files/file_types.h"

#include <algorithm>

#include "interchange/clipart/script_reader.h"
#include "shell/files/foreign_imports.h"
#include "shell/files/native_load.h"

namespace tavrix {
namespace {

// Fixes the load mode, so that the native loader fits the one-argument signature of the table.
bool MergeNative(std::istream& file) {
    return LF_LoadBinaryQuennelDrawing(file, LoadAs::Merge);
}

// Rows may be reordered, since types are looked up by value and not by position.
constexpr ImportType kImportTypes[] = {
    {FileType::Native, "Tavrix", "*.ZR", MergeNative},
    {FileType::CorelDraw, "CorelDRAW! EPS", "*.eps", MergeCorelDraw, true},
    {FileType::Illustrator, "Illustrator EPS", "*.ai", MergeIllustrator, true},
    {FileType::FreeHand, "FreeHand EPS", "*.eps", MergeFreehand, true},
    {FileType::Dxf, "DXF", "*.dxf", MergeDxf},
    {FileType::ClipArt, "Clip Art", "*.ca", MergeQuennel},
    {FileType::DesignCad, "DesignCAD DC2", "*.dc2", MergeDesignCad},
    {FileType::Dwg, "DWG", "*.dwg", MergeDwg},
    {FileType::Text, "TEXT", "*.txt", MergePlainText},
    {FileType::Hpgl, "HPGL", "*.hpg", MergeHpgl},
};

}  // namespace

std::span<const ImportType> ImportTypes() {
    return kImportTypes;
}

const ImportType* FindImportType(FileType type) {
    const auto row = std::ranges::find(kImportTypes, type, &ImportType::type);
    // Null for a number that has no row, so callers must check.
    return row == std::end(kImportTypes) ? nullptr : row;
}

}  // namespace tavrix
