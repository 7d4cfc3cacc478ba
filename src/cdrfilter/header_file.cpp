/*
 * Sends a file from the host's filter directory to the output buffer in pieces, each passed
 * through the caller's filter if wanted.
 */
#include "cdrfilter/header_file.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "cdrfilter/host_data.h"
#include "cdrfilter/messages.h"
#include "cdrfilter/output.h"

namespace tavrix::cdr {

namespace {

/// Lines are taken in pieces of this many characters at most.
constexpr std::size_t kLongestLine = 256;

}  // namespace

bool EXPCopyHeaderFile(std::string_view name, const HeaderLineFilter& filter, bool useFilter) {
    const std::string path = (std::filesystem::path(EXPGetExportFiltersDirectory()) / name).string();
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        std::string shown = path;
        // Only the name shown in the error box is put in capitals, and only its ASCII letters.
        std::ranges::transform(shown, shown.begin(),
                               [](char c) { return c >= 'a' && c <= 'z' ? c - 32 : c; });
        ERRFileIOErrorMessage(FileErrorKind::Opening, shown);
        return false;
    }
    std::string piece;
    for (int c; (c = file.get()) != std::char_traits<char>::eof();) {
        piece += static_cast<char>(c);
        // A piece ends at a line feed, at 256 characters or at the end of the file, so 300
        // characters and a line feed arrive as 256 and 45.
        if (c != '\n' && piece.size() < kLongestLine && file.peek() != std::char_traits<char>::eof())
            continue;
        if (!EXPPutTextBuffer(useFilter && filter ? filter(piece) : piece))
            return false;
        piece.clear();
    }
    return true;
}

}  // namespace tavrix::cdr
