// A disk of a few kilobytes that a test can fill, or make read-only, to see what a writer does when the disk
// runs out or may not be written. Where the process may mount one, it is a tmpfs of its own; where it may
// not, or where TAVRIX_SMALL_DISK=emulated asks for it, it is a folder that this process meets as such a disk
// (support/emulated_disk.h). Either way, every machine runs the test.
#pragma once

#include <cstddef>
#include <filesystem>

namespace tavrix::test {

class SmallDisk {
public:
    enum class Kind { Mounted, Emulated };

    /// What a disk is unless a test asks: mounted, unless the environment asks for an emulated one.
    static Kind DefaultKind();

    /// On `at` where that is given, hiding what it holds until the disk goes, as a mount does; else on a
    /// folder of its own. A disk that cannot be mounted is emulated.
    explicit SmallDisk(std::size_t kilobytes = 96, const std::filesystem::path& at = {},
                       Kind wanted = DefaultKind());
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    Kind kind() const { return kind_; }
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }

    /// Fills the disk with a file of zeros until no more than `bytes` are free.
    void leaveFree(std::size_t bytes) const;
    std::size_t freeBytes() const;
    /// From now on nothing on the disk may be changed, as on a disk mounted again read-only.
    void makeReadOnly() const;

private:
    void hideWhatIsThere();
    void bringBackWhatWasThere() const;

    std::filesystem::path path_;
    bool ownDirectory_ = false;
    Kind kind_;
    /// Where an emulated disk keeps what its folder held.
    std::filesystem::path hidden_;
};

}  // namespace tavrix::test
