/*
 * Puts pointer events, keys and posted commands in the input queue and checks what
 * `PickWorldPoint` makes of them. Each test queues its input first and then picks, reading the
 * returned point together with the `event` that the pick fills in. The queue, the document state
 * and the view are global, so the fixture resets them around each test.
 */
#include <gmock/gmock.h>

#include "tavcore/document.h"
#include "tavcore/pending_command.h"
#include "tavcore/pick_input.h"

namespace tavrix {
namespace {

using enum PointerAction;

/// No window is needed: all input is queued before the picks take it.
class PickLoop : public testing::Test {
protected:
    PickLoop() {
        DocState() = {};
        GetViewRecord() = {.scale = 100};
    }
    // Input that a test did not take would otherwise be handed to the first pick of the next one.
    ~PickLoop() override { DiscardInput(); }

    static void user(std::initializer_list<std::pair<PointerAction, Point>> events, ModifierKeys keys = {}) {
        for (const auto& [action, at] : events)
            QueuePointer(action, at, keys);
    }

    // The pick has to run before `event.phase` is read, because the call is what sets it.
    std::pair<std::optional<Point>, PickPhase> pick(const TrackState& track = {}) {
        const std::optional<Point> point = PickWorldPoint(event, track);
        return {point, event.phase};
    }

    static auto click(Point at) { return std::pair(std::optional(at), PickPhase::Click); }
    static auto drag(Point at) { return std::pair(std::optional(at), PickPhase::Drag); }

    ToolEventRecord event;
};

TEST_F(PickLoop, AShakyClickGivesTwoEqualPointsAndADragItsEnds) {
    // The pointer wanders by 0.02 units, which still counts as a click: both picks give the press
    // point {1, 1}, not the release at {1.02, 1}. The two units of the next gesture make it a
    // drag.
    user({{Press, {1, 1}}, {Move, {1.01, 1}}, {Release, {1.02, 1}}});
    EXPECT_EQ(pick(), click({1, 1}));
    EXPECT_EQ(pick({.drag = true}), click({1, 1}));

    user({{Press, {1, 1}}, {Release, {3, 1}}});
    EXPECT_EQ(pick(), drag({1, 1}));
    EXPECT_EQ(pick({.drag = true}), drag({3, 1}));
}

TEST_F(PickLoop, PostedPressesComeInOrderAheadOfTheUsers) {
    user({{Press, {1, 1}}, {Move, {2, 2}}, {Release, {3, 3}}}, {.shift = true});
    user({{Press, {9, 9}}, {Release, {9, 9}}});
    EXPECT_EQ(pick(), drag({1, 1}));
    // The replayed press comes back before the release that is still queued, and keeps its Shift,
    // which shows as `kAdd`.
    ReplayLastPress();
    EXPECT_EQ(pick(), drag({1, 1}));
    EXPECT_TRUE(event.has(ToolEventRecord::kAdd));
    EXPECT_EQ(pick({.drag = true}), drag({3, 3}));

    PostClick({4, 4});
    PostClick({5, 5});
    // The click at {9, 9} was queued first, yet it comes last: posted clicks go ahead of it, in
    // their own order.
    for (const Point at : {Point{4, 4}, {5, 5}, {9, 9}})
        EXPECT_EQ(pick(), click(at));
}

TEST_F(PickLoop, TheConstraintHoldsOnlyWithShift) {
    const TrackState track{.drag = true, .constraint = AnchorPointFilter({1, 1})};
    // Measured from the anchor {1, 1}, {5, 2} is 4 across and 1 up, so it snaps to the horizontal.
    // {0, -4} is 1 across and 5 down, and snaps to the vertical. {-2, 3} is 3 across and 2 up,
    // near the diagonal, and both offsets become 2.5, which gives {-1.5, 3.5}.
    const std::pair<Point, Point> cases[] = {{{5, 2}, {5, 1}}, {{0, -4}, {1, -4}}, {{-2, 3}, {-1.5, 3.5}}};
    for (const auto& [pointer, constrained] : cases) {
        user({{Release, pointer}});
        EXPECT_EQ(PickWorldPoint(event, track), pointer);
        user({{Release, pointer}}, {.shift = true});
        EXPECT_EQ(PickWorldPoint(event, track), constrained);
    }
}

TEST_F(PickLoop, KeysEndOnlyThePicksThatAllowThemAndExitEndsEveryPick) {
    // This pick does not allow keys, so it passes over both and ends at the command behind them.
    // The `true` posted with Rotate arrives as `kOptions`.
    QueuePickKey(PickKey::Tab);
    QueuePickKey(PickKey::Enter);
    PostCommand(CommandId::Rotate, true);
    EXPECT_FALSE(PickWorldPoint(event));
    EXPECT_EQ(event.nextCommand(), CommandId::Rotate);
    EXPECT_TRUE(event.has(ToolEventRecord::kOptions));

    PostCommand(CommandId::Exit);
    // Exit is not used up by the pick that it ends: the second pick quits as well, and the command
    // is still there to be taken afterwards.
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(PickWorldPoint(event));
        EXPECT_EQ(event.status, ToolStatus::Quit);
    }
    EXPECT_EQ(TakePendingCommand().id, CommandId::Exit);
}

TEST_F(PickLoop, TheSixthStateIsNotPushed) {
    TrackRecord record;
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(PushToolState(record));
    EXPECT_FALSE(PushToolState(record));
}

}  // namespace
}  // namespace tavrix
