// Profile files: "[section]" lines followed by "key=value" lines. Sections and keys ignore case and keep
// their order; a line that starts with ';' is a comment.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"

namespace tavrix {

class Profile {
public:
    /// A file that is missing or unreadable is an empty profile.
    explicit Profile(std::filesystem::path path);

    /// The program's own profile, in the user's configuration directory.
    static Profile ofUser();

    std::optional<std::string> text(std::string_view section, std::string_view key) const;
    int integer(std::string_view section, std::string_view key, int fallback) const;
    std::vector<std::string> keys(std::string_view section) const;

    void set(std::string_view section, std::string_view key, std::string_view value);
    void set(std::string_view section, std::string_view key, int value);

    const std::filesystem::path& path() const { return path_; }

    /// Replaces the file with what has been read and set.
    [[nodiscard]] FileWritten save() const;

private:
    struct Entry {
        std::string section;
        std::string key;
        std::string value;

        bool is(std::string_view section, std::string_view key) const;
    };

    std::filesystem::path path_;
    std::vector<Entry> entries_;
};

}  // namespace tavrix
