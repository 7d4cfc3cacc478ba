// Whole files, safe replacement, temporary files and the places of the user's own files.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/bytes.h"

namespace tavrix {

std::optional<Bytes> ReadWholeFile(const std::filesystem::path& path);

/// What became of writing a file: true when the whole of it is on the disk, else the system's reason why not.
struct FileWritten {
    std::error_code error;

    explicit operator bool() const { return !error; }
    /// Why not, in words that say what the user can do about it.
    std::string reason() const;
};

/// Gives `path` this content, or leaves it exactly as it was. The content is on the disk on success.
/// It is written beside the target, on the target's own disk, and takes its place only once all of it is
/// there.
[[nodiscard]] FileWritten ReplaceFile(const std::filesystem::path& path, ByteView content);

/// A new file beside `target`, for a writer that can only be given a name, such as a printer. It takes the
/// target's place when it is committed, and is removed otherwise.
class FileBeside {
public:
    explicit FileBeside(const std::filesystem::path& target);
    FileBeside(const FileBeside&) = delete;
    FileBeside& operator=(const FileBeside&) = delete;
    ~FileBeside();

    /// Empty when no file could be made there; `error` says why.
    const std::filesystem::path& path() const { return path_; }
    std::error_code error() const { return error_; }

    /// Puts the file in the target's place once it is on the disk. A writer that does not report its own
    /// failures says through `landedWhole` whether what it left is whole.
    FileWritten commit(bool landedWhole = true);

private:
    friend FileWritten ReplaceFile(const std::filesystem::path& path, ByteView content);

    std::filesystem::path target_;
    std::filesystem::path path_;
    std::error_code error_;
    int descriptor_ = -1;
};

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
