/*
 * Checks where the read-out lies in the frame and which coordinates its fields show. The tests
 * move the pointer or change the drawing, wait for `kReadoutDelay`, and then read the widgets, as
 * the fields need not be up to date at once.
 */
#include <QApplication>
#include <QEnterEvent>
#include <QLineEdit>

#include "drive/drive_test.h"
#include "tavcore/view.h"

namespace tavrix::test {
namespace {

using testing::ElementsAre;

constexpr std::chrono::milliseconds kReadoutDelay{200};

class Readout : public DriveTest {
protected:
    QWidget* readout() const { return find("readout"); }

    /// The texts of the read-out's number fields, in order.
    std::vector<QString> texts() {
        // The wait belongs here so that no caller compares texts from before its last step.
        wait(kReadoutDelay);
        std::vector<QString> all;
        for (const QLineEdit* edit : readout()->findChildren<QLineEdit*>())
            all.push_back(edit->text());
        return all;
    }
};

TEST_F(Readout, ThePanelFieldsStayWithinTheFrame) {
    ASSERT_TRUE(newDrawing(96, 24));
    ASSERT_TRUE(command(CommandId::PanelMode));
    ASSERT_TRUE(command(CommandId::Panel));
    ASSERT_TRUE(drag({10, 5}, {30, 15}));
    ASSERT_TRUE(command(CommandId::Pick));
    // The panel drawn from {10, 5} to {30, 15} has its centre at {20, 10}, so this click falls on
    // it.
    ASSERT_TRUE(click({20, 10}));
    wait(kReadoutDelay);

    // The widgets have different parents, so their own positions cannot be compared. Mapping each
    // to the frame puts them in one coordinate system; `mapTo` requires the frame to be an
    // ancestor of the widget.
    const auto placed = [](const QWidget* widget) {
        return QRect(widget->mapTo(frame(), QPoint()), widget->size());
    };
    // `Readout` is a different name from the `readout` used above: Qt's object names are
    // case-sensitive.
    const QRect box = placed(find("Readout"));
    EXPECT_TRUE(frame()->rect().contains(box))
        << "the read-out lies at " << box.x() << ", " << box.y() << " and is " << box.width() << " wide";
    EXPECT_FALSE(box.intersects(placed(find("CBar")))) << "the colour bar covers the read-out";
    for (const char* label : {"Width", "Border", "Media height"}) {
        const QWidget* field = readout()->findChild<QWidget*>(label);
        ASSERT_NE(field, nullptr) << label;
        EXPECT_TRUE(box.contains(placed(field))) << label;
    }
}

TEST_F(Readout, ANewDrawingForgetsTheLastClick) {
    const std::vector<QString> atStart = texts();
    ASSERT_THAT(atStart, ElementsAre("0", "0"));
    ASSERT_TRUE(click({5, 11}));
    ASSERT_THAT(texts(), ElementsAre("5", "11"));

    ASSERT_TRUE(newDrawing(24, 12));
    EXPECT_EQ(texts(), atStart);
}

TEST_F(Readout, ADrawingShownUnderAStillPointerShowsWhereItIs) {
    ASSERT_THAT(texts(), ElementsAre("0", "0"));
    const Point pixel = WorldToWindow(GetViewRecord(), {7, 3});
    const QPointF place(pixel.x, pixel.y);
    QWidget* viewport = DocState().drawWindow;
    // The event is sent by hand, with no move after it, so the fields can get 7 and 3 only from
    // the position that the enter event carries.
    QEnterEvent entered(place, place, viewport->mapToGlobal(place));
    QApplication::sendEvent(viewport, &entered);
    EXPECT_THAT(texts(), ElementsAre("7", "3"));
}

}  // namespace
}  // namespace tavrix::test
