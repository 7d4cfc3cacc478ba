// The user interface of the running program: message boxes, the prompt line and the progress window.
#pragma once

#include <QPointer>

#include "tavcore/user_interface.h"

class QProgressDialog;

namespace tavrix {

class WindowInterface final : public UserInterface {
public:
    ~WindowInterface() override;

    void showMessage(Severity severity, std::string_view text) override;
    void showTitledMessage(Severity severity, std::string_view title, std::string_view text) override;
    Answer ask(std::string_view question, Buttons buttons) override;
    Answer askWithStopSign(std::string_view question, Buttons buttons) override;
    void showPrompt(std::string_view text) override;
    bool showProgress(std::string_view activity) override;
    void endProgress() override;

private:
    QPointer<QProgressDialog> progress_;
};

}  // namespace tavrix
