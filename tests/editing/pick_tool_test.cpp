/*
 * Drives the pick tool with simulated clicks, drags and typed values, and also calls the hit test
 * directly, then compares the selection, boxes and nodes that result. Boxes are written left,
 * bottom, right, top, with y running upwards. The tests share the EditingTest fixture, which makes
 * the objects and plays the mouse, while the selection itself is reached through free functions
 * such as SelectionEntries. Gestures in a test build on each other, so their order matters: what a
 * click or drag does depends on what is selected when it starts.
 */
#include "editing/picking/hit_test.h"
#include "editing_test.h"
#include "tavcore/maths.h"
#include "tavcore/panels.h"

namespace tavrix::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;
using PickTool = EditingTest;

// The points sit on or near outlines whose place follows from the records. The arc covers the
// upper half of its circle, so {10, 5} is on it and {10, 1} is not. The rectangle with half sizes
// 2 and 1 is turned by a quarter, so its right side is at x 19; unturned it would be at x 20.
TEST_F(PickTool, TakesOutlinesTextBodiesAndTheInsideOfWhatIsSelected) {
    const EntityHandle square = add(Outline::of(Box{1, 1, 5, 5}));
    const EntityHandle arc = add(Outline::of(Arc{{10, 3}, 2, 0, kPi}));
    const EntityHandle turned = add(RectangleRecord{{{18, 3}, 2, 1, kHalfPi}});
    const EntityHandle text = addText({2, 8});
    const PickOptions options{.inside = true, .reach = {0.2, 0.05}};
    // {1.15, 3} is 0.15 from the square's left side and so within the reach of 0.2. {3, 3} gives
    // an empty handle although the options ask for the inside, because the square is not selected
    // yet.
    const std::pair<Point, EntityHandle> cases[] = {{{1, 3}, square}, {{1.15, 3}, square}, {{3, 3}, {}},
                                                    {{10, 5}, arc},   {{10, 1}, {}},       {{19, 3}, turned},
                                                    {{20, 3}, {}},    {{3, 9}, text}};
    for (const auto& [point, expected] : cases)
        EXPECT_EQ(select_entity(point, options), expected) << point.x << ", " << point.y;

    // The inside counts once the object is selected and the options ask for it; the same point
    // without options still finds nothing.
    AddToSelection(square);
    EXPECT_EQ(select_entity({3, 3}, options), square);
    EXPECT_FALSE(Valid(select_entity({3, 3})));

    // The line is 0.1 from the point and the square's side 0.15, so the line is expected. Hiding
    // its layer takes it out of the hit test, and the square is found again.
    const EntityHandle nearer = add(Line{{1.25, 0}, {1.25, 6}}, "Red");
    EXPECT_EQ(select_entity({1.15, 3}, options), nearer);
    SetLayerStatus(FindColorByName("Red"), LayerStatus::Hidden);
    EXPECT_EQ(select_entity({1.15, 3}, options), square);
}

TEST_F(PickTool, APointOnAPathNamesThePathAndTheSpotOnIt) {
    const EntityHandle square = add(Outline::of(Box{0, 0, 4, 2}));
    const EntityHandle text = addText({2, 8});

    // The bottom side runs from x 0 to x 4, so x 2 is halfway along it and t is 0.5.
    const std::optional<PathPick> found = IsThisPointOnAPath({2, 0});
    ASSERT_TRUE(found);
    EXPECT_EQ(found->path, square);
    EXPECT_THAT(found->hit.point, IsPoint(2, 0));
    EXPECT_NEAR(found->hit.t, 0.5, 1e-9);

    // Only a path counts, and a path that is named is the only one looked at.
    EXPECT_FALSE(IsThisPointOnAPath({3, 9}));
    EXPECT_FALSE(IsThisPointOnAPath({2, 1}));
    EXPECT_FALSE(IsThisPointOnAPath({3, 9}, text));
    const EntityHandle other = add(Outline::of(Box{10, 0, 14, 2}));
    // {2, 0} lies on the first square, so a search that strayed from the named path would find
    // something here.
    EXPECT_FALSE(IsThisPointOnAPath({2, 0}, other));
    ASSERT_TRUE(IsThisPointOnAPath({12, 2}, other));
    EXPECT_EQ(IsThisPointOnAPath({12, 2}, other)->path, other);
}

TEST_F(PickTool, ClicksSelectAndShiftToggles) {
    const EntityHandle a = addRectangle({1, 1, 5, 3});
    const EntityHandle b = addRectangle({8, 1, 12, 3});
    addText({2, 8});
    // Entries stand in the order of the clicks, not of creation, hence b before a.
    click({9, 1});
    click({2, 1}, Qt::ShiftModifier);
    EXPECT_THAT(SelectionEntries(), ElementsAre(b, a));
    // With Shift, empty space leaves the selection alone, and a selected object is taken out
    // without touching the others.
    click({20, 10}, Qt::ShiftModifier);
    click({9, 1}, Qt::ShiftModifier);
    EXPECT_THAT(SelectionEntries(), ElementsAre(a));

    // While a text is selected, the next click only lets go of it.
    click({3, 9});
    // {2, 1} is on the outline of a, so a click that let go and also picked would leave a
    // selected.
    click({2, 1});
    EXPECT_THAT(SelectionEntries(), IsEmpty());
}

TEST_F(PickTool, InPanelModeAClickTakesOnlyCompoundsAndPanels) {
    ASSERT_TRUE(command(CommandId::PanelMode));
    const auto twoSquares = [](double left) {
        return std::vector{Outline::of(Box{left, 1, left + 4, 5}),
                           Outline::of(Box{left + 1, 2, left + 3, 4})};
    };
    const EntityHandle path = CreateObj(CurrentLayer(), Outline::of(Box{1, 1, 5, 5}));
    const EntityHandle compound = CreateCompoundObj(CurrentLayer(), twoSquares(8), Pattern::Filled);
    // This compound is made empty and then gets a square as its child; a click on that square at
    // {14, 3} has to select the compound, not the child.
    const EntityHandle kind7 = CreateObj(CurrentLayer(), CompoundRecord{CompoundRecord::Subtype::Kind7});
    ASSERT_TRUE(Valid(CreateObj(kind7, Outline::of(Box{14, 1, 18, 5}))));
    const EntityHandle mark = CreateRegMarkObj(RegMarkKind::Target, {22, 3}, {2, 0}, 2);
    ASSERT_TRUE(Valid(path) && Valid(compound) && Valid(mark));
    // The mark is of kind Compound as well, so the mode has to tell it from other compounds by
    // more than its kind.
    ASSERT_EQ(KindOf(mark), EntityKind::Compound);
    // The hit test finds both objects at these points, so the clicks on them below are turned down
    // by the mode and do not simply miss.
    ASSERT_EQ(select_entity({1, 3}), path);
    ASSERT_EQ(select_entity({22, 3}), mark);

    click({8, 3});
    EXPECT_THAT(SelectionEntries(), ElementsAre(compound));
    // A path or a mark is passed over, and the selection stays as it was.
    click({1, 3});
    click({22, 3});
    EXPECT_THAT(SelectionEntries(), ElementsAre(compound));
    click({14, 3}, Qt::ShiftModifier);
    EXPECT_THAT(SelectionEntries(), ElementsAre(compound, kind7));
    click({14, 3});
    EXPECT_THAT(SelectionEntries(), ElementsAre(kind7));
    // Empty space clears the selection, unlike an object that the mode passes over.
    click({30, 10});
    EXPECT_THAT(SelectionEntries(), IsEmpty());
}

TEST_F(PickTool, ADragMovesCopiesOrScalesInOneUndoStep) {
    const EntityHandle rectangle = addRectangle({1, 1, 5, 3});
    // In order: the corner {5, 3} scales both ways; the right side changes the width and ignores
    // the rise to 9; the corner {1, 1}, pulled past the fixed corner {5, 3}, turns the box over.
    // With Shift the side scales evenly about the centre {3, 2}: half the width goes from 2 to 4,
    // so half the height goes from 1 to 2. A press away from the handles moves by {2, 5}, and
    // Shift reduces a move of {6, 1} to {6, 0}.
    const struct {
        Point from, to;
        Qt::KeyboardModifiers keys;
        Box expected;
    } cases[] = {{{5, 3}, {9, 4}, {}, {1, 1, 9, 4}}, {{5, 2}, {7, 9}, {}, {1, 1, 7, 3}},
                 {{1, 1}, {7, 4}, {}, {5, 3, 7, 4}}, {{5, 2}, {7, 2}, Qt::ShiftModifier, {-1, 0, 7, 4}},
                 {{2, 1}, {4, 6}, {}, {3, 6, 7, 8}}, {{2, 2}, {8, 3}, Qt::ShiftModifier, {7, 1, 11, 3}}};
    for (const auto& [from, to, keys, box] : cases) {
        select({0});
        drag(from, to, keys);
        EXPECT_THAT(GetObjBox(rectangle), IsBox(box.left, box.bottom, box.right, box.top));
        // A single Undo has to restore the box, which also gives the next case the same start.
        command(CommandId::Undo);
        EXPECT_THAT(GetObjBox(rectangle), IsBox(1, 1, 5, 3));
    }

    // Ctrl drags out a copy: there are two objects, and the selection is the one 10 further right.
    drag({2, 1}, {12, 1}, Qt::ControlModifier);
    ASSERT_EQ(AllObjects().size(), 2);
    EXPECT_THAT(GetSelectionBox(), IsBox(11, 1, 15, 3));
}

TEST_F(PickTool, HandlesScaleGroupsAndTextsButMovePaths) {
    const EntityHandle path = add(Outline::of(Box{1, 1, 3, 3}));
    add(EllipseRecord{{5, 2}, 1, 1});
    select({0});
    // For a path the corner is no scaling handle, so the drag moves the whole square by {0, 1}.
    drag({3, 3}, {3, 4});
    EXPECT_THAT(GetObjBox(path), IsBox(1, 2, 3, 4));

    select({0, 1});
    command(CommandId::Group);
    // The moved path and the ellipse give the group the box {1, 1, 6, 4}. Pulling its corner to
    // {11, 7} doubles both sizes about {1, 1}, so the path's y range of 2 to 4 becomes 3 to 7.
    drag({6, 4}, {11, 7});
    EXPECT_THAT(GetSelectionBox(), IsBox(1, 1, 11, 7));
    EXPECT_THAT(GetObjBox(path), IsBox(1, 3, 5, 7));

    const EntityHandle text = addText({14, 2});
    const Box before = GetObjBox(text);
    select({2});
    drag(before.topRight(), {22, 6});
    EXPECT_THAT(GetObjBox(text), IsBox(before.left, before.bottom, 22, 6));
}

TEST_F(PickTool, ALineMovesFromItsMiddleButNotFromItsEnds) {
    const EntityHandle line = add(Line{{1, 1}, {5, 1}});
    const EntityHandle other = addRectangle({10, 10, 12, 12});
    select({0, 1});
    // A press on an end acts as a click: the line becomes the whole selection, and the drag moves
    // neither object.
    drag({5, 1}, {8, 3});
    EXPECT_THAT(ObjAs<Line>(line)->start, IsPoint(1, 1));
    EXPECT_THAT(ObjAs<Line>(line)->end, IsPoint(5, 1));
    EXPECT_THAT(SelectionEntries(), ElementsAre(line));
    EXPECT_THAT(GetObjBox(other), IsBox(10, 10, 12, 12));

    drag({3, 1}, {3, 2});
    EXPECT_THAT(ObjAs<Line>(line)->start, IsPoint(1, 2));
    EXPECT_THAT(ObjAs<Line>(line)->end, IsPoint(5, 2));
}

TEST_F(PickTool, CtrlOnATextHandleRefitsItsSpacingAndKeepsItsLetters) {
    const EntityHandle text = addText({2, 2});
    const Frame before = GetObjFrame(text);
    const double letterHeight = GetObjBox(text).height();
    select({0});
    // The handle is the middle of the right side in the text's own frame, mapped to the page
    // because the mouse works in page coordinates.
    const Point side = before.toPage()(Point{before.halfWidth, 0});
    drag(side, side + Point{3, 0}, Qt::ControlModifier);
    const Frame after = GetObjFrame(text);
    // The left side stays put, so a text 3 wider has a half width 1.5 larger.
    EXPECT_NEAR(after.halfWidth, before.halfWidth + 1.5, 1e-6);
    EXPECT_NEAR(after.halfHeight, before.halfHeight, 1e-6);
    EXPECT_NEAR(after.centre.x - after.halfWidth, before.centre.x - before.halfWidth, 1e-6);
    EXPECT_NEAR(GetObjBox(text).height(), letterHeight, 1e-6);
    command(CommandId::Undo);
    EXPECT_NEAR(GetObjFrame(text).halfWidth, before.halfWidth, 1e-9);
}

TEST_F(PickTool, AnAbandonedDragChangesNothing) {
    addRectangle({1, 1, 5, 3});
    const auto before = StoreState();
    press({2, 1});
    move({9, 9});
    // Escape comes while the button is still down, so the release after it must not complete the
    // move.
    key("Escape");
    release({9, 9});
    EXPECT_TRUE(StoreState() == before);
}

TEST_F(PickTool, MarqueesTakeWhatTheyTouchOrEnclose) {
    const EntityHandle inside = add(EllipseRecord{{4, 4}, 1, 1});
    const EntityHandle crossing = add(Outline::of(Arc{{9, 4}, 3, kHalfPi, kPi}));
    const EntityHandle diagonal = add(Line{{1, 1}, {9, 9}});
    addRectangle({0.5, 0.5, 20, 11});

    // The marquee spans {2, 2.5} to {7, 7.5}. The ellipse is inside, the arc reaches in from the
    // right, and the diagonal crosses with both ends outside. The big rectangle surrounds the
    // marquee, but its outline is not touched, so it is not taken.
    drag({7, 7.5}, {2, 2.5});
    EXPECT_THAT(SelectionEntries(), UnorderedElementsAre(inside, crossing, diagonal));
    drag({7, 7.5}, {2, 2.5}, Qt::AltModifier);
    EXPECT_THAT(SelectionEntries(), ElementsAre(inside));

    // A band along the diagonal: Ctrl is held while the slant is set.
    const EntityHandle along = add(Line{{13, 3}, {17, 7}});
    add(Line{{16, 3}, {17, 3.5}});
    // The Ctrl move sets a slant of 45 degrees and the later move the extent. Within the band y -
    // x runs from -11 to -9 and x + y from 14 to 26. The first line has y - x = -10 and fits; the
    // short one has -13 or less and falls outside, though an upright box between the same corners
    // would hold it.
    press({12.5, 1.5}, Qt::ControlModifier);
    move({14.5, 3.5}, Qt::ControlModifier);
    move({17.5, 8.5});
    release({17.5, 8.5});
    EXPECT_THAT(SelectionEntries(), ElementsAre(along));
}

TEST_F(PickTool, AMarqueeTouchingASelectedPathTogglesTheMarksOfTheNodesItCovers) {
    const EntityHandle square = add(Outline::of(Box{2, 2, 6, 6}));
    click({2, 4});
    ASSERT_THAT(SelectionEntries(), ElementsAre(square));
    // Without Shift the drag on empty space first lets go of the path.
    drag({5, 1}, {7, 7}, Qt::ShiftModifier);
    EXPECT_THAT(SelectionEntries(), ElementsAre(square));
    // The drag covers x 5 to 7. The click had marked the nodes when it selected the path, so
    // toggling clears those at x 6 and leaves those at x 2 marked.
    const std::span<const PathNodeRecord> nodes = pathOf(square).nodes();
    for (std::size_t node = 0; node < nodes.size(); ++node)
        EXPECT_EQ(IsNodeMarked(square, node), nodes[node].end.x < 4) << "node " << node;

    // Enclosing takes whole objects and leaves marks alone.
    drag({1, 1}, {7, 7}, Qt::ShiftModifier | Qt::AltModifier);
    // This drag covers every node, so toggling here as well would have reversed the marks.
    for (std::size_t node = 0; node < nodes.size(); ++node)
        EXPECT_EQ(IsNodeMarked(square, node), nodes[node].end.x < 4) << "node " << node;
}

TEST_F(PickTool, TheReadOutEditsTheSelectedShape) {
    const EntityHandle rectangle = addRectangle({1, 1, 5, 3});
    click({2, 1});
    typeInReadout("W", "6");
    typeInReadout("Angle", "90");
    // Both edits keep the centre {3, 2}: width 6 gives {0, 1, 6, 3}, and the quarter turn makes
    // that {2, -1, 4, 5}.
    EXPECT_THAT(GetObjBox(rectangle), IsBox(2, -1, 4, 5));
    typeInReadout("R", "1");
    // Corners of radius 1 take 4 - pi off the area of 6 by 2, which leaves 8 + pi.
    EXPECT_NEAR(AreaOf(rectangle), 8 + kPi, 1e-4);
}

}  // namespace
}  // namespace tavrix::test
