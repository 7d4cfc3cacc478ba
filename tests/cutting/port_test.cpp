// Cutters that are slow, stalled, unplugged or not there.
#include <fstream>
#include <set>
#include <thread>

#include "cutting/cutting_fixture.h"
#include "platform/files.h"
#include "platform/numbers.h"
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

/// Does something to the cutter when the job has shown its progress `when` times, and then presses Stop.
class Meddler : public RecordingUser {
public:
    static constexpr int kStopAt = 3;

    explicit Meddler(std::function<void()> meddle, int when = 1) : meddle_(std::move(meddle)), when_(when) {}

    std::chrono::milliseconds progressDelay() const override { return {}; }

    bool showProgress(std::string_view) override {
        if (++calls_ == when_)
            meddle_();
        return calls_ == kStopAt;
    }

private:
    std::function<void()> meddle_;
    int when_;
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
    // The cutter never heard that the job was broken off, so the next tells it. The cutter held back whole
    // pieces, so it has no part of an instruction to be told of.
    EXPECT_TRUE(send(panel()) == "999999999999;PU;SP0;" + whole);
    EXPECT_TRUE(send(panel()) == whole);
}

/// The instructions of plain HP-GL, without their ends.
std::vector<std::string> Instructions(std::string_view hpgl) {
    std::vector<std::string> instructions;
    std::istringstream stream{std::string(hpgl)};
    for (std::string instruction; std::getline(stream >> std::ws, instruction, ';');)
        if (!instruction.empty())
            instructions.push_back(instruction);
    return instructions;
}

/// A device takes no coordinate beyond 2^30 plotter units, and refuses the instruction that has one. Nor is a
/// number without an instruction anything to it.
bool IsRefused(std::string_view instruction) {
    constexpr double kLargestCoordinate = 1 << 30;
    if (instruction.find_first_not_of("0123456789") == std::string_view::npos)
        return true;
    std::string_view numbers = instruction.substr(std::min<std::size_t>(2, instruction.size()));
    while (!numbers.empty()) {
        const std::optional<double> number = TakeNumber<double>(numbers);
        if (!number)
            return false;
        if (std::abs(*number) > kLargestCoordinate)
            return true;
        numbers.remove_prefix(std::min<std::size_t>(1, numbers.size()));
    }
    return false;
}

TEST_F(CutterPort, AStopNeverLeavesACutterThatStoppedReadingToCompletePartOfAnInstruction) {
    const std::string whole = send(panel());
    std::set<std::string> known{"PU", "SP0"};
    for (const std::string& instruction : Instructions(whole))
        known.insert(instruction);
    // What the cutter does that the job did not ask for.
    const auto strays = [&](std::string_view received) {
        std::vector<std::string> strays;
        for (const std::string& instruction : Instructions(received))
            if (!known.contains(instruction) && !IsRefused(instruction))
                strays.push_back(instruction);
        return strays;
    };

    // Stop is pressed while the cutter has hung with the system's buffer full, which has taken part of an
    // instruction. The cutter comes back at once, or not before the job has been given up.
    for (const bool comesBack : {true, false}) {
        SCOPED_TRACE(comesBack ? "it comes back" : "it stays hung");
        // Well within the time that a stop gives the cutter to take the break-off.
        constexpr std::chrono::milliseconds kComesBackAfter{100};
        std::jthread waker;
        const Meddler stopper(
            [&] {
                if (comesBack)
                    waker = std::jthread([&] {
                        std::this_thread::sleep_for(kComesBackAfter);
                        cutter.stall(false);
                    });
            },
            Meddler::kStopAt);
        cutter.stall(true);
        EXPECT_FALSE(DoCutPlot(panel(), job));
        waker = {};
        cutter.stall(false);
        const std::string stopped = cutter.take();
        ASSERT_LT(stopped.size(), whole.size());
        if (comesBack) {
            // The rest of the instruction, and then the break-off.
            EXPECT_THAT(stopper.messages, IsEmpty());
            EXPECT_THAT(stopped, EndsWith(";PU;SP0;"));
            EXPECT_THAT(strays(stopped), IsEmpty());
            EXPECT_TRUE(send(panel()) == whole);
        } else {
            EXPECT_THAT(stopper.messages,
                        ElementsAre(AllOf(HasSubstr("part of an instruction"), HasSubstr("reset"))));
            const std::string next = send(panel());
            EXPECT_THAT(strays(stopped + next), IsEmpty());
            EXPECT_TRUE(next.ends_with(";PU;SP0;" + whole));
            EXPECT_TRUE(send(panel()) == whole);
        }
    }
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
