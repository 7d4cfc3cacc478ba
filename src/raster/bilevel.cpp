/*
 * Builds and fills image records of one bit a pixel. A record can hold its pixels in two forms:
 * `dib`, in the order of its own colour table, and `monoBitmap`, which `MakeMonoBitmap` derives
 * from it with the darker colour as 0. Blank canvases get the first form and copies of a region
 * the second, for which the source must have a `monoBitmap` already. The pixels are constant and
 * can be shared between records, so a change puts a new bitmap in place of the old.
 */
#include "raster/bilevel.h"

#include <algorithm>
#include <cmath>

namespace tavrix {
namespace {

std::optional<Dib> ClearMonoBitmap(std::int64_t width, std::int64_t height) {
    return Dib::create(width, height, 1, {kBlack, kWhite});
}

int Brightness(RGBRecord color) {
    return color.red + color.green + color.blue;
}

/// Halves go up, and so does what falls short of one by rounding alone.
std::int64_t NearestPixelCount(double pixels) {
    // The cap keeps the cast within range, and `fmin` turns a NaN into the cap as well. 2.5 gives
    // 3; 0.3 gives 0, which `Dib::create` refuses just as it does the cap.
    constexpr double kHalf = 0.5000000001;
    constexpr double kTooMany = 1e9;
    return static_cast<std::int64_t>(std::fmin(pixels + kHalf, kTooMany));
}

/// A bilevel record without pixels, of the source's resolution and scale.
ImageRecord DerivedRecord(const ImageRecord& source, const Dib& pixels) {
    ImageRecord image;
    image.width = pixels.width();
    image.height = pixels.height();
    image.bitsPerPixel = 1;
    image.dpi = source.dpi;
    image.scale = source.scale;
    image.fileType = source.fileType;
    image.widthInches = image.inchesOf(image.width);
    image.heightInches = image.inchesOf(image.height);
    return image;
}

}  // namespace

void ClearImageData(ImageRecord& image) {
    image.dib.reset();
    image.monoBitmap.reset();
}

void InitBWImageData(ImageRecord& image) {
    ClearImageData(image);
    image.bitsPerPixel = 1;
    image.scaledColorMap = false;
    image.kind = ImageKind::Bilevel;
}

void InitImageData(ImageRecord& image, bool setBilevel) {
    if (setBilevel)
        InitBWImageData(image);
    else
        ClearImageData(image);
    image.blank = false;
}

void MakeMonoBitmap(ImageRecord& image) {
    if (!IsBlackAndWhiteImage(image) || !image.dib)
        return;
    const std::vector<RGBRecord>& colors = image.dib->colors();
    // A table of white and black turns 0x0F into 0xF0. With fewer than two colours, or two equally
    // bright, the bits stay as they are.
    const unsigned flip = colors.size() > 1 && Brightness(colors[0]) > Brightness(colors[1]) ? 0xFF : 0;
    // Dereferenced unchecked because the `dib` has passed the same limits with these sides. Rows
    // go over byte for byte, so the `dib` itself must have one bit a pixel.
    Dib mono = *ClearMonoBitmap(image.dib->width(), image.dib->height());
    for (int y = 0; y < mono.height(); ++y)
        std::ranges::transform(image.dib->row(y), mono.row(y).begin(),
                               [flip](std::uint8_t bits) { return static_cast<std::uint8_t>(bits ^ flip); });
    image.monoBitmap = std::make_shared<const Dib>(std::move(mono));
}

std::optional<ImageRecord> CreateBlankBWImageRecord(const ImageRecord& source, const PixelRange& size,
                                                    const Box& wanted, bool sizeFromPixels) {
    const Box whole = source.box();
    // Page coordinates grow upwards, so the overlap takes the higher bottom and the lower top.
    const Box box{std::max(wanted.left, whole.left), std::max(wanted.bottom, whole.bottom),
                  std::min(wanted.right, whole.right), std::min(wanted.top, whole.top)};
    if (box.empty() || source.dpi <= 0 || !(source.scale > 0))
        return std::nullopt;
    const bool clipped = box != wanted;

    // A range given backwards counts the same, and 64 bits keep the difference from overflowing.
    std::int64_t width = std::abs(std::int64_t{size.endColumn} - size.firstColumn);
    std::int64_t height = std::abs(std::int64_t{size.endRow} - size.firstRow);
    if (clipped && !sizeFromPixels) {
        // A box cut to 2 inches at 300 dpi gets 600 pixels at scale 1, and 300 at scale 2.
        width = NearestPixelCount(source.dpi * box.width() / source.scale);
        height = NearestPixelCount(source.dpi * box.height() / source.scale);
    }
    std::optional<Dib> pixels = Dib::create(width, height, 1, {kWhite, kBlack});
    if (!pixels)
        return std::nullopt;

    // This reads the size off the pixels, so it has to come before they are moved away.
    ImageRecord canvas = DerivedRecord(source, *pixels);
    canvas.dib = std::make_shared<const Dib>(std::move(*pixels));
    canvas.blank = true;
    canvas.xDpi = canvas.yDpi = static_cast<float>(canvas.dpi);
    canvas.origin = box.topLeft();
    // For a clipped box with `sizeFromPixels`, the inches that `DerivedRecord` worked out from the
    // pixel count stand.
    if (!(clipped && sizeFromPixels)) {
        canvas.widthInches = box.width();
        canvas.heightInches = box.height();
    }
    return canvas;
}

std::optional<ImageRecord> DuplicateImageRecord(const ImageRecord& source, const PixelRange& region,
                                                int border) {
    // The copy's place and size on the page come from the resolution.
    if (!IsBlackAndWhiteImage(source) || !source.monoBitmap || !region.within(source) || border < 0 ||
        source.dpi <= 0 || !(source.scale > 0))
        return std::nullopt;
    const int width = region.endColumn - region.firstColumn;
    const int height = region.endRow - region.firstRow;
    std::optional<Dib> pixels =
        ClearMonoBitmap(width + std::int64_t{2} * border, height + std::int64_t{2} * border);
    if (!pixels)
        return std::nullopt;
    // The region was checked against the record's width and height, so the `monoBitmap` must be of
    // that size.
    for (int y = 0; y < height; ++y)
        CopyBitRun(source.monoBitmap->row(region.firstRow + y), region.firstColumn, pixels->row(border + y),
                   border, width);

    ImageRecord copy = DerivedRecord(source, *pixels);
    copy.monoBitmap = std::make_shared<const Dib>(std::move(*pixels));
    copy.kind = source.kind;
    copy.scaledColorMap = source.scaledColorMap;
    copy.xDpi = source.xDpi;
    copy.yDpi = source.yDpi;
    // The border moves the corner left and up: first column 100, first row 50 and border 10 put it
    // 90 pixels to the right of the source's corner and 40 below it.
    copy.origin = source.origin + Point{source.inchesOf(region.firstColumn - border),
                                        source.inchesOf(border - region.firstRow)};
    return copy;
}

bool MakeWhiteCanvas(ImageRecord& image) {
    if (!IsBlackAndWhiteImage(image) || !image.monoBitmap)
        return false;
    image.monoBitmap =
        std::make_shared<const Dib>(*ClearMonoBitmap(image.monoBitmap->width(), image.monoBitmap->height()));
    return true;
}

}  // namespace tavrix
