// A floating grid of command buttons. One of them is current, the tool in use; toggles go their own way.
#pragma once

#include <vector>

#include "shell/palettes/palette_button.h"
#include "tavcore/float_frame.h"

namespace tavrix {

class QXToolPalette : public QX_FloatFrame {
    Q_OBJECT

public:
    /// `layout` must have room for all the buttons. The palette starts hidden.
    QXToolPalette(QWidget* host, int id, Style style, const std::vector<PaletteButtonDef>& buttons,
                  PaletteLayout layout, CommandSink send);

    /// The shape that it has while it floats.
    PaletteLayout buttonLayout() const { return layout_; }
    void setButtonLayout(PaletteLayout wanted);
    /// Docked, the buttons stand in one line; without one, the palette floats again.
    void dock(std::optional<Qt::Orientation> line);

    /// Nested palettes go with it, and come back with it if they were shown.
    void showPalette(bool shown);
    bool isShown() const { return shown_; }
    void showNestedPalettes(bool shown);
    /// This palette or one nested in it.
    QXToolPalette* findPalette(int id);

    QXBmpButton* findButton(CommandId command) const;
    CommandId currentCommand() const;
    void setCurrent(int index, ButtonState state);
    /// Puts the command's button down and the one before up, and sends nothing.
    void pressCommand(CommandId command);
    void setToggleState(CommandId command, bool down);
    void enableCommand(CommandId command, bool enabled);

private:
    void sizeBoxClicked() override;
    void arrange();
    void makeCurrent(QXBmpButton* button);
    std::vector<QXToolPalette*> nestedPalettes() const;
    int buttonCount() const { return static_cast<int>(buttons_.size()); }

    int id_;
    PaletteLayout layout_;
    std::optional<Qt::Orientation> dockedLine_;
    std::vector<QXBmpButton*> buttons_;
    QXBmpButton* current_ = nullptr;
    bool shown_ = false;
};

}  // namespace tavrix
