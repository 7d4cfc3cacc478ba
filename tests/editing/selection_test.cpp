/*
 * Checks the selection as an ordered list of distinct objects, together with the node marks that
 * hang on it and its return through undo. The tests call the selection functions directly and use
 * the EditingTest fixture to make objects and run commands. Marks belong to a path for as long as
 * it is selected, so a path has to be added before its nodes can be marked.
 */
#include "editing_test.h"
#include "tavcore/transform.h"

namespace tavrix::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Selecting = EditingTest;

TEST_F(Selecting, EntriesKeepTheirPlacesThroughRemovalsReplacementsAndRepeats) {
    const EntityHandle a = addRectangle({1, 1, 2, 2}), b = addRectangle({3, 1, 4, 2}),
                       c = addRectangle({5, 1, 6, 2}), d = addRectangle({7, 1, 8, 2});
    // Adding a and b a second time changes neither the count nor their places.
    for (const EntityHandle object : {a, b, c, a, b})
        AddToSelection(object);
    EXPECT_EQ(SelectionCount(), 3);

    RemoveFromSelection(b);
    // The replacement takes over the place of a at the front, so a, when it is added again, comes
    // last.
    ReplaceInSelection(a, d);
    EXPECT_EQ(SelectionCount(), 2);
    EXPECT_FALSE(IsObjSelected(a) || IsObjSelected(b));
    AddToSelection(a);
    EXPECT_THAT(SelectionEntries(), ElementsAre(d, c, a));

    // A replacement that is an entry already only takes the old one out.
    ReplaceInSelection(d, c);
    EXPECT_THAT(SelectionEntries(), ElementsAre(c, a));

    ClearSelection();
    EXPECT_THAT(SelectionEntries(), IsEmpty());
    EXPECT_FALSE(IsObjSelected(c));
    // Entries added after clearing start a new order, with nothing left over from the old one.
    AddToSelection(b);
    AddToSelection(c);
    EXPECT_THAT(SelectionEntries(), ElementsAre(b, c));
}

TEST_F(Selecting, ObjectsMadeLaterCanBeSelectedAsWell) {
    std::vector<EntityHandle> objects;
    // With this many objects, the last one made lies far beyond the first. It is selected first,
    // so the expected order also shows that entries are not sorted by age.
    for (int i = 0; i < 300; ++i)
        objects.push_back(addRectangle({double(i), 0, i + 0.5, 1}));
    AddToSelection(objects.back());
    AddToSelection(objects.front());
    EXPECT_THAT(SelectionEntries(), ElementsAre(objects.back(), objects.front()));
    EXPECT_FALSE(IsObjSelected(objects[150]));
}

TEST_F(Selecting, NodeMarksGoWhenTheirPathLeavesTheSelection) {
    const EntityHandle square = add(Outline::of(Box{1, 1, 3, 3}));
    const EntityHandle other = add(Outline::of(Box{5, 1, 7, 3}));
    SetNodeMarked(square, 1, true);
    EXPECT_FALSE(IsNodeMarked(square, 1)) << "only a selected path has marks";

    AddToSelection(square);
    AddToSelection(other);
    SetNodeMarked(square, 1, true);
    // The square has no node 99; the call is ignored and must not mark anything else.
    SetNodeMarked(square, 99, true);
    EXPECT_TRUE(IsNodeMarked(square, 1));
    EXPECT_FALSE(IsNodeMarked(square, 2) || IsNodeMarked(square, 99));
    EXPECT_TRUE(PathHasNodeMarks(square) && AnyNodesMarked());
    EXPECT_FALSE(PathHasNodeMarks(other));

    SetNodeMarked(square, 1, false);
    EXPECT_FALSE(AnyNodesMarked());
    SetAllNodesSelected(other, true);
    EXPECT_TRUE(IsNodeMarked(other, 0) && AnyNodesMarked());

    // Coming back into the selection does not bring the old marks back.
    RemoveFromSelection(other);
    AddToSelection(other);
    EXPECT_FALSE(PathHasNodeMarks(other) || AnyNodesMarked());

    // Clearing the whole selection has to drop marks just as removing a single entry does.
    SetAllNodesSelected(square, true);
    ClearSelection();
    AddToSelection(square);
    EXPECT_FALSE(AnyNodesMarked());
}

TEST_F(Selecting, UndoBringsBackTheEntriesThatStillShow) {
    const EntityHandle black = addRectangle({1, 1, 2, 2});
    const EntityHandle red = addRectangle({3, 1, 4, 2}, "Red");
    const EntityHandle member = addRectangle({5, 1, 6, 2});
    addRectangle({7, 1, 8, 2}, "Green");
    select({2, 3});
    command(CommandId::Group);
    const EntityHandle group = SelectionEntries().at(0);
    // The order red, group, black is neither that of creation nor of layers, so undo can only get
    // it from what was stored with the move.
    SetSelection(std::array{red, group, black});
    ASSERT_TRUE(MoveSelectionBy({1, 0}));

    SetLayerStatus(FindColorByName("Red"), LayerStatus::Hidden);
    ClearSelection();
    // The move is undone but the hiding of the layer is not, so red is left out while the others
    // keep their order. The member's box shows that the group's contents moved back too.
    command(CommandId::Undo);
    EXPECT_THAT(SelectionEntries(), ElementsAre(group, black));
    EXPECT_THAT(GetObjBox(member), IsBox(5, 1, 6, 2));
}

}  // namespace
}  // namespace tavrix::test
