// The command-information window: one line that says what the waiting tool wants the user to do.
// It has no frame of its own.
#pragma once

#include <QLabel>

namespace tavrix {

class CommandInfoWindow final : public QLabel {
public:
    explicit CommandInfoWindow(QWidget* parent = nullptr);

    QSize minimumSizeHint() const override;

private:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace tavrix
