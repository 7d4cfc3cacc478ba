#include "tavcore/text/font_matching.h"

#include <algorithm>
#include <array>

#include <QFontDatabase>
#include <QFontInfo>
#include <QRawFont>
#include <QStringList>

#include "platform/text_codec.h"
#include "tavcore/fonts.h"

namespace tavrix {
namespace {

/// Drawing files keep no more of a name, so one of this length may be the start of a longer one.
constexpr std::size_t kStoredNameLength = 31;

struct WeightWord {
    std::string_view word;
    QFont::Weight weight;
};

/// A word that contains another comes before it.
constexpr std::array<WeightWord, 11> kWeightWords{{{"thin", QFont::Thin},
                                                   {"extralight", QFont::ExtraLight},
                                                   {"ultralight", QFont::ExtraLight},
                                                   {"light", QFont::Light},
                                                   {"medium", QFont::Medium},
                                                   {"demi", QFont::DemiBold},
                                                   {"semibold", QFont::DemiBold},
                                                   {"extrabold", QFont::ExtraBold},
                                                   {"heavy", QFont::ExtraBold},
                                                   {"black", QFont::Black},
                                                   {"bold", QFont::Bold}}};

bool Contains(std::string_view text, std::string_view word) {
    return text.find(word) != std::string_view::npos;
}

bool NameStandsFor(std::string_view name, std::string_view installed) {
    const std::string folded = FoldedName(name);
    return name.size() >= kStoredNameLength ? FoldedName(installed).starts_with(folded)
                                            : FoldedName(installed) == folded;
}

}  // namespace

std::optional<std::string> InstalledFamily(std::string_view name) {
    const std::vector<std::string>& families = FontNames();
    const auto family =
        std::ranges::find_if(families, [name](const std::string& each) { return NameStandsFor(name, each); });
    return family != families.end() ? std::optional(*family) : std::nullopt;
}

std::string FoldedName(std::string_view name) {
    std::string folded = Lowercase(name);
    std::erase_if(folded, [](char c) { return c == ' ' || c == '-' || c == '_'; });
    return folded;
}

std::string FoldedStyleName(std::string_view style) {
    constexpr std::array<std::string_view, 5> kRegular = {"regular", "plain", "roman", "normal", "book"};
    constexpr std::string_view kOblique = "oblique";
    std::string folded = FoldedName(style);
    if (const std::size_t at = folded.find(kOblique); at != std::string::npos)
        folded.replace(at, kOblique.size(), "italic");
    return std::ranges::count(kRegular, folded) > 0 ? std::string() : folded;
}

std::vector<FamilyStyle> FamilyStyles(const QString& family) {
    constexpr int kAnySize = 12;
    std::vector<FamilyStyle> styles;
    for (const QString& listed : QFontDatabase::styles(family)) {
        const QString own = QRawFont::fromFont(QFontDatabase::font(family, listed, kAnySize)).styleName();
        styles.push_back({(own.isEmpty() ? listed : own).toStdString(), listed});
    }
    return styles;
}

QFont MatchFont(const FontStyle& names, int pixelsPerEm) {
    const std::string wanted = names.font.empty() ? GetDefaultFontNames().font : names.font;
    const std::optional<std::string> installed = InstalledFamily(wanted);
    const QString family = QString::fromStdString(installed.value_or(wanted));
    const std::string style = FoldedStyleName(names.style);

    QFont font(family);
    const auto weight = std::ranges::find_if(
        kWeightWords, [&](const WeightWord& each) { return Contains(style, each.word); });
    font.setWeight(weight != kWeightWords.end() ? weight->weight : QFont::Normal);
    font.setItalic(Contains(style, "italic"));
    if (Contains(style, "condensed") || Contains(style, "narrow"))
        font.setStretch(QFont::Condensed);
    for (const FamilyStyle& each : FamilyStyles(family))
        if (FoldedStyleName(each.name) == style)
            font = QFontDatabase::font(family, each.listed, 1);

    // In place of a font that the machine lacks the system's own stand-in for that name is kept, even one of
    // symbols; but where it knows nothing better than its plain default and that has no letters, as one for
    // another script may not, every letter would come from elsewhere at a height that font does not have.
    const std::string fallback = GetDefaultFontNames().font;
    if (!installed && FoldedName(fallback) != FoldedName(wanted) &&
        QFontInfo(font).family() == QFontInfo(QFont(QStringLiteral("sans-serif"))).family() &&
        !QRawFont::fromFont(font).supportsCharacter(QChar(u'H')))
        return MatchFont({fallback, names.style}, pixelsPerEm);

    font.setPixelSize(pixelsPerEm);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::ForceOutline);
    return font;
}

}  // namespace tavrix
