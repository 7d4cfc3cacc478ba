/*
 * Collects the facts about the computer as ready-made strings and writes them out as a text
 * report. `GatherSystemFacts()` asks Qt and the kernel's memory table, and a value that cannot be
 * had becomes "N/A" instead of an error. `WriteSystemReport()` only formats what it is given, so
 * it can be called at any time on the same facts.
 */
#include "shell/sysinfo/system_report.h"

#include <fstream>
#include <sstream>

#include <QDir>
#include <QGuiApplication>
#include <QStorageInfo>

#include "platform/numbers.h"

namespace tavrix {
namespace {

constexpr const char* kUnknown = "N/A";

// Whole kilobytes, rounded down: 1536 bytes give "1K".
std::string Kilobytes(std::int64_t bytes) {
    return std::to_string(bytes / 1024) + "K";
}

std::string SpaceOn(const QStorageInfo& volume) {
    // An invalid or unmounted volume has no sizes worth showing.
    if (!volume.isValid() || !volume.isReady())
        return kUnknown;
    return Kilobytes(volume.bytesAvailable()) + " / " + Kilobytes(volume.bytesTotal());
}

// The table gives kilobytes, so "MemAvailable: 2048 kB" becomes 2048 * 1024 bytes and comes out as
// "2048K". If the file cannot be opened or lacks the line, the loop ends without a result and
// "N/A" is returned.
std::string AvailableMemory() {
    constexpr std::string_view kKey = "MemAvailable:";
    std::ifstream table("/proc/meminfo");
    for (std::string line; std::getline(table, line);)
        if (line.starts_with(kKey))
            if (const auto kilobytes = LeadingNumber<std::int64_t>(line.substr(kKey.size())))
                return Kilobytes(*kilobytes * 1024);
    return kUnknown;
}

const char* NameOf(FontType type) {
    switch (type) {
    case FontType::TrueType: return "TrueType";
    case FontType::PostScript: return "ATM";
    case FontType::Unknown: break;
    }
    return "???";
}

}  // namespace

SystemFacts GatherSystemFacts() {
    const QStorageInfo system = QStorageInfo::root();
    // If the home directory lies on the root volume, the two compare equal and the second drive is
    // given as "N/A", so the same space is not listed twice.
    const QStorageInfo home(QDir::home());
    // The fields left out here, such as the heaps, keep the "N/A" of their declaration. The named
    // ones must stay in the order in which the struct declares them.
    return {.kernelVersion = (QSysInfo::kernelType() + ' ' + QSysInfo::kernelVersion()).toStdString(),
            .systemVersion = QSysInfo::prettyProductName().toStdString(),
            .mode = QGuiApplication::platformName().toStdString(),
            // The font engine always reads TrueType, and never that alone.
            .trueTypeEnabled = "Yes",
            .trueTypeOnly = "No",
            .processor = QSysInfo::currentCpuArchitecture().toStdString(),
            .coprocessor = "Yes",
            .availableMemory = AvailableMemory(),
            .driveC = SpaceOn(system),
            .driveD = home == system ? kUnknown : SpaceOn(home),
            .fontLines = FontListLines(GetFontTable())};
}

std::vector<std::string> FontListLines(const std::vector<InstalledFont>& fonts) {
    std::vector<std::string> lines;
    for (const InstalledFont& font : fonts) {
        lines.push_back(font.name);
        for (const InstalledFont::Style& style : font.styles)
            lines.push_back("    " + style.name + " (" + NameOf(style.type) + ")");
        // A font without styles still gets a line under its name, so "Courier" alone is followed
        // by an indented "Regular".
        if (font.styles.empty())
            lines.emplace_back("    Regular");
    }
    return lines;
}

std::string WriteSystemReport(const SystemFacts& facts) {
    std::ostringstream report;
    // Writes any number of parts one after another and ends the line with a carriage return and
    // line feed, as Windows text files do.
    const auto line = [&report](const auto&... parts) { (report << ... << parts) << "\r\n"; };
    line("********** Operating System **********");
    line("DOS version ", facts.kernelVersion);
    line("Windows version ", facts.systemVersion, ", ", facts.mode, " mode");
    line("********** CPU **********");
    line("Micro-processor: ", facts.processor);
    line("Math-coprocessor: ", facts.coprocessor);
    line("********** Resource Status **********");
    line("Available Memory: ", facts.availableMemory);
    line("GDI Heap: ", facts.gdiHeap);
    line("USER Heap: ", facts.userHeap);
    line("Disk Space- Available/Total");
    line("    C: ", facts.driveC);
    line("    D: ", facts.driveD);
    line("********** Font Status **********");
    line("True Type Enabled: ", facts.trueTypeEnabled);
    line("True Type Only: ", facts.trueTypeOnly);
    line("ATM version: ", facts.atmVersion);
    // An empty list changes the heading, and the loop below then adds nothing.
    line(facts.fontLines.empty() ? " No Available Font!" : "Available Fonts");
    for (const std::string& font : facts.fontLines)
        line("   ", font);
    // Calling `str()` on the moved stream lets it hand over its buffer instead of copying it.
    return std::move(report).str();
}

}  // namespace tavrix
