// The one way from any library to the user: messages, questions, the prompt line and progress.
// The program installs an interface with windows, and a test one that records.
#pragma once

#include <chrono>
#include <string_view>

namespace tavrix {

enum class Severity { Information, Warning, Error };
enum class Buttons { YesNo, OkCancel, YesNoCancel };
/// OK counts as `Yes`.
enum class Answer { Yes, No, Cancel };

class UserInterface {
public:
    /// An interface is the current one from its construction to its destruction.
    UserInterface();
    virtual ~UserInterface();
    UserInterface(const UserInterface&) = delete;
    UserInterface& operator=(const UserInterface&) = delete;

    /// With none installed, messages go to the trace and questions are answered Yes.
    static UserInterface& current();

    virtual void showMessage(Severity severity, std::string_view text) = 0;
    /// A message whose box bears a title of its own instead of the program's name; an empty one is no title.
    virtual void showTitledMessage(Severity severity, std::string_view /*title*/, std::string_view text) {
        showMessage(severity, text);
    }
    virtual Answer ask(std::string_view question, Buttons buttons) = 0;
    /// A question that holds up work under way, such as a cut waiting for the next vinyl, under the stop
    /// sign. An interface that shows no signs asks it as any other.
    virtual Answer askWithStopSign(std::string_view question, Buttons buttons) {
        return ask(question, buttons);
    }
    /// An empty text clears the prompt line.
    virtual void showPrompt(std::string_view) {}

    /// How long an operation runs before it shows progress.
    virtual std::chrono::milliseconds progressDelay() const { return std::chrono::milliseconds(300); }
    /// Called now and then, once an operation has run for a moment, to show that it goes on and let the
    /// user stop it. The answer is true when the user has.
    virtual bool showProgress(std::string_view /*activity*/) { return false; }
    /// Called when an operation ends for which `showProgress` was called.
    virtual void endProgress() {}

private:
    UserInterface* previous_;
};

}  // namespace tavrix
