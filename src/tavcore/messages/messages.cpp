/*
 * Turns message numbers into text and hands them to the current user interface. The type of the
 * number picks both the TextOf table and the severity, and questions go through LoadMessageText,
 * which can name a subject. UserInterface::current() is asked afresh on each call.
 */
#include "tavcore/messages.h"

namespace tavrix {
namespace {

// The text is taken by value because the detail is appended to it, after a blank line.
void Show(Severity severity, std::string text, std::string_view detail) {
    if (!detail.empty())
        text.append("\n\n").append(detail);
    ShowMessage(severity, text);
}

}  // namespace

void ShowMessage(Severity severity, std::string_view text) {
    UserInterface::current().showMessage(severity, text);
}

void ShowTitledMessage(Severity severity, std::string_view title, std::string_view text) {
    UserInterface::current().showTitledMessage(severity, title, text);
}

void ShowMessageById(Message id, std::string_view detail) {
    Show(Severity::Information, TextOf(id), detail);
}

void ShowWarningById(Warning id, std::string_view detail) {
    Show(Severity::Warning, TextOf(id), detail);
}

void ShowErrorById(Error id, std::string_view detail) {
    Show(Severity::Error, TextOf(id), detail);
}

void ShowEditErrorById(EditError id) {
    ShowMessage(Severity::Error, TextOf(id));
}

void ShowLineErrorById(LineError id, int line) {
    // The texts for LineError start in lower case because they follow this colon.
    ShowMessage(Severity::Error, "Line " + std::to_string(line) + ": " + TextOf(id));
}

void ShowCommandFailed() {
    ShowMessage(Severity::Error, "The command could not be carried out. The drawing is as it was.");
}

Answer AskById(Text id, Buttons buttons, std::string_view subject) {
    return UserInterface::current().ask(LoadMessageText(id, subject), buttons);
}

bool AskYesNoById(Text id, std::string_view subject) {
    return AskById(id, Buttons::YesNo, subject) == Answer::Yes;
}

bool AskOkCancelById(Text id, std::string_view subject) {
    return AskById(id, Buttons::OkCancel, subject) == Answer::Yes;
}

void ShowCommandPrompt(Prompt id) {
    // The temporary string lasts only until this call returns, so the view must not be kept beyond
    // it.
    ShowCommandPrompt(TextOf(id));
}

void ShowCommandPrompt(std::string_view text) {
    UserInterface::current().showPrompt(text);
}

}  // namespace tavrix
