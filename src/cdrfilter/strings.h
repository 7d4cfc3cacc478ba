// The filter's own string table. It lives in the library, since the filter runs inside another program's
// process and can lean on nothing of ours there.
#pragma once

#include <string_view>

namespace tavrix::cdr {

enum class StringId {
    Description = 100,
    VersionText = 101,
    ScriptTypeName = 102,
    ScriptFilePattern = 103,
    ErrorCaption = 200,
    FileError = 201,
    Opening = 202,
    Reading = 203,
    Writing = 204,
    DiskFull = 205,
    Condition = 206,
    OutOfMemory = 207,
    Unexpected = 208,
    TooComplex = 209,
    InvalidFormat = 210,
    UnexpectedEnd = 211,
};

/// The text of a string, empty for an id the table lacks.
std::string_view FilterString(StringId id);

}  // namespace tavrix::cdr
