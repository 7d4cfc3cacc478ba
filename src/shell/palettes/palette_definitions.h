// What each of the document window's tool palettes holds.
#pragma once

#include <string>
#include <vector>

#include "shell/palettes/palette_button.h"

namespace tavrix {

struct PaletteDefinition {
    int id;
    /// Begins its keys in the profile.
    std::string name;
    PaletteLayout defaultLayout;
    std::vector<PaletteButtonDef> buttons;
};

PaletteDefinition DrawPaletteDefinition();
PaletteDefinition PlotPaletteDefinition();
PaletteDefinition PaintPaletteDefinition();
PaletteDefinition ViewPaletteDefinition();

/// The palettes that may be nested in the Draw palette.
struct NestedPaletteName {
    int id;
    const char* name;
};

inline constexpr NestedPaletteName kNestedPalettes[] = {{9003, "Text"}, {9001, "Edit"},     {9005, "Gem"},
                                                        {9002, "Dim"},  {9004, "PenDigit"}, {9006, "Vecotr"}};

}  // namespace tavrix
