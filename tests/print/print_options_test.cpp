// The print options, worked as a user works them: the scale list, the tools of the preview, the page dragged
// over the drawing and a margin band's offset typed in.
#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QKeyEvent>
#include <QMouseEvent>

#include "drive/drive_test.h"
#include "output/print/page_preview.h"
#include "output/print/print_dialog.h"
#include "support/dialog_user.h"
#include "tavcore/dialog_widgets.h"
#include "tavcore/icons.h"

namespace tavrix::test {
namespace {

using namespace testing;

// The drawing is 20 inches wide and 5 high with its centre at 11, 3.5; the tests below take their
// numbers from this.
constexpr tavrix::Box kExtent{1, 1, 21, 6};

class PrintOptions : public DriveTest {
protected:
    // The numbers agree: paper of 8.5 by 11 less a quarter inch on each side leaves the printable
    // 8 by 10.5. A test changes params before it calls open, which hands them to the dialog.
    PrintOptions() {
        params.mode = PrintParamBlock::Mode::Scale;
        params.paper = {8.5, 11};
        params.printable = {8, 10.5};
        params.margins = {.top = 0.25, .bottom = 0.25, .left = 0.25, .right = 0.25};
        params.origin = {1, 1};
    }

    void open() {
        dialog = std::make_unique<TQXPrintDialog>(kExtent, params, "Office", nullptr);
        dialog->resize(900, 600);
        dialog->show();
        // Lets the pending show and layout events run first, because the tests turn drawing points
        // into pixels of the preview as it then stands.
        QApplication::processEvents();
    }

    PagePreview& preview() { return *dialog->findChild<PagePreview*>("preview"); }
    QButtonGroup& tools() { return *dialog->findChild<QButtonGroup*>("tool"); }
    void set(const char* name, const char* value) {
        EXPECT_TRUE(SetDialogField(*dialog, name, value)) << name;
    }

    // Takes a point of the drawing and sends the event to the viewport at the matching pixel. The
    // argument buttons is what is held once the event has happened, so a release passes none.
    void mouse(QEvent::Type type, Point at, Qt::MouseButtons buttons) {
        const Point pixel = WorldToWindow(preview().view(), at);
        QMouseEvent event(type, QPointF(pixel.x, pixel.y),
                          preview().viewport()->mapToGlobal(QPointF(pixel.x, pixel.y)), Qt::LeftButton,
                          buttons, {});
        QApplication::sendEvent(preview().viewport(), &event);
    }

    // Moves in four equal steps, the last of them at the end point, so the preview sees a drag and
    // not one jump.
    void dragInPreview(Point from, Point to) {
        mouse(QEvent::MouseButtonPress, from, Qt::LeftButton);
        for (int step = 1; step <= 4; ++step)
            mouse(QEvent::MouseMove, from + (to - from) * (step / 4.0), Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, to, Qt::NoButton);
    }

    PrintParamBlock accepted() {
        dialog->accept();
        return dialog->params();
    }

    PrintParamBlock params;
    std::unique_ptr<TQXPrintDialog> dialog;
};

TEST_F(PrintOptions, TheScaleListSetsTheRatioExceptForUser) {
    open();
    EXPECT_EQ(dialog->windowTitle().toStdString(), "Print Options - Office");
    set("scale", "1/2\" = 1'");
    set("scale", "User");
    // Half an inch for 12 inches is a ratio of 24, and choosing User afterwards leaves it as it
    // was.
    EXPECT_DOUBLE_EQ(accepted().ratio, 24);
}

TEST_F(PrintOptions, OkPrintsThePageWithMarksWhateverWasStored) {
    // Each stored value is the opposite of what OK must return, so none of the checks can pass by
    // chance.
    params.printAs = PrintParamBlock::kTiles;
    params.overlap = 0.5;
    params.registrationMarks = false;
    params.templates = true;
    open();
    const PrintParamBlock result = accepted();
    EXPECT_EQ(result.printAs, PrintParamBlock::kPage);
    EXPECT_TRUE(result.registrationMarks);
    EXPECT_FALSE(result.templates);
    EXPECT_EQ(result.overlap, 0);
}

TEST_F(PrintOptions, TheMoveToolDragsThePageOverTheDrawing) {
    open();
    tools().button(static_cast<int>(PagePreview::Tool::MovePage))->click();
    ASSERT_EQ(preview().tool(), PagePreview::Tool::MovePage);
    // The pointer moves by 2 and 1, which takes the page's origin from 1, 1 to 3, 2.
    dragInPreview({3, 3}, {5, 4});
    const PrintParamBlock result = accepted();
    EXPECT_NEAR(result.origin.x, 3, 1e-9);
    EXPECT_NEAR(result.origin.y, 2, 1e-9);
}

TEST_F(PrintOptions, AMarginBandTakesAnOffsetFromThePapersEdge) {
    // At a ratio of 2 the quarter inch margin covers half an inch of the drawing, which puts the
    // paper's edge at 0.5 when the page box starts at 1.
    params.ratio = 2;
    open();
    tools().button(static_cast<int>(PagePreview::Tool::MovePage))->click();
    // In the left band, between the paper's edge at 0.5 and the page box's at 1.
    mouse(QEvent::MouseButtonPress, {0.75, 3}, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, {0.75, 3}, Qt::NoButton);
    auto& offset = *dialog->findChild<NumberEdit*>("offset");
    EXPECT_TRUE(offset.isEnabled());
    // The drawing starts at 1 and the paper at 0.5, and that half inch divided by the ratio is
    // 0.25 on paper.
    EXPECT_NEAR(offset.value(), 0.25, 1e-9) << "the drawing starts at the margin";
    set("offset", "1.25");
    // One more printed inch from the paper's edge is two drawing inches at this ratio.
    EXPECT_NEAR(accepted().origin.x, -1, 1e-9);
}

TEST_F(PrintOptions, FitToPaperHasNoMoveToolAndShowsItsRatio) {
    params.mode = PrintParamBlock::Mode::FitToPaper;
    open();
    // The click has no effect in this mode: the tool stays Zoom and its button stays checked.
    tools().button(static_cast<int>(PagePreview::Tool::MovePage))->click();
    EXPECT_EQ(preview().tool(), PagePreview::Tool::Zoom);
    EXPECT_TRUE(tools().button(static_cast<int>(PagePreview::Tool::Zoom))->isChecked());
    EXPECT_FALSE(dialog->findChild<QWidget*>("ratio")->isEnabled());
    EXPECT_EQ(dialog->findChild<QComboBox*>("scale")->currentText(), "User");
    // 20 inches across 8 inches inside the margins.
    const PrintParamBlock result = accepted();
    // The width decides, since 20 / 8 is more than 5 / 10.5.
    EXPECT_DOUBLE_EQ(result.ratio, 2.5);
    // The page is centred on the drawing: it is 26.25 drawing inches high, so it starts 13.125
    // below the middle at 3.5.
    EXPECT_NEAR(result.origin.y, 3.5 - 2.5 * 10.5 / 2, 1e-9);
}

TEST_F(PrintOptions, ThePreviewOpensOnTheWholeDrawingWithRoomRoundIt) {
    open();
    const tavrix::Box shown = preview().view().worldRect();
    EXPECT_LT(shown.left, kExtent.left);
    EXPECT_GT(shown.right, kExtent.right);
    EXPECT_LT(shown.bottom, kExtent.bottom);
    EXPECT_GT(shown.top, kExtent.top);
}

TEST_F(PrintOptions, AClickZoomsInByTwoUntilTheDrawingIsLost) {
    open();
    const double fitted = preview().view().scale;
    mouse(QEvent::MouseButtonPress, {11, 3.5}, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, {11, 3.5}, Qt::NoButton);
    EXPECT_NEAR(preview().view().scale, 2 * fitted, 1e-6 * fitted);
    // Far more clicks than the limit allows, so the last ones must leave the view as it is.
    for (int click = 0; click < 20; ++click) {
        mouse(QEvent::MouseButtonPress, {11, 3.5}, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, {11, 3.5}, Qt::NoButton);
    }
    // A zoom that would show less than 3% of the drawing's 20 inches to either side of the point is not done.
    const tavrix::Box shown = preview().view().worldRect();
    // The limit is 3% of 20, or 0.6. Half the shorter side must not fall below it, and must be
    // under 1.2, or one more zoom by two would still have been allowed.
    const double half = std::min(shown.width(), shown.height()) / 2;
    EXPECT_GE(half, 0.6 - 1e-9);
    EXPECT_LT(half, 1.2);
}

TEST_F(PrintOptions, TheZoomCursorShowsZoomingOutWhileCtrlIsHeld) {
    open();
    // Cursors made from pictures share one shape in Qt, so the pictures have to be compared as
    // well.
    const auto shows = [&](CursorId expected) {
        const QCursor shown = preview().viewport()->cursor();
        const QCursor wanted = CursorOf(expected);
        return shown.shape() == wanted.shape() && shown.pixmap().toImage() == wanted.pixmap().toImage();
    };
    ASSERT_EQ(preview().tool(), PagePreview::Tool::Zoom);
    EXPECT_TRUE(shows(CursorId::ZoomIn));
    // The key goes to the control that has the focus, not to the preview.
    QWidget& ratio = *dialog->findChild<QWidget*>("ratio");
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
    QApplication::sendEvent(&ratio, &press);
    EXPECT_TRUE(shows(CursorId::ZoomOut));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier);
    QApplication::sendEvent(&ratio, &release);
    EXPECT_TRUE(shows(CursorId::ZoomIn));

    tools().button(static_cast<int>(PagePreview::Tool::Pan))->click();
    // The same key press again, now with the Pan tool chosen, must not change the cursor.
    QApplication::sendEvent(&ratio, &press);
    EXPECT_TRUE(shows(CursorId::Pan)) << "only the zoom tool has two ways";
}

TEST_F(PrintOptions, TheMarginsHideTheDrawingInWhiteAndTheChosenBandIsGrey) {
    // A box whose bottom edge runs through the page's left margin, between 0.75 and 1 inch across.
    command(CommandId::Box);
    // Drawn before the dialog opens, so that the preview has a line that would show in the margin
    // if the band did not hide it.
    ASSERT_TRUE(drag({0.5, 3}, {4, 5}));
    open();
    // Every pixel of the left band, kept two pixels clear of its edges, which are drawn as lines.
    constexpr int kClear = 2;
    // Collects the different colours in the band, so a single entry means that nothing shows
    // through. Window rows count downwards, so the higher point gives the smaller y. Pixels
    // outside the grabbed picture are skipped, and the mask leaves out alpha.
    const auto bandPixels = [&] {
        const Point low = WorldToWindow(preview().view(), {0.75, 1});
        const Point high = WorldToWindow(preview().view(), {1, 11.25});
        const QImage picture = preview().viewport()->grab().toImage();
        std::set<QRgb> colours;
        for (int x = static_cast<int>(std::ceil(low.x)) + kClear; x <= static_cast<int>(high.x) - kClear; ++x)
            for (int y = static_cast<int>(std::ceil(high.y)) + kClear; y <= static_cast<int>(low.y) - kClear;
                 ++y)
                if (picture.rect().contains(x, y))
                    colours.insert(picture.pixel(x, y) & RGB_MASK);
        return colours;
    };
    EXPECT_THAT(bandPixels(), ElementsAre(qRgb(255, 255, 255) & RGB_MASK));

    tools().button(static_cast<int>(PagePreview::Tool::MovePage))->click();
    // A click inside the band, between 0.75 and 1, chooses it. The grey must then cover the
    // drawing as fully as the white did.
    mouse(QEvent::MouseButtonPress, {0.875, 2}, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, {0.875, 2}, Qt::NoButton);
    EXPECT_THAT(bandPixels(), ElementsAre(qRgb(128, 128, 128) & RGB_MASK));
}

TEST_F(PrintOptions, MarginsAreKeptOnlyAfterOk) {
    open();
    QAbstractButton& margins = *dialog->findChild<QAbstractButton*>("margins");
    {
        // The steps are queued before the click that opens the margins dialog, as they are what
        // answers it.
        DialogUser user;
        user.then([](QDialog& dialog) {
            SetDialogField(dialog, "left", "2");
            dialog.reject();
        });
        margins.click();
    }
    // Cancelling the inner dialog leaves the outer one's margins as they were, before any OK.
    EXPECT_EQ(dialog->params().margins, params.margins);
    {
        // Default centres the printer's reach, which leaves a quarter inch all round here.
        DialogUser user;
        // The order matters: the default button overwrites the left and bottom margins typed
        // before it, while the top one typed after it is kept.
        user.then([](QDialog& dialog) {
            SetDialogField(dialog, "left", "2");
            SetDialogField(dialog, "bottom", "1");
            dialog.findChild<QAbstractButton*>("default")->click();
            SetDialogField(dialog, "top", "0.5");
            dialog.accept();
        });
        margins.click();
    }
    // Half of 8.5 less 8, and of 11 less 10.5, is 0.25, so only the top differs from the default.
    const PrintMargins expected{.top = 0.5, .bottom = 0.25, .left = 0.25, .right = 0.25};
    EXPECT_EQ(accepted().margins, expected);
}

}  // namespace
}  // namespace tavrix::test
