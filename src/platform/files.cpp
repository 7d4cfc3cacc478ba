#include "platform/files.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <mutex>
#include <random>
#include <string>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include "platform/text_codec.h"

namespace tavrix {
namespace fs = std::filesystem;
namespace {

fs::path UserDirectory(QStandardPaths::StandardLocation location) {
    const fs::path directory = QDir(QStandardPaths::writableLocation(location)).filesystemPath() / "tavrix";
    std::error_code reportedWhenAFileIsOpened;
    fs::create_directories(directory, reportedWhenAFileIsOpened);
    return directory;
}

std::error_code LastError() {
    return {errno, std::generic_category()};
}

/// A file that landed shorter than it was written, with no error on the way, was cut short by the disk: it is
/// full when no block is left, and otherwise lost data that it accepted.
std::error_code WhyShort(const fs::path& file) {
    struct statvfs disk {};
    if (::statvfs(file.c_str(), &disk) == 0 && disk.f_bavail == 0)
        return std::make_error_code(std::errc::no_space_on_device);
    return std::make_error_code(std::errc::io_error);
}

std::error_code WriteAll(int descriptor, ByteView content) {
    for (std::size_t done = 0; done < content.size();) {
        const ssize_t written = ::write(descriptor, content.data() + done, content.size() - done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return LastError();
        if (written == 0)
            return std::make_error_code(std::errc::io_error);
        done += static_cast<std::size_t>(written);
    }
    return {};
}

/// The file that a link stands for is the one to replace, also where it is yet to be made; the link stays.
fs::path FileBehindLinks(fs::path path) {
    // No more links than the system follows before it takes them for a loop.
    constexpr int kMostLinks = 40;
    for (int link = 0; link < kMostLinks; ++link) {
        std::error_code error;
        if (!fs::is_symlink(path, error))
            return path;
        const fs::path named = fs::read_symlink(path, error);
        if (error)
            return path;
        path = named.is_absolute() ? named : path.parent_path() / named;
    }
    return path;
}

/// Nobody may write what has no write permission at all, not even the superuser, whom the system would let.
bool MarkedReadOnly(const struct stat& entry) {
    return (entry.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

/// The new file stays its old owner's where the system allows, or at least in its old group. Where it allows
/// neither, the file is the user's own, as any file the user writes.
void KeepOwner(int descriptor, const struct stat& old) {
    if (::fchown(descriptor, old.st_uid, old.st_gid) == 0)
        return;
    [[maybe_unused]] const int inGroup = ::fchown(descriptor, static_cast<uid_t>(-1), old.st_gid);
}

std::string HiddenNameBeside(const fs::path& target) {
    thread_local std::mt19937 random(std::random_device{}());
    static constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyz0123456789";
    // A name that is as long as a name may be leaves no room for the dots and the letters. It is cut
    // between characters, so that the name stays one that can be shown and given to other writers.
    constexpr std::size_t kMostOfTheName = NAME_MAX - 8;
    const std::string whole = target.filename().string();
    std::size_t kept = std::min(whole.size(), kMostOfTheName);
    while (kept > 0 && kept < whole.size() && (static_cast<unsigned char>(whole[kept]) & 0xC0) == 0x80)
        --kept;
    std::string name = "." + whole.substr(0, kept) + ".";
    for (int letter = 0; letter < 6; ++letter)
        name += kLetters[random() % kLetters.size()];
    return name;
}

}  // namespace

std::string FileWritten::reason() const {
    using enum std::errc;
    if (error == no_space_on_device || error.value() == EDQUOT)
        return "The disk is full. Make room on it, or choose another disk.";
    if (error == read_only_file_system)
        return "The disk is read-only. Choose another disk.";
    if (error == permission_denied || error == operation_not_permitted)
        return "You may not write there. Choose another name or folder, or ask for leave to write to it.";
    if (error == no_such_file_or_directory || error == not_a_directory)
        return "The folder does not exist.";
    if (error == is_a_directory)
        return "A folder of that name is in the way.";
    if (error == invalid_argument)
        return "That name is a device, not a file. Choose another name.";
    if (error == file_too_large)
        return "The file is too large for that disk.";
    if (error == io_error)
        return "The disk failed to keep all of the file. Check the disk, or choose another.";
    return "The system says: " + error.message() + ".";
}

FileBeside::FileBeside(const fs::path& target) : target_(FileBehindLinks(target)) {
    struct stat old {};
    const bool exists = ::stat(target_.c_str(), &old) == 0;
    if (!exists && errno != ENOENT) {
        error_ = LastError();
        return;
    }
    if (exists && S_ISDIR(old.st_mode)) {
        error_ = std::make_error_code(std::errc::is_a_directory);
        return;
    }
    // Renaming over a device or a pipe would take it away.
    if (exists && !S_ISREG(old.st_mode)) {
        error_ = std::make_error_code(std::errc::invalid_argument);
        return;
    }
    // Renaming over a file that the user may not write would replace it all the same.
    if (exists && MarkedReadOnly(old)) {
        error_ = std::make_error_code(std::errc::permission_denied);
        return;
    }
    if (exists && ::access(target_.c_str(), W_OK) != 0) {
        error_ = LastError();
        return;
    }
    const fs::path folder = target_.has_parent_path() ? target_.parent_path() : fs::path(".");
    if (struct stat entry{}; ::stat(folder.c_str(), &entry) == 0 && MarkedReadOnly(entry)) {
        error_ = std::make_error_code(std::errc::permission_denied);
        return;
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        const fs::path candidate = folder / HiddenNameBeside(target_);
        descriptor_ = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor_ >= 0) {
            path_ = candidate;
            if (exists) {
                KeepOwner(descriptor_, old);
                ::fchmod(descriptor_, old.st_mode & 07777);
            }
            return;
        }
        if (errno != EEXIST)
            break;
    }
    error_ = LastError();
}

FileBeside::~FileBeside() {
    if (descriptor_ >= 0)
        ::close(descriptor_);
    if (!path_.empty())
        ::unlink(path_.c_str());
}

FileWritten FileBeside::commit(bool landedWhole) {
    if (!error_ && ::fsync(descriptor_) != 0)
        error_ = LastError();
    if (!error_ && !landedWhole)
        error_ = WhyShort(path_);
    if (descriptor_ >= 0 && ::close(std::exchange(descriptor_, -1)) != 0 && !error_)
        error_ = LastError();
    if (!error_ && ::rename(path_.c_str(), target_.c_str()) != 0)
        error_ = LastError();
    if (error_)
        return {error_};
    path_.clear();
    // The new name is on the disk only once its folder is.
    if (const int folder = ::open(target_.has_parent_path() ? target_.parent_path().c_str() : ".",
                                  O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return {};
}

std::optional<Bytes> ReadWholeFile(const fs::path& path) {
    QFile file(path);
    if (path.empty() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray content = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return Bytes(content.begin(), content.end());
}

FileWritten ReplaceFile(const fs::path& path, ByteView content) {
    FileBeside file(path);
    if (!file.error_)
        file.error_ = WriteAll(file.descriptor_, content);
    // A disk may take data that it then has no room for; what it kept is what counts.
    struct stat landed {};
    if (!file.error_ && ::fstat(file.descriptor_, &landed) != 0)
        file.error_ = LastError();
    return file.commit(file.error_ || static_cast<std::size_t>(landed.st_size) == content.size());
}

std::optional<fs::path> FindFileIgnoringCase(const fs::path& directory, std::string_view name) {
    std::error_code error;
    if (fs::exists(directory / name, error))
        return directory / name;
    for (fs::directory_iterator entry(directory, error), end; !error && entry != end; entry.increment(error))
        if (EqualIgnoringCase(entry->path().filename().native(), name))
            return entry->path();
    return std::nullopt;
}

namespace {

/// Made again when something removes it while the program runs, so that temporary files work again.
class PrivateDirectory {
public:
    ~PrivateDirectory() {
        std::error_code ignored;
        if (!path_.empty())
            fs::remove_all(path_, ignored);
    }

    const fs::path& ensure() {
        const std::scoped_lock lock(mutex_);
        std::error_code error;
        if (!path_.empty() && fs::is_directory(path_, error))
            return path_;
        // Its old name may have been taken by another user meanwhile, so a fresh one is made.
        std::string pattern = QDir(QDir::tempPath()).filesystemPath() / "tavrix-XXXXXX";
        path_ = ::mkdtemp(pattern.data()) ? fs::path(pattern) : fs::path();
        return path_;
    }

private:
    std::mutex mutex_;
    fs::path path_;
};

}  // namespace

const fs::path& PrivateTemporaryDirectory() {
    static PrivateDirectory directory;
    return directory.ensure();
}

TemporaryFile TemporaryFile::unique(std::string_view prefix) {
    static unsigned long serial = 0;
    return named(std::string(prefix) + std::to_string(++serial) + ".tmp");
}

TemporaryFile TemporaryFile::named(std::string_view name) {
    const fs::path& directory = PrivateTemporaryDirectory();
    return TemporaryFile(directory.empty() ? fs::path() : directory / name);
}

TemporaryFile::TemporaryFile(TemporaryFile&& other) noexcept : path_(std::exchange(other.path_, {})) {}

TemporaryFile& TemporaryFile::operator=(TemporaryFile&& other) noexcept {
    std::swap(path_, other.path_);
    return *this;
}

TemporaryFile::~TemporaryFile() {
    std::error_code ignored;
    fs::remove(path_, ignored);
}

fs::path UserConfigDirectory() {
    return UserDirectory(QStandardPaths::GenericConfigLocation);
}

fs::path UserDataDirectory() {
    return UserDirectory(QStandardPaths::GenericDataLocation);
}

}  // namespace tavrix
