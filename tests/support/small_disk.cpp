/*
 * Gives a test a directory that acts as a disk of limited size: a tmpfs mounted there, or a folder
 * registered as an emulated disk. The constructor settles which, and the kind it records steers
 * makeReadOnly and the destructor. A mount covers the folder's old contents by itself; for
 * emulation they are moved to a hidden folder and moved back at the end.
 */
#include "support/small_disk.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string_view>
#include <vector>

#include <sys/mount.h>
#include <sys/statvfs.h>

#include "support/emulated_disk.h"

namespace tavrix::test {
namespace {

namespace fs = std::filesystem;

std::runtime_error Failure(std::string_view what) {
    return std::runtime_error(std::string(what) + ": " + std::strerror(errno));
}

fs::path MadeFolder(const fs::path& pattern) {
    std::string name = pattern;
    if (!::mkdtemp(name.data()))
        throw Failure("No folder for a small disk");
    return name;
}

}  // namespace

SmallDisk::Kind SmallDisk::DefaultKind() {
    const char* asked = std::getenv("TAVRIX_SMALL_DISK");
    return asked && std::string_view(asked) == "emulated" ? Kind::Emulated : Kind::Mounted;
}

SmallDisk::SmallDisk(std::size_t kilobytes, const fs::path& at, Kind wanted) : kind_(wanted) {
    if (at.empty()) {
        path_ = MadeFolder(fs::temp_directory_path() / "tavrix-disk-XXXXXX");
        ownDirectory_ = true;
    } else {
        path_ = fs::absolute(at).lexically_normal();
        // A path that ends in a slash has an empty file name: "/tmp/disk/" becomes "/tmp/disk", so
        // that hideWhatIsThere can take its parent and name.
        if (!path_.has_filename())
            path_ = path_.parent_path();
    }
    if (kind_ == Kind::Mounted) {
        const std::string options = "size=" + std::to_string(kilobytes) + "k,mode=0700";
        if (::mount("tmpfs", path_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0)
            return;
        // A process that may not mount, as most may not, gets the folder that stands in for one.
        if (errno != EPERM)
            throw Failure("A small disk cannot be mounted on " + path_.string());
        kind_ = Kind::Emulated;
    }
    // The old contents move out while this is still an ordinary folder, before it is registered as
    // a disk.
    hideWhatIsThere();
    emulated::AddDisk(path_, kilobytes * 1024);
}

SmallDisk::~SmallDisk() {
    std::error_code ignored;
    if (kind_ == Kind::Mounted) {
        // MNT_DETACH takes the mount out of the tree at once, even while files on it are open.
        if (::umount2(path_.c_str(), MNT_DETACH) != 0)
            std::cerr << "The small disk at " << path_ << " stays mounted: " << std::strerror(errno) << '\n';
    } else {
        emulated::RemoveDisk(path_);
        if (!ownDirectory_)
            bringBackWhatWasThere();
    }
    if (ownDirectory_)
        fs::remove_all(path_, ignored);
}

void SmallDisk::hideWhatIsThere() {
    if (ownDirectory_ || fs::is_empty(path_))
        return;
    // A rename cannot cross file systems, so the hidden folder is made beside the original, where
    // it is normally on the same one.
    hidden_ = MadeFolder(path_.parent_path() / ("." + path_.filename().string() + "-hidden-XXXXXX"));
    for (const fs::directory_entry& entry : fs::directory_iterator(path_))
        fs::rename(entry.path(), hidden_ / entry.path().filename());
}

void SmallDisk::bringBackWhatWasThere() const {
    std::error_code ignored;
    for (const fs::directory_entry& entry : fs::directory_iterator(path_, ignored))
        fs::remove_all(entry.path(), ignored);
    if (hidden_.empty())
        return;
    for (const fs::directory_entry& entry : fs::directory_iterator(hidden_, ignored))
        fs::rename(entry.path(), path_ / entry.path().filename(), ignored);
    // This removes only an empty folder, so anything that could not be moved back is kept.
    fs::remove(hidden_, ignored);
}

std::size_t SmallDisk::freeBytes() const {
    struct statvfs disk {};
    if (::statvfs(path_.c_str(), &disk) != 0)
        throw Failure("The small disk cannot be measured");
    // Blocks are counted in units of f_frsize: 24 free blocks of 4096 bytes are 98304 bytes.
    return static_cast<std::size_t>(disk.f_bavail) * disk.f_frsize;
}

void SmallDisk::leaveFree(std::size_t bytes) const {
    const std::size_t available = freeBytes();
    if (available <= bytes)
        return;
    std::ofstream filler(path_ / "filler", std::ios::binary | std::ios::app);
    // With 98304 bytes free and 4096 to leave, 94208 zeros are appended; a later call lengthens
    // the same file.
    const std::vector<char> zeros(available - bytes);
    filler.write(zeros.data(), std::ssize(zeros));
    filler.close();
    // Success is judged by measuring again, not by the state of the stream.
    if (freeBytes() > bytes)
        throw std::runtime_error("The small disk could not be filled.");
}

void SmallDisk::makeReadOnly() const {
    if (kind_ == Kind::Emulated)
        emulated::MakeReadOnly(path_);
    else if (::mount(nullptr, path_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
        throw Failure("The small disk cannot be made read-only");
}

}  // namespace tavrix::test
