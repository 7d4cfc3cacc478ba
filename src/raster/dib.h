// Device-independent bitmaps: rows of 1, 4, 8 or 24 bits a pixel, padded to 32 bits and stored bottom row
// first, with a colour table for all but the last, whose pixels are blue, green and red.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/bytes.h"
#include "tavcore/rgb.h"

class QImage;

namespace tavrix {

class Dib {
public:
    /// All bits are 0. The depth is rounded up to one of the four. Nothing, for a size that is not positive
    /// or is more than can reasonably be held.
    static std::optional<Dib> create(std::int64_t width, std::int64_t height, int bitsPerPixel,
                                     std::vector<RGBRecord> colors = {});

    static constexpr std::int64_t rowBytesFor(std::int64_t width, int bitsPerPixel) {
        return (width * bitsPerPixel + 31) / 32 * 4;
    }

    int width() const { return width_; }
    int height() const { return height_; }
    int bitsPerPixel() const { return bitsPerPixel_; }
    std::size_t rowBytes() const { return static_cast<std::size_t>(rowBytesFor(width_, bitsPerPixel_)); }
    const std::vector<RGBRecord>& colors() const { return colors_; }
    ByteView bits() const { return bits_; }

    /// Rows are counted from the top.
    ByteView row(int y) const { return bits().subspan(rowStart(y), rowBytes()); }
    std::span<std::uint8_t> row(int y) { return std::span(bits_).subspan(rowStart(y), rowBytes()); }

    /// The colour's number, in a bitmap with a table.
    int indexAt(int x, int y) const;
    /// Black for a number that the table lacks.
    RGBRecord colorAt(int x, int y) const;

private:
    Dib() = default;
    std::size_t rowStart(int y) const { return static_cast<std::size_t>(height_ - 1 - y) * rowBytes(); }

    int width_ = 0;
    int height_ = 0;
    int bitsPerPixel_ = 0;
    std::vector<RGBRecord> colors_;
    Bytes bits_;
};

/// What Qt draws. It is null when there is no memory for it.
QImage DibToDeviceBitmap(const Dib& dib);
std::optional<Dib> DeviceBitmapToDib(const QImage& bitmap);

/// Copies `count` bits, the first of a byte being its highest, and leaves the bits around them.
void CopyBitRun(ByteView source, std::size_t from, std::span<std::uint8_t> target, std::size_t to,
                std::size_t count);

/// The header of a packed bitmap, as files hold it: of 40 bytes or more, or the older one of 12.
struct DibHeader {
    std::uint32_t size = 0;
    std::int32_t width = 0;
    /// Negative when the top row comes first.
    std::int32_t height = 0;
    int bitCount = 0;
    std::uint32_t compression = 0;
    std::int32_t xPelsPerMeter = 0;
    std::int32_t yPelsPerMeter = 0;
    std::uint32_t colorsUsed = 0;

    static std::optional<DibHeader> read(ByteView packed);
};

std::uint64_t DibColorCount(const DibHeader& header);
std::uint64_t DibColorTableBytes(const DibHeader& header);
/// How far the bits lie from the start of the header.
std::uint64_t DibBitsAddress(const DibHeader& header);

/// Those of the numbered errors that have a name here.
enum class DibError { NotADib = 0, NoMemory = 1, CannotRead = 2, CannotOpen = 4, FileNotFound = 26 };

std::string_view DibErrorText(DibError error);
void ShowDibError(DibError error);

}  // namespace tavrix
