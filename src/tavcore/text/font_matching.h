// Finds the installed font that is drawn for a pair of names.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <QFont>

#include "tavcore/text_records.h"

namespace tavrix {

/// A name as it is compared: "Bold Italic", "Bold-Italic" and "BOLDITALIC" are one.
std::string FoldedName(std::string_view name);

/// A style's name as it is compared: every name of the regular style is empty, and oblique is italic.
std::string FoldedStyleName(std::string_view style);

/// The installed family that a name stands for. A name as long as a drawing file keeps may be cut short.
std::optional<std::string> InstalledFamily(std::string_view name);

/// The font of these names or else the system's substitute, unhinted and `pixelsPerEm` large.
QFont MatchFont(const FontStyle& names, int pixelsPerEm);

}  // namespace tavrix
