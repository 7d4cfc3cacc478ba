/*
 * Ties the colour strip to the open drawing's colour table, where an item is a colour number.
 * Clicks and drops become changes to that table or posted commands. Changes made elsewhere come
 * back through hear(), which repaints the strip.
 */
#include "shell/palettes/color_bar.h"

#include "interchange/colors/foreground.h"
#include "tavcore/edit_bracket.h"
#include "tavcore/pending_command.h"

namespace tavrix {
namespace {

constexpr int kMaximumCells = 255;

using Mode = LayerStatusParams::Mode;

}  // namespace

void PostLayerStatus(Mode mode, int colorNumber) {
    // Stored before the command is posted, so that they are in place whenever it runs.
    StoreParams(LayerStatusParams{mode, colorNumber});
    PostCommand(CommandId::LayerStatus);
}

void MoveUsedColorsDown() {
    EditBracket edit;
    int place = 0;
    for (int number = 0; number < GetColorCount(); ++number) {
        const EntityHandle color = GetColorHandle(number);
        if (IsColorUnused(color))
            continue;
        // The unused colours passed over each shift up by one, which keeps their order and leaves
        // the colours not yet visited in place. With only B and C used, A B C becomes B A C, then
        // B C A.
        if (number != place)
            MoveColorEntry(color, place);
        ++place;
    }
    edit.commit();
}

QX_ColorBar::QX_ColorBar(int cells, QWidget* parent) : QXColorStrip(cells, kMaximumCells, parent) {}

void QX_ColorBar::scrollToCurrent() {
    currentColor_ = CurrentColor();
    scrollToItem(GetColorNumber(currentColor_));
}

void QX_ColorBar::hear(const Change& change) {
    if (change.kind != Change::Kind::Colors)
        return;
    // Scrolls only when another colour has become current, so other changes leave the user's
    // scroll position alone.
    if (CurrentColor() != currentColor_)
        scrollToCurrent();
    update();
}

int QX_ColorBar::itemCount() const {
    return GetColorCount();
}

QXColorStrip::Swatch QX_ColorBar::swatch(int item) const {
    const EntityHandle color = GetColorHandle(item);
    return {ColorEntry(color).rgb, GetLayerStatus(color), ColorEntry(color).name};
}

void QX_ColorBar::itemClicked(int item, bool shift) {
    if (shift) {
        PostLayerStatus(Mode::Toggle, item);
        return;
    }
    SetNewForeground(item, true);
    PostCommand(CommandId::Nothing);
}

void QX_ColorBar::itemDoubleClicked(int item, bool shift) {
    PostLayerStatus(shift ? Mode::ShowAll : Mode::ShowOnly, item);
}

void QX_ColorBar::itemDropped(int item, int before) {
    // Taking the item out moves the later ones down by one: item 2 dropped before 5 lands at 4,
    // and dropped before 2 or 3 it stays.
    if (const int place = before > item ? before - 1 : before; place != item)
        MoveColorEntry(GetColorHandle(item), place);
    PostCommand(CommandId::Nothing);
}

}  // namespace tavrix
