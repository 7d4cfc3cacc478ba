// Plays the user's part in modal dialogs and message boxes, which keep the test waiting while they are open.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <QDialog>
#include <QPointer>
#include <QTimer>

namespace tavrix::test {

/// While it lives, each dialog that opens is handed to the next action and is cancelled if that leaves it
/// open. Message boxes are noted and dismissed.
class DialogUser {
public:
    using Action = std::function<void(QDialog&)>;
    using Fields = std::vector<std::pair<QString, QString>>;

    DialogUser();

    DialogUser& then(Action action);
    /// Sets these fields and presses OK.
    DialogUser& thenAccepts(Fields fields = {});

    const std::vector<std::string>& messages() const { return messages_; }

private:
    void look();

    QTimer timer_;
    std::deque<Action> actions_;
    std::vector<QPointer<QDialog>> handled_;
    std::vector<std::string> messages_;
};

}  // namespace tavrix::test
