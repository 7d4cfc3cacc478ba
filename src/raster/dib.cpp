/*
 * Stores pictures of 1, 4, 8 or 24 bits a pixel, converts them to and from `QImage`, and works out
 * the layout of packed DIB headers. `Dib::create` settles depth and limits before it takes memory,
 * and `DeviceBitmapToDib` goes through it as well. Below 24 bits a pixel is an index into a colour
 * table that may be shorter than the depth allows; a missing colour counts as black.
 */
#include "raster/dib.h"

#include <algorithm>

#include <QImage>

namespace tavrix {
namespace {

/// A scan of a 3 by 4 foot drawing in colour at 300 dpi just fits.
constexpr std::int64_t kMaxBytes = std::int64_t{512} << 20;
// With sides this short, the byte count in `create` cannot overflow before it is compared.
constexpr std::int64_t kMaxSide = 1 << 20;

constexpr std::uint32_t kCoreHeaderSize = 12;
constexpr std::uint32_t kInfoHeaderSize = 40;

// Qt has no 4-bit format, so such pixels travel as 8-bit indices. `Format_BGR888` has the byte
// order that `colorAt` reads.
QImage::Format DeviceFormat(int bitsPerPixel) {
    if (bitsPerPixel == 1)
        return QImage::Format_Mono;
    return bitsPerPixel == 24 ? QImage::Format_BGR888 : QImage::Format_Indexed8;
}

}  // namespace

std::optional<Dib> Dib::create(std::int64_t width, std::int64_t height, int bitsPerPixel,
                               std::vector<RGBRecord> colors) {
    Dib dib;
    // The depth goes up to the next one supported: 2 becomes 4, and 16 becomes 24.
    dib.bitsPerPixel_ = bitsPerPixel <= 1 ? 1 : bitsPerPixel <= 4 ? 4 : bitsPerPixel <= 8 ? 8 : 24;
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide ||
        rowBytesFor(width, dib.bitsPerPixel_) * height > kMaxBytes)
        return std::nullopt;
    dib.width_ = static_cast<int>(width);
    dib.height_ = static_cast<int>(height);
    dib.colors_ = std::move(colors);
    dib.bits_.resize(dib.rowBytes() * static_cast<std::size_t>(height));
    return dib;
}

int Dib::indexAt(int x, int y) const {
    const int bit = x * bitsPerPixel_;
    // The leftmost pixel sits in the highest bits. At 4 bits, x = 3 starts at bit 12, which is
    // byte 1, shifted by 0 and masked with 15. At 24 bits the shift would be negative, so
    // `colorAt` handles that depth itself.
    return row(y)[bit / 8] >> (8 - bitsPerPixel_ - bit % 8) & ((1 << bitsPerPixel_) - 1);
}

RGBRecord Dib::colorAt(int x, int y) const {
    if (bitsPerPixel_ == 24) {
        const ByteView pixel = row(y).subspan(static_cast<std::size_t>(x) * 3);
        return {pixel[2], pixel[1], pixel[0]};
    }
    const auto index = static_cast<std::size_t>(indexAt(x, y));
    return index < colors_.size() ? colors_[index] : kBlack;
}

QImage DibToDeviceBitmap(const Dib& dib) {
    QImage bitmap(dib.width(), dib.height(), DeviceFormat(dib.bitsPerPixel()));
    if (bitmap.isNull())
        return bitmap;
    if (dib.bitsPerPixel() < 24) {
        QList<QRgb> table;
        for (const RGBRecord color : dib.colors())
            table << qRgb(color.red, color.green, color.blue);
        // Filled up with black, to agree with `colorAt` on indices past the table.
        table.resize(1 << dib.bitsPerPixel(), qRgb(0, 0, 0));
        bitmap.setColorTable(table);
    }
    for (int y = 0; y < dib.height(); ++y) {
        uchar* line = bitmap.scanLine(y);
        if (dib.bitsPerPixel() != 4)
            std::ranges::copy(dib.row(y), line);  // Qt pads its rows to 32 bits too.
        else
            for (int x = 0; x < dib.width(); ++x)
                line[x] = static_cast<uchar>(dib.indexAt(x, y));
    }
    return bitmap;
}

std::optional<Dib> DeviceBitmapToDib(const QImage& bitmap) {
    // Qt images with a colour table are 1 or 8 bits deep; those without one become 24.
    const int depth = bitmap.colorCount() > 0 ? bitmap.depth() : 24;
    const QImage source = bitmap.convertToFormat(DeviceFormat(depth));
    std::vector<RGBRecord> colors;
    for (const QRgb color : source.colorTable())
        colors.push_back(RGBRecord::of(qRed(color), qGreen(color), qBlue(color)));
    // A null image has no width, so `create` gives nothing and the loop below is skipped.
    std::optional<Dib> dib = Dib::create(source.width(), source.height(), depth, std::move(colors));
    // Copies the bytes that hold pixels and leaves out the padding: 10 pixels of 1 bit take 2
    // bytes.
    for (int y = 0; dib && y < source.height(); ++y)
        std::copy_n(source.constScanLine(y), (source.width() * depth + 7) / 8, dib->row(y).begin());
    return dib;
}

void CopyBitRun(ByteView source, std::size_t from, std::span<std::uint8_t> target, std::size_t to,
                std::size_t count) {
    const auto maskOf = [](std::size_t bit) { return 0x80U >> bit % 8; };
    // Goes bit by bit, since the two runs may start at different places within a byte. Target bits
    // outside the run keep their values.
    for (const std::size_t end = from + count; from < end; ++from, ++to) {
        const unsigned others = target[to / 8] & ~maskOf(to);
        target[to / 8] =
            static_cast<std::uint8_t>(source[from / 8] & maskOf(from) ? others | maskOf(to) : others);
    }
}

std::optional<DibHeader> DibHeader::read(ByteView packed) {
    ByteReader in(packed);
    DibHeader header;
    header.size = in.read<std::uint32_t>();
    const bool core = header.size == kCoreHeaderSize;
    header.width = core ? in.read<std::uint16_t>() : in.read<std::int32_t>();
    header.height = core ? in.read<std::uint16_t>() : in.read<std::int32_t>();
    in.skip(sizeof(std::uint16_t));  // The number of planes, always 1.
    header.bitCount = in.read<std::uint16_t>();
    if (!core) {
        header.compression = in.read<std::uint32_t>();
        in.skip(sizeof(std::uint32_t));  // The size of the bits, which may be left 0.
        header.xPelsPerMeter = in.read<std::int32_t>();
        header.yPelsPerMeter = in.read<std::int32_t>();
        header.colorsUsed = in.read<std::uint32_t>();
    }
    // A header cut short is caught here, once for all the reads above. Sizes over 40 pass with
    // their further fields unread, while 13 to 39 do not.
    return in.ok() && (core || header.size >= kInfoHeaderSize) ? std::optional(header) : std::nullopt;
}

std::uint64_t DibColorCount(const DibHeader& header) {
    if (header.colorsUsed != 0)
        return header.colorsUsed;
    // A count of 0 stands for a full table: 2, 16 or 256 colours. Other depths then have none.
    return header.bitCount == 1 || header.bitCount == 4 || header.bitCount == 8 ? 1U << header.bitCount : 0;
}

std::uint64_t DibColorTableBytes(const DibHeader& header) {
    return DibColorCount(header) * (header.size == kCoreHeaderSize ? 3 : 4);
}

std::uint64_t DibBitsAddress(const DibHeader& header) {
    // Counted from the start of the header: size 40 and 8 bits with `colorsUsed` 0 give 40 + 256 *
    // 4 = 1064.
    return header.size + DibColorTableBytes(header);
}

}  // namespace tavrix
