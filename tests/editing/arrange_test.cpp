/*
 * Checks the commands that move, turn, mirror, resize, copy, stack, join and convert whole
 * objects. A test typically adds objects, selects them by their index in the drawing, sends a
 * command with the values of its dialog fields, and places the result with a click, drag or key.
 * Results are read back mostly as bounding boxes, given as left, bottom, right, top. Objects,
 * selection and stored parameters carry over from one command to the next, so the order of steps
 * within a test matters.
 */
#include "editing/arrange/transform_mirror.h"
#include "editing/picking/hit_test.h"
#include "editing_test.h"
#include "tavcore/groups.h"
#include "tavcore/maths.h"
#include "tavcore/messages.h"
#include "tavcore/params.h"

namespace tavrix::test {
namespace {

using testing::ElementsAre;
using Arrange = EditingTest;

TEST_F(Arrange, RotatePlacesDragsOrLinesUp) {
    const EntityHandle box = addRectangle({0, 0, 4, 2});
    select({0});
    // The lower left corner (0, 0) lands on the click, and the quarter turn lays the 4 by 2 box to
    // its left: x from 10 - 2 to 10, y from 10 to 10 + 4.
    command(CommandId::Rotate, {{{"mode", "1"}, {"angle", "90"}}});
    click({10, 10});
    EXPECT_THAT(GetObjBox(box), IsBox(8, 10, 10, 14));

    command(CommandId::Rotate, {{{"mode", "0"}}});
    // The press is the pivot and the drag points straight down, a turn of -90 degrees. The corner
    // at (-2, 4) from the pivot goes to (4, 2), which is (14, 12) on the page.
    drag({10, 10}, {10, 5});
    EXPECT_THAT(GetObjBox(box), IsBox(10, 10, 14, 12));

    // Reference 1 is the vertical, so the horizontal line drawn here is turned upright by +90
    // degrees. The result is a selected copy, and one undo removes it while the source stays as it
    // was.
    command(CommandId::Rotate, {{{"mode", "2"}, {"reference", "1"}, {"copy", "1"}}});
    drag({10, 10}, {14, 10});
    EXPECT_THAT(GetSelectionBox(), IsBox(8, 10, 10, 14));
    EXPECT_THAT(GetObjBox(box), IsBox(10, 10, 14, 12));
    command(CommandId::Undo);
    EXPECT_THAT(AllObjects(), ElementsAre(box));
}

TEST_F(Arrange, LiningUpWithAFixedDirectionStoresItAsTheReferenceAngle) {
    const auto storedReferenceAngle = [] {
        constexpr std::size_t kReferenceAngleOffset = 15;
        // Tied to the block's byte layout: if a field before the angle changes its size, the
        // offset has to follow.
        return Unpack<double>(
            GetCommandParams(ParamArea(), CommandId::Rotate).subspan(kReferenceAngleOffset, 8));
    };
    const EntityHandle box = addRectangle({0, 0, 4, 2});
    select({0});
    // The order of the cases counts. The third gives no angle and must find the right angle that
    // the second stored, not the 30 degrees of the first.
    const struct {
        const char* reference;
        const char* degrees;
        double stored;
    } cases[] = {{"2", "30", kPi / 6}, {"1", nullptr, kHalfPi}, {"2", nullptr, kHalfPi}, {"0", nullptr, 0}};
    for (const auto& [reference, degrees, stored] : cases) {
        SCOPED_TRACE(reference);
        Reply reply{{{"mode", "2"}, {"reference", reference}}};
        // A field left out of the reply keeps the value the dialog came up with.
        if (degrees)
            reply.fields.push_back({"referenceAngle", degrees});
        ASSERT_TRUE(command(CommandId::Rotate, reply));
        // The drawn line has a slope of 1/2, which matches none of the expected values, so storing
        // the drawn angle instead of the reference would show.
        ASSERT_TRUE(drag({1, 1}, {3, 2}));
        EXPECT_NEAR(storedReferenceAngle(), stored, 1e-12);
    }
    EXPECT_TRUE(ObjExists(box));
}

TEST_F(Arrange, AGapMirrorGoesToTheSideOfTheClick) {
    const EntityHandle box = addRectangle({1, 1, 3, 2});
    select({0});
    // The click only chooses the side: x 2.5 is right of the box's middle at 2. The mirror line
    // stands a gap of 0.25 beyond the right edge, at 3.25, so 3 goes to 3.5 and 1 to 5.5.
    command(CommandId::Mirror, {{{"gapMode", "1"}, {"gap", "0.25"}}});
    click({2.5, 5});
    EXPECT_THAT(GetObjBox(box), IsBox(3.5, 1, 5.5, 2));
}

TEST_F(Arrange, AMirroredCopyAboutAHorizontalLineIsSelectedAndTheSourceStays) {
    const EntityHandle box = addRectangle({1, 1, 3, 2});
    select({0});
    // The line runs level through the click at y = 5, so the edges at 1 and 2 go to 9 and 8.
    command(CommandId::Mirror, {{{"mode", "1"}, {"copy", "1"}}});
    click({2, 5});
    ASSERT_EQ(AllObjects().size(), 2);
    EXPECT_THAT(GetObjBox(box), IsBox(1, 1, 3, 2));
    EXPECT_THAT(SelectionEntries(), ElementsAre(AllObjects().back()));
    EXPECT_THAT(GetObjBox(AllObjects().back()), IsBox(1, 8, 3, 9));
}

TEST(TransformMirror, MirrorsInTheLineThatItsTruncatedCodeNames) {
    const Point through{3, 2};
    // The code is cut towards zero: 0.99 and -0.5 count as 0, the upright line x = 3, where 5 goes
    // to 1. 1.9 counts as 1, the level line y = 2, where 7 goes to -3. Other codes and NaN name no
    // line.
    const struct {
        double code;
        std::optional<Point> image;
    } cases[] = {{0, Point{1, 7}},    {0.99, Point{1, 7}}, {-0.5, Point{1, 7}}, {1, Point{5, -3}},
                 {1.9, Point{5, -3}}, {2, std::nullopt},   {-1, std::nullopt},  {NAN, std::nullopt}};
    for (const auto& [code, image] : cases) {
        Point point{5, 7};
        EXPECT_EQ(TransformMirror(point, {through, code}), image.has_value()) << code;
        // A refused code must leave the point as it was.
        EXPECT_EQ(point, image.value_or(Point{5, 7})) << code;
        // The map has to agree with the direct call, both in the codes it refuses and in the
        // image.
        const std::optional<Affine> map = TransformMirrorMap({through, code});
        ASSERT_EQ(map.has_value(), image.has_value()) << code;
        if (map) {
            EXPECT_EQ((*map)(Point{5, 7}), *image) << code;
        }
    }
}

TEST_F(Arrange, APathWithEveryKindOfSegmentIsMirroredAndResizedWhole) {
    const Outline source =
        Outline({2, 1}).lineTo({6, 1}).arcTo({{6, 2}, 1, -kHalfPi, kPi}).curveTo({5, 5}, {2, 4}, {2, 1});
    const EntityHandle path = add(source);
    select({0});
    // The dragged line is y = x, so this mirror swaps x and y.
    command(CommandId::Mirror, {{{"mode", "2"}}});
    drag({1, 1}, {8, 8});
    const Box box = GetObjBox(path);
    command(CommandId::Resize, {{{"width", QString::number(box.width() * 2, 'f', 9)}, {"height", "2.5"}}});
    key("Enter");

    // Where a source point ends up: its coordinates swapped by the mirror, then scaled about the
    // centre of the mirrored box. That box is 5 high, the source's width from 2 to 7, so a height
    // of 2.5 halves it while the width doubles.
    const auto image = [&](Point p) {
        return box.centre() + Point{(p.y - box.centre().x) * 2, (p.x - box.centre().y) / 2};
    };
    for (const Point point : source.flattened(0.01))
        EXPECT_TRUE(ClosestPointOnThePath(image(point), pathOf(path), {0.001, 0}));
    // The factors 2 and 1/2 cancel out, so the area is kept.
    EXPECT_NEAR(AreaOf(path), source.signedArea(), 1e-4);
    // A click on the empty page lets go of the path first, so that the next one proves the
    // picking. (7, 2) is the outermost point of the source's arc.
    click({20, 10});
    click(image({7, 2}));
    EXPECT_TRUE(IsObjSelected(path));
}

TEST_F(Arrange, ResizeScalesAlongThePageAndPlacesByAnAnchor) {
    const EntityHandle ellipse = add(EllipseRecord{{5, 5}, 2, 1, kHalfPi});
    select({0});
    // The turned ellipse is 2 wide and 4 high. The margin comes off both sides, leaving 7 - 1 = 6
    // by 5 - 1 = 4, so it grows threefold across the page and not at all upwards, whatever its own
    // axes are.
    command(CommandId::Resize, {{{"width", "7"}, {"height", "5"}, {"margin", "0.5"}}});
    click({10, 2});
    EXPECT_THAT(GetObjBox(ellipse), IsBox(10, 2, 16, 6));
}

TEST_F(Arrange, ResizingAllObjectsTakesHiddenColoursAndTheirGroupsAlong) {
    const EntityHandle black = addRectangle({0, 0, 2, 2});
    const EntityHandle loose = addRectangle({0, 4, 2, 6}, "Red");
    const EntityHandle grouped = addRectangle({4, 0, 6, 2}, "Red");
    const EntityHandle partner = addRectangle({8, 0, 10, 2}, "Red");
    select({2, 3});
    ASSERT_TRUE(command(CommandId::Group));
    // With red hidden and only the black square selected, nothing but `allObjects` can reach the
    // red boxes. Each group member must be scaled just once: a second time would put the left edge
    // of `grouped` at 13 instead of 7.
    SetLayerStatus(FindColorByName("Red"), LayerStatus::Hidden);

    // Twice the size of the black square, about its centre (1, 1), for everything.
    select({0});
    command(CommandId::Resize, {{{"width", "4"}, {"height", "4"}, {"margin", "0"}, {"allObjects", "1"}}});
    key("Enter");
    EXPECT_THAT(GetObjBox(black), IsBox(-1, -1, 3, 3));
    EXPECT_THAT(GetObjBox(loose), IsBox(-1, 7, 3, 11));
    EXPECT_THAT(GetObjBox(grouped), IsBox(7, -1, 11, 3));
    EXPECT_THAT(GetObjBox(partner), IsBox(15, -1, 19, 3));
}

TEST_F(Arrange, ResizeHoldsTheBoxByTheAnchorThatTabReaches) {
    // The anchors in the order that Tab steps through them, from the bottom left; nine steps come back.
    const std::pair<int, Box> cases[] = {{0, {10, 10, 12, 11}},
                                         {1, {9, 9.5, 11, 10.5}},
                                         {2, {8, 9, 10, 10}},
                                         {3, {8, 10, 10, 11}},
                                         {9, {10, 10, 12, 11}}};
    const EntityHandle box = addRectangle({1, 1, 3, 2});
    for (const auto& [tabs, expected] : cases) {
        select({0});
        // The size asked for is the size the box has, so the command only moves it. Each start of
        // the command goes back to the bottom left anchor; otherwise the steps of earlier cases
        // would add up.
        command(CommandId::Resize, {{{"width", "2"}, {"height", "1"}, {"margin", "0"}}});
        for (int tab = 0; tab < tabs; ++tab)
            key("Tab");
        click({10, 10});
        EXPECT_THAT(GetObjBox(box), IsBox(expected.left, expected.bottom, expected.right, expected.top))
            << tabs;
        // Puts the box back at (1, 1) for the next case.
        command(CommandId::Undo);
    }
}

TEST_F(Arrange, AMarginWiderThanTheSizeMirrorsTheResult) {
    const EntityHandle triangle = add(Outline({0, 0}).lineTo({2, 0}).lineTo({0, 1}).close());
    select({0});
    // Factors of (2 - 3) / 2 and (1 - 3) / 1 about the centre (1, 0.5), placed by the bottom left corner.
    command(CommandId::Resize, {{{"width", "2"}, {"height", "1"}, {"margin", "1.5"}}});
    click({10, 10});
    EXPECT_THAT(GetObjBox(triangle), IsBox(10, 10, 11, 12));
    // Both axes are flipped, so the corner that was bottom left is now top right. The factors -1/2
    // and -2 multiply to 1, which leaves the area at 1.
    EXPECT_THAT(pathOf(triangle).start(), IsPoint(11, 12));
    EXPECT_THAT(pathOf(triangle).nodes()[2].end, IsPoint(11, 10));
    EXPECT_NEAR(AreaOf(triangle), 1, 1e-9);
}

TEST_F(Arrange, MoveGoesByOffsetPositionOrPageEdges) {
    const EntityHandle box = addRectangle({1, 1, 3, 2});
    select({0});
    command(CommandId::Move, {{{"mode", "1"}, {"x", "2"}, {"y", "-1"}}});
    EXPECT_THAT(GetObjBox(box), IsBox(3, 0, 5, 1));
    // Here anchor 4 is the top right corner, which is put on (10, 10).
    command(CommandId::Move, {{{"mode", "0"}, {"anchor", "4"}, {"x", "10"}, {"y", "10"}}});
    EXPECT_THAT(GetObjBox(box), IsBox(8, 9, 10, 10));
    command(CommandId::Move, {{{"mode", "2"}, {"anchor", "6"}, {"edges", "14"}, {"y", "1"}}});
    EXPECT_THAT(GetObjBox(box), IsBox(11, 10, 13, 11));
}

TEST_F(Arrange, AMoveThatOneObjectCannotTakeMovesNone) {
    const EntityHandle near = addRectangle({1, 1, 2, 2});
    // Ten more would take this box to between 1,000,000,000 and 1,000,000,005, which is refused.
    // `near` could move on its own and comes first in the selection, so a move made object by
    // object would show in its box.
    const EntityHandle far = addRectangle({999'999'990, 1, 999'999'995, 2});
    SetSelection(std::array{near, far});
    EXPECT_FALSE(command(CommandId::Move, {{{"mode", "1"}, {"x", "10"}, {"y", "0"}}}));
    EXPECT_THAT(GetObjBox(near), IsBox(1, 1, 2, 2));
    EXPECT_THAT(GetObjBox(far), IsBox(999'999'990, 1, 999'999'995, 2));
    EXPECT_EQ(SelectionCount(), 2);
    EXPECT_THAT(messages(), ElementsAre("The command could not be carried out. The drawing is as it was."));

    // The failed move left no step behind: undo takes back the last rectangle made.
    command(CommandId::Undo);
    EXPECT_THAT(AllObjects(), ElementsAre(near));
}

TEST_F(Arrange, ADuplicatedGroupIsAGroupOfItsOwn) {
    // Nothing to copy is told, and the command ends as done rather than as refused.
    command(CommandId::Duplicate);
    EXPECT_EQ(outcome(CommandId::Duplicate), ToolStatus::Done);
    EXPECT_THAT(messages(), ElementsAre(TextOf(Error::NothingToDuplicate)));

    addRectangle({1, 1, 2, 2});
    addRectangle({3, 1, 4, 2}, "Red");
    command(CommandId::SelectAll);
    command(CommandId::Group);
    command(CommandId::Duplicate);
    // The union (1, 1) to (4, 2) of both members, shifted by (0.5, -0.5); the copies are what is
    // selected now.
    EXPECT_THAT(GetSelectionBox(), IsBox(1.5, 0.5, 4.5, 1.5));
    EXPECT_EQ(MembersOf(EntityHandle::Groups).toVector().size(), 2);
    // Clears the copied group. Had the copies joined the source's group, the sources would not be
    // left over like this.
    command(CommandId::Clear);
    EXPECT_THAT(GetDrawingBox(), IsBox(1, 1, 4, 2));
}

/// The duplicate command's block as it is laid out in the parameter area.
struct DuplicateBlock {
    static constexpr CommandId kCommand = CommandId::Duplicate;
    double dx = 0;
    double dy = 0;
    int mode = 0;
    int count = 1;
    int anchor = 0;

    // Byte offsets without gaps: two doubles of 8 bytes from 4, then three 16-bit values up to
    // byte 25. The `int` members are wider than what is stored, so values must fit 16 bits.
    void describe(ParamFields& fields) {
        fields.f64(4, dx);
        fields.f64(12, dy);
        fields.i16(20, mode);
        fields.i16(22, count);
        fields.u16(24, anchor);
    }
};

TEST_F(Arrange, DuplicateStepsByOffsetsGapsOrPlacesOneCopy) {
    // The source is 2 wide and 1 high; each copy copies the one before.
    const struct {
        // Mode 0 steps by the offsets. Mode 1 takes them as gaps and adds the size in the same
        // direction: -0.5 and 0.25 give steps of -2.5 and 1.25, so the second copy lies at (1 - 5,
        // 1 + 2.5) = (-4, 3.5). A gap of zero means no step on that axis.
        DuplicateBlock block;
        // Only the last copy is left selected, so the selection's box is compared with this.
        Box lastCopy;
        std::size_t objects;
    } cases[] = {
        {{.dx = 1, .dy = 0, .mode = 0, .count = 3}, {4, 1, 6, 2}, 4},
        {{.dx = 0.5, .dy = 0, .mode = 1, .count = 1}, {3.5, 1, 5.5, 2}, 2},
        {{.dx = -0.5, .dy = 0.25, .mode = 1, .count = 2}, {-4, 3.5, -2, 4.5}, 3},
        {{.dx = 0, .dy = 0, .mode = 1, .count = 1}, {1, 1, 3, 2}, 2},
        {{.dx = 10, .dy = 10, .mode = 2, .count = 5, .anchor = 4}, {9, 9.5, 11, 10.5}, 2},
        {{.dx = 10, .dy = 10, .mode = 2, .count = 5, .anchor = 99}, {10, 10, 12, 11}, 2},
    };
    // In mode 2 the count of 5 is ignored and one copy is placed. Anchor 4 is the centre here,
    // unlike in the move command, and an unknown anchor such as 99 falls back to the bottom left.
    for (const auto& [block, lastCopy, objects] : cases) {
        const EntityHandle source = addRectangle({1, 1, 3, 2});
        select({0});
        StoreParams(block);
        command(CommandId::Duplicate);
        EXPECT_EQ(AllObjects().size(), objects);
        EXPECT_THAT(GetSelectionBox(), IsBox(lastCopy.left, lastCopy.bottom, lastCopy.right, lastCopy.top));
        EXPECT_THAT(GetObjBox(source), IsBox(1, 1, 3, 2));
        // One undo takes back all copies of the command. The source is then deleted so that the
        // next case's box is object 0 again.
        command(CommandId::Undo);
        EXPECT_THAT(AllObjects(), ElementsAre(source));
        DeleteObj(source);
    }
}

TEST_F(Arrange, StackingAndCompoundsKeepToTheirColours) {
    const EntityHandle a = addRectangle({1, 1, 9, 9}), b = addRectangle({2, 2, 3, 3}),
                       c = addRectangle({4, 4, 5, 5});
    const EntityHandle red = addRectangle({6, 6, 7, 7}, "Red");
    select({1, 2});
    // The objects go to the back one after another, `b` and then `c`, which leaves `c` lowest.
    // Bringing them to the front the same way restores their order.
    command(CommandId::SendToBack);
    EXPECT_THAT(AllObjects(), ElementsAre(c, b, a, red));
    command(CommandId::BringToFront);
    EXPECT_THAT(AllObjects(), ElementsAre(a, b, c, red));

    // Picked as `c`, red, `a`. A compound does not span colours, so red stays by itself, and the
    // members keep the order of picking.
    select({2, 3, 0});
    command(CommandId::MakeCompound);
    ASSERT_EQ(SelectionCount(), 2);
    EXPECT_THAT(MembersOf(SelectionEntries()[0]).toVector(), ElementsAre(c, a));
    command(CommandId::ReleaseCompound);
    EXPECT_THAT(SelectionEntries(), ElementsAre(c, a, red));
    // The released members lie above `b`, in member order, and not where they were before.
    EXPECT_THAT(AllObjects(), ElementsAre(b, c, a, red));
}

TEST_F(Arrange, ConnectJoinsShuffledSidesAndLeavesOthersAlone) {
    // The sides come out of order, and two of them start at (2, 1), so one has to be reversed. The
    // last one misses the corner (2, 2) by 0.001, within the tolerance; an area of 1 to 1e-9 shows
    // that the joint is at (2, 2) itself.
    for (const Line& side :
         {Line{{2, 1}, {2, 2}}, Line{{1, 1}, {1, 2}}, Line{{2, 1}, {1, 1}}, Line{{1, 2}, {2, 2.001}}})
        add(Outline::of(side));
    const EntityHandle distant = add(Outline::of(Line{{5, 5}, {6, 6}}), "Red");
    command(CommandId::SelectAll);
    command(CommandId::ConnectPaths, {{{"tolerance", "0.01"}}});
    ASSERT_THAT(AllObjects(), ElementsAre(testing::_, distant));
    EXPECT_TRUE(pathOf(AllObjects()[0]).closed());
    EXPECT_NEAR(AreaOf(AllObjects()[0]), 1, 1e-9);
    EXPECT_EQ(GetObjLayer(AllObjects()[0]), DrawLayerOf(FindColorByName("Black")));
    EXPECT_EQ(GetObjLayer(distant), DrawLayerOf(FindColorByName("Red")));
}

TEST_F(Arrange, AnArcConnectsWithALineIntoAHalfDisc) {
    const EntityHandle arc = add(Outline::of(Arc{{2, 0}, 1, 0, kPi}));
    add(Outline::of(Line{{1, 0}, {3, 0}}));
    command(CommandId::SelectAll);
    command(CommandId::ConnectPaths, {{{"tolerance", "0.001"}}});
    ASSERT_THAT(AllObjects(), ElementsAre(arc));
    EXPECT_TRUE(pathOf(arc).closed());
    // Only the size of the area is compared, since the direction in which the joined path runs is
    // left open.
    EXPECT_NEAR(std::abs(AreaOf(arc)), kPi / 2, 1e-6);
    EXPECT_THAT(GetObjBox(arc), IsBox(1, 0, 3, 1));
}

TEST_F(Arrange, TheRoundedRectangleToolDrawsWhatConvertsToThePathOfItsArea) {
    options(CommandId::RoundRect, {{{"radius", "0.5"}}});
    drag({1, 1}, {7, 5});
    // Without a fixed size a click asks for one, and the 2 by 1 box is centred on (12, 6).
    click({12, 6}, {}, {{{"width", "2"}, {"height", "1"}, {"radius", "0"}}});
    options(CommandId::RoundRect, {{{"fixedSize", "1"}}});
    // One Tab makes the click the lower left corner. The size is the one answered before, which
    // gives (20, 6) to (22, 7).
    key("Tab");
    click({20, 6});
    ASSERT_EQ(AllObjects().size(), 3);
    EXPECT_THAT(GetObjBox(AllObjects()[1]), IsBox(11, 5.5, 13, 6.5));
    EXPECT_THAT(GetObjBox(AllObjects()[2]), IsBox(20, 6, 22, 7));

    command(CommandId::SelectAll);
    command(CommandId::ConvertToPath);
    EXPECT_TRUE(IsPathObj(AllObjects()[0]));
    // The 6 by 4 rectangle less its four corners of radius 0.5: 24 - (4 - pi) * 0.25 = 23.785.
    EXPECT_NEAR(AreaOf(AllObjects()[0]), 23.785, 1e-3);
}

TEST_F(Arrange, GuidesCanBePickedOnlyWhileUnlockedAndShown) {
    const EntityHandle box = addRectangle({1, 1, 5, 3});
    const EntityHandle text = addText({8, 8});
    command(CommandId::SelectAll);
    command(CommandId::MakeGuide);
    // The text is passed over, and the box leaves the list of objects once it is a guide.
    EXPECT_THAT(AllObjects(), ElementsAre(text));

    // These are toggles, each building on the state the one before left. Guides start out locked,
    // so the first toggle unlocks them.
    for (const auto& [toggle, pickable] : {std::pair{CommandId::LockGuides, true},
                                           {CommandId::HideGuides, false},
                                           {CommandId::HideGuides, true}}) {
        command(toggle);
        click({2, 1});
        EXPECT_EQ(IsObjSelected(box), pickable);
    }
    command(CommandId::ReleaseGuides);
    // The box comes back at the end of its layer's order, behind the text that was added after it.
    EXPECT_THAT(AllObjects(), ElementsAre(text, box));
}

}  // namespace
}  // namespace tavrix::test
