// A process that needs no display and cannot touch the user's own settings.
#pragma once

#include <filesystem>
#include <memory>

class QApplication;

namespace tavrix::test {

/// A fresh directory that is removed with all that it holds.
class ScratchDirectory {
public:
    ScratchDirectory();
    ~ScratchDirectory();
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

/// Points the per-user directories at an empty scratch directory and starts Qt offscreen.
/// There is one for the life of a process.
class Sandbox {
public:
    Sandbox();
    ~Sandbox();

    /// Takes away the profile and all other files that the program has kept for the user.
    static void forgetSettings();

private:
    ScratchDirectory home_;
    std::unique_ptr<QApplication> application_;
};

}  // namespace tavrix::test
