// Files that live in memory, for code that reads and writes through descriptors. A descriptor is the
// caller's to close.
#pragma once

#include <string>
#include <string_view>

namespace tavrix::test {

/// A descriptor of a file in memory that holds `content`, positioned at its start.
int MemoryFile(std::string_view content);

/// All that the file behind `fd` holds, wherever its position is.
std::string FileContent(int fd);

}  // namespace tavrix::test
