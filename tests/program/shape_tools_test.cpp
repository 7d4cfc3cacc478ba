/*
 * Drives the drawing tools for boxes, ovals and circles with simulated mouse and keyboard input,
 * then checks the bounding box of the newest object. Commands choose the tool and may carry dialog
 * fields; drags, clicks, keys and typed readouts then supply the geometry. The tests share the
 * program's one document, so the order of steps within a test matters: a tool stays current, and
 * keeps its last size, from one step to the next.
 */
#include <QToolTip>

#include "drive/drive_test.h"
#include "tavcore/messages.h"

namespace tavrix::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class ShapeTools : public DriveTest {
protected:
    // With no objects the result is an empty Box, so a tool that drew nothing fails the comparison
    // instead of reading past the list.
    static Box lastBox() { return AllObjects().empty() ? Box{} : GetObjBox(AllObjects().back()); }
};

TEST_F(ShapeTools, ADraggedOvalSurvivesSavingAndOpening) {
    ASSERT_TRUE(command(CommandId::Oval));
    ASSERT_TRUE(drag({1, 1}, {5, 3}));
    EXPECT_EQ(frame()->windowTitle(), "Tavrix - [Untitled.ZR*]");
    ASSERT_TRUE(save(scratch / "oval.zr"));
    EXPECT_EQ(frame()->windowTitle(), "Tavrix - [oval.zr]");

    ASSERT_TRUE(open(scratch / "oval.zr"));
    ASSERT_EQ(AllObjects().size(), 1U);
    EXPECT_EQ(KindOf(AllObjects()[0]), EntityKind::Ellipse);
    EXPECT_THAT(lastBox(), IsBox(1, 1, 5, 3));
    EXPECT_THAT(PageBox(), IsBox(0, 0, 24, 12));
}

TEST_F(ShapeTools, TheToolRepeatsAndTheModifiersShapeTheDrag) {
    // Each case makes the same drag, 4 wide and 1 high. Control takes the start as the centre, so
    // 6 - 4 = 2 and 5 - 1 = 4 become the lower left. Shift makes both sides as long as the longer,
    // giving a top of 5 + 4 = 9. A circle does that without Shift.
    const struct {
        CommandId tool;
        Qt::KeyboardModifiers keys;
        Box box;
    } cases[] = {
        {CommandId::Box, {}, {6, 5, 10, 6}},
        {CommandId::Box, Qt::ControlModifier, {2, 4, 10, 6}},
        {CommandId::Box, Qt::ShiftModifier, {6, 5, 10, 9}},
        {CommandId::Circle, {}, {6, 5, 10, 9}},
        {CommandId::Circle, Qt::ControlModifier | Qt::ShiftModifier, {2, 1, 10, 9}},
    };
    for (const auto& [tool, keys, box] : cases) {
        // The command is given only when the tool changes, so the later cases of each tool prove
        // that it repeats.
        if (DocState().currentCommand != tool)
            command(tool);
        ASSERT_TRUE(drag({6, 5}, {10, 6}, keys));
        EXPECT_THAT(lastBox(), IsBox(box.left, box.bottom, box.right, box.top));
    }
    EXPECT_EQ(AllObjects().size(), std::size(cases));
}

TEST_F(ShapeTools, AClickAsksForTheSizeStartingFromTheLastOne) {
    command(CommandId::Box);
    drag({1, 1}, {4, 2});
    // Only the height is answered; the width of 3 comes from the box dragged before. Centred on
    // the click, 3 by 4 spans 8.5 to 11.5 and 4 to 8.
    ASSERT_TRUE(click({10, 6}, {}, {{{"height", "4"}}}));
    EXPECT_THAT(lastBox(), IsBox(8.5, 4, 11.5, 8));

    EXPECT_FALSE(click({10, 6}, {}, {{{"width", "0"}}}));
    EXPECT_THAT(messages(), ElementsAre(TextOf(Message::SizeNotPositive)));
    EXPECT_EQ(AllObjects().size(), 2U);
}

TEST_F(ShapeTools, TabStepsTheAnchorOfASizedBoxAndEnterCentresIt) {
    EXPECT_FALSE(command(CommandId::Box, {{{"mode", "1"}, {"width", "-1"}}}));
    EXPECT_THAT(messages(), ElementsAre(TextOf(Message::SizeNotPositive)));

    ASSERT_TRUE(command(CommandId::Box, {{{"mode", "1"}, {"width", "4"}, {"height", "2"}}}));
    // After three steps the click marks the top right corner of the 4 by 2 box, so it reaches from
    // (6, 4) to (10, 6).
    for (int i = 0; i < 3; ++i)
        key("Tab");
    click({10, 6});
    EXPECT_THAT(lastBox(), IsBox(6, 4, 10, 6));

    move({5, 5});
    key("Enter");
    EXPECT_THAT(lastBox(), IsBox(3, 4, 7, 6));
}

TEST_F(ShapeTools, ThreePointsGiveTheirCircleUnlessTheyAreInLine) {
    command(CommandId::Circle, {{{"mode", "1"}}});
    // The three points in line are used up without an object, and the next click starts a new set.
    for (const Point point : {Point{1, 1}, {2, 2}, {3, 3}})
        click(point);
    EXPECT_THAT(AllObjects(), IsEmpty());

    // A right angle makes the longest side the diameter: length 5, centre (2, 1.5), radius 2.5.
    for (const Point point : {Point{0, 0}, {4, 0}, {0, 3}})
        click(point);
    EXPECT_THAT(lastBox(), IsBox(-0.5, -1, 4.5, 4));
}

TEST_F(ShapeTools, AConcentricSeriesIsOneUndoHoweverItEnds) {
    for (const char* ending : {"Enter", "Escape"}) {
        command(CommandId::Circle, {{{"mode", "2"}}});
        click({10, 6});
        click({12, 6});
        // 76.2 mm is 3 inches, so the second circle reaches 3 each way from (10, 6).
        ASSERT_TRUE(typeInReadout("Radius", "76.2 mm"));
        key(ending);
        ASSERT_EQ(AllObjects().size(), 2U);
        EXPECT_THAT(lastBox(), IsBox(7, 3, 13, 9));
        key("Ctrl+Z");
        EXPECT_THAT(AllObjects(), IsEmpty());
    }
}

TEST_F(ShapeTools, ARadiusThatIsNoNumberIsRefusedBesideTheReadout) {
    command(CommandId::Circle, {{{"mode", "2"}}});
    click({10, 6});
    ASSERT_TRUE(typeInReadout("Radius", "three"));
    EXPECT_EQ(QToolTip::text(), "Radius must be a number");
    EXPECT_THAT(AllObjects(), IsEmpty());
    ASSERT_TRUE(typeInReadout("Radius", "3"));
    key("Enter");
    EXPECT_THAT(lastBox(), IsBox(7, 3, 13, 9));
}

TEST_F(ShapeTools, TheDiameterSetsTheRadius) {
    command(CommandId::Circle, {{{"mode", "3"}, {"diameter", "5"}}});
    click({10, 6});
    EXPECT_THAT(lastBox(), IsBox(7.5, 3.5, 12.5, 8.5));
}

TEST_F(ShapeTools, PointsSnapToTheGridThroughTheRulerOrigin) {
    command(CommandId::RulerOrigin, {{{"x", "0.25"}, {"y", "0.5"}}});
    command(CommandId::Box);
    command(CommandId::SnapToGrid);
    drag({1.1, 1.4}, {4.4, 3.7});
    // The corners land whole inches from the origin: 1.25 and 4.25 are 1 and 4 from 0.25, and 1.5
    // and 3.5 are 1 and 3 from 0.5.
    EXPECT_THAT(lastBox(), IsBox(1.25, 1.5, 4.25, 3.5));
}

TEST_F(ShapeTools, EscapeOrAnotherCommandAbandonsTheDrag) {
    command(CommandId::Oval);
    press({1, 1});
    move({5, 5});
    key("Escape");
    // The button is still down when Escape ends the drag, so this late release must draw nothing.
    release({5, 5});
    EXPECT_EQ(DocState().currentCommand, CommandId::Pick);

    command(CommandId::Oval);
    press({1, 1});
    move({5, 5});
    command(CommandId::Box);
    release({5, 5});
    EXPECT_EQ(DocState().currentCommand, CommandId::Box);
    EXPECT_THAT(AllObjects(), IsEmpty());
    EXPECT_FALSE(DocState().modified);
}

}  // namespace
}  // namespace tavrix::test
