/*
 * Checks how a tool palette turns mouse events into commands and button states. The fixture's
 * callback appends each command to sent, so a test sends events and then compares that list and
 * the states of the buttons. A plain click may be held back until the palette knows whether
 * options are wanted, so the order and timing of events matter.
 */
#include "shell/palettes/tool_palette.h"

#include <gmock/gmock.h>

#include <QTest>

#include "palettes/pointer.h"

namespace tavrix {
namespace {

using namespace test;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr QPoint kMiddle(15, 15);

TEST(PaletteLayout, TheSizeBoxStepsThroughTheShapesAndBack) {
    // Starts from a single column, applies Reshape the given number of times and joins the shapes
    // it passes through.
    const auto shapes = [](int buttons, int steps) {
        std::string shapes;
        for (PaletteLayout layout{buttons, 1}; steps-- > 0;) {
            layout = Reshape(layout, buttons);
            shapes += std::to_string(layout.rows) + 'x' + std::to_string(layout.columns) + ' ';
        }
        return shapes;
    };
    EXPECT_EQ(shapes(6, 6), "3x2 2x3 1x6 2x3 3x2 6x1 ");
    // Seven buttons do not fill every shape: two columns need four rows and three columns need
    // three, so 4x2 and 3x3 have gaps.
    EXPECT_EQ(shapes(7, 8), "4x2 3x3 2x4 1x7 2x4 3x3 4x2 7x1 ");
    EXPECT_EQ(shapes(1, 1), "1x1 ");
    EXPECT_EQ(Reshape({15, 15}, 4), (PaletteLayout{4, 1, false})) << "a shape from a damaged profile";
}

class ToolPalette : public testing::Test {
protected:
    static constexpr int kNestedId = 9001;

    ToolPalette() {
        host.resize(800, 600);
        palette.setCurrent(0, ButtonState::Down);
        palette.showPalette(true);
        host.show();
    }

    QXBmpButton* button(CommandId command) { return palette.findButton(command); }
    bool isDown(CommandId command) { return button(command)->state() == ButtonState::Down; }

    /// The ids, negative for the options variant.
    std::vector<int> sent;
    // Declared before the palette that is given its address, so it is built first and destroyed
    // last.
    QWidget host;
    QXToolPalette palette{
        &host,
        9000,
        {},
        {{CommandId::Pick},
         {CommandId::Oval},
         {.command = CommandId::ShowFills, .toggle = true},
         {.command = CommandId::ZoomIn,
          .choice = ButtonChoice{.alternatives = {CommandId::ZoomIn, CommandId::ZoomOut},
                                 .layout = {1, 2},
                                 .nested = ButtonChoice::Nested{kNestedId, {}, false}}}},
        {4, 1},
        [this](CommandId id, bool options) { sent.push_back(static_cast<int>(id) * (options ? -1 : 1)); }};
};

TEST_F(ToolPalette, APressWaitsToSeeWhetherItAsksForOptions) {
    QXBmpButton* oval = button(CommandId::Oval);
    Click(oval, kMiddle);
    Send(oval, QEvent::MouseMove, kMiddle + QPoint(2, 2));
    EXPECT_THAT(sent, IsEmpty());
    // Two pixels along both axes kept the click waiting, yet three along one axis end the wait, so
    // the limit is not on the sum of the two distances.
    Send(oval, QEvent::MouseMove, kMiddle + QPoint(3, 0));
    EXPECT_THAT(sent, ElementsAre(1040));
    EXPECT_TRUE(isDown(CommandId::Oval));
    EXPECT_FALSE(isDown(CommandId::Pick));

    DoubleClick(oval, kMiddle);
    Click(oval, kMiddle, Qt::ControlModifier);
    Click(oval, kMiddle);
    // The double click and the Ctrl click each gave one options entry, but the last plain click
    // has to wait, so the event loop runs until its entry arrives.
    EXPECT_TRUE(QTest::qWaitFor([&] { return sent.size() == 4; }));
    EXPECT_THAT(sent, ElementsAre(1040, -1040, -1040, 1040));
}

TEST_F(ToolPalette, TogglesAndDisabledButtonsLeaveTheToolAlone) {
    button(CommandId::ShowFills)->click();
    // Pressing by command puts the button down without toggling it back or sending anything, so
    // three actions leave two entries in sent.
    palette.pressCommand(CommandId::ShowFills);
    EXPECT_TRUE(isDown(CommandId::ShowFills));
    button(CommandId::ShowFills)->click();
    EXPECT_FALSE(isDown(CommandId::ShowFills));
    palette.enableCommand(CommandId::Oval, false);
    DoubleClick(button(CommandId::Oval), kMiddle);
    EXPECT_THAT(sent, ElementsAre(1760, 1760));
    EXPECT_EQ(palette.currentCommand(), CommandId::Pick);
    EXPECT_TRUE(isDown(CommandId::Pick));

    // This palette has no button for Weld, so the current tool's button is released and none takes
    // its place.
    palette.pressCommand(CommandId::Weld);
    EXPECT_FALSE(isDown(CommandId::Pick));
}

TEST_F(ToolPalette, AChoiceIsMadeFromItsBarOrFromTheBarTornOff) {
    QXBmpButton* choice = button(CommandId::ZoomIn);
    QXToolPalette* nested = palette.findPalette(kNestedId);
    Drag(choice, kMiddle, {75, 25});
    EXPECT_EQ(palette.currentCommand(), CommandId::ZoomOut);
    // Past the end of the bar but too near to tear it off, so nothing is chosen or sent.
    Drag(choice, kMiddle, {110, 25});
    EXPECT_FALSE(nested->isVisible());

    Drag(choice, kMiddle, {300, 200});
    ASSERT_TRUE(nested->isVisible());
    nested->findButton(CommandId::ZoomIn)->click();
    EXPECT_EQ(palette.currentCommand(), CommandId::ZoomIn);
    EXPECT_THAT(sent, ElementsAre(950, 940));

    // The torn-off bar hides with its palette and comes back with it, without being torn off
    // again.
    palette.showPalette(false);
    EXPECT_FALSE(nested->isVisible());
    palette.showPalette(true);
    EXPECT_TRUE(nested->isVisible());
}

}  // namespace
}  // namespace tavrix
