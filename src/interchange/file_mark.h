// Telling a file's kind by the bytes it opens with, before a reader commits to it. The check leaves the
// file at its start, ready for whichever reader takes it.
#pragma once

#include <istream>
#include <string_view>

namespace tavrix {

/// True when the file opens with exactly `mark`.
bool FileBeginsWith(std::istream& file, std::string_view mark);

}  // namespace tavrix
