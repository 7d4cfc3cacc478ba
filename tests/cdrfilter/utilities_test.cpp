// The filter's general routines, which its export does not use: the host's profile, copying a file from
// beside the filters, and the output's numbers and positions.
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include "cdrfilter/header_file.h"
#include "cdrfilter/host_data.h"
#include "cdrfilter/messages.h"
#include "cdrfilter/output.h"
#include "cdrfilter/profile.h"
#include "filter_host.h"
#include "support/sandbox.h"

namespace tavrix::cdr {
namespace {

// Binary mode keeps line ends as they are on disk, so the comparison is of exact bytes.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The host callback has no context parameter, so the directory it answers with has to live outside
// the function.
std::string filtersDirectory;

// Answers only the question for the filters' directory, copying the terminating zero too; for
// other indexes it returns 0 and leaves the buffer alone.
std::int16_t DirectoryHost(std::int16_t index, void* buffer) {
    if (index != kExportFiltersDirectory)
        return 0;
    std::memcpy(buffer, filtersDirectory.c_str(), filtersDirectory.size() + 1);
    return 1;
}

std::vector<std::string> messages, captions;

void Keep(const char* caption, const char* text, void*) {
    captions.emplace_back(caption);
    messages.emplace_back(text);
}

/// Runs `write` on an output in memory and gives what it wrote.
template <typename Write>
std::string Written(Write write) {
    // The output is given a duplicate, so shutting it down leaves this descriptor open. The
    // content is read only after shutdown, when the output has finished with the file.
    const int fd = test::MemoryFile("");
    EXPECT_TRUE(EXPInitOutput(dup(fd)));
    write();
    EXPECT_TRUE(EXPShutdownOutput());
    std::string content = test::FileContent(fd);
    close(fd);
    return content;
}

TEST(FilterProfile, ReadsAndWritesTheHostsProfileOnly) {
    // With an empty path there is no profile: a read gives back the caller's default and a write
    // reports failure.
    SetIniPathname("");
    EXPECT_EQ(FLTGetProfileString("Export", "Units", "none"), "none");
    EXPECT_FALSE(FLTWriteProfileString("Export", "Units", "1000"));

    const test::ScratchDirectory scratch;
    const std::filesystem::path ini = scratch / "host.ini";
    std::ofstream(ini) << "; the host's own\n[Other]\nUnits=5\n\n[EXPORT]\nmode = fast\n\n[Last]\n";
    SetIniPathname(ini.string());
    // Section and key names match in any case, and the spaces around the equals sign are not part
    // of the value.
    EXPECT_EQ(FLTGetProfileString("export", "MODE", "slow"), "fast");
    EXPECT_EQ(FLTGetProfileInt("Other", "units", 0), 5);
    // The value is the word fast, which is no number, so the default 7 comes back.
    EXPECT_EQ(FLTGetProfileInt("Export", "mode", 7), 7);

    // A new key goes in after the section's last entry, ahead of the blank line. Replacing a key
    // rewrites its line in the caller's spelling, but the heading stays [EXPORT]. An unknown
    // section is added at the end. A value with a line break is refused, as it would spill into a
    // second line of the file.
    EXPECT_TRUE(FLTWriteProfileInt("Export", "Units", 254));
    EXPECT_TRUE(FLTWriteProfileString("export", "Mode", "exact"));
    EXPECT_TRUE(FLTWriteProfileString("New", "Key", "value"));
    EXPECT_FALSE(FLTWriteProfileString("New", "Key", "two\nlines"));
    EXPECT_EQ(ReadFile(ini),
              "; the host's "
              "own\n[Other]\nUnits=5\n\n[EXPORT]\nMode=exact\nUnits=254\n\n[Last]\n[New]\nKey=value\n");
    EXPECT_EQ(FLTGetProfileInt("EXPORT", "units", 0), 254);
    // The path is shared by the whole process, so it is cleared before the scratch directory goes
    // away.
    SetIniPathname("");
}

TEST(FilterOutput, CopiesAFileFromBesideTheFiltersThroughItsFilter) {
    const test::ScratchDirectory scratch;
    filtersDirectory = scratch.path().string();
    SetHostData(DirectoryHost);
    SetMessageSink(Keep, nullptr);
    // Holds both kinds of line end and a long last line with none, so that copying can be seen to
    // change nothing.
    std::ofstream(scratch / "head.txt", std::ios::binary) << "first\r\nsecond\n" << std::string(300, 'x');

    EXPECT_EQ(Written([] { EXPECT_TRUE(EXPCopyHeaderFile("head.txt", nullptr, false)); }),
              "first\r\nsecond\n" + std::string(300, 'x'));
    // The brackets show how the text is handed to the filter: one line at a time with its line
    // end, in pieces of at most 256 characters. The 300 x's thus arrive as 256 and 44.
    const auto bracketed = [](std::string_view line) { return "[" + std::string(line) + "]"; };
    EXPECT_EQ(Written([&] { EXPECT_TRUE(EXPCopyHeaderFile("head.txt", bracketed, true)); }),
              "[first\r\n][second\n][" + std::string(256, 'x') + "][" + std::string(44, 'x') + "]");

    messages.clear();
    Written([] { EXPECT_FALSE(EXPCopyHeaderFile("missing.txt", nullptr, false)); });
    ASSERT_EQ(messages.size(), 1u);
    // The message shows the path in capitals, so the expected text is raised the same way. The
    // cast to unsigned char is needed because toupper is undefined for negative values.
    std::string upper = (scratch / "missing.txt").string();
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(messages[0], "Error opening " + upper + " file.");
    SetHostData(nullptr);
    SetMessageSink(nullptr, nullptr);
}

TEST(FilterOutput, WritesNumbersCutToThousandthsAndReadsItselfBack) {
    // The flag puts a space before the number, so 2.999 runs on directly from -0.500. Digits past
    // the third are cut, not rounded: 1.23456 gives 1.234 and 2.9999 gives 2.999. A small negative
    // number keeps its sign as -0.000.
    EXPECT_EQ(Written([] {
                  EXPPutTextInteger(-12, false);
                  EXPPutTextInteger(7, true);
                  EXPPutTextDouble(1.23456, true);
                  EXPPutTextDouble(-0.5, true);
                  EXPPutTextDouble(2.9999, false);
                  EXPPutTextDouble(-0.0004, true);
              }),
              "-12 7 1.234 -0.5002.999 -0.000");

    const std::string read = Written([] {
        const std::uint8_t bytes[] = {'a', 'b', 'c', 'd'};
        EXPECT_TRUE(EXPWrite(bytes));
        EXPECT_EQ(EXPTell(), 4);
        EXPECT_TRUE(EXPSeek(1, SEEK_SET));
        std::uint8_t byte = 0;
        EXPECT_EQ(EXPReadOneByte(byte), 1);
        EXPECT_EQ(byte, 'b');
        // After the read the position is 2, so a write there would replace c. Moving to the end
        // first makes the e an addition.
        EXPECT_TRUE(EXPSeek(0, SEEK_END));
        EXPECT_TRUE(EXPPutTextBuffer("e"));
    });
    EXPECT_EQ(read, "abcde");
}

TEST(FilterMessages, FormatTheirTableStrings) {
    SetMessageSink(Keep, nullptr);
    messages.clear();
    captions.clear();
    ERRprintf(StringId::DiskFull, "a.ca");
    ERRprintf(StringId::TooComplex);
    // The condition number and the line are padded to four digits, and the file name loses its
    // extension. They appear in the caption, while the text stays general.
    ERRInternalErrorMessage(12, "script_writer.cpp", 345);
    EXPECT_EQ(messages,
              (std::vector<std::string>{
                  "Not enough disk space to save file a.ca.", "The file is too complex.  Import aborted.",
                  "Unexpected condition encountered.  Contact COREL Hotline Support."}));
    ASSERT_EQ(captions.size(), 3u);
    EXPECT_EQ(captions[0], "Export Filter Error, Corel->QX");
    EXPECT_EQ(captions[2], "Condition #0012-script_writer-0345");

    // A long path is shown whole, not cut at some buffer's end.
    const std::string longName = "/tmp/" + std::string(300, 'n') + ".ca";
    messages.clear();
    ERRprintf(StringId::DiskFull, longName.c_str());
    EXPECT_EQ(messages, std::vector<std::string>{"Not enough disk space to save file " + longName + "."});
    // The sink is shared by the process, so it is detached before other tests run.
    SetMessageSink(nullptr, nullptr);
}

}  // namespace
}  // namespace tavrix::cdr
