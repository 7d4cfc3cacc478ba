// What the metafile parser hands on: one call per keyword that it could read whole. Values are the
// metafile's 16-bit integers in its logical units, angles in tenths of a degree. A call answers false when
// the script could not be written, or when its values make no drawing; that ends the export.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace tavrix::cdr {

/// A uniform fill or outline colour: inks 0..255 and, when the keyword names one, a colour name and tint.
struct UniformColor {
    std::int16_t c = 0, m = 0, y = 0, k = 0;
    std::optional<std::string_view> name;
    std::int16_t tint = 0;
};

/// The integers of a bitmap fill; the fifteenth and sixteenth are the width and height of its bitmap.
using BitmapFillValues = std::array<std::int16_t, 16>;
using BitmapValues = std::array<std::int16_t, 7>;
using TextValues = std::array<std::int16_t, 8>;

class MetafileRecords {
public:
    virtual ~MetafileRecords() = default;

    virtual bool CMFCallBackHeader(int first, std::array<std::int16_t, 4> box) = 0;
    virtual bool CMFCallBackDrawOrder(int fillFirst) = 0;
    virtual bool CMFCallBackMapping(int unitsPerInch) = 0;
    virtual bool CMFCallBackNoFill() = 0;
    virtual bool CMFCallBackUniformFill(const UniformColor& color) = 0;
    virtual bool CMFCallBackBitmapFill(const BitmapFillValues& values,
                                       std::span<const std::uint8_t> bits) = 0;
    virtual bool CMFCallBackNoOutline() = 0;
    virtual bool CMFCallBackUniformOutline(const UniformColor& color) = 0;
    virtual bool CMFCallBackLineSpec(std::span<const std::int16_t> dashes) = 0;
    virtual bool CMFCallBackJoin(int join) = 0;
    virtual bool CMFCallBackLineCaps(int caps) = 0;
    virtual bool CMFCallBackLineWidths(int width) = 0;
    virtual bool CMFCallBackClippingRect(std::array<std::int16_t, 4> rect) = 0;
    virtual bool CMFCallBackRectangle(int xCentre, int yCentre, int width, int height, int cornerRadius,
                                      int angle) = 0;
    virtual bool CMFCallBackEllipse(int xCentre, int yCentre, int width, int height, int startAngle,
                                    int endAngle, int radial, int rotation) = 0;
    virtual bool CMFCallBackCurve(int x1, int y1, int x2, int y2, int x3, int y3, bool flag) = 0;
    virtual bool CMFCallBackLine(int x, int y, bool flag) = 0;
    virtual bool CMFCallBackMoveToPoint(int x, int y) = 0;
    virtual bool CMFCallBackCurrentPathIsClosed() = 0;
    virtual bool CMFCallBackPathDone() = 0;
    virtual bool CMFCallBackBitmap(int bitsPerPixel, const BitmapValues& values) = 0;
    virtual bool CMFCallBackFontName(std::string_view name, std::array<std::int16_t, 3> values) = 0;
    virtual bool CMFCallBackText(const TextValues& values, std::string_view text) = 0;
    virtual bool CMFCallBackBoxText(const TextValues& values, std::string_view text) = 0;
    virtual bool CMFCallBackCharacter(std::array<std::int16_t, 4> values, std::uint8_t code) = 0;
    virtual bool CMFCallBackBeginGroup() = 0;
    virtual bool CMFCallBackEndGroup() = 0;
    virtual bool CMFCallBackEndBlock() = 0;
    virtual bool CMFCallBackUnknown(int token) = 0;
};

}  // namespace tavrix::cdr
