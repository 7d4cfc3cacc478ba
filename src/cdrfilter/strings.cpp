/*
 * Finds the filter's texts by id in a table fixed at compile time, so a lookup needs no allocation
 * and no resource file.
 */
#include "cdrfilter/strings.h"

#include <array>
#include <utility>

namespace tavrix::cdr {

namespace {

// An entry beyond the stated size fails to compile; one too few leaves a last pair with id 0 and
// empty text, which no `StringId` matches.
constexpr std::array<std::pair<StringId, std::string_view>, 16> kStrings{{
    {StringId::Description, "CorelDRAW Export Filter for Orlenda Pro"},
    {StringId::VersionText, "Version 1.00a"},
    {StringId::ScriptTypeName, "Orlenda Pro text drawing script"},
    {StringId::ScriptFilePattern, "*.ca"},
    {StringId::ErrorCaption, "Export Filter Error, Corel->QX"},
    {StringId::FileError, "Error %s %s file."},
    {StringId::Opening, "opening"},
    {StringId::Reading, "reading"},
    {StringId::Writing, "writing"},
    {StringId::DiskFull, "Not enough disk space to save file %s."},
    {StringId::Condition, "Condition #%4.4d-%s-%4.4d"},
    {StringId::OutOfMemory, "Out of memory.  Please close other applications."},
    {StringId::Unexpected, "Unexpected condition encountered.  Contact COREL Hotline Support."},
    {StringId::TooComplex, "The file is too complex.  Import aborted."},
    {StringId::InvalidFormat, "Invalid file format."},
    {StringId::UnexpectedEnd, "Unexpected end of file.  The file may be corrupted or in the wrong format."},
}};

}  // namespace

std::string_view FilterString(StringId id) {
    // The first match wins. The returned view points into a string literal, not into storage that
    // a caller has to keep.
    for (const auto& [key, text] : kStrings)
        if (key == id)
            return text;
    return {};
}

}  // namespace tavrix::cdr
