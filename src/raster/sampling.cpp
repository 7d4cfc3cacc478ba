/*
 * Turns a stretch of one row or column into bytes. GetGRow and GetGCol describe it as a pixel
 * range one row high or one column wide, and Samples walks that range, so the same loop serves
 * both. Samples picks the bitmap to read, and SampleOfDib converts each pixel that does not come
 * from a mono bitmap.
 */
#include "raster/sampling.h"

namespace tavrix {
namespace {

constexpr int kFull = 255;

// The weights add up to 0.99, so white is 252.45 and its sample at 24 bits is 3.
double Lightness(RGBRecord color) {
    return 0.33 * (color.red + color.green + color.blue);
}

int SampleOfDib(const Dib& dib, ImageKind kind, int x, int y) {
    if (dib.bitsPerPixel() == 24)
        return kFull - static_cast<int>(Lightness(dib.colorAt(x, y)));
    const int index = dib.indexAt(x, y);
    if (dib.bitsPerPixel() == 1)
        return index != 0 ? 0 : kFull;
    // The colour table is not consulted: at 4 bits, number 5 gives 255 - 5 * 255 / 15 = 170.
    if (kind == ImageKind::Grey)
        return kFull - index * kFull / ((1 << dib.bitsPerPixel()) - 1);
    if (index >= std::ssize(dib.colors()))
        return kFull - index;
    return static_cast<int>(kFull - Lightness(dib.colorAt(x, y)));
}

std::optional<Bytes> Samples(const ImageRecord& image, const PixelRange& range) {
    // A blank image is read from its `dib` whatever its depth.
    const bool mono = image.bitsPerPixel <= 1 && !image.blank;
    const Dib* pixels = mono ? image.monoBitmap.get() : image.dib.get();
    if (!pixels || !range.within(image))
        return std::nullopt;
    Bytes samples;
    for (int y = range.firstRow; y < range.endRow; ++y)
        for (int x = range.firstColumn; x < range.endColumn; ++x)
            samples.push_back(static_cast<std::uint8_t>(mono
                                                            ? kFull * pixels->indexAt(x, image.height - 1 - y)
                                                            : SampleOfDib(*pixels, image.kind, x, y)));
    return samples;
}

}  // namespace

std::optional<Bytes> GetGRow(const ImageRecord& image, int row, const PixelRange& range) {
    // Tested first, so that row + 1 cannot overflow.
    return row < image.height ? Samples(image, {range.firstColumn, range.endColumn, row, row + 1})
                              : std::nullopt;
}

std::optional<Bytes> GetGCol(const ImageRecord& image, int column, const PixelRange& range) {
    return column < image.width ? Samples(image, {column, column + 1, range.firstRow, range.endRow})
                                : std::nullopt;
}

}  // namespace tavrix
