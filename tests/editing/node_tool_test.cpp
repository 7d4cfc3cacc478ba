/*
 * Plays clicks, drags and marquees of the node tool on paths put straight into the drawing, then
 * reads the nodes, handles and marks back. Selection and marks last from one gesture to the next,
 * and a press is taken by whatever handle, node or segment lies under it, so each gesture depends
 * on the ones before. The final test bends single curves without the program.
 */
#include "editing/nodes/node_edits.h"
#include "editing_test.h"
#include "tavcore/maths.h"

namespace tavrix::test {
namespace {

using testing::ElementsAre;

class NodeTool : public EditingTest {
protected:
    // The tool runs before a test adds its first path, so objects appear while it is active.
    NodeTool() { command(CommandId::NodeEdit); }

    /// Two curves that meet smoothly at (8, 5), with handles of 1 and 2 inches.
    static EntityHandle addWave() {
        return add(Outline({2, 2}).curveTo({3, 4}, {7, 5}, {8, 5}).curveTo({10, 5}, {13, 4}, {14, 2}));
    }
};

TEST_F(NodeTool, AClosedPathStaysClosedWhateverIsDragged) {
    const EntityHandle square = add(Outline::of(Box{2, 2, 6, 6}));
    // A closed path holds its first corner twice, as start and as end. Dragging it has to move
    // both, or the path would come open.
    drag({2, 2}, {1, 1});
    EXPECT_THAT(pathOf(square).end(), IsPoint(1, 1));
    // The bottom side now runs from (1, 1) to (6, 2), and (3.5, 1.5) is its middle. Dragging the
    // side takes both its ends down by 1.
    drag({3.5, 1.5}, {3.5, 0.5});
    EXPECT_THAT(pathOf(square).start(), IsPoint(1, 0));
    EXPECT_THAT(pathOf(square).nodes()[1].end, IsPoint(6, 1));
    const double area = AreaOf(square);

    ASSERT_TRUE(save(scratch / "square.zr") && open(scratch / "square.zr"));
    EXPECT_TRUE(pathOf(AllObjects().at(0)).closed());
    EXPECT_NEAR(AreaOf(AllObjects().at(0)), area, 1e-9);
}

TEST_F(NodeTool, ASmoothNodeStaysSmoothUnlessCtrlIsHeld) {
    const EntityHandle wave = addWave();
    const auto outgoing = [&] { return pathOf(wave).nodes()[2].curve()->control1; };
    click({8, 5});
    // The dragged handle now points (-3, -4) from the node. The other turns to the opposite
    // direction but keeps its length of 2: (8, 5) + 2 * (0.6, 0.8) = (9.2, 6.6).
    drag({7, 5}, {5, 1});
    EXPECT_THAT(pathOf(wave).nodes()[1].curve()->control2, IsPoint(5, 1));
    EXPECT_THAT(outgoing(), IsPoint(9.2, 6.6));

    // Ctrl reverses what the node does: the smooth one is broken here and the far handle stays.
    // The next drag finds a broken node, and Ctrl lines the handles up again, at (8, 5 + 2).
    drag({5, 1}, {6, 5}, Qt::ControlModifier);
    EXPECT_THAT(outgoing(), IsPoint(9.2, 6.6));
    drag({6, 5}, {8, 3}, Qt::ControlModifier);
    EXPECT_THAT(outgoing(), IsPoint(8, 7));

    // A press away from the handles is the tool's again.
    drag({14, 2}, {15, 3});
    EXPECT_THAT(pathOf(wave).end(), IsPoint(15, 3));
    // The handle on the end node moves along by (1, 1), from (13, 4).
    EXPECT_THAT(pathOf(wave).nodes()[2].curve()->control2, IsPoint(14, 5));
}

TEST_F(NodeTool, CtrlPullsHandlesOutOfACorner) {
    const EntityHandle corner = add(Outline({2, 2}).lineTo({6, 6}).lineTo({10, 2}));
    click({6, 6});
    drag({6, 6}, {4, 6}, Qt::ControlModifier);
    // The line has become a curve whose first handle rests on its start. The second is taken from
    // the path itself, so its place is not checked here; the outgoing one is, opposite the drag at
    // (8, 6).
    EXPECT_EQ(pathOf(corner).segment(0),
              Segment(Cubic{{2, 2}, {2, 2}, pathOf(corner).nodes()[1].curve()->control2, {6, 6}}));
    EXPECT_THAT(pathOf(corner).nodes()[2].curve()->control1, IsPoint(8, 6));
}

TEST_F(NodeTool, AMarqueeMarksNodesThatThenMoveTogether) {
    const EntityHandle square = add(Outline::of(Box{2, 2, 6, 6}));
    // Starts on empty page and encloses only the right corners, (6, 2) and (6, 6). The drag of the
    // side between them then widens the square to 7 by 4, an area of 28.
    drag({5, 1}, {7, 7});
    drag({6, 4}, {9, 4});
    EXPECT_THAT(GetObjBox(square), IsBox(2, 2, 9, 6));
    EXPECT_NEAR(AreaOf(square), 28, 1e-6);
}

TEST_F(NodeTool, TheMoveCommandMovesOnlyTheMarkedNodesWithTheirHandles) {
    const EntityHandle square = add(Outline::of(Box{2, 2, 6, 6}));
    drag({5, 1}, {7, 7});
    ASSERT_TRUE(command(CommandId::Move, {{{"mode", "1"}, {"x", "3"}, {"y", "0"}}}));
    EXPECT_THAT(GetObjBox(square), IsBox(2, 2, 9, 6));
    EXPECT_NEAR(AreaOf(square), 28, 1e-6);

    const EntityHandle hook = add(Outline({0, 10}).lineTo({4, 10}).curveTo({5, 11}, {5, 13}, {4, 14}));
    // Encloses just the end node at (4, 14), and lets go of the square, which must not move again.
    drag({3.5, 13.5}, {4.5, 14.5});
    ASSERT_TRUE(command(CommandId::Move, {{{"mode", "1"}, {"x", "1"}, {"y", "1"}}}));
    const std::span<const PathNodeRecord> nodes = pathOf(hook).nodes();
    ASSERT_EQ(nodes.size(), 3);
    EXPECT_THAT(nodes[1].end, IsPoint(4, 10));
    EXPECT_THAT(nodes[2].end, IsPoint(5, 15));
    ASSERT_TRUE(nodes[2].curve());
    // This handle belongs to the node at (4, 10), which is unmarked, so it stays. The other
    // belongs to the end and goes with it from (5, 13) to (6, 14).
    EXPECT_THAT(nodes[2].curve()->control1, IsPoint(5, 11));
    EXPECT_THAT(nodes[2].curve()->control2, IsPoint(6, 14));
    EXPECT_THAT(GetObjBox(square), IsBox(2, 2, 9, 6));
}

TEST_F(NodeTool, AnArcEndMovedByTheMoveCommandStaysMarkedForTheNextMove) {
    // A half circle from (4, 0) round to (4, 4), after a line from (0, 0).
    const EntityHandle path = add(Outline({0, 0}).lineTo({4, 0}).arcTo(Arc{{4, 2}, 2, -kHalfPi, kPi}));
    drag({3.5, 3.5}, {4.5, 4.5});
    // An arc with one end moved is no longer circular and is stored as more nodes, so the end gets
    // a new index. The second move only works if the mark has followed it.
    ASSERT_TRUE(command(CommandId::Move, {{{"mode", "1"}, {"x", "1"}, {"y", "0"}}}));
    ASSERT_TRUE(command(CommandId::Move, {{{"mode", "1"}, {"x", "0"}, {"y", "2"}}}));
    EXPECT_THAT(pathOf(path).start(), IsPoint(0, 0));
    EXPECT_THAT(pathOf(path).nodes()[1].end, IsPoint(4, 0));
    EXPECT_THAT(pathOf(path).end(), IsPoint(5, 6));
}

TEST_F(NodeTool, AnArcEndDraggedByTheToolStaysMarkedForTheNextDragAndEachDragIsOneUndo) {
    const Outline original = Outline({0, 0}).lineTo({4, 0}).arcTo(Arc{{4, 2}, 2, -kHalfPi, kPi});
    const EntityHandle path = add(original);
    drag({3.5, 3.5}, {4.5, 4.5});
    ASSERT_TRUE(IsNodeMarked(path, 2));
    // A press on the arc, away from every node, takes the marked end along.
    drag({6, 2}, {7, 2});
    ASSERT_THAT(pathOf(path).end(), IsPoint(5, 4));
    ASSERT_GT(pathOf(path).nodes().size(), original.nodes().size());
    // The end was node 2 and now has a higher index, to which its mark must have moved.
    EXPECT_TRUE(IsNodeMarked(path, pathOf(path).nodes().size() - 1));

    const std::size_t last = pathOf(path).segmentCount() - 1;
    // The middle of the last piece is on the path and clear of its nodes, so the press takes hold
    // of the segment.
    const Point onLastPiece = std::get<Cubic>(pathOf(path).segment(last)).at(0.5);
    drag(onLastPiece, onLastPiece + Point{0, 2});
    EXPECT_THAT(pathOf(path).end(), IsPoint(5, 6));
    EXPECT_THAT(pathOf(path).nodes()[1].end, IsPoint(4, 0));

    command(CommandId::Undo);
    EXPECT_THAT(pathOf(path).end(), IsPoint(5, 4));
    command(CommandId::Undo);
    // The second undo brings back the true arc, not just the end's position.
    EXPECT_EQ(pathOf(path), original);
}

TEST_F(NodeTool, AMarqueeTogglesTheMarksOfASelectedPathAndTakesAWholeOneWhole) {
    const EntityHandle square = add(Outline::of(Box{2, 2, 6, 6}));
    const EntityHandle other = add(Outline::of(Box{10, 2, 12, 4}));
    drag({9, 1}, {13, 5});
    EXPECT_THAT(SelectionEntries(), ElementsAre(other));
    EXPECT_TRUE(IsNodeMarked(other, 0) && IsNodeMarked(other, 1) && IsNodeMarked(other, 2));

    // A click on a side selects the path without marking nodes, and lets go of the other one.
    click({4, 2});
    ASSERT_THAT(SelectionEntries(), ElementsAre(square));
    EXPECT_FALSE(PathHasNodeMarks(square));
    drag({5, 1}, {7, 7});
    const std::vector<bool> marked{IsNodeMarked(square, 0), IsNodeMarked(square, 1), IsNodeMarked(square, 2),
                                   IsNodeMarked(square, 3)};
    EXPECT_THAT(marked, ElementsAre(false, true, true, false));
    // Without Shift a press on empty space lets go of the path first, and the marquee takes it afresh.
    drag({5, 1}, {7, 7});
    EXPECT_TRUE(IsNodeMarked(square, 1) && IsNodeMarked(square, 2));
    // With Shift the path and its marks are kept at the press, so the marquee turns the two marked
    // corners off. The path itself stays selected.
    drag({5, 1}, {7, 7}, Qt::ShiftModifier);
    EXPECT_THAT(SelectionEntries(), ElementsAre(square));
    EXPECT_FALSE(PathHasNodeMarks(square));
}

TEST_F(NodeTool, ShiftClicksMarkNodesOrLetThePathGo) {
    const EntityHandle square = add(Outline::of(Box{2, 2, 6, 6}));
    click({4, 2});
    ASSERT_THAT(SelectionEntries(), ElementsAre(square));
    // With no node marked, a Shift-click on a selected path takes it out of the selection.
    click({4, 2}, Qt::ShiftModifier);
    EXPECT_THAT(SelectionEntries(), testing::IsEmpty());

    // On a node of an unselected path one Shift-click does both, selecting the path and marking
    // the node.
    click({6, 2}, Qt::ShiftModifier);
    ASSERT_THAT(SelectionEntries(), ElementsAre(square));
    EXPECT_TRUE(IsNodeMarked(square, 1));
    // With a node marked, a Shift-click off the nodes keeps the path.
    click({4, 6}, Qt::ShiftModifier);
    EXPECT_THAT(SelectionEntries(), ElementsAre(square));
    click({6, 2}, Qt::ShiftModifier);
    EXPECT_FALSE(PathHasNodeMarks(square));
}

TEST_F(NodeTool, ArcsSurviveTheDragOfOneEnd) {
    const EntityHandle half = add(Outline::of(Arc{{6, 4}, 2, 0, kPi}).close());
    drag({4, 4}, {3, 4});
    EXPECT_TRUE(pathOf(half).closed());
    EXPECT_NEAR(GetObjBox(half).left, 3, 1e-6);
    // The shape is now 5 wide, yet its top stays at 6. A new half circle over that width would
    // reach 6.5.
    EXPECT_NEAR(GetObjBox(half).top, 6, 1e-4);
}

TEST(BendCurve, TakesTheGrabbedPointAlongAndKeepsTangentsWhereItCan) {
    const Cubic arch{{0, 0}, {1, 2}, {3, 2}, {4, 0}};
    // The first handle lies on the start, so the curve has no handle direction there that could be
    // kept.
    const Cubic flat{{0, 0}, {0, 0}, {3, 0}, {4, 0}};
    for (const Cubic& curve : {arch, flat})
        EXPECT_LT(Distance(BendCurve(curve, 0.4, {0.1, 0.5}).at(0.4), curve.at(0.4) + Point{0.1, 0.5}),
                  1e-12);
    // The arch starts at the origin, so its first handle is the tangent vector itself, and a zero
    // cross product means the handle has only slid along that line.
    EXPECT_NEAR(Cross(BendCurve(arch, 0.4, {0.1, 0.5}).control1, arch.control1), 0, 1e-12);
    // A handle without a direction stays put, and the rest of the curve has to make up the whole
    // shift.
    EXPECT_EQ(BendCurve(flat, 0.4, {0.1, 0.5}).control1, flat.start);
}

}  // namespace
}  // namespace tavrix::test
