#include "shell/files/file_types.h"

#include <algorithm>

#include "interchange/clipart/script_reader.h"
#include "interchange/dc2/dc2_reader.h"
#include "interchange/dwg/dwg_reader.h"
#include "interchange/dxf/dxf_reader.h"
#include "interchange/hpgl/hpgl_reader.h"
#include "shell/files/foreign_imports.h"
#include "shell/files/native_load.h"
#include "tavcore/changes.h"
#include "tavcore/edit_bracket.h"

namespace tavrix {
namespace {

bool MergeNative(std::istream& file) {
    return LF_LoadBinaryQuennelDrawing(file, LoadAs::Merge);
}

/// A foreign drawing comes in as one undo step, and one that failed half way keeps what it had read, so
/// the user can see it and take it back. The reader has told the user what went wrong.
template <bool (*Read)(std::istream&)>
bool MergeForeign(std::istream& file) {
    EditBracket edit;
    const bool read = Read(file);
    edit.commit();
    if (!read)
        RedrawDrawing();
    return read;
}

constexpr ImportType kImportTypes[] = {
    {FileType::Native, "Tavrix", "*.ZR", MergeNative},
    {FileType::CorelDraw, "CorelDRAW EPS", "*.eps", MergeCorelDraw, true},
    {FileType::Illustrator, "Illustrator", "*.ai *.eps", MergeIllustrator, true},
    {FileType::FreeHand, "FreeHand EPS", "*.eps", MergeFreehand, true},
    {FileType::ClipArt, "Clip Art", "*.ca", MergeQuennel},
    {FileType::Text, "Text", "*.txt", MergePlainText},
    {FileType::Dxf, "DXF", "*.DXF", MergeForeign<ReadDXF>},
    {FileType::DesignCad, "DesignCAD 2D", "*.DC2", MergeForeign<ReadDesignCADdc2>},
    {FileType::Dwg, "DOS drawing", "*.DWG", MergeForeign<ReadDWG>},
    {FileType::Hpgl, "HP-GL plot file", "*.PLT *.HPG *.HGL *.HP", MergeForeign<LF_ImportHPGL>},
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
