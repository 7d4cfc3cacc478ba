/*
 * Checks what the user sees of the drawing: zooming, panning, scrolling, rulers, guides, units and
 * fills. Commands and mouse input go through the driver, and the results are read from the
 * program's own view and tracking records, from its widgets and from pictures of the drawing
 * window. Page points are turned into pixels through the current view, so every zoom or pan
 * changes what later input hits. Tests that need the earlier state therefore copy it before they
 * act.
 */
#include "tavcore/view.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>

#include "drive/drive_test.h"
#include "tavcore/cursors.h"
#include "tavcore/tracking.h"
#include "tavcore/units.h"

namespace tavrix::test {
namespace {

class View : public DriveTest {
protected:
    // World coordinates, read afresh at each call; the first view of the 24 by 12 page is centred
    // on (12, 6).
    static Point centre() { return view.worldRect().centre(); }

    QImage picture() {
        screenshot();
        return DocState().drawWindow->grab().toImage();
    }

    /// Presses in the middle of a ruler or the corner, and lets go over a point of the page.
    void dragOutOf(const QString& name, Point to) {
        QWidget* ruler = find(name);
        // The end point starts as a pixel of the drawing window and goes through screen
        // coordinates into those of the ruler, because the ruler receives the whole drag. It may
        // lie outside the ruler, as it does when a real drag leaves the widget that was pressed.
        const Point pixel = WorldToWindow(view, to);
        const QPointF end =
            ruler->mapFromGlobal(DocState().drawWindow->mapToGlobal(QPointF(pixel.x, pixel.y)));
        const std::pair<QEvent::Type, QPointF> steps[] = {{QEvent::MouseButtonPress, ruler->rect().center()},
                                                          {QEvent::MouseMove, end},
                                                          {QEvent::MouseButtonRelease, end}};
        // Each event is a separate perform, so the program handles the press before it sees the
        // move, and the move before the release.
        for (const auto& [type, at] : steps)
            perform([&, type = type, at = at] {
                QMouseEvent event(type, at, ruler->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
                QApplication::sendEvent(ruler, &event);
            });
    }

    // A reference to the program's live record, not a snapshot: a test that compares with an
    // earlier view must copy the record or the value first.
    static inline ViewRecord& view = GetViewRecord();
};

MATCHER_P2(IsAt, x, y, "") {
    *result_listener << "it is " << arg.x << ", " << arg.y;
    // Centres are computed in floating point, so points closer than 1e-9 count as equal.
    return Distance(arg, {static_cast<double>(x), static_cast<double>(y)}) < 1e-9;
}

TEST_F(View, ZoomingInTheMiddleOfADragLetsTheDragGoOn) {
    // This is a copy, so the last line can compare the whole record with it and not the scale
    // alone.
    const ViewRecord before = view;
    command(CommandId::Oval);
    press({10, 5});
    move({12, 6});
    const QString prompt = find<QLabel>("commandInfo")->text();
    key("+");
    EXPECT_EQ(view.scale, 2 * before.scale);
    EXPECT_TRUE(GetTrackRecord().live.draw);
    EXPECT_EQ(find<QLabel>("commandInfo")->text(), prompt);
    EXPECT_EQ(ActiveCursor(), CursorId::Cross);

    // The release is given in page coordinates under the doubled scale, and the oval still starts
    // where the button went down before the zoom.
    release({14, 7});
    EXPECT_THAT(GetObjBox(AllObjects().at(0)), IsBox(10, 5, 14, 7));
    command(CommandId::ZoomPrevious);
    EXPECT_EQ(view, before);
}

TEST_F(View, TheZoomToolZoomsAtAClickAndToADraggedBox) {
    const double scale = view.scale;
    command(CommandId::ZoomTool);
    click({4, 3});
    EXPECT_EQ(view.scale, 2 * scale);
    EXPECT_THAT(centre(), IsAt(4, 3));

    command(CommandId::ZoomTool);
    click({5, 3}, Qt::ShiftModifier);
    // A Shift click halves the scale, which undoes the doubling of the first click.
    EXPECT_EQ(view.scale, scale);

    command(CommandId::ZoomTool);
    // This box is 6 wide but has no height to fit, so the centre stays at the (5, 3) of the
    // previous click.
    drag({2, 2}, {8, 2});
    EXPECT_THAT(centre(), IsAt(5, 3)) << "a flat box changes nothing";

    command(CommandId::ZoomTool);
    drag({2, 2}, {4, 3});
    EXPECT_THAT(centre(), IsAt(3, 2.5));
    // The box is 2 by 1 on a page of 24 by 12, so fitting it needs about twelve times the starting
    // scale.
    EXPECT_GT(view.scale, 10 * scale);

    command(CommandId::ZoomTool);
    doubleClick({3, 2.5});
    EXPECT_THAT(centre(), IsAt(12, 6));
}

TEST_F(View, OneViewToolReplacesAnotherAndAnyOtherCommandEndsBoth) {
    command(CommandId::Oval);
    // However often one view tool follows another, a single saved command remains, so one pan is
    // enough to return to the oval.
    for (int i = 0; i < 7; ++i)
        command(CommandId::ZoomTool);
    command(CommandId::Pan);
    EXPECT_EQ(GetTrackRecord().saved.size(), 1U);
    drag({10, 5}, {13, 4});
    // The page follows the pointer by (3, -1), so the centre moves the other way, from (12, 6) to
    // (9, 7).
    EXPECT_THAT(centre(), IsAt(9, 7));
    EXPECT_TRUE(GetTrackRecord().saved.empty());
    EXPECT_EQ(DocState().currentCommand, CommandId::Oval);

    command(CommandId::Pan);
    EXPECT_TRUE(command(CommandId::Box));
    EXPECT_TRUE(GetTrackRecord().saved.empty());
}

TEST_F(View, FitTakesTheSelectionOrThePageAndWithShiftAllObjects) {
    command(CommandId::Box);
    drag({1, 1}, {3, 2});
    drag({5, 3}, {7, 5});
    // Together the boxes span 1 to 7 across and 1 to 5 up, with their middle at (4, 3). With
    // nothing selected the plain command fits the page instead.
    options(CommandId::ZoomFit);
    EXPECT_THAT(centre(), IsAt(4, 3));
    command(CommandId::ZoomFit);
    EXPECT_THAT(centre(), IsAt(12, 6));
    select({1});
    command(CommandId::ZoomFit);
    EXPECT_THAT(centre(), IsAt(6, 4));
}

TEST_F(View, ThePatchedUpPictureIsTheOneThatAFullRenderGives) {
    const QImage empty = picture();
    command(CommandId::Box);
    drag({1, 1}, {13, 7});
    drag({10, 5}, {20, 11});
    select({0});
    // Zooming, scrolling and undoing come before the first picture, so that it is put together
    // from successive updates; Redraw then gives the full render to compare it with.
    command(CommandId::ZoomIn);
    const Point before = centre();
    const auto* area = find<QAbstractScrollArea>("drawWindow");
    perform([&] { area->verticalScrollBar()->triggerAction(QScrollBar::SliderSingleStepAdd); });
    perform([&] { area->horizontalScrollBar()->triggerAction(QScrollBar::SliderSingleStepSub); });
    // One scroll step is 40 pixels across or 30 down. World y grows upwards, so scrolling down
    // lowers it, and dividing by the scale turns pixels into page units.
    EXPECT_THAT(centre(), IsAt(before.x - 40 / view.scale, before.y - 30 / view.scale));
    command(CommandId::Undo);

    const QImage patched = picture();
    command(CommandId::Redraw);
    const QImage rendered = picture();
    // Two blank pictures would match as well, so the render must differ from the empty page.
    ASSERT_NE(rendered, empty);
    int wrong = 0;
    // A difference of up to 16 grey levels out of 255 is tolerated at a pixel; one pixel beyond
    // that fails the test.
    for (int y = 0; y < rendered.height(); ++y)
        for (int x = 0; x < rendered.width(); ++x)
            wrong += std::abs(qGray(patched.pixel(x, y)) - qGray(rendered.pixel(x, y))) > 16;
    EXPECT_EQ(wrong, 0);
}

TEST_F(View, NoZoomIsTooDeepOrTooWide) {
    command(CommandId::ShowGrid);
    command(CommandId::Oval);
    // The leftmost point of this oval is (12, 6), where the views below are centred, so the curve
    // itself stays in sight at the deepest zoom.
    drag({12, 2}, {20, 10});
    for (const double scale : {1e-9, 1e12}) {
        ASSERT_TRUE(perform([&] { SetViewCentreScale(view, {12, 6}, scale); }));
        move({12, 6});
        EXPECT_FALSE(screenshot().isNull());
    }
}

TEST_F(View, TheReadoutCountsFromTheRulerOriginInTheCurrentUnit) {
    dragOutOf("rulerCorner", {2, 1});
    EXPECT_THAT(view.rulerOrigin, IsAt(2, 1));
    dragOutOf("rulerCorner", {-100, 1});
    EXPECT_THAT(view.rulerOrigin, IsAt(2, 1)) << "letting go outside the window calls it off";

    command(CommandId::Units3);
    move({3, 3});
    // The pointer is 1 inch right of the origin and 2 above it, which is 25.4 and 50.8 mm.
    EXPECT_EQ(find<QLineEdit>("X")->text(), "25.4");
    EXPECT_EQ(find<QLineEdit>("Y")->text(), "50.8");
}

TEST_F(View, TheUnitsMenuIsAChoiceOfOne) {
    std::vector<QAction*> units;
    for (QAction* action : Driver::frame()->findChildren<QAction*>())
        if (const int id = action->data().toInt();
            id >= static_cast<int>(CommandId::Units1) && id <= static_cast<int>(CommandId::Units6))
            units.push_back(action);
    // The count is asserted before the search result is dereferenced, which relies on the Units3
    // action being in the list.
    ASSERT_EQ(units.size(), 6U);
    QAction* millimetres = *std::ranges::find(units, static_cast<int>(CommandId::Units3),
                                              [](const QAction* action) { return action->data().toInt(); });
    ASSERT_TRUE(perform([&] { millimetres->trigger(); }));
    for (const QAction* unit : units) {
        EXPECT_EQ(unit->isChecked(), unit == millimetres) << unit->text().toStdString();
        // Only the items of an exclusive group are drawn as a choice of one rather than as check boxes.
        EXPECT_TRUE(unit->actionGroup() && unit->actionGroup()->isExclusive()) << unit->text().toStdString();
    }
    EXPECT_EQ(CurrentUnit(), Unit::Millimeters);
}

TEST_F(View, AGuideIsDraggedOutOfARulerAcrossThePage) {
    dragOutOf("horizontalRuler", {5, 7});
    dragOutOf("verticalRuler", {3, 2});
    dragOutOf("verticalRuler", {3, -100});
    std::vector<Box> guides;
    for (const EntityHandle guide : MembersOf(EntityHandle::Guides))
        guides.push_back(GetObjBox(guide));
    ASSERT_EQ(guides.size(), 2U) << "letting go outside the window calls it off";
    // A guide takes one coordinate from the release point and spans the page in the other: (5, 7)
    // gives y = 7 from 0 to 24.
    EXPECT_THAT(guides[0], IsBox(0, 7, 24, 7));
    EXPECT_THAT(guides[1], IsBox(3, 0, 3, 12));
    // Guides have a list of their own and do not count as drawn objects.
    EXPECT_TRUE(AllObjects().empty());
}

TEST_F(View, RulersAndDockedPalettesTakeTheirRoomFromTheDrawing) {
    const QWidget* area = find("drawWindow");
    // QRect's right and bottom are the last pixel inside, on both sides of the subtraction, so
    // each margin is the exact gap.
    const auto margins = [&] {
        const QRect whole = DocState().documentWindow->rect();
        return QMargins(area->x(), area->y(), whole.right() - area->geometry().right(),
                        whole.bottom() - area->geometry().bottom());
    };
    EXPECT_EQ(margins(), QMargins(16, 16, 0, 0));
    command(CommandId::DockPalettes);
    // Docking adds 32 on the left to the ruler's 16, and 20 on the right and 58 below. Hiding the
    // colour bar then frees the right side, and hiding the rulers frees 16 at the left and top.
    EXPECT_EQ(margins(), QMargins(48, 16, 20, 58));
    command(CommandId::ColorBar);
    command(CommandId::ShowRulers);
    EXPECT_EQ(margins(), QMargins(32, 0, 0, 58));
    EXPECT_EQ(view.clientRect.width, DocState().drawWindow->width());
}

TEST_F(View, FillsStayOffWhileSuppressedOrInPanelMode) {
    const auto enter = [&](DocumentMode mode) {
        // The mode is written straight into the document state, and the Pick command that follows
        // gives the program a step in which to act on it.
        DocState().panelMode = mode;
        command(CommandId::Pick);
    };
    enter(DocumentMode::Panel);
    command(CommandId::ShowFills);
    EXPECT_FALSE(DocState().showFills);
    enter(DocumentMode::Draw);
    // The request made in panel mode was kept and takes effect on the return to drawing, without a
    // second ShowFills.
    EXPECT_TRUE(DocState().showFills);

    command(CommandId::SuppressFills);
    command(CommandId::ShowFills);
    EXPECT_FALSE(DocState().showFills);
    command(CommandId::SuppressFills);
    command(CommandId::ShowFills);
    EXPECT_TRUE(DocState().showFills);
}

TEST_F(View, MeasuringShowsTheLengthWhileDraggingAndAfterwards) {
    command(CommandId::Measure);
    press({1, 1});
    move({4, 5});
    EXPECT_EQ(find<QLineEdit>("Length")->text(), "5");
    // The drag covers 3 by 4, hence a length of 5. The result dialog is left open so that its
    // labels can still be read.
    release({4, 5}, {}, {.leaveOpen = true});
    QStringList shown;
    for (const QLabel* label : QApplication::activeModalWidget()->findChildren<QLabel*>())
        shown << label->text();
    EXPECT_TRUE(shown.contains("5 in")) << shown.join('|').toStdString();
}

}  // namespace
}  // namespace tavrix::test
