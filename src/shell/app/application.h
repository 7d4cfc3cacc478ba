// The running program: its settings, its frame and its message loop. Qt's application object must exist.
#pragma once

#include <filesystem>
#include <memory>

#include "shell/app/window_interface.h"

namespace tavrix {

class TQXMainFrame;

class TQXApplication {
public:
    /// Reads the settings and shows the frame.
    TQXApplication();
    /// Saves them.
    ~TQXApplication();

    /// Opens `drawing`, or starts a new one when that is empty, and runs until the user leaves.
    /// The result is the program's exit status.
    int messageLoop(const std::filesystem::path& drawing = {});

private:
    WindowInterface interface_;
    std::unique_ptr<TQXMainFrame> frame_;
};

}  // namespace tavrix
