#include "support/glyphs.h"

#include <stdexcept>

#include <QPainterPath>
#include <QRawFont>

#include "tavcore/curve_maths.h"

namespace tavrix::test {
namespace {

constexpr double kEmPixels = 2048;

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

}  // namespace

GlyphShape LoadGlyph(GlyphFont font, char32_t letter, double size, Point origin) {
    const char* file = kFontFiles[static_cast<std::size_t>(font)];
    const QRawFont raw(QString(file), kEmPixels, QFont::PreferNoHinting);
    if (!raw.isValid())
        throw std::runtime_error(std::string("Cannot load the font ") + file);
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

}  // namespace tavrix::test
