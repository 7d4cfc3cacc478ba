// Cutters that are slow, stalled, unplugged or not there.
#include <fstream>

#include "cutting/cutting_fixture.h"
#include "platform/files.h"
#include "support/dialog_user.h"
#include "support/lettering.h"
#include "support/sandbox.h"

namespace tavrix::test {
namespace {

using namespace testing;

class CutterPort : public CuttingFixture {
protected:
    CutterPort() { AddLettering(MakeLettering({.count = 60, .perRow = 20})); }

    PanelPlotInfo panel() const { return panelOver(GetDrawingBox()); }
};

/// Does something to the cutter once the job is under way, and then presses Stop.
class Meddler : public RecordingUser {
public:
    explicit Meddler(std::function<void()> meddle) : meddle_(std::move(meddle)) {}

    std::chrono::milliseconds progressDelay() const override { return {}; }

    bool showProgress(std::string_view) override {
        if (++calls_ == 1)
            meddle_();
        return calls_ == 3;
    }

private:
    std::function<void()> meddle_;
    int calls_ = 0;
};

TEST_F(CutterPort, NoByteIsLostUnderFlowControl) {
    std::ostringstream expected;
    ASSERT_TRUE(DoCutPlot(panel(), job, PlotDestination::Stream, &expected));
    ASSERT_GT(expected.str().size(), 50'000);
    cutter.beSlow();
    EXPECT_TRUE(send(panel()) == expected.str());
}

TEST_F(CutterPort, AStopEndsThePolylineAndLiftsTheKnife) {
    job.device.type = PlotDeviceType::Hpgl2;
    user.stops = true;
    EXPECT_FALSE(DoCutPlot(panel(), job));
    EXPECT_THAT(user.messages, IsEmpty());
    EXPECT_FALSE(cutter.portIsOpen());

    // This one is stopped from the second colour's prompt, in the middle of its page.
    class Stopper : public RecordingUser {
        Answer ask(std::string_view, Buttons) override {
            SetPlotAbortRequest(std::exchange(asked_, true));
            return Answer::Yes;
        }
        bool asked_ = false;
    } stopper;
    addBox({0, 0, 1, 1}, layerOfColor(1));
    job.layer = EntityHandle::None;
    setup.promptPerColor = true;
    EXPECT_FALSE(DoCutPlot(panel(), job));
    SetPlotAbortRequest(false);
    EXPECT_THAT(cutter.take(), AllOf(HasSubstr("PE<"), EndsWith(";PU;SP0;")));
}

TEST_F(CutterPort, AStalledJobCanBeStoppedAndTheNextIsRight) {
    const std::string whole = send(panel());
    {
        const Meddler meddler([&] { cutter.holdBack(true); });
        EXPECT_FALSE(DoCutPlot(panel(), job));
        EXPECT_THAT(meddler.messages, IsEmpty());
    }
    EXPECT_FALSE(cutter.portIsOpen());
    EXPECT_LT(cutter.take().size(), whole.size());
    cutter.holdBack(false);
    // The cutter never heard that the job was broken off, so the next tells it.
    EXPECT_TRUE(send(panel()) == ";PU;SP0;" + whole);
    EXPECT_TRUE(send(panel()) == whole);
}

TEST_F(CutterPort, AnUnpluggedCutterIsReported) {
    for (const int passes : {1, 2}) {
        PseudoCutter doomed;
        doomed.beSlow();
        doomed.unplugAfter(2000);
        job.device.portName = doomed.port();
        setup.passes = passes;
        user.messages.clear();
        EXPECT_FALSE(DoCutPlot(panel(), job));
        EXPECT_THAT(user.messages, ElementsAre(AllOf(HasSubstr("incomplete"), HasSubstr(doomed.port()))));
    }
    job.device.portName = cutter.port();
    EXPECT_TRUE(DoCutPlot(panel(), job));
}

TEST_F(CutterPort, WhatIsNoPortOrCannotBeWrittenIsReportedAndLeftAlone) {
    const ScratchDirectory scratch;
    std::ofstream(scratch / "letter.txt") << "Dear";
    const std::pair<std::string, bool> cases[] = {{scratch / "missing", false},
                                                  {scratch / "letter.txt", false},
                                                  {scratch / "missing/job.plt", true},
                                                  {"/dev/full", false},
                                                  {"/dev/full", true}};
    for (const auto& [path, toFile] : cases) {
        job.device.portName = path;
        job.device.toFile = toFile;
        user.messages.clear();
        EXPECT_FALSE(DoCutPlot(panel(), job));
        EXPECT_THAT(user.messages, ElementsAre(HasSubstr(path)));
    }
    job.device.portName = scratch / "letter.txt";
    user.stops = true;
    EXPECT_FALSE(DoCutPlot(panel(), job));
    EXPECT_EQ(AsText(ReadWholeFile(scratch / "letter.txt").value()), "Dear");

    job.device = {.portName = "/dev/null"};
    user.stops = false;
    EXPECT_TRUE(DoCutPlot(panel(), job));
}

TEST_F(CutterPort, PollsTheMedia) {
    cutter.setLimits("0,0,48768,24384\r");
    EXPECT_EQ(PollMediaSize(job.device), (Box{0, 0, 48, 24}));
    cutter.setLimits("0,0,-5\r");
    EXPECT_EQ(PollMediaSize(job.device), std::nullopt);
    EXPECT_THAT(PlotFailure(), HasSubstr("not a media size"));
    EXPECT_FALSE(cutter.portIsOpen());
}

TEST_F(CutterPort, APlotFileIsSentByteForByte) {
    std::string everyByte;
    for (int byte = 0; byte < 512; ++byte)
        everyByte += static_cast<char>(byte);
    const ScratchDirectory scratch;
    std::ofstream(scratch / "job.plt", std::ios::binary) << everyByte;

    DialogUser dialogs;
    dialogs.thenAccepts({{"fileNameEdit", (scratch / "job.plt").c_str()}}).then([](QDialog&) {});
    EXPECT_TRUE(OpenandPlotfile());
    EXPECT_THAT(cutter.take(), EndsWith(everyByte));
    EXPECT_FALSE(OpenandPlotfile());
    EXPECT_FALSE(cutter.portIsOpen());
    EXPECT_EQ(cutter.take(), "");
}

}  // namespace
}  // namespace tavrix::test
