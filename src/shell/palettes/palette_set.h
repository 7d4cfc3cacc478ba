// Everything that floats over the document window or is docked into it: the tool palettes, the colour bar,
// the read-out and the command information. They are children of that window, and their places are kept in
// the profile. While docked they lie in its contents margins: lay out the rest within `contentsRect()`.
#pragma once

#include <memory>

#include "tavcore/document.h"

class QWidget;

namespace tavrix {

class PaletteSet {
public:
    /// Takes over the two widgets, and sets the document state's visibility flags from the profile.
    PaletteSet(QWidget& documentWindow, QWidget* readout, QWidget* commandInfo);
    /// Saves the layout. It must go before the document window's children do, as a member of it does.
    ~PaletteSet();

    /// Shows the Draw, Plot or Paint palette in the place of the one before, with its first button down.
    void showModePalette(DocumentMode mode);
    /// Shows the button of a command that has been started as the one that is down.
    void pressCommand(CommandId command);

    /// Follows the document state: the four visibility flags, `palettesDocked` and `showFills`.
    void followDocumentState();

    /// Floats and shows everything at its default place.
    void autoLayout();

    /// For after a drawing has been opened or its substrate changed. Other changes it hears by itself.
    void refitColorBar();

private:
    class Windows;
    std::unique_ptr<Windows> windows_;
};

}  // namespace tavrix
