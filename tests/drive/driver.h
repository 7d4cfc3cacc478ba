// Plays the user of the real program, through its menus' commands, its dialogs and pointer and key events.
// Each step returns once the program waits for input again, and is false when the program refused it or
// could not carry it out. Between steps the store and the windows can be looked at freely.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QDialog>
#include <QEvent>
#include <QImage>
#include <QTimer>

#include "drive/fiber.h"
#include "shell/files/file_types.h"
#include "tavcore/point.h"
#include "tavcore/tool_event.h"
#include "tavcore/user_interface.h"

class QMessageBox;

namespace tavrix::test {

/// What the user does with the dialogs that a step opens. Message boxes are noted and dismissed.
struct Reply {
    /// Set in whichever dialog has them, before OK is pressed. Lengths are inches and angles degrees.
    std::vector<std::pair<QString, QString>> fields = {};
    /// Given to every question; anything but Yes also cancels every dialog.
    Answer answer = Answer::Yes;
    /// Sees each dialog first. True means that it has dealt with it; one that is still open is cancelled.
    std::function<bool(QDialog&)> dialog = {};
    /// Ends the step at the first dialog, which stays open for `Driver::answer` or a screenshot.
    bool leaveOpen = false;
};

class Driver {
public:
    enum class Settings { Empty, Kept };

    /// Starts the program, which needs a `Sandbox`, with `drawing` or else a new drawing of the default size.
    explicit Driver(Settings settings = Settings::Empty, const std::filesystem::path& drawing = {});
    /// Leaves it without saving.
    ~Driver();

    // Drawings. `newDrawing` and `open` close the one before without saving.

    bool newDrawing(double width, double height);
    bool closeDrawing();
    bool open(const std::filesystem::path& file, FileType type = FileType::Native);
    /// Merges a file. Where the program asks for a place, it is left at its own coordinates.
    bool import(FileType type, const std::filesystem::path& file);
    bool save(const std::filesystem::path& file);
    /// Cut/Plot of all colours with plain settings, to an HP-GL file whose media holds the whole drawing.
    /// With `CommandId::FillPlot` the same through Fill Plot.
    bool plot(const std::filesystem::path& file, CommandId command = CommandId::CutPlot);
    /// Print, fitted to one page, as a PDF file on Letter paper.
    bool print(const std::filesystem::path& file);

    // Commands

    /// As its menu item does. Given fields, it also holds Shift if that is what brings up the dialog.
    bool command(CommandId id, const Reply& reply = {});
    /// As its menu item does with Shift held.
    bool options(CommandId id, const Reply& reply = {});
    /// Goes on from a dialog that was left open.
    bool answer(const Reply& reply = {});

    /// The numbers count from 0 in the order of `AllObjects`. A group's member brings its group.
    bool select(const std::vector<std::size_t>& objects);

    // The pointer, at points of the page, and the keyboard

    bool click(Point at, Qt::KeyboardModifiers keys = {}, const Reply& reply = {});
    bool doubleClick(Point at);
    bool drag(Point from, Point to, Qt::KeyboardModifiers keys = {}, const Reply& reply = {});
    bool press(Point at, Qt::KeyboardModifiers keys = {}, const Reply& reply = {});
    bool move(Point to, Qt::KeyboardModifiers keys = {}, const Reply& reply = {});
    bool release(Point at, Qt::KeyboardModifiers keys = {}, const Reply& reply = {});
    /// "Escape", "Tab", "Enter", "Delete", "Ctrl+Z" and the like.
    bool key(const QString& name, const Reply& reply = {});
    /// Types into the read-out's field with this label and presses Enter.
    bool typeInReadout(const QString& label, const QString& text);

    /// Any other thing that a user does, such as pressing a palette's button. It runs inside the program's
    /// event loop, so it may open dialogs.
    bool perform(std::function<void()> action, const Reply& reply = {});
    /// Lets the program's timers run.
    void wait(std::chrono::milliseconds duration);

    // Looking

    /// The frame with its palettes and any open dialog.
    QImage screenshot();
    /// The texts of all message boxes, and of all questions, so far.
    const std::vector<std::string>& messages() const { return messages_; }
    const std::vector<std::string>& questions() const { return questions_; }
    /// The title of each message box, in step with `messages()`.
    const std::vector<std::string>& messageTitles() const { return messageTitles_; }
    /// Nothing while the program runs.
    std::optional<int> exitStatus() const { return exitStatus_; }
    /// How the command last ended in the last step; nothing when it did not end there.
    std::optional<ToolStatus> outcome(CommandId id) const;

    template <class Widget = QWidget>
    Widget* find(const QString& objectName = {}) const {
        return frame()->findChild<Widget*>(objectName);
    }

    static QWidget* frame();

private:
    /// What has happened since the step began.
    struct Step {
        Reply reply;
        std::vector<QString> answeredDialogs = {};
        std::vector<std::pair<CommandId, ToolStatus>> commands = {};
        bool refused = false;
        bool errorShown = false;
    };

    bool send(CommandId id, bool optionsVariant, const Reply& reply);
    bool sendPointer(QEvent::Type type, Point at, Qt::KeyboardModifiers keys, const Reply& reply);
    /// Whether the command ran in the last step and did its work or is waiting for the pointer.
    bool carriedOut(CommandId id) const;
    /// Answers the pick, if any, in which a reader waits to be told where its objects go.
    bool placeInPlace(CommandId reader);

    void post(std::function<void()> action);
    void suspendIfQuiet();
    void settle();
    void answerBox(QMessageBox& box);
    void answerDialog(QDialog& dialog);
    bool fillIn(QDialog& dialog);

    Fiber program_;
    QTimer tick_;
    int quietTicks_ = 0;
    /// How many posted actions have not returned, and the dialogs that they are at work on.
    int actionsRunning_ = 0;
    std::vector<const QWidget*> busyDialogs_;
    Qt::MouseButtons buttons_;
    Step step_;
    std::vector<std::string> messages_;
    std::vector<std::string> messageTitles_;
    std::vector<std::string> questions_;
    std::optional<int> exitStatus_;
};

/// A reply that picks `file`, and the file type in this row of the list, in a file dialog.
Reply ChooseFile(const std::filesystem::path& file, int typeRow = 0);
/// The same, with the type that the list offers for this kind of file.
Reply ChooseFile(const std::filesystem::path& file, FileType type);

}  // namespace tavrix::test
