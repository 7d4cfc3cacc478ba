/*
 * Drives the program from the outside, through its commands, menu items, keys and dialogs, and
 * checks the state that each leaves behind. The Program tests act on the frame that their fixture
 * provides and then read `DocState()`, `AllObjects()` and the widgets. Steps that may bring up a
 * dialog go through `perform` or `command`, which are told the answer beforehand. The Restart
 * tests build their own `Driver` objects one after another, so that the stored profile is all that
 * links one start with the next. The last test runs the program as a second process while this one
 * holds the `SingleInstance`.
 */
#include <QAction>
#include <QColorDialog>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QProgressDialog>
#include <QTest>
#include <QWindow>

#include "drive/drive_test.h"
#include "platform/profile.h"
#include "shell/app/single_instance.h"
#include "shell/windows/document.h"
#include "tavcore/config.h"
#include "tavcore/progress.h"

namespace tavrix::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class Program : public DriveTest {
protected:
    void drawSomething() {
        command(CommandId::Box);
        drag({1, 1}, {2, 2});
    }

    // Finds the action by the command number kept in its data, not by its text. Ask only for an id
    // that some action under the frame carries: the search result is dereferenced unchecked, once
    // for the iterator and once for the pointer in the list.
    static QAction& item(CommandId id) {
        const QList<QAction*> actions = frame()->findChildren<QAction*>();
        return **std::ranges::find(actions, QVariant(static_cast<int>(id)), &QAction::data);
    }
};

TEST_F(Program, ExitAsksAboutChangesAndCancelKeepsItRunning) {
    drawSomething();
    command(CommandId::ZoomTool);
    perform([] { frame()->close(); }, {.answer = Answer::Cancel});
    EXPECT_THAT(questions(), ElementsAre(HasSubstr("Untitled.ZR")));
    // `exitStatus()` stays empty as long as the program runs, so an empty value here means that
    // Cancel stopped the exit.
    ASSERT_FALSE(exitStatus());
    EXPECT_EQ(AllObjects().size(), 1U);

    // An exit that was called off does not happen at the next Close.
    ASSERT_TRUE(closeDrawing());
    ASSERT_FALSE(exitStatus());

    newDrawing(10, 10);
    drawSomething();
    // With No the exit goes through although the new drawing has a rectangle in it, and the status
    // changes from empty to 0.
    EXPECT_TRUE(command(CommandId::Exit, {.answer = Answer::No}));
    EXPECT_EQ(exitStatus(), 0);
}

TEST_F(Program, TheMenusFollowTheDocument) {
    // The fixture starts with a drawing open, and New and Open are off until it is closed. Undo is
    // off because nothing has been drawn yet.
    EXPECT_FALSE(item(CommandId::New).isEnabled());
    EXPECT_FALSE(item(CommandId::Open).isEnabled());
    EXPECT_FALSE(item(CommandId::Copy).isEnabled());
    EXPECT_FALSE(item(CommandId::Undo).isEnabled());
    drawSomething();
    EXPECT_TRUE(item(CommandId::Undo).isEnabled());
    perform([] { item(CommandId::ShowGrid).trigger(); });
    EXPECT_TRUE(DocState().gridShown && item(CommandId::ShowGrid).isChecked());

    closeDrawing();
    EXPECT_TRUE(item(CommandId::Open).isEnabled());
    EXPECT_FALSE(item(CommandId::Save).isEnabled());
    // With no drawing a tool is refused. New counts as refused too when its dialog is cancelled,
    // and must not leave an empty document window behind.
    EXPECT_FALSE(command(CommandId::Box));
    EXPECT_FALSE(command(CommandId::New, {.answer = Answer::Cancel}));
    EXPECT_FALSE(HasDocWindow());
    EXPECT_TRUE(key("Ctrl+N"));
    EXPECT_TRUE(HasDocWindow());
}

TEST_F(Program, EveryBoundCommandHasItsPlaceInTheEffectsAndToolsMenus) {
    // Collects the command numbers of one top menu and of all menus below it. A title that is not
    // in the bar gives a failure and an empty list.
    const auto idsOf = [](const QString& title) {
        std::vector<int> ids;
        std::vector<const QMenu*> menus;
        for (const QAction* action : frame()->findChild<QMenuBar*>()->actions())
            if (action->text() == title)
                menus.push_back(action->menu());
        EXPECT_EQ(menus.size(), 1U) << title.toStdString();
        // Submenus are added to `menus` while it is being walked, so the loop goes by index:
        // `push_back` may move the elements, which would invalidate the iterators of a range-for.
        for (std::size_t next = 0; next < menus.size(); ++next)
            for (const QAction* action : menus[next]->actions())
                if (action->menu())
                    menus.push_back(action->menu());
                else if (!action->isSeparator())
                    ids.push_back(action->data().toInt());
        // Sorting makes the result independent of where an item stands in the menus. Duplicates
        // stay in, so a command that is offered twice fails the comparison just as a missing one
        // does.
        std::ranges::sort(ids);
        return ids;
    };
    EXPECT_THAT(idsOf("Effe&cts"), ElementsAre(1211, 1212, 1213, 1214, 1215, 1216, 1217, 1220, 1241, 1242,
                                               1243, 1244, 1245, 1246));
    EXPECT_THAT(idsOf("&Tools"), ElementsAre(750, 1020, 1045, 1151, 1152, 1195, 1610, 1770, 1780, 1791, 1792,
                                             1900, 1901, 1902, 1903, 1904, 1905, 2810));
    for (const CommandId pictured :
         {CommandId::Weld, CommandId::CutOut, CommandId::Common, CommandId::ExcludeCommon, CommandId::Contour,
          CommandId::Mask, CommandId::Separate, CommandId::DropShadow})
        EXPECT_FALSE(item(pictured).icon().isNull()) << static_cast<int>(pictured);

    // The menus of the bar come in this order, with Help last.
    QStringList titles;
    for (const QAction* action : frame()->findChild<QMenuBar*>()->actions())
        titles << action->text();
    EXPECT_EQ(titles.join(' '), "&File &Edit &Arrange &Layout Effe&cts &Tools &Help");
}

TEST_F(Program, ShiftHeldWhileAnItemIsChosenOpensItsOptionsFirst) {
    const auto titlesOfDialogs = [this](bool shift) {
        QStringList titles;
        QWindow* window = frame()->windowHandle();
        // `trigger()` carries no modifiers, so Shift has to be held by a key event before it. The
        // release comes only after `perform` has returned, and keeps Shift from staying down for
        // later steps.
        if (shift)
            QTest::keyPress(window, Qt::Key_Shift, Qt::ShiftModifier);
        perform([] { item(CommandId::Box).trigger(); }, {.dialog = [&](QDialog& dialog) {
                    titles << dialog.windowTitle();
                    return false;
                }});
        if (shift)
            QTest::keyRelease(window, Qt::Key_Shift, Qt::NoModifier);
        return titles;
    };
    EXPECT_THAT(titlesOfDialogs(false), testing::IsEmpty());
    EXPECT_EQ(DocState().currentCommand, CommandId::Box);
    EXPECT_EQ(titlesOfDialogs(true), QStringList("Rectangle Options"));
}

TEST_F(Program, TheAutomaticLayoutGivesTheFrameItsFirstPlaceAndThePalettesTheirs) {
    // A first start, which this is, shows the frame at its default place.
    const QRect first = frame()->geometry();
    const auto placeOf = [this](const char* name) { return find<QWidget>(name)->geometry(); };
    const QRect drawPalette = placeOf("Draw");
    perform([this] {
        frame()->setGeometry(40, 30, 700, 500);
        find<QWidget>("Draw")->move(300, 200);
    });
    // These two guards make sure that the frame and the palette really moved; without them the
    // comparisons after the command could pass with nothing done.
    ASSERT_NE(frame()->geometry(), first);
    ASSERT_NE(placeOf("Draw"), drawPalette);

    ASSERT_TRUE(command(CommandId::AutoLayoutPalettes));
    EXPECT_EQ(frame()->geometry(), first);
    EXPECT_EQ(placeOf("Draw"), drawPalette);
}

TEST_F(Program, CommandsWithoutAHandlerEndInTheDefaultTool) {
    for (const int id : {1, 2500, 2999, 5000, 8300}) {
        // Choosing Oval anew in each round makes the check for Pick mean something: otherwise the
        // Pick left by the round before would satisfy it.
        command(CommandId::Oval);
        EXPECT_FALSE(command(CommandId{id})) << id;
        EXPECT_EQ(DocState().currentCommand, CommandId::Pick) << id;
    }
    // The number of a refused command is still recorded, so the last id of the list remains here.
    EXPECT_EQ(DocState().menuCommandId, 8300);
}

TEST_F(Program, CommandsChosenInARushAllRunInOrder) {
    drawSomething();
    // All three items are triggered inside one step, with no wait between them. The results show
    // each one's effect: Undo removes the rectangle, ShowGrid turns the grid on, and Circle, sent
    // last, is the current tool.
    perform([] {
        for (const CommandId id : {CommandId::Undo, CommandId::ShowGrid, CommandId::Circle})
            item(id).trigger();
    });
    EXPECT_TRUE(AllObjects().empty());
    EXPECT_TRUE(DocState().gridShown);
    EXPECT_EQ(DocState().currentCommand, CommandId::Circle);
}

TEST_F(Program, ANewPageSizeIsAChangeToTheDrawing) {
    // Taking the dialog without changing a field must not mark the drawing as modified. Only the
    // width is then set to 48, and the height of 12 stays.
    command(CommandId::DrawingSize);
    EXPECT_FALSE(DocState().modified);
    command(CommandId::DrawingSize, {{{"width", "48"}}});
    EXPECT_THAT(PageBox(), IsBox(0, 0, 48, 12));
    EXPECT_TRUE(DocState().modified);
}

TEST_F(Program, ANewSubstrateFromTheColorBarIsAChangeToTheDrawing) {
    const auto choose = [this](QColor color) {
        const QList<QAction*> actions = find<QWidget>("CBar")->findChildren<QAction*>();
        QAction* item = *std::ranges::find(actions, QString("Substrate Color ..."), &QAction::text);
        // The callback sets the colour and accepts the picker itself. The cast is to a reference,
        // so any other kind of dialog throws `std::bad_cast` instead of being passed over.
        return perform([item] { item->trigger(); }, {.dialog = [color](QDialog& picker) {
                           dynamic_cast<QColorDialog&>(picker).setCurrentColor(color);
                           picker.accept();
                           return true;
                       }});
    };
    ASSERT_TRUE(choose(Qt::white));
    EXPECT_FALSE(DocState().modified) << "the substrate was white already";
    ASSERT_TRUE(choose(QColor(255, 255, 0)));
    EXPECT_EQ(SubstrateColor(), (RGBRecord{255, 255, 0}));
    EXPECT_TRUE(DocState().modified);
}

TEST_F(Program, ALongOperationShowsProgressAndCanBeStopped) {
    perform([&] {
        const BusyIndicator busy("Welding");
        // The loop plays the long operation and the user at once. Each call of
        // `UserAbortRequested()` is a poll; once the dialog exists its button is clicked, and the
        // loop ends only when a later poll reports that.
        while (!UserAbortRequested())
            if (auto* progress = find<QProgressDialog>())
                progress->findChild<QPushButton*>()->click();
    });
    // `busy` went out of scope at the end of the step, and the dialog must have gone with it.
    EXPECT_EQ(find<QProgressDialog>(), nullptr);
}

TEST(Restart, FindsTheFrameTheSettingsAndTheDrawingAgain) {
    const ScratchDirectory scratch;
    {
        // Each driver lives in its own block, so that the first has ended before the profile is
        // read and the second starts from it.
        Driver first;
        first.command(CommandId::Oval);
        first.drag({1, 1}, {5, 3});
        first.save(scratch / "sign.zr");
        first.perform([] { Driver::frame()->resize(900, 600); });
        GetConfigRecord().lastMergeType = 4;
    }
    EXPECT_EQ(Profile::ofUser().integer("TAVRIX", "cx", 0), 900);
    {
        Driver second(Driver::Settings::Kept, scratch / "sign.zr");
        EXPECT_EQ(Driver::frame()->size(), QSize(900, 600));
        EXPECT_EQ(GetConfigRecord().lastMergeType, 4);
        EXPECT_EQ(AllObjects().size(), 1U);
    }
    const Driver third(Driver::Settings::Kept, scratch / "missing.zr");
    EXPECT_THAT(third.messages(), ElementsAre(HasSubstr("missing.zr")));
    EXPECT_FALSE(HasDocWindow());
}

TEST(Restart, AFrameLeftOutOfReachComesBackOnTheScreen) {
    Sandbox::forgetSettings();
    Profile profile = Profile::ofUser();
    // Both x and cx are within the range of an `int`, but their sum of 4,000,000,000 is beyond its
    // 32-bit limit of 2,147,483,647, so a right edge worked out from them would overflow. The
    // negative height covers the other end.
    for (const char* key : {"x", "y", "cx"})
        profile.set("TAVRIX", key, 2'000'000'000);
    profile.set("TAVRIX", "cy", -5);
    ASSERT_TRUE(profile.save());
    const Driver driver(Driver::Settings::Kept);
    EXPECT_TRUE(QRect(0, 0, 1280, 800).contains(Driver::frame()->geometry().center()));
    EXPECT_GT(Driver::frame()->height(), 200);
}

TEST(Restart, AFrameSavedOnALargerScreenComesBackNoLargerThanAFirstStartMakesIt) {
    const QSize first = [] {
        Sandbox::forgetSettings();
        const Driver driver(Driver::Settings::Kept);
        return Driver::frame()->size();
    }();
    // The driver that measured the first size may have stored settings of its own, so they are
    // cleared again before the large frame is written.
    Sandbox::forgetSettings();
    Profile profile = Profile::ofUser();
    for (const auto& [key, value] : {std::pair{"x", 0}, {"y", 0}, {"cx", 1920}, {"cy", 1200}})
        profile.set("TAVRIX", key, value);
    ASSERT_TRUE(profile.save());
    const Driver driver(Driver::Settings::Kept);
    // Its caption would otherwise push its lower edge, and the prompt line, off the screen.
    EXPECT_EQ(Driver::frame()->size(), first);
}

TEST(Restart, AFrameLeftMinimisedComesBackAtFullWidthAndOneLeftMaximisedMaximised) {
    // Writes the same place each time and varies only `Reopen`. Of a stored 700 x 500, the value 0
    // gives back both numbers, and 2 keeps the height of 500 but takes the screen's width of 1280.
    // For 1 only the maximised state is compared, not the size.
    const auto startWith = [](int reopen) {
        Sandbox::forgetSettings();
        Profile profile = Profile::ofUser();
        for (const auto& [key, value] :
             {std::pair{"x", 300}, {"y", 200}, {"cx", 700}, {"cy", 500}, {"Reopen", reopen}})
            profile.set("TAVRIX", key, value);
        EXPECT_TRUE(profile.save());
        const Driver driver(Driver::Settings::Kept);
        return std::pair(Driver::frame()->size(), Driver::frame()->isMaximized());
    };
    EXPECT_EQ(startWith(0), std::pair(QSize(700, 500), false));
    EXPECT_EQ(startWith(2), std::pair(QSize(1280, 500), false));
    EXPECT_TRUE(startWith(1).second);
}

TEST(SecondStart, WakesTheFirstAndEnds) {
    SingleInstance first;
    ASSERT_TRUE(first.isFirst());
    bool woken = false;
    first.onSecondStart([&] { woken = true; });

    // `execute` blocks until the second process has ended, so the event loop here does not run
    // meanwhile. The wake-up may still be waiting, and `processEvents` lets it reach the callback
    // before the check.
    EXPECT_EQ(QProcess::execute(QCoreApplication::applicationDirPath() + "/tavrix", {}), 0);
    QCoreApplication::processEvents();
    EXPECT_TRUE(woken);
}

}  // namespace
}  // namespace tavrix::test
