// A palette's button. It sends its command plainly, or with its options after a double click or with Ctrl;
// so a press waits until the double-click time is over or the pointer moves on.
#pragma once

#include <optional>
#include <vector>

#include <QAbstractButton>
#include <QPointer>
#include <QTimer>

#include "shell/palettes/button_face.h"
#include "shell/palettes/palette_layout.h"

namespace tavrix {

class QXBmpBtnPopup;
class QXToolPalette;

/// The commands that one button stands for in turn.
struct ButtonChoice {
    /// Alternatives that can also stay on the screen as a palette of their own.
    struct Nested {
        int paletteId = 0;
        QPoint position;
        bool visible = false;
    };

    std::vector<CommandId> alternatives;
    int initial = 0;
    /// Of the pop-up bar and the nested palette.
    PaletteLayout layout;
    bool faceFollowsChoice = true;
    /// Dragging out of the button opens a bar of the alternatives.
    bool popUp = true;
    std::optional<Nested> nested{};
};

struct PaletteButtonDef {
    CommandId command;
    const char* toolTip = "";
    bool toggle = false;
    std::optional<ButtonChoice> choice{};
};

class QXBmpButton : public QAbstractButton {
    Q_OBJECT

public:
    QXBmpButton(QXToolPalette& palette, PaletteButtonDef definition, CommandSink send);
    ~QXBmpButton() override;

    ButtonState state() const { return state_; }
    void setState(ButtonState state);
    bool isToggle() const { return definition_.toggle; }

    /// What a press would send now.
    CommandId command() const;
    bool holdsCommand(CommandId command) const;
    /// Makes `command` the chosen alternative, if the face follows the choice.
    void showChoice(CommandId command);

    QXToolPalette* nestedPalette() const;

private:
    enum class Phase { Idle, AwaitingSecondClick, AwaitingRelease };

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

    void createNestedPalette();
    void choose(CommandId alternative, bool optionsVariant);
    void fire(bool optionsVariant);
    void endWaiting();
    void closePopup(bool optionsVariant);
    bool hasPopup() const { return definition_.choice && definition_.choice->popUp; }
    /// The window that the palette floats over.
    QWidget* host() const { return parentWidget()->parentWidget(); }

    PaletteButtonDef definition_;
    CommandSink send_;
    ButtonState state_ = ButtonState::Up;
    int choiceIndex_ = 0;
    CommandId face_;

    Phase phase_ = Phase::Idle;
    bool optionsRequest_ = false;
    QPoint pressPoint_;
    QTimer doubleClickTimer_;
    QPointer<QXBmpBtnPopup> popup_;
    QPointer<QXToolPalette> nested_;
};

}  // namespace tavrix
