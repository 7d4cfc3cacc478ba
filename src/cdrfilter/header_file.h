// Copying a text file that lies beside the export filters into the output, line by line, optionally
// through a filter of the caller's.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace tavrix::cdr {

/// Turns one line, with its line end, into what is written for it.
using HeaderLineFilter = std::function<std::string(std::string_view line)>;

/// False, with the error box naming the file, when it cannot be opened; false when the output fails.
bool EXPCopyHeaderFile(std::string_view name, const HeaderLineFilter& filter, bool useFilter);

}  // namespace tavrix::cdr
