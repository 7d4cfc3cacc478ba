/*
 * Checks the text of the system report and what becomes of it when a user saves it. The saving
 * tests run HF_SystemInfo whole. Steps queued on a DialogUser beforehand answer the report's
 * dialog and then the file dialog, while a RecordingUser collects the messages that are shown.
 */
#include "shell/sysinfo/system_info.h"

#include <gmock/gmock.h>

#include <QPushButton>

#include "platform/files.h"
#include "shell/sysinfo/system_report.h"
#include "support/dialog_user.h"
#include "support/drawing.h"
#include "support/sandbox.h"
#include "support/small_disk.h"

namespace tavrix {
namespace {

using testing::ContainsRegex;
using testing::EndsWith;

TEST(SystemInfo, TheReportListsEachFontWithItsStyles) {
    SystemFacts facts;
    EXPECT_THAT(WriteSystemReport(facts), EndsWith("ATM version: N/A\r\n No Available Font!\r\n"));
    // A PostScript style is reported as ATM, and a family without styles, like Bare, still gets
    // one line, Regular.
    facts.fontLines = FontListLines(
        {{"Sans", {{"Bold", FontType::TrueType}, {"Thin", FontType::PostScript}}}, {"Bare", {}}});
    EXPECT_THAT(WriteSystemReport(facts), EndsWith("Available Fonts\r\n   Sans\r\n       Bold (TrueType)\r\n"
                                                   "       Thin (ATM)\r\n   Bare\r\n       Regular\r\n"));
}

TEST(SystemInfo, SavingWritesTheReportOrSaysThatItCouldNot) {
    const test::ScratchDirectory scratch;
    test::RecordingUser listener;
    test::DialogUser user;
    // The same steps run twice. The first path can be written, but /proc takes no new files, so
    // the second save has to fail.
    for (const std::filesystem::path& path :
         {scratch / "report.txt", std::filesystem::path("/proc/report.txt")}) {
        user.then([](QDialog& dialog) {
                for (QPushButton* button : dialog.findChildren<QPushButton*>())
                    if (button->text() == "Save As ...")
                        return button->click();
            })
            .thenAccepts({{"fileNameEdit", QString::fromStdString(path)}});
        ToolEventRecord event;
        HF_SystemInfo(event);
    }
    // The sizes and the lines between them depend on the machine, so the pattern fixes only their
    // form.
    EXPECT_THAT(std::string(AsText(ReadWholeFile(scratch / "report.txt").value())),
                ContainsRegex("Available Memory: [0-9]+K\r\n.*    C: [0-9]+K / [0-9]+K\r\n"));
    // One message for two runs: a save that succeeds says nothing.
    EXPECT_THAT(listener.messages, testing::ElementsAre(testing::HasSubstr("/proc/report.txt")));
}

TEST(SystemInfo, AReportThatTheDiskHasNoRoomForSaysSoAndLeavesNoPartOfItself) {
    const test::SmallDisk disk;
    disk.leaveFree(0);
    test::RecordingUser listener;
    test::DialogUser user;
    user.then([](QDialog& dialog) {
            for (QPushButton* button : dialog.findChildren<QPushButton*>())
                if (button->text() == "Save As ...")
                    return button->click();
        })
        .thenAccepts({{"fileNameEdit", QString::fromStdString(disk / "report.txt")}});
    ToolEventRecord event;
    HF_SystemInfo(event);
    EXPECT_THAT(listener.messages,
                testing::ElementsAre(testing::AllOf(testing::HasSubstr((disk / "report.txt").string()),
                                                    testing::HasSubstr("disk is full"))));
    EXPECT_FALSE(std::filesystem::exists(disk / "report.txt"));
    // One entry means that no temporary file was left beside the report either.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(disk.path()), {}), 1) << "only the filler";
}

}  // namespace
}  // namespace tavrix
