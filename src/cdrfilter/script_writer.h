// Writes a text drawing script from the records of the metafile: paths become compound paths of move-to,
// line-to and curve-to nodes, rectangles and ellipses their own objects, uniform colours colour layers, and
// what the script cannot hold only comments. Coordinates are metafile units over the units per inch,
// written with four decimals in the C locale. Every container opened is closed, and colours are written
// only outside containers, where the script's reader takes them.
#pragma once

#include <initializer_list>
#include <string>

#include "cdrfilter/color_table.h"
#include "cdrfilter/metafile_records.h"

namespace tavrix::cdr {

class ScriptWriter final : public MetafileRecords {
public:
    /// Opens the output on the descriptor, which the writer owns from then on, and writes the plain
    /// header lines.
    bool CMFCallBackBeginExport(int outputFd);

    /// Writes the closing lines and closes the output. Fails when the metafile ended inside a path or a
    /// group, which leaves the script unfinished.
    bool CMFCallBackEndExport();

    /// Closes the output after another failure, keeping what was written; a write error that caused the
    /// failure is reported then.
    void abandon();

    bool CMFCallBackHeader(int first, std::array<std::int16_t, 4> box) override;
    bool CMFCallBackDrawOrder(int fillFirst) override;
    bool CMFCallBackMapping(int unitsPerInch) override;
    bool CMFCallBackNoFill() override;
    bool CMFCallBackUniformFill(const UniformColor& color) override;
    bool CMFCallBackBitmapFill(const BitmapFillValues& values, std::span<const std::uint8_t> bits) override;
    bool CMFCallBackNoOutline() override;
    bool CMFCallBackUniformOutline(const UniformColor& color) override;
    bool CMFCallBackLineSpec(std::span<const std::int16_t> dashes) override;
    bool CMFCallBackJoin(int join) override;
    bool CMFCallBackLineCaps(int caps) override;
    bool CMFCallBackLineWidths(int width) override;
    bool CMFCallBackClippingRect(std::array<std::int16_t, 4> rect) override;
    bool CMFCallBackRectangle(int xCentre, int yCentre, int width, int height, int cornerRadius,
                              int angle) override;
    bool CMFCallBackEllipse(int xCentre, int yCentre, int width, int height, int startAngle, int endAngle,
                            int radial, int rotation) override;
    bool CMFCallBackCurve(int x1, int y1, int x2, int y2, int x3, int y3, bool flag) override;
    bool CMFCallBackLine(int x, int y, bool flag) override;
    bool CMFCallBackMoveToPoint(int x, int y) override;
    bool CMFCallBackCurrentPathIsClosed() override;
    bool CMFCallBackPathDone() override;
    bool CMFCallBackBitmap(int bitsPerPixel, const BitmapValues& values) override;
    bool CMFCallBackFontName(std::string_view name, std::array<std::int16_t, 3> values) override;
    bool CMFCallBackText(const TextValues& values, std::string_view text) override;
    bool CMFCallBackBoxText(const TextValues& values, std::string_view text) override;
    bool CMFCallBackCharacter(std::array<std::int16_t, 4> values, std::uint8_t code) override;
    bool CMFCallBackBeginGroup() override;
    bool CMFCallBackEndGroup() override;
    bool CMFCallBackEndBlock() override;
    bool CMFCallBackUnknown(int token) override;

private:
    struct Point {
        int x = 0, y = 0;
        bool operator==(const Point&) const = default;
    };

    bool line(std::string_view text);
    bool point(std::string_view keyword, std::initializer_list<int> coordinates);
    bool defineColor(int index);
    bool useColor(const UniformColor& color, bool outline);
    bool endSubpath();
    bool endPath();
    std::string units(int value, double divisor = 1.0) const;

    double unitsPerInch_ = 1000.0;
    CorelColorTable colors_;
    /// A compound path is open for the current path.
    bool pathOpen_ = false;
    /// A subpath is open within it, starting at `subpathStart_`.
    bool subpathOpen_ = false;
    Point subpathStart_, current_;
    int groupDepth_ = 0;
};

}  // namespace tavrix::cdr
