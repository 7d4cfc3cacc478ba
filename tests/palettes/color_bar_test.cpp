/*
 * Plays mouse input on the colour strips and checks what it leaves in the document or in a
 * dialog's own list. The fixture makes six colours named by their first position, so that order()
 * spells the stacking as a string such as "012345". A strip of six cells shows four of them
 * between its arrows, counted from the bottom: cell n holds colour firstItem + n - 1.
 */
#include "shell/palettes/color_bar.h"

#include <gmock/gmock.h>

#include <QAbstractButton>
#include <QLabel>
#include <QTest>

#include "palettes/pointer.h"
#include "shell/palettes/dialog_color_bar.h"
#include "shell/palettes/float_color_bar.h"
#include "tavcore/document.h"
#include "tavcore/edit_bracket.h"
#include "tavcore/objects.h"
#include "tavcore/pick_input.h"
#include "tavcore/selection.h"

namespace tavrix {
namespace {

using namespace test;

class ColorBar : public testing::Test {
protected:
    ColorBar() {
        StartDocument(StartColors::None);
        for (const char* name : {"0", "1", "2", "3", "4", "5"})
            CreateColor({name, kBlack});
        // Keeps an Undo in a test from reaching back into this setup.
        ClearUndoHistory();
    }

    static std::string order() {
        std::string names;
        for (const EntityHandle color : MembersOf(EntityHandle::Colors))
            names += ColorEntry(color).name;
        return names;
    }

    // An object on its layer is what makes a colour count as used.
    static EntityHandle drawIn(int color) {
        return CreateObj(DrawLayerOf(GetColorHandle(color)), Line{{0, 0}, {1, 1}});
    }

    QPoint cell(int number) const { return strip.cellRect(number).center(); }

    /// Two arrows and four colours.
    QX_ColorBar strip{6};
};

TEST_F(ColorBar, ClicksChooseAndAskToShowOrHide) {
    EXPECT_GT(cell(1).y(), cell(2).y());
    // With six colours and four places firstItem can be 2 at most, so the third click must change
    // nothing. Cell 4 then holds 2 + 4 - 1 = 5.
    for (int i = 0; i < 3; ++i)
        Click(&strip, cell(5));
    Click(&strip, cell(4));
    EXPECT_EQ(GetColorNumber(CurrentColor()), 5);
    // Making a colour current from elsewhere must bring it into view, so the strip comes down from
    // 2 to 1. The cells clicked below count from there.
    SetLayerStatus(GetColorHandle(1), LayerStatus::Current);
    EXPECT_EQ(strip.firstItem(), 1);

    DiscardInput();
    Click(&strip, cell(2), Qt::ShiftModifier);
    EXPECT_EQ(DocState().pendingCommand, CommandId::LayerStatus);
    EXPECT_EQ(LoadParams<LayerStatusParams>().mode, LayerStatusParams::Mode::Toggle);
    EXPECT_EQ(LoadParams<LayerStatusParams>().colorNumber, 2);
    DoubleClick(&strip, cell(3));
    EXPECT_EQ(LoadParams<LayerStatusParams>().mode, LayerStatusParams::Mode::ShowOnly);
    EXPECT_EQ(LoadParams<LayerStatusParams>().colorNumber, 3);
}

TEST_F(ColorBar, HoldingAColorNamesItAndChoosesNothing) {
    const QLabel* tag = strip.findChild<QLabel*>();
    Send(&strip, QEvent::MouseButtonPress, cell(3));
    // The tag comes up only after the button has been held for a while, hence the wait.
    ASSERT_TRUE(QTest::qWaitFor([&] { return tag->isVisible(); }));
    EXPECT_EQ(tag->text(), "2");
    Send(&strip, QEvent::MouseMove, cell(0));
    EXPECT_EQ(tag->text(), "Scroller");
    Send(&strip, QEvent::MouseButtonRelease, cell(3));
    EXPECT_FALSE(tag->isVisible());
    EXPECT_EQ(GetColorNumber(CurrentColor()), 0);
}

TEST_F(ColorBar, DraggingReorders) {
    // A colour lands before the one that had index firstItem + to - 1. In the first case that is 0
    // + 4 - 1 = 3, so 0 goes in before 3. The lower arrow means the bottom, and the upper one,
    // with firstItem 2, gives 6, the end.
    const struct {
        int firstItem, from, to;
        const char* order;
    } cases[] = {{0, 1, 4, "120345"},
                 {0, 4, 2, "031245"},
                 {0, 3, 0, "201345"},
                 {2, 1, 5, "013452"},
                 {0, 2, 3, "012345"}};
    for (const auto& [firstItem, from, to, expected] : cases) {
        // Coming down from the last item leaves firstItem in cell 1, which the expected orders
        // count on.
        strip.scrollToItem(5);
        strip.scrollToItem(firstItem);
        Drag(&strip, cell(from), cell(to));
        EXPECT_EQ(order(), expected);
        Undo();
    }
}

TEST_F(ColorBar, UsedColorsMoveDownInOneStep) {
    drawIn(2);
    drawIn(5);
    MoveUsedColorsDown();
    // The used colours keep their order among themselves, and so do the others.
    EXPECT_EQ(order(), "250134");
    Undo();
    EXPECT_EQ(order(), "012345");
}

TEST_F(ColorBar, TheSwatchSwitchesFillsAndTheGripResizesByWholeCells) {
    QWidget host;
    host.resize(400, 400);
    QX_NewFloatColorBar bar(&host);
    host.show();
    auto* swatch = bar.findChild<QAbstractButton*>("swatch");
    swatch->click();
    EXPECT_EQ(DocState().newPattern, Pattern::Hollow);
    const EntityHandle box = CreateBoxObj(CurrentLayer(), Frame{{0, 0}, 1, 1});
    AddToSelection(box);
    // With an object selected the click changes that object and leaves the pattern for new ones
    // alone.
    swatch->click();
    EXPECT_TRUE(IsObjFilled(box));
    EXPECT_EQ(DocState().newPattern, Pattern::Hollow);

    const auto cellsAfterDrag = [&](int pixels) {
        Drag(bar.findChild<QWidget*>("grip"), {9, 9}, {9, 9 + pixels});
        QApplication::processEvents();
        // 92 pixels of the height are not cells, and a cell takes 18: the first height of 272
        // makes (272 - 92) / 18 = 10.
        return (bar.height() - 92) / 18;
    };
    EXPECT_EQ(bar.size(), QSize(26, 272));
    // 272 - 50 = 222 leaves room for 7 whole cells. The long drags meet the limits: 3 cells at
    // least, and at most 8, for six colours and two arrows.
    EXPECT_EQ(cellsAfterDrag(-50), 7);
    EXPECT_EQ(cellsAfterDrag(-500), 3);
    EXPECT_EQ(cellsAfterDrag(500), 8);
}

TEST(DialogColorBar, ChangesTheStatesOfItsOwnList) {
    std::vector<PlotColorEntry> colors(3);
    std::string states;
    // The bar changes the caller's list in place, and the callback spells the states afresh from
    // it, so the list has to outlive the bar.
    QX_DLGColorBar bar(colors, [&] {
        states.clear();
        for (const PlotColorEntry& color : colors)
            states += std::to_string(static_cast<int>(color.state));
    });
    const auto cell = [&](int number) { return bar.cellRect(number).center(); };
    Click(&bar, cell(1));
    Click(&bar, cell(2));
    Click(&bar, cell(2), Qt::ShiftModifier);
    Click(&bar, cell(3), Qt::ShiftModifier);
    DoubleClick(&bar, cell(4));
    Drag(&bar, cell(1), cell(3));
    EXPECT_EQ(states, "213");
    DoubleClick(&bar, cell(3));
    // A double click gives its colour state 1 and all the others 3; with Shift it gives every
    // colour state 2.
    EXPECT_EQ(states, "331");
    DoubleClick(&bar, cell(1), Qt::ShiftModifier);
    EXPECT_EQ(states, "222");
}

}  // namespace
}  // namespace tavrix
