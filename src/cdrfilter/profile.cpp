/*
 * Reads and writes single settings by loading the whole INI file into lines on each call, with
 * nothing cached in between. Find locates the key and the section's end; the readers take the
 * value from that line, while the writer changes the list of lines and renames a fresh copy over
 * the profile. The integer functions go through the string ones.
 */
#include "cdrfilter/profile.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <optional>
#include <vector>

#include "cdrfilter/host_data.h"

namespace tavrix::cdr {

namespace {

// Only A to Z are folded, so bytes outside ASCII must match exactly. Words of different length are
// unequal.
bool SameWord(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) {
        return (x >= 'A' && x <= 'Z' ? x + 32 : x) == (y >= 'A' && y <= 'Z' ? y + 32 : y);
    });
}

std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

std::vector<std::string> ProfileLines() {
    std::vector<std::string> lines;
    // A missing file gives no lines, so readers fall back and a writer starts a new profile.
    std::ifstream file(IniPathname());
    for (std::string line; std::getline(file, line);)
        lines.push_back(line);
    return lines;
}

/// The section's name when the line heads one.
std::optional<std::string_view> SectionOf(std::string_view line) {
    line = Trimmed(line);
    if (line.size() < 2 || line.front() != '[' || line.back() != ']')
        return std::nullopt;
    return Trimmed(line.substr(1, line.size() - 2));
}

/// The line of the key within the section, and the line after the section's last line.
struct Place {
    std::optional<std::size_t> key;
    // Counted from the last line with text, the heading included; empty when the section is
    // missing.
    std::optional<std::size_t> sectionEnd;
};

// The first matching key wins, while sectionEnd moves on to the last block of that name. With
// "[A]", "x=1", "", "[B]", section A ends at 2, so a new key goes in before the blank line.
Place Find(const std::vector<std::string>& lines, std::string_view section, std::string_view key) {
    Place place;
    bool inside = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (const auto heading = SectionOf(lines[i])) {
            inside = SameWord(*heading, section);
            if (inside)
                place.sectionEnd = i + 1;
            continue;
        }
        if (!inside)
            continue;
        if (!Trimmed(lines[i]).empty())
            place.sectionEnd = i + 1;
        const std::size_t equals = lines[i].find('=');
        if (!place.key && equals != std::string::npos && SameWord(Trimmed(lines[i].substr(0, equals)), key))
            place.key = i;
    }
    return place;
}

}  // namespace

std::string FLTGetProfileString(std::string_view section, std::string_view key, std::string_view fallback) {
    if (IniPathname().empty())
        return std::string(fallback);
    const std::vector<std::string> lines = ProfileLines();
    const Place place = Find(lines, section, key);
    if (!place.key)
        return std::string(fallback);
    const std::string& line = lines[*place.key];
    // Only the first '=' divides the line: "a=b=c" gives "b=c".
    return std::string(Trimmed(std::string_view(line).substr(line.find('=') + 1)));
}

int FLTGetProfileInt(std::string_view section, std::string_view key, int fallback) {
    const std::string text = FLTGetProfileString(section, key, "");
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Parsing stops at the first character that is no digit, so "12px" gives 12; empty text, a
    // leading '+' or a value beyond int gives the fallback.
    return error == std::errc() && end != text.data() ? value : fallback;
}

bool FLTWriteProfileString(std::string_view section, std::string_view key, std::string_view text) {
    // A line break in any part would split the entry into several lines of the file.
    const auto breaksLine = [](std::string_view part) { return part.find_first_of("\r\n") != part.npos; };
    if (IniPathname().empty() || breaksLine(section) || breaksLine(key) || breaksLine(text))
        return false;
    std::vector<std::string> lines = ProfileLines();
    const Place place = Find(lines, section, key);
    const std::string entry = std::string(key) + '=' + std::string(text);
    if (place.key)
        lines[*place.key] = entry;
    else if (place.sectionEnd)
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(*place.sectionEnd), entry);
    else
        lines.insert(lines.end(), {'[' + std::string(section) + ']', entry});

    // Next to the profile, so that the rename stays within one directory and can replace the old
    // file in one step.
    const std::string temporary = IniPathname() + ".new";
    {
        std::ofstream file(temporary, std::ios::trunc);
        for (const std::string& line : lines)
            file << line << '\n';
        // Without the flush, an error in data still buffered would go unseen by the test below.
        file.flush();
        if (!file) {
            std::remove(temporary.c_str());
            return false;
        }
    }
    return std::rename(temporary.c_str(), IniPathname().c_str()) == 0;
}

bool FLTWriteProfileInt(std::string_view section, std::string_view key, int value) {
    return FLTWriteProfileString(section, key, std::to_string(value));
}

}  // namespace tavrix::cdr
