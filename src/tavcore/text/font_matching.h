// Finds the installed font that is drawn for a pair of names.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QFont>

#include "tavcore/text_records.h"

namespace tavrix {

/// A name as it is compared: "Bold Italic", "Bold-Italic" and "BOLDITALIC" are one.
std::string FoldedName(std::string_view name);

/// A style's name as it is compared: every name of the regular style is empty, and oblique is italic.
std::string FoldedStyleName(std::string_view style);

/// The installed family that a name stands for. A name as long as a drawing file keeps may be cut short.
std::optional<std::string> InstalledFamily(std::string_view name);

/// A style of an installed family: the name that its font file gives it, which is the same in every language,
/// and the one by which the font database lists it, which may be in the user's language.
struct FamilyStyle {
    std::string name;
    QString listed;
};

/// The styles of an installed family, in the font database's order.
std::vector<FamilyStyle> FamilyStyles(const QString& family);

/// The font of these names or else the system's substitute, unhinted and `pixelsPerEm` large.
QFont MatchFont(const FontStyle& names, int pixelsPerEm);

}  // namespace tavrix
