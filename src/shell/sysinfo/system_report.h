// The facts about this computer that matter for support, and the text file that they can be saved as.
#pragma once

#include <string>
#include <vector>

#include "tavcore/fonts.h"

namespace tavrix {

/// What has no counterpart on this system is "N/A".
struct SystemFacts {
    std::string kernelVersion;
    std::string systemVersion;
    /// The window system in use.
    std::string mode;
    std::string trueTypeEnabled;
    std::string trueTypeOnly;
    std::string atmVersion = "N/A";
    std::string processor;
    std::string coprocessor;
    std::string availableMemory;
    std::string gdiHeap = "N/A";
    std::string userHeap = "N/A";
    /// The system's volume, and the user's if it is another.
    std::string driveC;
    std::string driveD;
    std::vector<std::string> fontLines;
};

SystemFacts GatherSystemFacts();

/// Each font's name, followed by a line for each of its styles.
std::vector<std::string> FontListLines(const std::vector<InstalledFont>& fonts);

std::string WriteSystemReport(const SystemFacts& facts);

}  // namespace tavrix
