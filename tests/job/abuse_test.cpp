// Seeded random runs of commands and their options, clicks, drags, keys and Undo on a drawing of several
// kinds of object in several colours. Nothing may crash or hang, and undoing everything brings back the
// drawing as it was. Each run is written as a script of tavrix-drive, so that a failure can be played again
// by hand.
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

#include "drive/drive_test.h"
#include "drive/script.h"
#include "tavcore/command_id.h"
#include "tavcore/edit_bracket.h"

namespace tavrix::test {
namespace {

constexpr double kPageWidth = 24;
constexpr double kPageHeight = 12;
/// Pointer events land this far outside the page too.
constexpr double kMargin = 1;
constexpr int kSeeds = 20;
constexpr int kStepsPerSeed = 60;
/// Undo is pressed at most this many times for each step of a run: far more than a run can leave behind, so
/// that a history that never empties is noticed.
constexpr int kUndoStepsPerStep = 4;

/// A box, a round box, an oval, a circle, a welded pair, a compound path with a hole and the contour of the
/// box, and a red shadow of the oval. A line of lettering is merged before these.
constexpr std::string_view kStart = R"(command 1020
drag 1 1 5 4
command 1030
drag 6 1 10 4
command 1040
drag 11 1 15 5
command 1045
drag 18 3 19.5 3
command 1020
drag 2 6 6 9
command 1040
drag 5 7 9 10
select 5 6
command 1211
command 1020
drag 12 6 16 10
command 1020
drag 13 7 15 9
select 6 7
command 1850
select 1
command 1215
select 3
command 1220 colour=2 dx=0.3 dy=-0.3
command 700
key Escape
)";

/// Every bound command but those that ask for a file, wait for a device, print, leave the program or throw
/// the drawing away.
constexpr CommandId kPool[] = {
    CommandId::Undo,
    CommandId::Redo,
    CommandId::Cut,
    CommandId::Copy,
    CommandId::Paste,
    CommandId::Clear,
    CommandId::Duplicate,
    CommandId::SelectAll,
    CommandId::Pick,
    CommandId::Group,
    CommandId::Ungroup,
    CommandId::NodeEdit,
    CommandId::Rotate,
    CommandId::Move,
    CommandId::Resize,
    CommandId::Mirror,
    CommandId::MirrorVertically,
    CommandId::ConvertToPath,
    CommandId::BringToFront,
    CommandId::SendToBack,
    CommandId::MakeCompound,
    CommandId::ReleaseCompound,
    CommandId::ConnectPaths,
    CommandId::Box,
    CommandId::RoundRect,
    CommandId::Oval,
    CommandId::Circle,
    CommandId::Measure,
    CommandId::Panel,
    CommandId::RegMark,
    CommandId::PrintRegMark,
    CommandId::DrawMode,
    CommandId::PanelMode,
    CommandId::Weld,
    CommandId::CutOut,
    CommandId::Common,
    CommandId::ExcludeCommon,
    CommandId::Mask,
    CommandId::Separate,
    CommandId::Knife,
    CommandId::AutomaticPaths,
    CommandId::SolidPaths,
    CommandId::HolePaths,
    CommandId::Contour,
    CommandId::DropShadow,
    CommandId::Stroke,
    CommandId::Trapping,
    CommandId::LayerStatus,
    CommandId::MakeGuide,
    CommandId::CreateGuide,
    CommandId::ReleaseGuides,
    CommandId::LockGuides,
    CommandId::HideGuides,
    CommandId::Pan,
    CommandId::Redraw,
    CommandId::ZoomFit,
    CommandId::ZoomIn,
    CommandId::ZoomOut,
    CommandId::ZoomTool,
    CommandId::ZoomActual,
    CommandId::ZoomPrevious,
    CommandId::ShowRulers,
    CommandId::ShowGrid,
    CommandId::SnapToGrid,
    CommandId::ShowColors,
    CommandId::ShowFills,
    CommandId::SuppressFills,
    CommandId::RulerOrigin,
    CommandId::Units1,
    CommandId::Units3,
    CommandId::Units6,
    CommandId::DrawingSize,
    CommandId::Preferences,
    CommandId::PlotterOptions,
    CommandId::FindReplace,
    CommandId::ObjectInfo,
    CommandId::SystemInfo,
    CommandId::About,
};

/// By hand, ABUSE_SEEDS, ABUSE_FIRST_SEED and ABUSE_STEPS make other runs, and ABUSE_TRACE shows each step
/// before it is taken.
int FromEnvironment(const char* name, int otherwise) {
    const char* value = std::getenv(name);
    return value ? std::atoi(value) : otherwise;
}

/// One random thing that a user does, as a line of a script.
std::string SomethingToDo(std::mt19937& random, std::size_t objects) {
    // Thousandths of an inch, so that the script plays back the very same points.
    constexpr double kPlaces = 1000;
    const auto coordinate = [&](double extent) {
        const double at = std::uniform_real_distribution<double>(-kMargin, extent + kMargin)(random);
        return std::round(at * kPlaces) / kPlaces;
    };
    const auto point = [&] {
        std::ostringstream words;
        words << coordinate(kPageWidth) << ' ' << coordinate(kPageHeight);
        return words.str();
    };
    constexpr double kShiftHeld = 0.3;
    switch (std::uniform_int_distribution(0, 9)(random)) {
    case 0:
    case 1:
    case 2: {
        // Now and then with Shift held, which brings up a command's options instead.
        constexpr double kOptions = 0.15;
        const CommandId id =
            kPool[std::uniform_int_distribution<std::size_t>(0, std::size(kPool) - 1)(random)];
        return (std::bernoulli_distribution(kOptions)(random) ? "options " : "command ") +
               std::to_string(static_cast<int>(id));
    }
    case 3:
    case 4: return "click " + point() + (std::bernoulli_distribution(kShiftHeld)(random) ? " shift" : "");
    case 5:
    case 6:
        return "drag " + point() + ' ' + point() +
               (std::bernoulli_distribution(kShiftHeld)(random) ? " shift" : "");
    case 7:
        if (objects == 0)
            return "key Escape";
        return "select " + std::to_string(std::uniform_int_distribution<std::size_t>(0, objects - 1)(random));
    case 8: {
        // Escape most often, as it ends what is at work; the others are taken by some tools.
        constexpr const char* kKeys[] = {"Escape", "Escape", "Escape", "Delete", "Enter", "Tab"};
        return std::string("key ") +
               kKeys[std::uniform_int_distribution<std::size_t>(0, std::size(kKeys) - 1)(random)];
    }
    default: return "command " + std::to_string(static_cast<int>(CommandId::Undo));
    }
}

class Abuse : public DriveTest {
protected:
    bool play(std::string_view lines) {
        std::istringstream script{std::string(lines)};
        std::ostringstream report;
        std::ostringstream complaints;
        return PlayScript(*this, script, report, complaints);
    }

    /// Ends whatever tool is at work, and undoes until nothing is left to undo.
    void undoEverything(int mostUndoSteps) {
        key("Escape");
        command(CommandId::Pick);
        key("Escape");
        for (int step = 0; CanUndo() && step < mostUndoSteps; ++step)
            command(CommandId::Undo);
    }
};

TEST_F(Abuse, RandomRunsNeitherCrashNorHangAndUndoBringsBackTheStart) {
    const std::filesystem::path lettering = scratch / "lettering.txt";
    std::ofstream(lettering) << "Ab\n";
    const std::string startScript = "import text " + lettering.string() + "\n" + std::string(kStart);
    ASSERT_TRUE(play(startScript));
    ASSERT_EQ(AllObjects().size(), 9U) << "the starting drawing did not come out";
    ClearUndoHistory();
    const std::vector<RecordState> start = StoreState();

    const bool trace = std::getenv("ABUSE_TRACE") != nullptr;
    const int first = FromEnvironment("ABUSE_FIRST_SEED", 1);
    const int seeds = FromEnvironment("ABUSE_SEEDS", kSeeds);
    const int steps = FromEnvironment("ABUSE_STEPS", kStepsPerSeed);
    for (int seed = first; seed < first + seeds; ++seed) {
        std::mt19937 random(seed);
        std::string run;
        for (int step = 0; step < steps && !exitStatus(); ++step) {
            const std::string line = SomethingToDo(random, AllObjects().size());
            if (trace)
                std::fprintf(stderr, "seed %d: %s\n", seed, line.c_str());
            run += line + '\n';
            ASSERT_TRUE(play(line)) << line;
        }
        ASSERT_FALSE(exitStatus()) << "seed " << seed << " left the program after:\n" << run;
        undoEverything(kUndoStepsPerStep * steps);
        ASSERT_FALSE(CanUndo()) << "seed " << seed << " leaves a history that does not end, after:\n" << run;
        ASSERT_TRUE(StoreState() == start) << "seed " << seed << " does not undo to the start, after:\n"
                                           << startScript << run;
        ClearUndoHistory();
    }
}

}  // namespace
}  // namespace tavrix::test
