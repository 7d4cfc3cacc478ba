/*
 * Reads letter outlines out of font files through Qt and turns them into closed contours of
 * cubics, in inches with y up. Both forms of LoadGlyph end in the one that takes a path, which
 * gets its font from the cache in FontOf, scales the outline from a fixed large size and closes
 * each contour. LetterFonts chooses the fonts once, from a fixed list or from fontconfig's
 * folders, and accepts only those that HasLetters approves; LetterFont picks one of them by name.
 * Since Qt's font engines belong to the application, one must exist before a font is loaded.
 */
#include "support/glyphs.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <stdexcept>

#include <fontconfig/fontconfig.h>

#include <QPainterPath>
#include <QRawFont>

#include "tavcore/curve_maths.h"

namespace tavrix::test {
namespace {

// Outlines are read at this size and then scaled: at a letter size of 0.5 inch, 1024 pixels become
// 1024 * 0.5 / 2048 = 0.25 inch.
constexpr double kEmPixels = 2048;
/// Where Debian puts the fonts that every user has.
constexpr const char* kFontFolder = "/usr/share/fonts";
// A font must have every one of these to count as a font with letters; a single gap rules it out.
constexpr std::u32string_view kLetters = U"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

/// Within the font folder: every font with letters of fonts-dejavu-core, fonts-liberation, fonts-urw-base35
/// and fonts-freefont-otf.
constexpr std::array kLetterFontFiles{
    "opentype/freefont/FreeMono.otf",
    "opentype/freefont/FreeMonoBold.otf",
    "opentype/freefont/FreeMonoBoldOblique.otf",
    "opentype/freefont/FreeMonoOblique.otf",
    "opentype/freefont/FreeSans.otf",
    "opentype/freefont/FreeSansBold.otf",
    "opentype/freefont/FreeSansBoldOblique.otf",
    "opentype/freefont/FreeSansOblique.otf",
    "opentype/freefont/FreeSerif.otf",
    "opentype/freefont/FreeSerifBold.otf",
    "opentype/freefont/FreeSerifBoldItalic.otf",
    "opentype/freefont/FreeSerifItalic.otf",
    "opentype/urw-base35/C059-BdIta.otf",
    "opentype/urw-base35/C059-Bold.otf",
    "opentype/urw-base35/C059-Italic.otf",
    "opentype/urw-base35/C059-Roman.otf",
    "opentype/urw-base35/D050000L.otf",
    "opentype/urw-base35/NimbusMonoPS-Bold.otf",
    "opentype/urw-base35/NimbusMonoPS-BoldItalic.otf",
    "opentype/urw-base35/NimbusMonoPS-Italic.otf",
    "opentype/urw-base35/NimbusMonoPS-Regular.otf",
    "opentype/urw-base35/NimbusRoman-Bold.otf",
    "opentype/urw-base35/NimbusRoman-BoldItalic.otf",
    "opentype/urw-base35/NimbusRoman-Italic.otf",
    "opentype/urw-base35/NimbusRoman-Regular.otf",
    "opentype/urw-base35/NimbusSans-Bold.otf",
    "opentype/urw-base35/NimbusSans-BoldItalic.otf",
    "opentype/urw-base35/NimbusSans-Italic.otf",
    "opentype/urw-base35/NimbusSans-Regular.otf",
    "opentype/urw-base35/NimbusSansNarrow-Bold.otf",
    "opentype/urw-base35/NimbusSansNarrow-BoldOblique.otf",
    "opentype/urw-base35/NimbusSansNarrow-Oblique.otf",
    "opentype/urw-base35/NimbusSansNarrow-Regular.otf",
    "opentype/urw-base35/P052-Bold.otf",
    "opentype/urw-base35/P052-BoldItalic.otf",
    "opentype/urw-base35/P052-Italic.otf",
    "opentype/urw-base35/P052-Roman.otf",
    "opentype/urw-base35/StandardSymbolsPS.otf",
    "opentype/urw-base35/URWBookman-Demi.otf",
    "opentype/urw-base35/URWBookman-DemiItalic.otf",
    "opentype/urw-base35/URWBookman-Light.otf",
    "opentype/urw-base35/URWBookman-LightItalic.otf",
    "opentype/urw-base35/URWGothic-Book.otf",
    "opentype/urw-base35/URWGothic-BookOblique.otf",
    "opentype/urw-base35/URWGothic-Demi.otf",
    "opentype/urw-base35/URWGothic-DemiOblique.otf",
    "opentype/urw-base35/Z003-MediumItalic.otf",
    "truetype/dejavu/DejaVuSans-Bold.ttf",
    "truetype/dejavu/DejaVuSans.ttf",
    "truetype/dejavu/DejaVuSansMono-Bold.ttf",
    "truetype/dejavu/DejaVuSansMono.ttf",
    "truetype/dejavu/DejaVuSerif-Bold.ttf",
    "truetype/dejavu/DejaVuSerif.ttf",
    "truetype/liberation/LiberationMono-Bold.ttf",
    "truetype/liberation/LiberationMono-BoldItalic.ttf",
    "truetype/liberation/LiberationMono-Italic.ttf",
    "truetype/liberation/LiberationMono-Regular.ttf",
    "truetype/liberation/LiberationSans-Bold.ttf",
    "truetype/liberation/LiberationSans-BoldItalic.ttf",
    "truetype/liberation/LiberationSans-Italic.ttf",
    "truetype/liberation/LiberationSans-Regular.ttf",
    "truetype/liberation/LiberationSansNarrow-Bold.ttf",
    "truetype/liberation/LiberationSansNarrow-BoldItalic.ttf",
    "truetype/liberation/LiberationSansNarrow-Italic.ttf",
    "truetype/liberation/LiberationSansNarrow-Regular.ttf",
    "truetype/liberation/LiberationSerif-Bold.ttf",
    "truetype/liberation/LiberationSerif-BoldItalic.ttf",
    "truetype/liberation/LiberationSerif-Italic.ttf",
    "truetype/liberation/LiberationSerif-Regular.ttf",
};

// In the order of GlyphFont's values, which index this array in LoadGlyph. A font added to or
// moved in one must be added to or moved in the other.
constexpr std::array kFontFiles{
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf",
    "/usr/share/fonts/truetype/liberation/LiberationSerif-Italic.ttf",
    "/usr/share/fonts/opentype/urw-base35/NimbusRoman-Regular.otf",
    "/usr/share/fonts/opentype/urw-base35/Z003-MediumItalic.otf",
};

// Leaves out a line whose ends are equal, as it would have no direction. The points are taken by
// value, so they stay good when push_back moves the contour's segments.
void AddStraight(GlyphContour& contour, Point from, Point to) {
    if (from != to)
        contour.push_back({LineAsCubic({from, to}), true});
}

/// Reading a font file is slow, and tests ask for thousands of letters. The fonts are never let go, so that
/// none outlives the application that their engines belong to.
const QRawFont& FontOf(const std::filesystem::path& file) {
    static auto* fonts = new std::map<std::filesystem::path, QRawFont>;
    // Adds an empty font and loads it only if the path is new. A file that fails to load stays in
    // the map as an invalid font and is not tried again, so callers check isValid. References into
    // a map stay good as it grows, which lets FontOf return one.
    auto [place, added] = fonts->try_emplace(file);
    // Without hinting the outline keeps the shape that the designer drew; hinting would shift its
    // points to suit a pixel grid.
    if (added)
        place->second = QRawFont(QString::fromStdString(file.string()), kEmPixels, QFont::PreferNoHinting);
    return place->second;
}

// Validity comes first, so a missing or unreadable file simply counts as having no letters.
bool HasLetters(const std::filesystem::path& file) {
    const QRawFont& raw = FontOf(file);
    return raw.isValid() &&
           std::ranges::all_of(kLetters, [&](char32_t letter) { return raw.supportsCharacter(letter); });
}

/// Every font with letters in the folders that fontconfig reads, in order of their paths within those
/// folders, so that a folder added beside the system's orders its fonts as it would installed there.
std::vector<std::filesystem::path> InstalledFonts() {
    // Reads the configuration alone, without scanning the fonts, as only the names of the folders
    // are wanted. The caller owns the result and must destroy it.
    FcConfig* config = FcInitLoadConfig();
    if (!config)
        throw std::runtime_error("fontconfig cannot read its configuration");
    std::vector<std::filesystem::path> folders;
    FcStrList* dirs = FcConfigGetFontDirs(config);
    // Each name is copied into a path, because the strings do not outlast the list and the
    // configuration released below.
    while (const FcChar8* dir = FcStrListNext(dirs))
        folders.emplace_back(reinterpret_cast<const char*>(dir));
    FcStrListDone(dirs);
    FcConfigDestroy(config);
    std::ranges::sort(folders);  // A folder before those within it, which it holds already.

    std::vector<std::pair<std::filesystem::path, std::filesystem::path>> found;  // Within its folder, whole.
    std::set<std::filesystem::path> seen;
    for (const std::filesystem::path& folder : folders) {
        // A configured folder that does not exist sets this error, which skips the loop and goes
        // on with the next folder.
        std::error_code missing;
        for (auto entry = std::filesystem::recursive_directory_iterator(
                 folder, std::filesystem::directory_options::skip_permission_denied, missing);
             !missing && entry != std::filesystem::recursive_directory_iterator(); entry.increment(missing)) {
            // Compared as spelled, so a file ending in ".TTF" is passed over.
            const std::string type = entry->path().extension().string();
            // The insertion comes before the slow look at the letters, so a font reached again
            // through a nested folder is not read twice. It keeps the path from the outer folder:
            // with both /usr/share/fonts and its truetype folder listed, a font is found as
            // truetype/dejavu/DejaVuSans.ttf and sorted by that.
            if ((type == ".ttf" || type == ".otf") && seen.insert(entry->path()).second &&
                HasLetters(entry->path()))
                found.emplace_back(entry->path().lexically_relative(folder), entry->path());
        }
    }
    // Pairs sort by the path within the folder first; the whole path only decides between equal
    // ones.
    std::ranges::sort(found);
    std::vector<std::filesystem::path> fonts;
    for (auto& [within, whole] : found)
        fonts.push_back(std::move(whole));
    return fonts;
}

}  // namespace

GlyphShape LoadGlyph(GlyphFont font, char32_t letter, double size, Point origin) {
    return LoadGlyph(kFontFiles[static_cast<std::size_t>(font)], letter, size, origin);
}

GlyphShape LoadGlyph(const std::filesystem::path& fontFile, char32_t letter, double size, Point origin) {
    const QRawFont& raw = FontOf(fontFile);
    if (!raw.isValid())
        throw std::runtime_error("Cannot load the font " + fontFile.string());
    // One letter is one glyph here, so only the first index is used; no shaping or joining of
    // letters takes place.
    const QList<quint32> indexes = raw.glyphIndexesForString(QString::fromUcs4(&letter, 1));
    const QPainterPath outline = raw.pathForGlyph(indexes.front());
    const double scale = size / kEmPixels;
    // Qt's y axis points down, so y changes its sign before scaling. With size 0.5 and origin (1,
    // 1), the element (1024, -512) becomes (1 + 0.25, 1 + 0.125) = (1.25, 1.125).
    const auto pointAt = [&](int i) {
        return origin + Point{outline.elementAt(i).x, -outline.elementAt(i).y} * scale;
    };

    // The advance is a distance, so it is scaled but not moved by the origin.
    GlyphShape glyph{.advance = raw.advancesForGlyphIndexes(indexes).front().x() * scale};
    for (int i = 0; i < outline.elementCount(); ++i) {
        const QPainterPath::Element element = outline.elementAt(i);
        // A move begins a new contour; every other element starts where the one before it ended,
        // at i - 1. Qt stores a curve as three elements, the first control point and then two of
        // data. The curve's branch reads all three, and the two data elements match no branch when
        // the loop comes to them.
        if (element.isMoveTo())
            glyph.contours.emplace_back();
        else if (element.isLineTo())
            AddStraight(glyph.contours.back(), pointAt(i - 1), pointAt(i));
        else if (element.isCurveTo())
            glyph.contours.back().push_back({{pointAt(i - 1), pointAt(i), pointAt(i + 1), pointAt(i + 2)}});
    }
    // A contour of nothing but a move, or of lines without length, has no segments. It must go
    // before the next loop, which reads the first and last segment of each. A letter without an
    // outline, such as a space, ends with no contours but keeps its advance.
    std::erase_if(glyph.contours, [](const GlyphContour& contour) { return contour.empty(); });
    // Joins the last point to the first where the font left a gap; where they are already equal
    // AddStraight adds nothing.
    for (GlyphContour& contour : glyph.contours)
        AddStraight(contour, contour.back().curve.end, contour.front().curve.start);
    return glyph;
}

const std::vector<std::filesystem::path>& LetterFonts() {
    // Chosen on the first call and kept, so changing the variable later has no effect. If the
    // choice throws, nothing is kept and the next call tries again.
    static const std::vector<std::filesystem::path> fonts = [] {
        const char* choice = std::getenv("TAVRIX_ORACLE_FONTS");
        if (choice && std::string_view(choice) == "installed")
            return InstalledFonts();
        // An unset or empty variable means the fixed list. Any other word throws, so a misspelt
        // choice does not quietly run the usual fonts instead.
        if (choice && *choice)
            throw std::runtime_error("TAVRIX_ORACLE_FONTS=" + std::string(choice) +
                                     ": the one choice is 'installed'");
        std::vector<std::filesystem::path> listed;
        for (const char* file : kLetterFontFiles) {
            const std::filesystem::path font = std::filesystem::path(kFontFolder) / file;
            // Stops at the first font that fails instead of leaving it out, since a shorter list
            // would make the tests cover fewer cases unnoticed.
            if (!HasLetters(font))
                throw std::runtime_error("the font " + font.string() +
                                         " is missing or lacks letters: run scripts/install-packages");
            listed.push_back(font);
        }
        return listed;
    }();
    return fonts;
}

std::filesystem::path LetterFont(std::string_view stem) {
    const auto& fonts = LetterFonts();
    // The stem is the file name without its folder and extension and must match whole:
    // "DejaVuSans" finds DejaVuSans.ttf but not DejaVuSans-Bold.ttf. If two folders hold the same
    // stem, the first in the list's order wins.
    const auto found = std::ranges::find_if(fonts, [&](const auto& font) { return font.stem() == stem; });
    if (found == fonts.end())
        throw std::runtime_error("the font " + std::string(stem) +
                                 " is not one that tests draw letters from");
    return *found;
}

}  // namespace tavrix::test
