/*
 * Turns presses, drags and releases into a command sent plainly or with its options. Without a
 * pop-up, the double-click wait starts at the press; with one, it starts at the release, since the
 * press may become a drag. phase_ records how far the gesture has come, and endWaiting() ends the
 * wait on a timeout, a move or a leave. Sending goes through fire(), which also resets the phase.
 * For a button with alternatives, choiceIndex_ decides what is sent and face_ what is drawn.
 */
#include "shell/palettes/palette_button.h"

#include <algorithm>

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

#include "shell/palettes/button_popup.h"
#include "shell/palettes/tool_palette.h"
#include "tavcore/trace.h"

namespace tavrix {
namespace {

constexpr QPoint kPopupOffset(kButtonSide, 10);
/// The triangle in the top right corner of a button that has alternatives, in pixels.
constexpr qreal kChoiceMarkInset = 3;
constexpr qreal kChoiceMarkSide = 4;

bool WithControl(const QMouseEvent* event) {
    return event->modifiers().testFlag(Qt::ControlModifier);
}

}  // namespace

QXBmpButton::QXBmpButton(QXToolPalette& palette, PaletteButtonDef definition, CommandSink send)
    : QAbstractButton(&palette), definition_(std::move(definition)), send_(std::move(send)) {
    // The index has to be set before command() is read for the face below, and `initial` must be a
    // valid index into the alternatives.
    if (definition_.choice) {
        choiceIndex_ = definition_.choice->initial;
        if (definition_.choice->nested)
            createNestedPalette();
    }
    face_ = command();
    setToolTip(definition_.toolTip);
    // The first line of the tip alone is the name: "Oval\nDouble-click for options." gives "Oval".
    setAccessibleName(toolTip().section('\n', 0, 0));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
    // Without tracking, moves would arrive only while a mouse button is held, and a move after the
    // release could not end the wait.
    setMouseTracking(true);

    doubleClickTimer_.setSingleShot(true);
    connect(&doubleClickTimer_, &QTimer::timeout, this, &QXBmpButton::endWaiting);
    // Assistive tools press a button without the pointer.
    connect(this, &QAbstractButton::clicked, this, [this] { fire(false); });
}

// The pop-up and the nested palette are created with the host as parent, not this button, so they
// are deleted here. If the host destroyed them first, the QPointers are null and deleting them
// does nothing.
QXBmpButton::~QXBmpButton() {
    delete popup_;
    delete nested_;
}

void QXBmpButton::createNestedPalette() {
    const ButtonChoice& choice = *definition_.choice;
    std::vector<PaletteButtonDef> buttons;
    for (const CommandId alternative : choice.alternatives)
        buttons.push_back({alternative});
    nested_ =
        new QXToolPalette(host(), choice.nested->paletteId, {.closeBox = true, .sizeBox = true}, buttons,
                          choice.layout, [this](CommandId chosen, bool options) { choose(chosen, options); });
    nested_->onClose = [this] { nested_->showPalette(false); };
    nested_->move(choice.nested->position);
    nested_->showPalette(choice.nested->visible);
}

QXToolPalette* QXBmpButton::nestedPalette() const {
    return nested_;
}

void QXBmpButton::setState(ButtonState state) {
    state_ = state;
    // The nested palette marks the same alternative with the same state, so both views of the
    // choice agree.
    if (nested_)
        nested_->setCurrent(choiceIndex_, state);
    update();
}

CommandId QXBmpButton::command() const {
    return definition_.choice ? definition_.choice->alternatives[choiceIndex_] : definition_.command;
}

bool QXBmpButton::holdsCommand(CommandId command) const {
    return definition_.choice ? std::ranges::count(definition_.choice->alternatives, command) != 0
                              : definition_.command == command;
}

void QXBmpButton::showChoice(CommandId command) {
    if (!definition_.choice || !definition_.choice->faceFollowsChoice || !holdsCommand(command))
        return;
    const auto& alternatives = definition_.choice->alternatives;
    choiceIndex_ = static_cast<int>(std::ranges::find(alternatives, command) - alternatives.begin());
    face_ = command;
}

// Picks from the pop-up and from the nested palette both arrive here. The index is set directly
// because showChoice leaves it alone when the face does not follow the choice. `alternative` must
// be in the list, or the index would point past its end.
void QXBmpButton::choose(CommandId alternative, bool optionsVariant) {
    const auto& alternatives = definition_.choice->alternatives;
    choiceIndex_ = static_cast<int>(std::ranges::find(alternatives, alternative) - alternatives.begin());
    showChoice(alternative);
    fire(optionsVariant);
}

void QXBmpButton::fire(bool optionsVariant) {
    phase_ = Phase::Idle;
    doubleClickTimer_.stop();
    // Tested again here because the button may have been disabled while it waited for a second
    // click.
    if (state_ == ButtonState::Disabled)
        return;
    // A toggle that is down goes up; any other button goes or stays down. The state changes before
    // the command is sent, so a state set during the sending is not overwritten.
    setState(isToggle() && state_ == ButtonState::Down ? ButtonState::Up : ButtonState::Down);
    send_(command(), optionsVariant);
}

void QXBmpButton::endWaiting() {
    // The second press leaves the timer running; its timeout is harmless because the phase has
    // moved on by then.
    if (phase_ == Phase::AwaitingSecondClick)
        fire(false);
}

void QXBmpButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    DrawButtonFace(painter, rect(), face_, phase_ == Phase::Idle ? state_ : ButtonState::Down, underMouse());
    if (definition_.choice) {
        const QPointF corner(width() - kChoiceMarkInset, kChoiceMarkInset);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::darkGray);
        painter.drawPolygon(
            QPolygonF{corner, corner - QPointF(kChoiceMarkSide, 0), corner + QPointF(0, kChoiceMarkSide)});
    }
}

void QXBmpButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || state_ == ButtonState::Disabled)
        return;
    // Qt hands a double click to this handler as well, by way of the default
    // mouseDoubleClickEvent, so either sign of a second click counts.
    const bool secondClick =
        phase_ == Phase::AwaitingSecondClick || event->type() == QEvent::MouseButtonDblClick;
    pressPoint_ = event->pos();
    optionsRequest_ = secondClick || WithControl(event);
    // Here the release decides. Two clicks on a button with a pop-up run through AwaitingRelease,
    // AwaitingSecondClick and AwaitingRelease again, and then send the command with its options.
    if (secondClick || hasPopup()) {
        phase_ = Phase::AwaitingRelease;
    } else if (optionsRequest_) {
        fire(true);
    } else {
        phase_ = Phase::AwaitingSecondClick;
        doubleClickTimer_.start(QApplication::doubleClickInterval());
    }
    update();
}

void QXBmpButton::mouseMoveEvent(QMouseEvent* event) {
    // Small tremors do not count as a drag, but once the pop-up is open it follows the pointer
    // even back to the press point.
    if (!popup_ && !IsBeyondClick(event->pos() - pressPoint_))
        return;
    // A drag withdraws the request for options. If a second click was still awaited, the plain
    // command goes out at once, and the phase test below then ends the handler.
    optionsRequest_ = false;
    endWaiting();
    if (phase_ != Phase::AwaitingRelease || !hasPopup())
        return;
    if (!popup_) {
        const int columns = nested_ ? nested_->buttonLayout().columns : definition_.choice->layout.columns;
        popup_ = new QXBmpBtnPopup(host(), mapTo(host(), kPopupOffset), definition_.choice->alternatives,
                                   columns, nested_);
    }
    popup_->track(mapTo(host(), event->pos()));
}

void QXBmpButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || phase_ != Phase::AwaitingRelease)
        return;
    if (popup_) {
        closePopup(WithControl(event));
    } else if (optionsRequest_ || event->modifiers() == Qt::ControlModifier) {
        fire(true);
    } else if (hasPopup()) {
        phase_ = Phase::AwaitingSecondClick;
        doubleClickTimer_.start(QApplication::doubleClickInterval());
    } else {
        fire(false);
    }
}

void QXBmpButton::closePopup(bool optionsVariant) {
    // Both answers are read before the pop-up that holds them is deleted. A choice sends its
    // command, a tear-off shows the nested palette there, and neither sends nothing.
    const std::optional<int> choice = popup_->choice();
    const std::optional<QPoint> tornTo = popup_->tearOffPlace();
    delete popup_;
    phase_ = Phase::Idle;
    update();
    if (choice) {
        choose(definition_.choice->alternatives[*choice], optionsVariant);
    } else if (tornTo) {
        DebugPrintf("tear-off, (xOrg, yOrg)=(%d,%d)", tornTo->x(), tornTo->y());
        nested_->setGeometry(KeptWithin({*tornTo, nested_->size()}, host()->rect()));
        nested_->showPalette(true);
    } else {
        DebugPrintf("nothnig");
    }
}

void QXBmpButton::leaveEvent(QEvent*) {
    endWaiting();
}

}  // namespace tavrix
