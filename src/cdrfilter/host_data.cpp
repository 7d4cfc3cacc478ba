/*
 * Keeps one process-wide callback and profile path, and wraps the callback so that a missing host
 * or an unanswered question gives an empty text or the fallback.
 */
#include "cdrfilter/host_data.h"

#include <vector>

namespace tavrix::cdr {

namespace {

/// Room for the longest path that the host's system knows.
constexpr std::size_t kLongestDirectory = 260;

struct HostState {
    FilterHostData hostData = nullptr;
    std::string iniPathname;
};

HostState host;

}  // namespace

void SetHostData(FilterHostData hostData) {
    host.hostData = hostData;
}

std::string AskHostText(HostDataIndex index, std::size_t longest) {
    if (!host.hostData)
        return {};
    // Zero-filled, so a callback that writes nothing yields an empty text; for 80 characters it
    // holds 81 bytes.
    std::vector<char> text(longest + 1, '\0');
    host.hostData(index, text.data());
    text.back() = '\0';
    return text.data();
}

std::int16_t AskHostValue(HostDataIndex index, std::int16_t fallback) {
    // Set beforehand because the callback's own result is not looked at.
    std::int16_t value = fallback;
    if (host.hostData)
        host.hostData(index, &value);
    return value;
}

const std::string& IniPathname() {
    return host.iniPathname;
}
void SetIniPathname(std::string path) {
    host.iniPathname = std::move(path);
}

std::string EXPGetExportFiltersDirectory() {
    return AskHostText(kExportFiltersDirectory, kLongestDirectory);
}

}  // namespace tavrix::cdr
