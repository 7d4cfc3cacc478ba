#include "support/small_disk.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <vector>

#include <sys/mount.h>
#include <sys/statvfs.h>

namespace tavrix::test {

SmallDisk::SmallDisk(std::size_t kilobytes, const std::filesystem::path& at) : path_(at) {
    if (path_.empty()) {
        std::string pattern = std::filesystem::temp_directory_path() / "tavrix-disk-XXXXXX";
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("No directory for a small disk: " + std::string(std::strerror(errno)));
        path_ = pattern;
        ownDirectory_ = true;
    }
    const std::string options = "size=" + std::to_string(kilobytes) + "k,mode=0700";
    if (::mount("tmpfs", path_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0)
        refusal_ = std::strerror(errno);
}

SmallDisk::~SmallDisk() {
    if (refusal_.empty() && ::umount2(path_.c_str(), MNT_DETACH) != 0)
        std::cerr << "The small disk at " << path_ << " stays mounted: " << std::strerror(errno) << '\n';
    std::error_code ignored;
    if (ownDirectory_)
        std::filesystem::remove(path_, ignored);
}

std::size_t SmallDisk::freeBytes() const {
    struct statvfs disk {};
    if (::statvfs(path_.c_str(), &disk) != 0)
        throw std::runtime_error("The small disk cannot be measured: " + std::string(std::strerror(errno)));
    return static_cast<std::size_t>(disk.f_bavail) * disk.f_frsize;
}

void SmallDisk::leaveFree(std::size_t bytes) const {
    const std::size_t available = freeBytes();
    if (available <= bytes)
        return;
    std::ofstream filler(path_ / "filler", std::ios::binary | std::ios::app);
    const std::vector<char> zeros(available - bytes);
    filler.write(zeros.data(), std::ssize(zeros));
    filler.close();
    if (freeBytes() > bytes)
        throw std::runtime_error("The small disk could not be filled.");
}

}  // namespace tavrix::test
