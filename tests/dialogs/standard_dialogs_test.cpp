/*
 * Runs the stock dialogs with scripted users, then checks the icons, cursors and help window
 * directly. Sessions are queued before the dialogs open and are used up in that order. The current
 * unit, the view record and the text import preference are shared by the whole process, so the
 * preferences test returns the unit to inches when it is done.
 */
#include "tavcore/standard_dialogs.h"

#include <gmock/gmock.h>

#include <QApplication>
#include <QBitmap>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTextBrowser>

#include "platform/help_viewer.h"
#include "support/dialog_user.h"
#include "support/drawing.h"
#include "tavcore/dialog_widgets.h"
#include "tavcore/document.h"
#include "tavcore/fonts.h"
#include "tavcore/icons.h"
#include "tavcore/preferences.h"
#include "tavcore/view.h"

namespace tavrix {
namespace {

using test::DialogUser;

// One page goes through all three sessions: the accepted width of 48 stays, while the refused
// height of 0 leaves 12 in place and that session ends as Cancel.
TEST(StandardDialogs, ANewDrawingTakesASizeOrLeadsToOpen) {
    DialogUser user;
    test::RecordingUser listener;
    PageSettings page{24, 12};
    user.thenAccepts({{"width", "48"}}).thenAccepts({{"height", "0"}}).then([](QDialog& dialog) {
        for (QPushButton* button : dialog.findChildren<QPushButton*>())
            if (button->text() == "&Open ...")
                button->click();
    });
    EXPECT_EQ(RunNewDrawingDialog(page, false), NewDrawingChoice::Ok);
    EXPECT_EQ(RunNewDrawingDialog(page, false), NewDrawingChoice::Cancel);
    EXPECT_EQ(RunNewDrawingDialog(page, false), NewDrawingChoice::Open);
    EXPECT_EQ(page.width, 48);
    EXPECT_EQ(page.height, 12);
}

TEST(StandardDialogs, MeasuringShowsDistanceAndAngle) {
    DialogUser user;
    QStringList texts;
    // The labels are copied while the dialog is open, for checking after it has closed.
    user.then([&](QDialog& dialog) {
        for (const QLabel* label : dialog.findChildren<QLabel*>())
            texts << label->text();
    });
    // The points are 4 apart across and 3 up, which gives a distance of 5 and an angle of
    // atan(3/4), or 36.87 degrees.
    ShowDistanceInfo({1, 1}, {5, 4});
    EXPECT_TRUE(texts.contains("5 in") && texts.contains("36.87°")) << texts.join('|').toStdString();
}

TEST(Preferences, TheyAreInForceAfterOkAndAfterTheNextStart) {
    DialogUser user;
    test::RecordingUser listener;
    // Not the default, and installed by the tests' packages.
    const std::string font = "URW Bookman";
    // The directory does not exist, so OK is refused, and the unit chosen along with it must not
    // take effect either.
    user.thenAccepts({{"unit", "Meters"}, {"useDefaultDirectory", "1"}, {"defaultDirectory", "/no/such"}});
    EXPECT_FALSE(RunPreferencesDialog());
    EXPECT_EQ(CurrentUnit(), Unit::Inches);

    user.then([&](QDialog& dialog) {
        SetDialogField(dialog, "unit", "Millimeters");
        // The grid spacing is a length in the chosen unit, so 10 mm is kept as 10 / 25.4 inches.
        // The text height below is kept as typed.
        dialog.findChild<QLineEdit*>("gridX")->setText("10");
        SetDialogField(dialog, "font", QString::fromStdString(font));
        SetDialogField(dialog, "textHeight", "2.5");
        dialog.accept();
    });
    ASSERT_TRUE(RunPreferencesDialog());
    // Overwrites the values in memory, so that what is found after loading can only have come from
    // what OK saved.
    SetCurrentUnit(Unit::Feet);
    GetViewRecord().gridSpacing = {9, 9};
    ImportTextPreference() = {};

    LoadPreferences();
    EXPECT_EQ(CurrentUnit(), Unit::Millimeters);
    EXPECT_NEAR(GetViewRecord().gridSpacing.x, 10 / 25.4, 1e-14);
    EXPECT_EQ(GetViewRecord().gridSpacing.y, 1);
    EXPECT_EQ(ImportTextPreference().font, (FontStyle{font, ""}));
    EXPECT_EQ(ImportTextPreference().height, 2.5);
    SetCurrentUnit(Unit::Inches);
}

// The mask covers the pixels that are not transparent. A null pixmap has no mask and counts as
// empty, and so does one without an alpha channel.
bool ShowsSomething(const QPixmap& picture) {
    return !QRegion(picture.mask()).isEmpty();
}

TEST(Pictures, EveryIconAndCursorIsThere) {
    // Numbers without an icon are allowed here; what fails is an icon that exists but draws
    // nothing. The check on Weld below keeps the loop from passing merely because no icon was
    // found at all.
    for (int id = 0; id < 3000; ++id) {
        const QIcon icon = CommandIcon(static_cast<CommandId>(id));
        EXPECT_TRUE(icon.isNull() || ShowsSomething(icon.pixmap(24))) << id;
    }
    EXPECT_FALSE(CommandIcon(CommandId::Weld).isNull());
    // Bucket is taken as the highest cursor number, so a cursor added after it would go unchecked
    // until this bound is moved.
    for (int id = 0; id <= static_cast<int>(CursorId::Bucket); ++id) {
        const QCursor cursor = CursorOf(static_cast<CursorId>(id));
        EXPECT_TRUE(cursor.shape() != Qt::BitmapCursor || ShowsSomething(cursor.pixmap())) << id;
    }
}

TEST(Help, EveryLinkOfTheManualLeadsToAPage) {
    QWidget owner;
    ShowHelp(&owner, kUsingHelpPage);
    // This pointer is used for every page below, which relies on ShowHelp reusing the same browser
    // for the same owner. With a new window per page, the loop would keep reading the old text.
    auto* browser = owner.findChild<QTextBrowser*>();
    EXPECT_TRUE(browser->toPlainText().startsWith("Using Help"));
    browser->setSource(QUrl("index.md"));
    EXPECT_TRUE(browser->toPlainText().startsWith("Tavrix manual"));

    const QRegularExpression link(R"re(href="([^"]+)")re");
    for (const QFileInfo& page : QDir(":/manual").entryInfoList({"*.md"})) {
        ShowHelp(&owner, page.baseName().toStdString());
        for (const QRegularExpressionMatch& found : link.globalMatch(browser->toHtml())) {
            // Taking only the path drops any "#section" from the link, so the page is checked but
            // not the place within it.
            EXPECT_TRUE(QFile::exists(":/manual/" + QUrl(found.captured(1)).path()))
                << page.fileName().toStdString() << " links to " << found.captured(1).toStdString();
        }
    }
}

TEST(Help, OpensOverItsOwnerAndWhollyOnTheScreen) {
    // An owner in the screen's lower right corner, where a window centred on it would hang off the screen.
    QWidget owner;
    const QRect screen = owner.screen()->availableGeometry();
    constexpr QSize kOwnerSize(200, 150);
    // bottomRight() is the last pixel inside the rectangle, so the owner ends one pixel short of
    // the corner.
    owner.setGeometry(
        QRect(screen.bottomRight() - QPoint(kOwnerSize.width(), kOwnerSize.height()), kOwnerSize));
    owner.show();
    ShowHelp(&owner, kUsingHelpPage);
    QWidget& window = *owner.findChild<QTextBrowser*>()->window();
    // geometry() leaves out the window's frame, so it is the area inside the frame that must fit
    // on the screen.
    const QRect placed = window.geometry();
    EXPECT_TRUE(screen.contains(placed)) << "the help window lies at " << placed.x() << ", " << placed.y()
                                         << " and is " << placed.width() << " x " << placed.height();
    EXPECT_TRUE(placed.intersects(owner.geometry())) << "the help window is not over its owner";
    window.close();
}

}  // namespace
}  // namespace tavrix
