/*
 * Turns loosely written font names into a family and style, and answers questions about the
 * installed fonts. The family list is read from the system once, on first use, so the default
 * font, the name lookups and the font table do not see a font installed later. In the pairs made
 * here an empty style stands for the regular one, and StoredStyleName gives it a word again. The
 * size ratios come from the shared face of the font.
 */
#include "tavcore/fonts.h"

#include <algorithm>
#include <array>

#include <QFontDatabase>
#include <QRawFont>

#include "platform/files.h"
#include "platform/text_codec.h"
#include "tavcore/text/face.h"
#include "tavcore/text/font_matching.h"

namespace tavrix {
namespace {

// The first of these that is installed wins, so their order matters; the first also serves as the
// name when no family is found.
constexpr std::array kPreferredDefaultFonts = {"Liberation Sans", "Arial", "DejaVu Sans"};

/// "TimesNewRoman" and "Times-New-Roman" become "Times New Roman".
std::string SpacedWords(std::string_view name) {
    std::string words;
    for (const char c : name) {
        // Only a capital after a small letter starts a word, so "ITCFranklin" stays whole, and the
        // capital after a dash gets no second space.
        if (c >= 'A' && c <= 'Z' && !words.empty() && words.back() >= 'a' && words.back() <= 'z')
            words += ' ';
        words += c == '-' ? ' ' : c;
    }
    return words;
}

/// PostScript names may end in marks of their foundry, which the family's name does not have.
std::string_view WithoutFoundryMarks(std::string_view name) {
    // Each mark is tried once, in this order: "TimesNewRomanPSMT" loses MT, then PS. A name that
    // is nothing but a mark is kept.
    for (const std::string_view mark : {"MT", "PS"})
        if (name.size() > mark.size() && name.ends_with(mark))
            name.remove_suffix(mark.size());
    return name;
}

FontType TypeOf(const QFont& font) {
    const QRawFont raw = QRawFont::fromFont(font);
    if (!raw.isValid())
        return FontType::Unknown;
    // TrueType outlines need the "loca" table to find each glyph; OpenType fonts with PostScript
    // outlines have none.
    return raw.fontTable("loca").isEmpty() ? FontType::PostScript : FontType::TrueType;
}

}  // namespace

bool InitTextEngine() {
    return !FontNames().empty();
}

const std::vector<std::string>& FontNames() {
    static const std::vector<std::string> names = [] {
        QStringList families;
        for (const QString& family : QFontDatabase::families())
            if (QFontDatabase::isSmoothlyScalable(family) && !QFontDatabase::styles(family).isEmpty())
                families << family.section(" [", 0, 0);  // A family from two foundries is listed as two.
        // With the foundry cut off, both listings carry the same name.
        families.removeDuplicates();
        std::vector<std::string> result;
        for (const QString& family : families)
            result.push_back(family.toStdString());
        return result;
    }();
    return names;
}

std::vector<InstalledFont> GetFontTable() {
    constexpr int kAnySize = 12;
    std::vector<InstalledFont> table;
    for (const std::string& name : FontNames()) {
        InstalledFont& font = table.emplace_back(InstalledFont{name, {}});
        const QString family = QString::fromStdString(name);
        for (const FamilyStyle& style : FamilyStyles(family))
            font.styles.push_back({style.name, TypeOf(QFontDatabase::font(family, style.listed, kAnySize))});
    }
    return table;
}

FontStyle GetDefaultFontNames() {
    static const std::string font = [] {
        for (const char* name : kPreferredDefaultFonts)
            if (const auto family = InstalledFamily(name))
                return *family;
        return FontNames().empty() ? std::string(kPreferredDefaultFonts.front()) : FontNames().front();
    }();
    return {font, {}};
}

FontStyle LookupFontStyle(std::string_view font, std::string_view style) {
    // Only these two words are dropped here; "Roman" or "Book" stays as written, unlike in
    // FoldedStyleName.
    const bool regular = EqualIgnoringCase(style, "REGULAR") || EqualIgnoringCase(style, "PLAIN");
    return {std::string(font), regular ? std::string() : std::string(style)};
}

std::string StoredStyleName(const FontStyle& font) {
    return font.style.empty() ? "REGULAR" : font.style;
}

FontStyle FontIdsByName(std::string_view name) {
    if (const std::size_t comma = name.find(','); comma != std::string_view::npos)
        return LookupFontStyle(name.substr(0, comma), name.substr(comma + 1));
    // The whole name goes first, so that "Arial-Black" finds an installed family Arial Black and
    // is not split into Arial and a style.
    if (const auto family = InstalledFamily(name))
        return {*family, {}};

    // Without a dash the base is the whole name. The style then needs its own branch, because npos
    // + 1 wraps to 0 and would take the whole name again.
    const std::size_t dash = name.rfind('-');
    const std::string_view base = name.substr(0, dash);
    const std::string_view style =
        dash == std::string_view::npos ? "" : WithoutFoundryMarks(name.substr(dash + 1));
    const std::string_view bare = WithoutFoundryMarks(base);
    // "TimesNewRomanPS-BoldItalicMT" has the base "TimesNewRomanPS" and the bare name
    // "TimesNewRoman", which gives "Times New Roman" whether or not that family is installed, and
    // the style "Bold Italic".
    return {InstalledFamily(base).value_or(InstalledFamily(bare).value_or(SpacedWords(bare))),
            FoldedStyleName(style).empty() ? std::string() : SpacedWords(style)};
}

std::string StyleNameFromWeight(std::string_view font, int weight, bool italic) {
    std::string common =
        weight >= QFont::DemiBold ? (italic ? "Bold Italic" : "Bold") : (italic ? "Italic" : "");
    // The family's own word is preferred: a font that lists "Bold Oblique" gives that for "Bold
    // Italic", since both fold to the same name.
    if (const auto family = InstalledFamily(font); family && !common.empty())
        for (const FamilyStyle& style : FamilyStyles(QString::fromStdString(*family)))
            if (FoldedStyleName(style.name) == FoldedStyleName(common))
                return style.name;
    return common;
}

double GetFontSizeFactor(const FontStyle& font) {
    // The cap height is above zero, because Face puts a usual value in place of one it cannot
    // measure. At 0.7 em the factor is about 1.43.
    return 1 / Face::of(font)->capHeight();
}

double FontAscentRatio(const FontStyle& font) {
    const auto face = Face::of(font);
    const double height = face->ascent() + face->descent();
    return height > 0 ? face->ascent() / height : 1;
}

std::filesystem::path DefaultKerningDataFile() {
    return UserDataDirectory() / "ombrix.dvq";
}

std::filesystem::path PostScriptFontListFile() {
    return UserConfigDirectory() / "atm.ini";
}

}  // namespace tavrix
