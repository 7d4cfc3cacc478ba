// The whole program, worked through its menus and dialogs, with a cutter listening on a pseudo-terminal.
#include <QPushButton>

#include "drive/drive_test.h"
#include "platform/files.h"
#include "support/cutter.h"
#include "support/small_disk.h"
#include "tavcore/command_id.h"
#include "tavcore/dialog_widgets.h"

namespace tavrix::test {
namespace {

using namespace testing;

// Compares in both directions. The first half fails when the box sticks out of the expected one by
// more than the tolerance, the second when it falls short by more than that, so a box that is
// merely inside the expected one does not pass.
MATCHER_P2(IsNearBox, expected, tolerance, "") {
    *result_listener << "it is " << arg.left << ", " << arg.bottom << ", " << arg.right << ", " << arg.top;
    return expected.grown(tolerance).contains(arg) && arg.grown(tolerance).contains(expected);
}

// Each test gets a new fixture, and with it a new cutter that has received nothing yet. Tests set
// up the plotter first, then cut, and judge the cut by the messages shown and by what the cutter
// took.
class CutInTheProgram : public DriveTest {
protected:
    // The result tells whether the setup command went through. The port is not opened here as far
    // as the tests show: a port that does not exist is accepted, and is reported only at the cut.
    bool setUpCutter(const std::string& port) {
        return command(CommandId::PlotterSetup, {.fields = {{"portName", QString::fromStdString(port)},
                                                            {"deviceHeight", "24"},
                                                            {"deviceLength", "48"}}});
    }

    /// Presses Cut once, and then leaves the dialog.
    void cut() {
        const auto pressCut = [](QDialog& dialog) {
            dialog.findChild<QPushButton*>("cut")->click();
            return true;
        };
        // The result of the command is left unchecked on purpose of use: tests of refused cuts
        // call this too, and look at the messages instead.
        command(CommandId::CutPlot, {.dialog = pressCut});
    }

    /// Cuts two copies, which are spooled to a temporary file before they are sent.
    void cutTwoCopies() {
        // The number of copies has to be in its field before the button is pressed, because the
        // click starts the cut with what the dialog holds then.
        command(CommandId::CutPlot, {.dialog = [](QDialog& dialog) {
                    EXPECT_TRUE(SetDialogField(dialog, "copies", "2"));
                    dialog.findChild<QPushButton*>("cut")->click();
                    return true;
                }});
    }

    PseudoCutter cutter;
};

TEST_F(CutInTheProgram, CutsWhatIsDrawnAndSendsPlotFilesAsTheyAre) {
    ASSERT_TRUE(command(CommandId::Box));
    ASSERT_TRUE(drag({2, 2}, {4, 3}));
    ASSERT_TRUE(setUpCutter(cutter.port()));
    cut();
    EXPECT_THAT(messages(), IsEmpty());
    // The 2 by 1 inch box inside the dialog's border margin of 1/8 inch, and the job 10 units from the
    // corner.
    constexpr double kCorner = 10 + 1016 / 8;
    // With 1016 units to the inch the corner is 10 + 127 = 137, so the box runs from 137, 137 to
    // 2169, 1153. Taking the output here also empties the cutter, so that the comparison further
    // down sees the plot file alone.
    EXPECT_THAT(BoxOfStrokes(StrokesByHp2xx(cutter.take())),
                IsNearBox(Box{kCorner, kCorner, kCorner + 2032, kCorner + 1016}, 1.0));

    const std::string plotFile = "IN;SP1;PU;PA100,100;PD200,100;PU;SP0;";
    ASSERT_TRUE(ReplaceFile(scratch / "job.plt", AsBytes(plotFile)));
    EXPECT_TRUE(
        command(CommandId::SendPlotFile, {.fields = {{"fileNameEdit", (scratch / "job.plt").c_str()}}}));
    // The comparison is exact: nothing may be put before, after or between the bytes of the file.
    EXPECT_EQ(cutter.take(), plotFile);
}

// The port is a path in the scratch folder at which nothing exists. After the message a second box
// is drawn, to show that the failed cut left the program able to take commands.
TEST_F(CutInTheProgram, ACutterThatIsNotThereIsReportedAndTheDrawingGoesOn) {
    ASSERT_TRUE(command(CommandId::Box));
    ASSERT_TRUE(drag({2, 2}, {4, 3}));
    ASSERT_TRUE(setUpCutter((scratch / "ttyNone").string()));
    cut();
    EXPECT_THAT(messages(), ElementsAre(AllOf(HasSubstr("could not be opened"), HasSubstr("ttyNone"))));

    EXPECT_TRUE(command(CommandId::Box));
    EXPECT_TRUE(drag({5, 5}, {6, 6}));
    EXPECT_EQ(AllObjects().size(), 2);
}

// The order matters: the old file and the plotter setup are written while there is room, and only
// then is the disk filled. The cut then has no space for its output, and the old plot must still
// be there byte for byte.
TEST_F(CutInTheProgram, ACutToAFileOnAFullDiskSaysSoAndLeavesTheOldFile) {
    const SmallDisk disk;
    const std::string old = "IN;SP1;PU;PA100,100;PD200,100;PU;SP0;";
    ASSERT_TRUE(ReplaceFile(disk / "job.plt", AsBytes(old)));
    ASSERT_TRUE(command(CommandId::Box));
    ASSERT_TRUE(drag({2, 2}, {4, 3}));
    // When the output goes to a file, the field that otherwise names the port holds the path of
    // the file.
    ASSERT_TRUE(command(CommandId::PlotterSetup, {.fields = {{"toFile", "A file"},
                                                             {"portName", (disk / "job.plt").c_str()},
                                                             {"deviceHeight", "24"},
                                                             {"deviceLength", "48"}}}));
    disk.leaveFree(0);
    cut();
    EXPECT_THAT(messages(), ElementsAre(AllOf(HasSubstr((disk / "job.plt").string()),
                                              HasSubstr("disk is full"), Not(HasSubstr("stopped")))));
    EXPECT_EQ(ReadWholeFile(disk / "job.plt"), Bytes(old.begin(), old.end()));
}

TEST_F(CutInTheProgram, ACutToAFileInAFolderThatIsNotThereSaysSoAndNothingOfACable) {
    ASSERT_TRUE(command(CommandId::Box));
    ASSERT_TRUE(drag({2, 2}, {4, 3}));
    const std::filesystem::path nowhere = scratch / "no such folder" / "job.plt";
    ASSERT_TRUE(command(CommandId::PlotterSetup, {.fields = {{"toFile", "A file"},
                                                             {"portName", nowhere.c_str()},
                                                             {"deviceHeight", "24"},
                                                             {"deviceLength", "48"}}}));
    cut();
    EXPECT_THAT(messages(), ElementsAre(AllOf(HasSubstr(nowhere.string()), HasSubstr("folder does not exist"),
                                              Not(HasSubstr("cable")))));
    // The cut must not create the folder on its own account either.
    EXPECT_FALSE(std::filesystem::exists(nowhere.parent_path()));
}

TEST_F(CutInTheProgram, ACutThatIsSpooledGoesOnWhenTheTemporaryFolderWasRemoved) {
    ASSERT_TRUE(command(CommandId::Box));
    ASSERT_TRUE(drag({2, 2}, {4, 3}));
    ASSERT_TRUE(setUpCutter(cutter.port()));
    // The folder goes after the setup and right before the cut, so the spooling itself has to cope
    // with its absence.
    std::filesystem::remove_all(PrivateTemporaryDirectory());
    cutTwoCopies();
    EXPECT_THAT(messages(), IsEmpty());
    const std::string sent = cutter.take();
    // The first and the last PD are at different places only if there are at least two. If nothing
    // was sent, both searches return npos, which are equal, and the check fails and prints what
    // came.
    EXPECT_NE(sent.find("PD"), sent.rfind("PD")) << sent;
}

// The small disk is placed at the temporary folder and filled before the cut. Since the copies are
// spooled first, the failure comes before the first byte goes to the port, and the cutter must
// have received nothing.
TEST_F(CutInTheProgram, ACutThatIsSpooledWhereTheTemporaryFolderIsFullSaysSoAndSendsNothing) {
    ASSERT_TRUE(command(CommandId::Box));
    ASSERT_TRUE(drag({2, 2}, {4, 3}));
    ASSERT_TRUE(setUpCutter(cutter.port()));
    const SmallDisk temporary(96, PrivateTemporaryDirectory());
    temporary.leaveFree(0);
    cutTwoCopies();
    EXPECT_THAT(messages(), ElementsAre(HasSubstr("temporary folder cannot be written, or is full")));
    EXPECT_EQ(cutter.take(), "");
}

TEST_F(CutInTheProgram, ASignTooLongForFiftyStripsIsRefusedWithNothingSent) {
    ASSERT_TRUE(newDrawing(24, 1400));
    ASSERT_TRUE(command(CommandId::Box));
    // The box is 1300 inches high. Strips of 24 inches would number 55, as 54 of them reach only
    // 1296.
    ASSERT_TRUE(drag({2, 2}, {12, 1302}));
    ASSERT_TRUE(setUpCutter(cutter.port()));
    cut();
    EXPECT_THAT(messages(), ElementsAre(HasSubstr("larger than the media")));
    EXPECT_EQ(cutter.take(), "");
}

}  // namespace
}  // namespace tavrix::test
