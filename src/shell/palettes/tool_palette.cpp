/*
 * Runs a grid of command buttons in which at most one tool button is current, and shapes it by a
 * floating layout or a single docked line. A click makes its button current and then sends the
 * command, while `pressCommand()` marks a button for a command started elsewhere. Changes of shape
 * end in `arrange()`, which works out size, caption side and button squares anew. Docking leaves
 * `layout_` alone, so the floating shape is there again afterwards.
 */
#include "shell/palettes/tool_palette.h"

#include <algorithm>
#include <ranges>

namespace tavrix {

QXToolPalette::QXToolPalette(QWidget* host, int id, Style style, const std::vector<PaletteButtonDef>& buttons,
                             PaletteLayout layout, CommandSink send)
    : QX_FloatFrame(host, style), id_(id), layout_(layout) {
    hide();
    // Definitions beyond `kMaxButtons` get no button.
    for (const PaletteButtonDef& definition : buttons | std::views::take(kMaxButtons)) {
        // The button does not exist yet, so the callback keeps its index: the size before
        // `push_back()` is the slot it will take, 0 for the first.
        const auto pressed = [this, send, index = buttons_.size()](CommandId command, bool optionsVariant) {
            if (!buttons_[index]->isToggle())
                makeCurrent(buttons_[index]);
            send(command, optionsVariant);
        };
        buttons_.push_back(new QXBmpButton(*this, definition, pressed));
    }
    arrange();
}

void QXToolPalette::setButtonLayout(PaletteLayout wanted) {
    const bool sameShape = wanted.rows == layout_.rows && wanted.columns == layout_.columns;
    layout_ = sameShape ? wanted : FitLayout(wanted, buttonCount());
    arrange();
}

void QXToolPalette::dock(std::optional<Qt::Orientation> line) {
    dockedLine_ = line;
    setDocked(line.has_value());
    arrange();
}

void QXToolPalette::sizeBoxClicked() {
    layout_ = Reshape(layout_, buttonCount());
    arrange();
    // The new shape may reach past the window's edge, so it is pushed back before the place is
    // reported to the owner.
    setGeometry(KeptWithin(geometry(), parentWidget()->rect()));
    reportPlaced();
}

void QXToolPalette::arrange() {
    QSize grid(layout_.columns, layout_.rows);
    if (dockedLine_)
        grid = dockedLine_ == Qt::Vertical ? QSize(1, buttonCount()) : QSize(buttonCount(), 1);
    // Wider than high puts the caption on the left: 4 columns by 2 rows do, 3 by 3 do not. The
    // caption's side can change the margins, so they are read only afterwards.
    setCaptionOnLeft(grid.height() < grid.width());
    const QMargins margins = contentsMargins();
    resize((grid * kButtonSide).grownBy(margins));
    for (int index = 0; index < buttonCount(); ++index)
        buttons_[index]->setGeometry(ButtonSquare({margins.left(), margins.top()}, index, grid.width()));
}

std::vector<QXToolPalette*> QXToolPalette::nestedPalettes() const {
    std::vector<QXToolPalette*> palettes;
    for (const QXBmpButton* button : buttons_)
        if (QXToolPalette* nested = button->nestedPalette())
            palettes.push_back(nested);
    return palettes;
}

void QXToolPalette::showPalette(bool shown) {
    shown_ = shown;
    setVisible(shown);
    // Changes the nested palettes' visibility but not their `shown_`, which is how they know
    // whether to come back.
    for (QXToolPalette* nested : nestedPalettes())
        nested->setVisible(shown && nested->shown_);
}

void QXToolPalette::showNestedPalettes(bool shown) {
    for (QXToolPalette* nested : nestedPalettes())
        nested->showPalette(shown);
}

QXToolPalette* QXToolPalette::findPalette(int id) {
    if (id == id_)
        return this;
    for (QXToolPalette* nested : nestedPalettes())
        if (QXToolPalette* found = nested->findPalette(id))
            return found;
    return nullptr;
}

QXBmpButton* QXToolPalette::findButton(CommandId command) const {
    const auto found = std::ranges::find_if(
        buttons_, [command](QXBmpButton* button) { return button->holdsCommand(command); });
    return found != buttons_.end() ? *found : nullptr;
}

CommandId QXToolPalette::currentCommand() const {
    return current_ ? current_->command() : CommandId::None;
}

// A null button lets the old one up but leaves it current, so `currentCommand()` still names it.
// Only a button that is down is released; a disabled one stays disabled.
void QXToolPalette::makeCurrent(QXBmpButton* button) {
    if (current_ && current_ != button && !current_->isToggle() && current_->state() == ButtonState::Down)
        current_->setState(ButtonState::Up);
    if (button)
        current_ = button;
}

void QXToolPalette::setCurrent(int index, ButtonState state) {
    // `at()` throws for an index without a button.
    makeCurrent(buttons_.at(index));
    current_->setState(state);
}

void QXToolPalette::pressCommand(CommandId command) {
    QXBmpButton* button = findButton(command);
    // A toggle shows a setting, not the running command; were it made current, no tool could release it.
    if (button && button->isToggle())
        return;
    makeCurrent(button);
    if (button) {
        // One button can hold several commands, so it must first show the one that was started.
        button->showChoice(command);
        button->setState(ButtonState::Down);
    }
}

void QXToolPalette::setToggleState(CommandId command, bool down) {
    if (QXBmpButton* button = findButton(command); button && button->isToggle())
        button->setState(down ? ButtonState::Down : ButtonState::Up);
}

void QXToolPalette::enableCommand(CommandId command, bool enabled) {
    QXBmpButton* button = findButton(command);
    if (!button)
        return;
    // The command belongs to a button of the nested palette, so the one that opens it keeps its
    // state.
    if (QXToolPalette* nested = button->nestedPalette())
        nested->enableCommand(command, enabled);
    else
        button->setState(enabled ? ButtonState::Up : ButtonState::Disabled);
}

}  // namespace tavrix
