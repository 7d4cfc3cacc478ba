// Whole files, safe replacement, temporary files and the places of the user's own files.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/bytes.h"

namespace tavrix {

std::optional<Bytes> ReadWholeFile(const std::filesystem::path& path);

/// Gives `path` this content, or leaves it exactly as it was. The content is on the disk on success.
[[nodiscard]] bool ReplaceFile(const std::filesystem::path& path, ByteView content);

/// The entry of `directory` that is called `name` in any case of letters; an exact match wins.
std::optional<std::filesystem::path> FindFileIgnoringCase(const std::filesystem::path& directory,
                                                          std::string_view name);

/// A directory that only this user can enter and that goes when the process ends.
/// It is empty when none can be made.
const std::filesystem::path& PrivateTemporaryDirectory();

/// A name in the private temporary directory. The file of that name is removed with this object.
class TemporaryFile {
public:
    /// A name that no other temporary file has.
    static TemporaryFile unique(std::string_view prefix = "qx");
    static TemporaryFile named(std::string_view name);

    TemporaryFile(TemporaryFile&& other) noexcept;
    TemporaryFile& operator=(TemporaryFile&& other) noexcept;
    ~TemporaryFile();

    /// Empty, so that opening it fails, when there is no temporary directory.
    const std::filesystem::path& path() const { return path_; }

private:
    explicit TemporaryFile(std::filesystem::path path) : path_(std::move(path)) {}

    std::filesystem::path path_;
};

/// Where the profile, the configuration and the font list live. It is made on demand.
std::filesystem::path UserConfigDirectory();

/// Where the kerning data and the vinyl libraries live. It is made on demand.
std::filesystem::path UserDataDirectory();

}  // namespace tavrix
