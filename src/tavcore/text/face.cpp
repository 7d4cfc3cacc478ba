#include "tavcore/text/face.h"

#include <algorithm>
#include <limits>

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainterPath>
#include <QTextLayout>

#include "kerning/dvk_file_manager.h"
#include "kerning/pfm_manager.h"
#include "platform/text_codec.h"
#include "tavcore/fonts.h"
#include "tavcore/text/font_matching.h"

namespace tavrix {
namespace {

/// Qt rounds to 1/64 pixel, which at this size is finer than the grid that fonts are drawn on.
constexpr int kPixelsPerEm = 2048;
/// The unit of the kerning data file and of PostScript metrics.
constexpr double kKerningUnitsPerEm = 1000;
constexpr double kPointsPerInch = 72;
/// For a font that has no capital H to measure.
constexpr double kUsualCapHeight = 0.7;
/// A drawing may name any number of fonts; beyond this many, faces are read again.
constexpr std::size_t kMaxCachedFaces = 128;

struct Engine {
    std::map<FontStyle, std::shared_ptr<Face>> faces;
    DvkFileManager kerningData;
    std::optional<PS_PFMInfo_Manager> postScriptMetrics;
};

Engine& TheEngine() {
    static Engine engine = [] {
        // Qt's fonts must go before the application does.
        qAddPostRoutine([] { TheEngine() = {}; });
        return Engine{};
    }();
    return engine;
}

ActiveFontInfo UserTables(const FontStyle& names) {
    DvkFileManager& data = TheEngine().kerningData;
    ActiveFontInfo tables;
    for (const std::string& style : data.getStyleNames(KerningName(names.font)))
        if (FoldedStyleName(style) == FoldedStyleName(names.style) &&
            data.updateActiveFontInfo(tables, names.font, style))
            break;
    return tables;
}

std::shared_ptr<const KerningInfo> MetricsPairs(const FontStyle& names) {
    std::optional<PS_PFMInfo_Manager>& metrics = TheEngine().postScriptMetrics;
    if (!metrics)
        return nullptr;
    if (metrics->isFontStyleExist(names.font, names.style))
        return metrics->getKerningInfo(names.font, names.style);
    const std::string style = FoldedStyleName(names.style);
    return metrics->getKerningInfo(names.font, style.empty() ? PS_PFMInfo_Manager::kPlainStyle : style);
}

std::vector<Outline> Contours(const QPainterPath& path) {
    const auto pointAt = [&path](int index) {
        const QPainterPath::Element element = path.elementAt(index);
        return Point{element.x, -element.y} / kPixelsPerEm;
    };
    OutlineBuilder builder;
    for (int index = 0; index < path.elementCount(); ++index) {
        const QPainterPath::Element element = path.elementAt(index);
        if (element.isMoveTo())
            builder.moveTo(pointAt(index));
        else if (element.isLineTo())
            builder.lineTo(pointAt(index));
        else if (element.isCurveTo())
            builder.curveTo(pointAt(index), pointAt(index + 1), pointAt(index + 2));
    }
    std::vector<Outline> contours = builder.take();
    for (Outline& contour : contours)
        contour.close();
    // Fonts mark anchors with contours of one or two points, which a knife would prick into the letter.
    constexpr double kNoArea = 1e-9;
    std::erase_if(contours, [](const Outline& contour) { return std::abs(contour.signedArea()) < kNoArea; });
    return contours;
}

bool Encloses(const Outline& outer, const Outline& inner) {
    constexpr double kFlatness = 1e-4;
    if (std::abs(outer.signedArea()) <= std::abs(inner.signedArea()) || !outer.box().contains(inner.box()))
        return false;
    QPolygonF polygon;
    for (const Point p : outer.flattened(kFlatness))
        polygon << QPointF(p.x, p.y);
    return polygon.containsPoint({inner.start().x, inner.start().y}, Qt::WindingFill);
}

/// TrueType and PostScript fonts wind opposite ways, and so does a mirrored part of a composite glyph.
/// Each contour is therefore turned over along with the outermost one around it.
std::vector<Outline> WoundCounterClockwise(const std::vector<Outline>& contours) {
    std::vector<Outline> wound;
    for (const Outline& contour : contours) {
        const Outline* outermost = &contour;
        for (const Outline& other : contours)
            if (Encloses(other, *outermost))
                outermost = &other;
        wound.push_back(outermost->counterClockwise() ? contour : contour.reversed());
    }
    return wound;
}

QString StringOf(std::u32string_view codes) {
    return QString::fromUcs4(codes.data(), std::ssize(codes));
}

/// The glyph that Qt would draw for a character, from whichever font has it.
std::optional<QGlyphRun> SubstituteGlyph(const QFont& font, const QString& character) {
    QTextLayout layout(character, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    return runs.isEmpty() || runs.front().isEmpty() ? std::nullopt : std::optional(runs.front());
}

}  // namespace

std::shared_ptr<Face> Face::of(const FontStyle& names) {
    auto& faces = TheEngine().faces;
    if (const auto known = faces.find(names); known != faces.end())
        return known->second;
    if (faces.size() == kMaxCachedFaces)
        faces.clear();
    const FontStyle full{names.font.empty() ? GetDefaultFontNames().font : names.font, names.style};
    return faces[names] = std::make_shared<Face>(full);
}

Face::Face(const FontStyle& names)
    : font_(MatchFont(names, kPixelsPerEm)),
      raw_(QRawFont::fromFont(font_)),
      userTables_(UserTables(names)),
      metricsPairs_(MetricsPairs(names)) {
    // The height that a font declares is often off; a sign maker measures the letter.
    const double measured = raw_.supportsCharacter(QChar('H')) ? BoxOf(glyph(U'H').outlines).top : 0;
    capHeight_ = measured > 0 ? measured : kUsualCapHeight;
}

const Glyph& Face::glyph(char32_t code) {
    const auto known = glyphs_.find(code);
    return known != glyphs_.end() ? known->second : glyphs_.emplace(code, readGlyph(code)).first->second;
}

Glyph Face::readGlyph(char32_t code) const {
    if (code == U'\t')
        code = U' ';
    if (QChar::category(code) == QChar::Other_Control || !raw_.isValid())
        return {};
    const QString character = StringOf({&code, 1});
    QRawFont source = raw_;
    quint32 index = source.glyphIndexesForString(character).value(0);
    if (index == 0) {
        const std::optional<QGlyphRun> substitute = SubstituteGlyph(font_, character);
        if (!substitute)
            return {};
        source = substitute->rawFont();
        index = substitute->glyphIndexes().front();
    }
    const QPointF advance = source.advancesForGlyphIndexes({index}, QRawFont::UseDesignMetrics).value(0);
    return {WoundCounterClockwise(Contours(source.pathForGlyph(index))), advance.x() / kPixelsPerEm};
}

double Face::pairKerning(char32_t first, char32_t second) {
    const auto firstByte = Byte1252Of(first);
    const auto secondByte = Byte1252Of(second);
    if (firstByte && secondByte)
        for (const KerningInfo* table : {&std::as_const(userTables_.kerning), metricsPairs_.get()})
            if (const auto value = table ? table->genSearch(*firstByte, *secondByte) : std::nullopt)
                return *value / kKerningUnitsPerEm;
    const auto [pair, isNew] = ownPairs_.try_emplace({first, second});
    if (isNew)
        pair->second = ownKerning(first, second);
    return pair->second;
}

double Face::ownKerning(char32_t first, char32_t second) const {
    // Only shaping sees the pairs of newer fonts; QRawFont knows the old table alone.
    const QString pair = StringOf(std::u32string{first, second});
    QFont unkerned = font_;
    unkerned.setKerning(false);
    return (QFontMetricsF(font_).horizontalAdvance(pair) - QFontMetricsF(unkerned).horizontalAdvance(pair)) /
           kPixelsPerEm;
}

double Face::tracking(double em) const {
    constexpr double kLargestSize = std::numeric_limits<std::int16_t>::max();
    const auto size = static_cast<int>(std::lround(std::fmin(std::abs(em) * kPointsPerInch, kLargestSize)));
    return userTables_.tracking.interpretTrackingValue(size) / kKerningUnitsPerEm;
}

double Face::ascent() const {
    return raw_.ascent() / kPixelsPerEm;
}

double Face::descent() const {
    return raw_.descent() / kPixelsPerEm;
}

bool SetKerningDataFile(const std::filesystem::path& path) {
    Engine& engine = TheEngine();
    engine = {};
    engine.postScriptMetrics.emplace(PostScriptFontListFile());
    std::error_code ignored;
    if (std::filesystem::exists(path, ignored))
        return engine.kerningData.loadKernDataFile(path);
    engine.kerningData.clearKernFileManger(true);
    engine.kerningData.setFullFileName(path);
    return true;
}

}  // namespace tavrix
