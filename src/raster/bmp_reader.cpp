#include <cmath>

#include <QImage>

#include "raster/image_readers.h"

namespace tavrix {
namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kBitsOffsetAt = 10;
constexpr double kMetresPerInch = 0.0254;
/// Two bytes of run-length code give at most 255 pixels.
constexpr std::uint64_t kMaxPixelsPerCodeByte = 128;

/// Qt decodes as much of a short file as there is and calls that a success.
bool HoldsAllItsPixels(ByteView file, const DibHeader& header) {
    const std::uint64_t start = std::max<std::uint64_t>(Unpack<std::uint32_t>(file.subspan(kBitsOffsetAt)),
                                                        kFileHeaderSize + DibBitsAddress(header));
    const auto rows = static_cast<std::uint64_t>(std::llabs(header.height));
    if (start > file.size() || rows == 0 || header.width <= 0)
        return false;
    const std::uint64_t stored = file.size() - start;
    const bool runLengthCoded = header.compression == 1 || header.compression == 2;
    if (runLengthCoded)
        return static_cast<std::uint64_t>(header.width) <= stored * kMaxPixelsPerCodeByte / rows;
    return static_cast<std::uint64_t>(Dib::rowBytesFor(header.width, header.bitCount)) <= stored / rows;
}

/// Dots per metre are whole numbers too: 300 dpi is stored as 11811, which is 299.9994.
double DotsPerInch(std::int32_t perMetre) {
    return perMetre > 0 ? std::round(perMetre * kMetresPerInch) : kScreenDpi;
}

}  // namespace

ImageResult ReadBmp(ByteView file) {
    const bool isBmp = file.size() > kFileHeaderSize && AsText(file).starts_with("BM");
    const auto header = isBmp ? DibHeader::read(file.subspan(kFileHeaderSize)) : std::nullopt;
    if (!header)
        return ImageResult::failure(DibErrorText(DibError::NotADib));
    std::optional<Dib> dib;
    if (HoldsAllItsPixels(file, *header))
        dib = DeviceBitmapToDib(QImage::fromData(QByteArrayView(file.data(), std::ssize(file)), "BMP"));
    if (!dib)
        return ImageResult::failure(DibErrorText(DibError::CannotRead));
    const ImageKind kind = KindOfDepth(dib->bitsPerPixel());
    return ImageResult::of(std::move(*dib), kind, ImageFileType::Bmp, DotsPerInch(header->xPelsPerMeter),
                           DotsPerInch(header->yPelsPerMeter));
}

}  // namespace tavrix
