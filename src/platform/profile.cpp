/*
 * Parses a whole profile into a flat list of entries in file order, and answers lookups and
 * changes from that list. The first entry that matches section and key is the one that counts, for
 * reading as well as for setting. Changes stay in memory until `save` writes the list out again.
 * Comment lines are not in the list, so the saved file lacks them.
 */
#include "platform/profile.h"

#include <algorithm>
#include <sstream>

#include "platform/files.h"
#include "platform/numbers.h"
#include "platform/text_codec.h"

namespace tavrix {

bool Profile::Entry::is(std::string_view wantedSection, std::string_view wantedKey) const {
    return EqualIgnoringCase(section, wantedSection) && EqualIgnoringCase(key, wantedKey);
}

Profile::Profile(std::filesystem::path path) : path_(std::move(path)) {
    std::istringstream file{std::string(AsText(ReadWholeFile(path_).value_or(Bytes{})))};
    std::string section;
    while (const auto rawLine = ReadTextLine(file)) {
        const std::string_view line = Trimmed(*rawLine);
        // The first '=' divides the line, so "a=b=c" is key "a" with value "b=c".
        const std::size_t equals = line.find('=');
        // In "[pens]" the bracket is found at 5, so 4 characters are taken from 1. Without a ']'
        // the count is huge and `substr` takes the rest of the line.
        if (line.starts_with('['))
            section = Trimmed(line.substr(1, line.find(']') - 1));
        else if (!line.starts_with(';') && equals != std::string_view::npos)
            entries_.push_back({section, std::string(Trimmed(line.substr(0, equals))),
                                std::string(Trimmed(line.substr(equals + 1)))});
    }
}

Profile Profile::ofUser() {
    return Profile(UserConfigDirectory() / "tavrix.ini");
}

std::optional<std::string> Profile::text(std::string_view section, std::string_view key) const {
    const auto entry = std::ranges::find_if(entries_, [&](const Entry& e) { return e.is(section, key); });
    return entry == entries_.end() ? std::nullopt : std::optional(entry->value);
}

int Profile::integer(std::string_view section, std::string_view key, int fallback) const {
    return LeadingNumber<int>(text(section, key).value_or("")).value_or(fallback);
}

std::vector<std::string> Profile::keys(std::string_view section) const {
    std::vector<std::string> result;
    for (const Entry& entry : entries_)
        if (EqualIgnoringCase(entry.section, section))
            result.push_back(entry.key);
    return result;
}

void Profile::set(std::string_view section, std::string_view key, std::string_view value) {
    // A line end inside a value would be read back as further entries.
    const std::string line(value.substr(0, value.find_first_of("\r\n")));
    // A new key goes behind the last entry of its section, so that `save` need not repeat the
    // heading. A new section goes to the end.
    auto endOfSection = entries_.end();
    for (auto entry = entries_.begin(); entry != entries_.end(); ++entry) {
        if (entry->is(section, key)) {
            entry->value = line;
            return;
        }
        if (EqualIgnoringCase(entry->section, section))
            endOfSection = entry + 1;
    }
    entries_.insert(endOfSection, {std::string(section), std::string(key), line});
}

void Profile::set(std::string_view section, std::string_view key, int value) {
    set(section, key, std::to_string(value));
}

FileWritten Profile::save() const {
    std::string content;
    std::string_view section;
    for (const Entry& entry : entries_) {
        // The name starts empty, so entries that stood before the first heading are written
        // without one.
        if (!EqualIgnoringCase(entry.section, section))
            content += (content.empty() ? "[" : "\n[") + entry.section + "]\n";
        section = entry.section;
        content += entry.key + '=' + entry.value + '\n';
    }
    return ReplaceFile(path_, AsBytes(content));
}

}  // namespace tavrix
