// A disk of a few kilobytes that a test can fill, to see what a writer does when the disk runs out. It is a
// tmpfs of its own, which needs a process that may mount one; where it may not, the test is skipped.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace tavrix::test {

class SmallDisk {
public:
    /// Mounted on `at` where that is given, else on a directory of its own.
    explicit SmallDisk(std::size_t kilobytes = 96, const std::filesystem::path& at = {});
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    /// Empty when the disk is there, else why it is not.
    const std::string& refusal() const { return refusal_; }
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }

    /// Fills the disk with a file of zeros until no more than `bytes` are free.
    void leaveFree(std::size_t bytes) const;
    std::size_t freeBytes() const;

private:
    std::filesystem::path path_;
    bool ownDirectory_ = false;
    std::string refusal_;
};

}  // namespace tavrix::test

/// Skips the test, saying why, where the disk could not be mounted.
#define SKIP_WITHOUT_DISK(disk)    \
    if (!(disk).refusal().empty()) \
    GTEST_SKIP() << "A small disk cannot be mounted here: " << (disk).refusal()
