// Cutters that are slow, stalled, unplugged or not there.
#include <array>
#include <cmath>
#include <fstream>
#include <functional>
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
    // pieces, so it has no part of an instruction to be voided.
    EXPECT_TRUE(send(panel()) == ";PU;SP0;" + whole);
    EXPECT_TRUE(send(panel()) == whole);
}

/// Presses Stop once the cutter, which stalls, has let the system's buffer fill, so that the port holds
/// what it could not give. A cutter that comes back reads again at that moment; one that stays hung reads
/// again only once the job has been given up.
class StopWhenFull : public RecordingUser {
public:
    StopWhenFull(PseudoCutter& cutter, bool comesBack) : cutter_(cutter), comesBack_(comesBack) {}

    std::chrono::milliseconds progressDelay() const override { return {}; }

    bool showProgress(std::string_view) override {
        // Room that the system frees as its reader's buffer fills is taken by the port before it is looked
        // at again, so a second look finds it full for good.
        fullLooks_ = cutter_.systemIsFull() ? fullLooks_ + 1 : 0;
        if (fullLooks_ < 2)
            return false;
        if (comesBack_)
            cutter_.stall(false);
        return true;
    }

private:
    PseudoCutter& cutter_;
    bool comesBack_;
    int fullLooks_ = 0;
};

constexpr std::string_view kBreakOff = ";PU;SP0;";
/// Beyond any coordinate: the next job begins with it where a device was left holding part of a plain
/// instruction.
constexpr std::string_view kVoidNumber = "999999999999";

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

bool IsMove(std::string_view instruction) {
    return instruction.size() >= 2 && instruction[0] == 'P' &&
           std::string_view("ARDU").find(instruction[1]) != std::string_view::npos;
}

/// What a cutter does of plain HP-GL that `whole` did not ask for. A move that ends early at one of its
/// coordinate pairs goes nowhere astray.
class StrayFinder {
public:
    explicit StrayFinder(std::string_view whole) {
        for (const std::string& instruction : Instructions(whole))
            known_.insert(instruction);
        known_.insert({"PU", "SP0"});
    }

    std::vector<std::string> operator()(std::string_view received) const {
        std::vector<std::string> strays;
        for (const std::string& instruction : Instructions(received))
            if (!known_.contains(instruction) && !IsRefused(instruction) && !endsAMoveEarly(instruction))
                strays.push_back(
                    instruction.substr(0, 40) + "..." +
                    instruction.substr(instruction.size() - std::min<std::size_t>(40, instruction.size())));
        return strays;
    }

private:
    bool endsAMoveEarly(const std::string& instruction) const {
        if (!IsMove(instruction) || std::ranges::count(instruction, ',') % 2 == 0)
            return false;
        for (auto known = known_.lower_bound(instruction);
             known != known_.end() && known->starts_with(instruction); ++known)
            if (known->size() > instruction.size() && (*known)[instruction.size()] == ',')
                return true;
        return false;
    }

    std::set<std::string> known_;
};

/// Whether a device that has been sent the first `count` bytes of plain HP-GL holds no part of an
/// instruction that a later byte could complete into something else.
bool LeavesNoPart(std::string_view hpgl, std::size_t count) {
    const std::size_t end = hpgl.rfind(';', count - 1);
    const std::string_view part = hpgl.substr(end == std::string_view::npos ? 0 : end + 1, count - end - 1);
    if (part.find_first_not_of(" \r\n") == std::string_view::npos || hpgl[count] == ';')
        return true;
    return IsMove(part.substr(part.find_first_not_of(" \r\n"))) && hpgl[count] == ',' &&
           std::ranges::count(part, ',') % 2 == 1;
}

TEST_F(CutterPort, AStopNeverLeavesACutterThatStoppedReadingToCompletePartOfAnInstruction) {
    const std::string whole = send(panel());
    const StrayFinder strays(whole);

    // Stop is pressed while the cutter has hung with the system's buffer full, which has taken part of an
    // instruction. The cutter comes back at once, or not before the job has been given up.
    for (const bool comesBack : {true, false}) {
        SCOPED_TRACE(comesBack ? "it comes back" : "it stays hung");
        cutter.stallAfter(0);
        const StopWhenFull stopper(cutter, comesBack);
        EXPECT_FALSE(DoCutPlot(panel(), job));
        cutter.stall(false);
        const std::string stopped = cutter.take();
        ASSERT_LT(stopped.size(), whole.size());
        if (comesBack) {
            // What takes it to the end of an instruction or a coordinate pair, and then the break-off.
            EXPECT_THAT(stopper.messages, IsEmpty());
            EXPECT_THAT(stopped, EndsWith(kBreakOff));
            EXPECT_THAT(strays(stopped), IsEmpty());
            EXPECT_TRUE(send(panel()) == whole);
        } else {
            // It took none of the break-off, and holds what the system did.
            ASSERT_TRUE(whole.starts_with(stopped));
            const bool noPart = LeavesNoPart(whole, stopped.size());
            if (noPart)
                EXPECT_THAT(stopper.messages, IsEmpty());
            else
                EXPECT_THAT(stopper.messages,
                            ElementsAre(AllOf(HasSubstr("part of an instruction"), HasSubstr("reset"))));
            const std::string next = send(panel());
            EXPECT_THAT(strays(stopped + next), IsEmpty());
            EXPECT_TRUE(next == (noPart ? "" : std::string(kVoidNumber)) + std::string(kBreakOff) + whole);
            EXPECT_TRUE(send(panel()) == whole);
        }
    }
}

/// A plot file of one move of many points, as another program may write it. It spirals in, so its numbers
/// have from one to five digits; the first has leading zeros.
std::string LongMovePlotFile() {
    constexpr int kPoints = 6000;
    constexpr double kCentre = 6000;
    std::string file = "IN;SP1;PA;PU11000,10000;PD00011000,10000";
    for (int point = 1; point < kPoints; ++point) {
        const double radius = 5000.0 * (kPoints - point) / kPoints;
        const double angle = point * 0.05;
        file += ',' + std::to_string(std::lround(kCentre + radius * std::cos(angle))) + ',' +
                std::to_string(std::lround(kCentre + radius * std::sin(angle)));
    }
    return file + ";PU;SP0;";
}

/// The lines that a cutter cuts, in plotter units.
std::set<std::array<double, 4>> Cuts(std::string_view hpgl) {
    std::set<std::array<double, 4>> cuts;
    for (const Stroke& stroke : StrokesOf(hpgl))
        for (std::size_t i = 1; i < stroke.size(); ++i)
            cuts.insert({stroke[i - 1].x, stroke[i - 1].y, stroke[i].x, stroke[i].y});
    return cuts;
}

TEST_F(CutterPort, AStopAtAnyPointOfAnySendingLeavesTheCutterNoPartOfAnInstruction) {
    const ScratchDirectory scratch;
    const auto sendFile = [&](const std::string& name) {
        return [&, path = scratch / name] {
            DialogUser dialogs;
            dialogs.thenAccepts({{"fileNameEdit", path.c_str()}});
            return OpenandPlotfile();
        };
    };
    const auto sendJob = [&] { return DoCutPlot(panel(), job); };
    std::ofstream(scratch / "move.plt", std::ios::binary) << LongMovePlotFile();
    {
        // Encoded polylines are short: the lettering takes three passes to make enough of them.
        PlotJob encoded = job;
        encoded.device.type = PlotDeviceType::Hpgl2;
        encoded.setup.passes = 3;
        std::ostringstream plot;
        ASSERT_TRUE(DoCutPlot(panel(), encoded, PlotDestination::Stream, &plot));
        std::ofstream(scratch / "encoded.plt", std::ios::binary) << plot.str();
    }

    struct Sending {
        std::string_view name;
        std::function<bool()> send;
        std::function<void()> setUp;
        bool encoded = false;
    };
    const Sending sendings[] = {
        {"a plot file of one long move", sendFile("move.plt")},
        {"a plot file of encoded polylines", sendFile("encoded.plt"), {}, true},
        {"a job", sendJob},
        {"a job of encoded polylines", sendJob,
         [&] {
             job.device.type = PlotDeviceType::Hpgl2;
             setup.passes = 3;
         },
         true},
        {"copies of a job", [&] { return DoCutPlot(panel(), job); }, [&] { setup.copies = 3; }},
        {"a fill plot", sendJob, [&] { job.mode = PlotMode::Fill; }},
    };
    // The system's buffer holds about 20,000 bytes, and the cutter is to stall this far into the sending,
    // at places that fall differently in the instructions.
    constexpr std::size_t kRoomForTheSystem = 30'000;
    constexpr int kStallPoints = 4;
    for (const Sending& sending : sendings) {
        SCOPED_TRACE(sending.name);
        const PlotJob plain = job;
        const PanelSetupRecord plainSetup = setup;
        if (sending.setUp)
            sending.setUp();
        ASSERT_TRUE(sending.send());
        const std::string whole = cutter.take();
        ASSERT_GT(whole.size(), kRoomForTheSystem);
        const StrayFinder strays(sending.encoded ? std::string_view() : whole);
        const std::set<std::array<double, 4>> wholeCuts =
            sending.encoded ? Cuts(whole) : decltype(wholeCuts)();
        const auto cutsAstray = [&](std::string_view received) {
            if (!sending.encoded)
                return strays(received).size();
            return static_cast<std::size_t>(std::ranges::count_if(
                Cuts(received), [&](const std::array<double, 4>& cut) { return !wholeCuts.contains(cut); }));
        };

        for (int point = 0; point < kStallPoints; ++point) {
            const std::size_t stallAfter =
                point * (whole.size() - kRoomForTheSystem) / kStallPoints + 97 * point;
            for (const bool comesBack : {true, false}) {
                SCOPED_TRACE(testing::Message() << "stalls after " << stallAfter
                                                << (comesBack ? ", comes back" : ", stays hung"));
                cutter.stallAfter(stallAfter);
                const StopWhenFull stopper(cutter, comesBack);
                EXPECT_FALSE(sending.send());
                cutter.stall(false);
                const std::string stopped = cutter.take();
                ASSERT_GT(stopped.size(), stallAfter);
                ASSERT_LT(stopped.size(), whole.size());
                // A hung cutter's system may still free room for the break-off before the job gives up on
                // the port; what reached the cutter tells which way the stop went.
                if (comesBack || !whole.starts_with(stopped)) {
                    EXPECT_THAT(stopper.messages, IsEmpty());
                    EXPECT_THAT(stopped, EndsWith(kBreakOff));
                    EXPECT_EQ(cutsAstray(stopped), 0u);
                    ASSERT_TRUE(sending.send());
                    EXPECT_TRUE(cutter.take() == whole);
                    continue;
                }
                ASSERT_TRUE(sending.send());
                const std::string next = cutter.take();
                EXPECT_EQ(cutsAstray(stopped + next), 0u);
                EXPECT_THAT(stopper.messages, SizeIs(Le(1)));
                if (!sending.encoded) {
                    const bool noPart = LeavesNoPart(whole, stopped.size());
                    EXPECT_EQ(stopper.messages.size(), noPart ? 0u : 1u);
                    EXPECT_TRUE(next ==
                                (noPart ? "" : std::string(kVoidNumber)) + std::string(kBreakOff) + whole);
                }
                EXPECT_TRUE(next.ends_with(std::string(kBreakOff) + whole));
            }
        }
        job = plain;
        setup = plainSetup;
    }
}

/// Where a quoted string stops, a device reads on as part of it whatever follows, up to a quote.
TEST_F(CutterPort, AStopWithinAQuotedStringEndsTheStringBeforeTheBreakOff) {
    const ScratchDirectory scratch;
    // Longer than the system can hold for a cutter that has stopped reading, so the stops fall within it.
    std::string comment;
    while (comment.size() < 150'000)
        comment += "Cut PD 100,200; then lift the knife with pu and go on. ";
    std::ofstream(scratch / "comment.plt", std::ios::binary)
        << "IN;SP1;PU0,0;CO\"" + comment + "\";PD1000,1000;PU;SP0;";
    const auto sendFile = [&] {
        DialogUser dialogs;
        dialogs.thenAccepts({{"fileNameEdit", (scratch / "comment.plt").c_str()}});
        return OpenandPlotfile();
    };
    ASSERT_TRUE(sendFile());
    const std::string whole = cutter.take();
    const auto inString = [](std::string_view sent) { return std::ranges::count(sent, '"') % 2 == 1; };

    for (const std::size_t stallAfter : {1'000, 17'333, 31'001}) {
        for (const bool comesBack : {true, false}) {
            SCOPED_TRACE(testing::Message()
                         << "stalls after " << stallAfter << (comesBack ? ", comes back" : ", stays hung"));
            cutter.stallAfter(stallAfter);
            const StopWhenFull stopper(cutter, comesBack);
            EXPECT_FALSE(sendFile());
            cutter.stall(false);
            const std::string stopped = cutter.take();
            ASSERT_LT(stopped.size(), whole.size());
            if (comesBack || !whole.starts_with(stopped)) {
                ASSERT_THAT(stopped, EndsWith(kBreakOff));
                EXPECT_FALSE(
                    inString(std::string_view(stopped).substr(0, stopped.size() - kBreakOff.size())));
                EXPECT_THAT(stopper.messages, IsEmpty());
                ASSERT_TRUE(sendFile());
                EXPECT_TRUE(cutter.take() == whole);
                continue;
            }
            ASSERT_TRUE(inString(stopped));
            EXPECT_THAT(stopper.messages, ElementsAre(HasSubstr("part of an instruction")));
            ASSERT_TRUE(sendFile());
            EXPECT_TRUE(cutter.take() == "\"" + std::string(kBreakOff) + whole);
        }
    }
}

TEST_F(CutterPort, OnlyTheCutterThatHungIsToldOfTheBreakOff) {
    const std::string whole = send(panel());
    {
        cutter.stallAfter(0);
        const StopWhenFull stopper(cutter, false);
        EXPECT_FALSE(DoCutPlot(panel(), job));
        cutter.stall(false);
        ASSERT_LT(cutter.take().size(), whole.size());
    }
    PseudoCutter other;
    job.device.portName = other.port();
    EXPECT_TRUE(DoCutPlot(panel(), job));
    EXPECT_TRUE(other.take() == whole);

    job.device.portName = cutter.port();
    const std::string next = send(panel());
    EXPECT_GT(next.size(), whole.size());
    EXPECT_TRUE(next.ends_with(std::string(kBreakOff) + whole));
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
