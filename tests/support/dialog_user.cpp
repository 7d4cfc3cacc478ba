/*
 * Polls for the active modal dialog from a timer, which keeps firing while that dialog runs its
 * own event loop. Actions queued beforehand are used up from the front, one for each dialog;
 * message boxes take none.
 */
#include "support/dialog_user.h"

#include <algorithm>
#include <stdexcept>

#include <QApplication>
#include <QMessageBox>

#include "tavcore/dialog_widgets.h"

namespace tavrix::test {

DialogUser::DialogUser() {
    QObject::connect(&timer_, &QTimer::timeout, [this] { look(); });
    timer_.start(1);
}

DialogUser& DialogUser::then(Action action) {
    actions_.push_back(std::move(action));
    return *this;
}

DialogUser& DialogUser::thenAccepts(Fields fields) {
    return then([fields = std::move(fields)](QDialog& dialog) {
        for (const auto& [name, value] : fields)
            if (!SetDialogField(dialog, name, value))
                throw std::invalid_argument("Cannot set the field " + name.toStdString());
        dialog.accept();
    });
}

void DialogUser::look() {
    const QPointer dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog || std::ranges::count(handled_, dialog) != 0)
        return;
    if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
        messages_.push_back(box->text().toStdString());
        box->accept();
        return;
    }
    // Noted before the action is scheduled, since later ticks find the same dialog still active
    // and would otherwise schedule it again.
    handled_.push_back(dialog);
    // A timer does not fire again until its slot returns, and the action may open further dialogs.
    QTimer::singleShot(0, dialog, [this, dialog] {
        if (!actions_.empty()) {
            // Taken off the queue before it runs, so that a dialog it opens gets the next action.
            const Action action = std::move(actions_.front());
            actions_.pop_front();
            action(*dialog);
        }
        if (dialog->isVisible())
            dialog->reject();
        std::erase(handled_, dialog);
    });
}

}  // namespace tavrix::test
