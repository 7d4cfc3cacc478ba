// The kinds of file that Open and Merge read: one table of names, filters and readers.
// The numbers are kept in the configuration file, so they never change.
#pragma once

#include <cstdint>
#include <istream>
#include <span>
#include <string_view>

namespace tavrix {

enum class FileType : std::int16_t {
    Native = 0,
    CorelDraw = 1,
    Illustrator = 2,
    FreeHand = 3,
    Dxf = 4,
    ClipArt = 5,
    DesignCad = 6,
    Dwg = 7,
    Text = 8,
    Hpgl = 9,
};

struct ImportType {
    FileType type;
    std::string_view name;
    std::string_view filter;
    /// Adds the file's objects to the open drawing as one edit, and reports its own failures.
    bool (*merge)(std::istream& file);
    /// PostScript artwork hides its own cutting lines when it is shown filled.
    bool turnsFillsOff = false;
};

/// In the order of the file dialogs' list.
std::span<const ImportType> ImportTypes();

const ImportType* FindImportType(FileType type);

}  // namespace tavrix
