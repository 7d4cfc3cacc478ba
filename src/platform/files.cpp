#include "platform/files.h"

#include <utility>

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryDir>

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

}  // namespace

std::optional<Bytes> ReadWholeFile(const fs::path& path) {
    QFile file(path);
    if (path.empty() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray content = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return Bytes(content.begin(), content.end());
}

bool ReplaceFile(const fs::path& path, ByteView content) {
    QSaveFile file(QFile::decodeName(path.c_str()));
    return file.open(QIODevice::WriteOnly) &&
           file.write(AsText(content).data(), std::ssize(content)) == std::ssize(content) && file.commit();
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

const fs::path& PrivateTemporaryDirectory() {
    static const QTemporaryDir directory(QDir::temp().filePath("tavrix-XXXXXX"));
    static const fs::path path = directory.isValid() ? QDir(directory.path()).filesystemPath() : fs::path();
    return path;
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
