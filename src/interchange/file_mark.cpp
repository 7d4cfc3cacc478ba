/*
 * Compares the file's first bytes with a mark and rewinds.
 */
#include "interchange/file_mark.h"

#include <string>

namespace tavrix {

bool FileBeginsWith(std::istream& file, std::string_view mark) {
    std::string start(mark.size(), '\0');
    file.read(start.data(), static_cast<std::streamsize>(start.size()));
    const bool begins = file.gcount() == static_cast<std::streamsize>(start.size()) && start == mark;
    // A file shorter than the mark sets the fail bit, which would make the seek fail.
    file.clear();
    file.seekg(0);
    return begins;
}

}  // namespace tavrix
