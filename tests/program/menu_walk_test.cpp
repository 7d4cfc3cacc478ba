// Every command that a menu item, a palette button or a key can send, sent with nothing, one object and
// several kinds of object selected, its dialogs once cancelled and once taken as they open. Whatever it
// does, the program must go on answering, say something in every box it shows, and leave no half-done
// change: a change that it made must go again with one Undo.
#include <fstream>
#include <set>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractPrintDialog>
#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMenu>
#include <QPageSetupDialog>

#include "drive/drive_test.h"
#include "drive/dump.h"
#include "shell/commands/dispatch.h"
#include "shell/palettes/palette_button.h"
#include "shell/windows/document.h"
#include "tavcore/command_table.h"
#include "tavcore/pick_input.h"

namespace tavrix::test {
namespace {

using enum CommandId;

/// Above the highest command id.
constexpr int kIdLimit = 1 << 15;

/// The frame's own commands, which have no entry in the handler tables nor in the command table. Ids of the
/// command table that have no handler, such as the paint palette's pencil, are sent too.
constexpr CommandId kFrameCommands[] = {New, Open};

/// Commands that put another drawing, or none, in place of the one there was.
const std::set<CommandId> kReplacesDrawing = {New, Open, Close, Revert};

std::vector<CommandId> SentCommands() {
    std::vector<CommandId> ids(std::begin(kFrameCommands), std::end(kFrameCommands));
    for (int number = 1; number < kIdLimit; ++number)
        if (const CommandId id{number}; id != Exit && (HasCommandHandler(id) || FindCommandRow(id)))
            ids.push_back(id);
    return ids;
}

enum class Selection { Nothing, OneRectangle, EveryKind };

std::string NameOf(Selection selection) {
    switch (selection) {
    case Selection::Nothing: return "nothing selected";
    case Selection::OneRectangle: return "one rectangle selected";
    case Selection::EveryKind: return "a rectangle, an ellipse, a text and a path selected";
    }
    return {};
}

/// What a command may change and Undo must put back: the page and the objects, but not which are selected.
QJsonObject Drawing() {
    QJsonObject drawing = DumpDrawing();
    drawing.remove("modified");
    QJsonArray objects;
    for (const QJsonValue object : drawing["objects"].toArray()) {
        QJsonObject plain = object.toObject();
        plain.remove("selected");
        objects.append(plain);
    }
    drawing["objects"] = objects;
    return drawing;
}

/// A list's rows are drawn as menu items when it drops down, which take more room than the closed list
/// does, so a long name shows there cut short unless the list asks for the room.
void ExpectWholeRows(QComboBox& list, const QDialog& dialog) {
    list.showPopup();
    const int room = list.view()->viewport()->width();
    const int needed = list.view()->sizeHintForColumn(0);
    list.hidePopup();
    EXPECT_GE(room, needed) << "the rows of the list \"" << list.objectName().toStdString() << "\" in \""
                            << dialog.windowTitle().toStdString() << "\" are cut off";
}

/// Our own dialogs have a title, and room for the whole of every label, button and list row. Qt's own file,
/// colour and printer dialogs are left to Qt.
void ExpectWhole(const QDialog& dialog) {
    if (qobject_cast<const QFileDialog*>(&dialog) || qobject_cast<const QAbstractPrintDialog*>(&dialog) ||
        qobject_cast<const QPageSetupDialog*>(&dialog) || qobject_cast<const QColorDialog*>(&dialog))
        return;
    EXPECT_FALSE(dialog.windowTitle().trimmed().isEmpty()) << "a dialog has no title";
    for (const QWidget* widget : dialog.findChildren<QWidget*>()) {
        if (!widget->isVisible() ||
            !(qobject_cast<const QLabel*>(widget) || qobject_cast<const QAbstractButton*>(widget)))
            continue;
        const auto* label = qobject_cast<const QLabel*>(widget);
        const QString text = label ? label->text() : qobject_cast<const QAbstractButton*>(widget)->text();
        if (text.isEmpty() || (label && !label->pixmap().isNull()))
            continue;
        const QSize room = widget->size();
        const QSize needed = label && label->wordWrap()
                                 ? QSize(room.width(), label->heightForWidth(room.width()))
                                 : widget->minimumSizeHint();
        EXPECT_TRUE(room.width() >= needed.width() && room.height() >= needed.height())
            << '"' << text.toStdString() << "\" in \"" << dialog.windowTitle().toStdString()
            << "\" is cut off: it has " << room.width() << " x " << room.height() << " and needs "
            << needed.width() << " x " << needed.height();
    }
    for (QComboBox* list : dialog.findChildren<QComboBox*>())
        if (list->isVisible() && list->isEnabled() && list->count() > 0)
            ExpectWholeRows(*list, dialog);
}

std::string AsJson(const QJsonObject& drawing) {
    return QJsonDocument(drawing).toJson(QJsonDocument::Compact).toStdString();
}

class MenuWalk : public DriveTest {
protected:
    void prepare(Selection selection) {
        ASSERT_TRUE(newDrawing(24, 12));
        if (selection == Selection::Nothing)
            return;
        ASSERT_TRUE(command(Box));
        ASSERT_TRUE(drag({1, 1}, {4, 3}));
        if (selection == Selection::OneRectangle) {
            ASSERT_TRUE(select({0}));
            return;
        }
        ASSERT_TRUE(command(Oval));
        ASSERT_TRUE(drag({5, 1}, {8, 4}));
        ASSERT_TRUE(import(FileType::Text, lettering));
        ASSERT_TRUE(command(Box));
        ASSERT_TRUE(drag({10, 1}, {12, 3}));
        const std::size_t last = AllObjects().size() - 1;
        ASSERT_TRUE(select({last}));
        ASSERT_TRUE(command(ConvertToPath));
        ASSERT_EQ(KindOf(AllObjects()[last]), EntityKind::Path);
        ASSERT_TRUE(select({0, 1, 2, last}));
    }

    /// Sends `id` and checks what it leaves behind.
    /// `variant` is `command` or `options`, which sends the id with Shift held.
    void walk(CommandId id, bool (Driver::*variant)(CommandId, const Reply&), Answer answer) {
        const bool hadDrawing = HasDocWindow();
        const QJsonObject before = hadDrawing ? Drawing() : QJsonObject{};
        const std::size_t earlierMessages = messages().size();
        const std::size_t earlierQuestions = questions().size();

        (this->*variant)(id, {.answer = answer, .dialog = [](QDialog& dialog) {
                                  ExpectWhole(dialog);
                                  return false;
                              }});
        // A tool that waits for the pointer says what it waits for, and is left as the user leaves it.
        if (HasDocWindow() && IsWaitingForUser()) {
            if (const auto* prompt = find<QLabel>("commandInfo"); prompt && prompt->isVisible()) {
                EXPECT_FALSE(prompt->text().trimmed().isEmpty()) << "the tool says nothing of what it wants";
            }
            key("Escape");
        }

        ASSERT_FALSE(exitStatus()) << "the program has ended";
        for (const std::string& text : std::span(messages()).subspan(earlierMessages))
            EXPECT_FALSE(QString::fromStdString(text).trimmed().isEmpty()) << "a message box says nothing";
        for (const std::string& text : std::span(questions()).subspan(earlierQuestions))
            EXPECT_FALSE(QString::fromStdString(text).trimmed().isEmpty()) << "a question says nothing";

        // The program still takes a step and carries it out.
        ASSERT_TRUE(perform([] {})) << "the program no longer answers";
        if (kReplacesDrawing.contains(id) || !hadDrawing)
            return;
        ASSERT_TRUE(HasDocWindow()) << "the drawing has gone";
        if (Drawing() == before)
            return;
        // What Undo itself changed, Redo puts back.
        const CommandId reverse = id == CommandId::Undo ? CommandId::Redo : CommandId::Undo;
        EXPECT_TRUE(command(reverse)) << "the change cannot be undone";
        EXPECT_EQ(AsJson(Drawing()), AsJson(before)) << "the drawing is not put back as it was";
    }

    /// The program still runs and answers, and each message box that it showed since said something.
    void goesOn(std::size_t earlierMessages) {
        if (HasDocWindow() && IsWaitingForUser())
            key("Escape");
        ASSERT_FALSE(exitStatus()) << "the program has ended";
        for (const std::string& text : std::span(messages()).subspan(earlierMessages))
            EXPECT_FALSE(QString::fromStdString(text).trimmed().isEmpty()) << "a message box says nothing";
        ASSERT_TRUE(perform([] {})) << "the program no longer answers";
    }

    /// Save and Plot, taken as they open, write where the file dialogs start: in the working directory.
    struct WorkIn {
        explicit WorkIn(const std::filesystem::path& directory) { std::filesystem::current_path(directory); }
        ~WorkIn() { std::filesystem::current_path(before); }
        std::filesystem::path before = std::filesystem::current_path();
    } workIn{scratch.path()};

    std::filesystem::path lettering = [this] {
        const std::filesystem::path file = scratch / "lettering.txt";
        std::ofstream(file) << "SALE\nToday\n";
        return file;
    }();
};

/// Those of `ids` whose items bring up an options dialog with Shift held.
std::vector<CommandId> WithOptions(const std::vector<CommandId>& ids) {
    std::vector<CommandId> result;
    std::ranges::copy_if(ids, std::back_inserter(result), [](CommandId id) {
        const CommandBinding* binding = FindToolCommand(id);
        binding = binding ? binding : FindImmediateCommand(id);
        return binding && binding->options;
    });
    return result;
}

TEST_F(MenuWalk, EveryCommandLeavesTheProgramWholeWhateverIsSelected) {
    const std::vector<CommandId> ids = SentCommands();
    ASSERT_GT(ids.size(), 80U);
    const std::vector<CommandId> withOptions = WithOptions(ids);
    ASSERT_GT(withOptions.size(), 20U);
    const struct {
        const std::vector<CommandId>& ids;
        bool (Driver::*variant)(CommandId, const Reply&);
        const char* name;
    } variants[] = {{ids, &Driver::command, "as its menu item"},
                    {withOptions, &Driver::options, "with Shift"}};
    for (const Selection selection : {Selection::Nothing, Selection::OneRectangle, Selection::EveryKind})
        for (const auto& [sent, variant, how] : variants)
            for (const CommandId id : sent)
                for (const Answer answer : {Answer::Cancel, Answer::Yes}) {
                    SCOPED_TRACE(
                        testing::Message()
                        << "command " << static_cast<int>(id) << " " << how << " with " << NameOf(selection)
                        << (answer == Answer::Yes ? ", dialogs taken as they open" : ", dialogs cancelled"));
                    prepare(selection);
                    if (HasFatalFailure())
                        return;
                    walk(id, variant, answer);
                    if (HasFatalFailure())
                        return;
                }
}

/// The palettes' buttons that show now. Their class has no meta-object of its own, so `findChildren` cannot
/// tell them from other buttons.
std::vector<QPointer<QXBmpButton>> VisibleButtons() {
    std::vector<QPointer<QXBmpButton>> buttons;
    for (QAbstractButton* widget : Driver::frame()->findChildren<QAbstractButton*>())
        if (auto* button = dynamic_cast<QXBmpButton*>(widget); button && button->isVisible())
            buttons.emplace_back(button);
    return buttons;
}

/// The menus of the palettes themselves, such as the colour bar's; the menu bar's belong to the frame.
std::vector<QAction*> PaletteMenuActions() {
    std::vector<QAction*> actions;
    for (const QMenu* menu : Driver::frame()->findChildren<QMenu*>())
        if (menu->parentWidget() != Driver::frame())
            for (QAction* action : menu->actions())
                if (!action->isSeparator() && !action->menu())
                    actions.push_back(action);
    return actions;
}

TEST_F(MenuWalk, EveryPaletteButtonAndMenuItemLeavesTheProgramWhole) {
    const std::vector<CommandId> ids = SentCommands();
    std::size_t pressed = 0;
    // The panel palette shows only in panel mode.
    for (const CommandId mode : {CommandId::DrawMode, CommandId::PanelMode}) {
        prepare(Selection::EveryKind);
        ASSERT_TRUE(command(mode));
        for (const QPointer<QXBmpButton>& button : VisibleButtons()) {
            // A toggle or an earlier button may have taken the palette away.
            if (!button || !button->isVisible())
                continue;
            const CommandId id = button->command();
            SCOPED_TRACE(testing::Message() << "the button \"" << button->toolTip().toStdString()
                                            << "\" for command " << static_cast<int>(id));
            EXPECT_NE(std::ranges::count(ids, id), 0) << "the button sends a command that nothing answers";
            const std::size_t earlierMessages = messages().size();
            // Whether the command was refused does not matter here; that the program goes on does.
            perform(
                [button] {
                    if (button)
                        button->click();
                },
                {.answer = Answer::Cancel});
            wait(std::chrono::milliseconds(QApplication::doubleClickInterval() + 50));
            goesOn(earlierMessages);
            ++pressed;
        }
    }
    EXPECT_GT(pressed, 18U);

    // A new drawing makes the palettes afresh, so each item is looked for again by its text.
    std::vector<QString> items;
    for (const QAction* action : PaletteMenuActions())
        items.push_back(action->text());
    ASSERT_GE(items.size(), 4U);
    for (const QString& item : items)
        for (const Answer answer : {Answer::Cancel, Answer::Yes}) {
            SCOPED_TRACE(testing::Message() << "the palette's menu item \"" << item.toStdString() << '"');
            prepare(Selection::EveryKind);
            const std::vector<QAction*> actions = PaletteMenuActions();
            const auto found = std::ranges::find(actions, item, &QAction::text);
            ASSERT_NE(found, actions.end());
            const std::size_t earlierMessages = messages().size();
            perform(
                [action = QPointer(*found)] {
                    if (action)
                        action->trigger();
                },
                {.answer = answer, .dialog = [](QDialog& dialog) {
                     ExpectWhole(dialog);
                     return false;
                 }});
            goesOn(earlierMessages);
        }
}

}  // namespace
}  // namespace tavrix::test
