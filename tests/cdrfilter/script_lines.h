// A text drawing script taken apart without the program's reader: its plain header lines, its body lines
// unscrambled, and its trailer; and a check of the nesting rules that the reader holds a script to.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "script/body_scramble.h"

namespace tavrix::test {

struct ScriptLines {
    std::vector<std::string> header;
    std::vector<std::string> body;
    std::string trailer;
};

inline std::vector<std::string> SplitCrLf(std::string_view text, bool* exact = nullptr) {
    std::vector<std::string> lines;
    bool clean = true;
    while (!text.empty()) {
        const std::size_t end = text.find("\r\n");
        if (end == std::string_view::npos) {
            clean = false;
            lines.emplace_back(text);
            break;
        }
        lines.emplace_back(text.substr(0, end));
        text.remove_prefix(end + 2);
    }
    if (exact)
        *exact = clean;
    return lines;
}

/// Nothing when the file is not six header lines, a body of whole lines and the 14-byte trailer.
inline std::optional<ScriptLines> SplitScript(std::string_view file) {
    constexpr std::size_t kHeaderLines = 6, kTrailerBytes = 14;
    ScriptLines script;
    std::size_t at = 0;
    for (std::size_t i = 0; i < kHeaderLines; ++i) {
        const std::size_t end = file.find("\r\n", at);
        if (end == std::string_view::npos)
            return std::nullopt;
        script.header.emplace_back(file.substr(at, end - at));
        at = end + 2;
    }
    if (file.size() < at + kTrailerBytes)
        return std::nullopt;
    script.trailer = file.substr(file.size() - kTrailerBytes);
    std::string body;
    for (const char c : file.substr(at, file.size() - kTrailerBytes - at))
        body += static_cast<char>(DecryptQnlE1(static_cast<std::uint8_t>(c)));
    bool exact = false;
    script.body = SplitCrLf(body, &exact);
    if (!exact && !body.empty())
        return std::nullopt;
    return script;
}

/// Empty when the body nests as the reader requires: it opens with SCRIPT-BEGIN and closes with SCRIPT-END
/// at depth 0, every COMPOUND-END has its COMPOUND-BEGIN, and colours are chosen only outside containers.
/// Otherwise the first fault and its line.
inline std::string NestingFault(const std::vector<std::string>& body) {
    int depth = 0;
    for (std::size_t i = 0; i < body.size(); ++i) {
        const std::string& line = body[i];
        const std::string where = " at body line " + std::to_string(i + 1) + ": " + line;
        const std::string_view keyword = std::string_view(line).substr(0, line.find(' '));
        if (i == 0 && keyword != "SCRIPT-BEGIN")
            return "no SCRIPT-BEGIN" + where;
        if (keyword == "COMPOUND-BEGIN")
            ++depth;
        else if (keyword == "COMPOUND-END" && --depth < 0)
            return "COMPOUND-END outside a container" + where;
        else if ((keyword == "LAYER" || keyword == "COLOR") && depth != 0)
            return "colour inside a container" + where;
        else if (keyword == "SCRIPT-END")
            return depth == 0 && i + 1 == body.size() ? "" : "SCRIPT-END inside a container or early" + where;
        if (line.find_first_of("\r\n", 0) != std::string::npos || line.find('\0') != std::string::npos)
            return "a line break inside a line" + where;
    }
    return "no SCRIPT-END";
}

}  // namespace tavrix::test
