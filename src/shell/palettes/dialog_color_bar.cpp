/*
 * Edits the states in the caller's list directly, then calls `changed`. The list is held by
 * reference and must outlive the strip, and `changed` must hold a function, since it is called
 * unchecked.
 */
#include "shell/palettes/dialog_color_bar.h"

namespace tavrix {
namespace {

constexpr int kMaximumCells = 15;

}  // namespace

QX_DLGColorBar::QX_DLGColorBar(std::vector<PlotColorEntry>& colors, std::function<void()> changed, int cells,
                               QWidget* parent)
    : QXColorStrip(cells, kMaximumCells, parent), colors_(colors), changed_(std::move(changed)) {}

int QX_DLGColorBar::itemCount() const {
    return static_cast<int>(colors_.size());
}

QXColorStrip::Swatch QX_DLGColorBar::swatch(int item) const {
    const PlotColorEntry& color = colors_[item];
    return {color.rgb, color.state, color.name};
}

void QX_DLGColorBar::itemClicked(int item, bool shift) {
    LayerStatus& state = colors_[item].state;
    if (!shift) {
        // Every current entry steps back to Shown before this one takes over, so a click leaves
        // exactly one current.
        for (PlotColorEntry& color : colors_)
            if (color.state == LayerStatus::Current)
                color.state = LayerStatus::Shown;
        state = LayerStatus::Current;
    } else if (state != LayerStatus::Current) {
        // Switches between shown and hidden. The current colour is left out, so Shift cannot hide
        // it.
        state = state == LayerStatus::Shown ? LayerStatus::Hidden : LayerStatus::Shown;
    }
    changed_();
}

void QX_DLGColorBar::itemDoubleClicked(int item, bool shift) {
    // With Shift all are shown and none stays current. Without it the clicked colour is current
    // and the rest are hidden.
    for (PlotColorEntry& color : colors_)
        color.state = shift ? LayerStatus::Shown : LayerStatus::Hidden;
    if (!shift)
        colors_[item].state = LayerStatus::Current;
    changed_();
}

}  // namespace tavrix
