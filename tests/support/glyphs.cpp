#include "support/glyphs.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include <QPainterPath>
#include <QRawFont>

#include "tavcore/curve_maths.h"

namespace tavrix::test {
namespace {

constexpr double kEmPixels = 2048;
/// Where Debian puts the fonts that every user has.
constexpr const char* kFontFolder = "/usr/share/fonts";

constexpr std::array kFontFiles{
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf",
    "/usr/share/fonts/truetype/liberation/LiberationSerif-Italic.ttf",
    "/usr/share/fonts/opentype/urw-base35/NimbusRoman-Regular.otf",
    "/usr/share/fonts/opentype/urw-base35/Z003-MediumItalic.otf",
};

void AddStraight(GlyphContour& contour, Point from, Point to) {
    if (from != to)
        contour.push_back({LineAsCubic({from, to}), true});
}

/// Reading a font file is slow, and tests ask for thousands of letters. The fonts are never let go, so that
/// none outlives the application that their engines belong to.
const QRawFont& FontOf(const std::filesystem::path& file) {
    static auto* fonts = new std::map<std::filesystem::path, QRawFont>;
    auto [place, added] = fonts->try_emplace(file);
    if (added)
        place->second = QRawFont(QString::fromStdString(file.string()), kEmPixels, QFont::PreferNoHinting);
    return place->second;
}

}  // namespace

GlyphShape LoadGlyph(GlyphFont font, char32_t letter, double size, Point origin) {
    return LoadGlyph(kFontFiles[static_cast<std::size_t>(font)], letter, size, origin);
}

GlyphShape LoadGlyph(const std::filesystem::path& fontFile, char32_t letter, double size, Point origin) {
    const QRawFont& raw = FontOf(fontFile);
    if (!raw.isValid())
        throw std::runtime_error("Cannot load the font " + fontFile.string());
    const QList<quint32> indexes = raw.glyphIndexesForString(QString::fromUcs4(&letter, 1));
    const QPainterPath outline = raw.pathForGlyph(indexes.front());
    const double scale = size / kEmPixels;
    const auto pointAt = [&](int i) {
        return origin + Point{outline.elementAt(i).x, -outline.elementAt(i).y} * scale;
    };

    GlyphShape glyph{.advance = raw.advancesForGlyphIndexes(indexes).front().x() * scale};
    for (int i = 0; i < outline.elementCount(); ++i) {
        const QPainterPath::Element element = outline.elementAt(i);
        if (element.isMoveTo())
            glyph.contours.emplace_back();
        else if (element.isLineTo())
            AddStraight(glyph.contours.back(), pointAt(i - 1), pointAt(i));
        else if (element.isCurveTo())
            glyph.contours.back().push_back({{pointAt(i - 1), pointAt(i), pointAt(i + 1), pointAt(i + 2)}});
    }
    std::erase_if(glyph.contours, [](const GlyphContour& contour) { return contour.empty(); });
    for (GlyphContour& contour : glyph.contours)
        AddStraight(contour, contour.back().curve.end, contour.front().curve.start);
    return glyph;
}

const std::vector<std::filesystem::path>& InstalledLetterFonts() {
    static constexpr std::u32string_view kLetters =
        U"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static const std::vector<std::filesystem::path> fonts = [] {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(kFontFolder)) {
            const std::string type = entry.path().extension().string();
            if (type != ".ttf" && type != ".otf")
                continue;
            const QRawFont& raw = FontOf(entry.path());
            if (raw.isValid() && std::ranges::all_of(std::u32string_view(kLetters), [&](char32_t letter) {
                    return raw.supportsCharacter(letter);
                }))
                found.push_back(entry.path());
        }
        std::ranges::sort(found);
        return found;
    }();
    return fonts;
}

std::filesystem::path InstalledLetterFont(std::string_view stem) {
    const auto& fonts = InstalledLetterFonts();
    const auto found = std::ranges::find_if(fonts, [&](const auto& font) { return font.stem() == stem; });
    if (found == fonts.end())
        throw std::runtime_error("the font " + std::string(stem) +
                                 " is not installed: run scripts/install-packages");
    return *found;
}

}  // namespace tavrix::test
