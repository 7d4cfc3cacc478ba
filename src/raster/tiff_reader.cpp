/*
 * Opens a TIFF image held in memory through libtiff and turns its first directory into an image
 * record. TiffFile supplies the bytes by callbacks and answers questions about the tags, and its
 * kind() decides which reader applies. ReadGenTIFF passes the file on to ReadGrey, ReadPalette or
 * ReadRgb, while ReadBilevelTIFF takes line art alone. They settle the depth and the colour table
 * and leave compression, size and rows to ReadPixels. Approximated then marks images whose colours
 * the given display cannot show directly.
 */
#include <algorithm>
#include <cstdio>
#include <memory>

#include <tiffio.h>

#include "raster/image_readers.h"

namespace tavrix {
namespace {

constexpr double kCentimetresPerInch = 2.54;
/// No accepted compression makes more bytes than this of one byte of the file.
constexpr std::uint64_t kMaxExpansion = 256;
constexpr tmsize_t kMaxLibraryAllocation = tmsize_t{512} << 20;
constexpr RGBRecord kTracingGrey{128, 128, 128};

constexpr std::string_view kNotTiff = "This is not a TIFF file, or it is damaged.";
constexpr std::string_view kUnknownKind = "This kind of TIFF image cannot be read.";
constexpr std::string_view kUnknownCompression =
    "This TIFF compression cannot be read. Save the image uncompressed or with PackBits.";
// The titles of the boxes that tell the colour problems: what of the file the reader cannot take.
constexpr std::string_view kSampleCaption = "BitsPerSample";
constexpr std::string_view kColorCaption = "24BitColor";
/// Below this many bits a pixel, a display of packed pixels cannot show true colour directly.
constexpr int kTrueColorBits = 24;
/// A palette of this many bits fits the sixteen colours that a display of planes shows directly.
constexpr int kPlanesShowDirectly = 4;

/// The first directory of a TIFF file in memory. libtiff's own complaints are kept quiet.
class TiffFile {
public:
    explicit TiffFile(ByteView bytes) : bytes_(bytes) {
        const std::unique_ptr<TIFFOpenOptions, decltype(&TIFFOpenOptionsFree)> options(TIFFOpenOptionsAlloc(),
                                                                                       TIFFOpenOptionsFree);
        // Returning 1 tells libtiff that the message is dealt with, so its global handlers are not
        // called.
        const auto quiet = [](TIFF*, void*, const char*, const char*, va_list) { return 1; };
        TIFFOpenOptionsSetErrorHandlerExtR(options.get(), quiet, nullptr);
        TIFFOpenOptionsSetWarningHandlerExtR(options.get(), quiet, nullptr);
        TIFFOpenOptionsSetMaxSingleMemAlloc(options.get(), kMaxLibraryAllocation);
        // libtiff keeps `this` as its handle and calls back through it while the file is open, so
        // the object must not move. The m in the mode turns off memory mapping, so the two mapping
        // callbacks can be null. Closing does nothing, because the bytes belong to the caller, who
        // must keep them until this object is gone.
        tiff_.reset(TIFFClientOpenExt(
            "image", "rm", this, read, [](thandle_t, void*, tmsize_t) { return tmsize_t{0}; }, seek,
            [](thandle_t) { return 0; }, [](thandle_t file) { return toff_t{of(file).bytes_.size()}; },
            nullptr, nullptr, options.get()));
    }

    TiffFile(const TiffFile&) = delete;
    TiffFile& operator=(const TiffFile&) = delete;

    bool isOpen() const { return tiff_ != nullptr; }
    TIFF* handle() const { return tiff_.get(); }
    std::size_t size() const { return bytes_.size(); }

    /// The tag's value, its default, or 0.
    template <class T = std::uint16_t>
    T tag(std::uint32_t number) const {
        // libtiff writes through the pointer without knowing its type, so T must be the tag's own:
        // 32 bits for width and length, float for the resolutions, 16 bits for the others read
        // here.
        T value{};
        TIFFGetFieldDefaulted(handle(), number, &value);
        return value;
    }

    int bitsPerSample() const { return tag(TIFFTAG_BITSPERSAMPLE); }
    bool whiteIsZero() const { return tag(TIFFTAG_PHOTOMETRIC) == PHOTOMETRIC_MINISWHITE; }

    // The depth of RGB and palette images is not looked at, so ReadRgb and ReadPalette have to
    // test it. With one grey sample, 1 bit means line art, and otherwise only 4 and 8 bits are
    // taken.
    std::optional<ImageKind> kind() const {
        const int samples = tag(TIFFTAG_SAMPLESPERPIXEL);
        const int photometric = tag(TIFFTAG_PHOTOMETRIC);
        const int bits = bitsPerSample();
        if (samples == 3 && photometric == PHOTOMETRIC_RGB)
            return ImageKind::Rgb;
        if (samples == 1 && photometric == PHOTOMETRIC_PALETTE)
            return ImageKind::Palette;
        if (samples != 1 || (photometric != PHOTOMETRIC_MINISBLACK && !whiteIsZero()))
            return std::nullopt;
        if (bits == 1)
            return ImageKind::Bilevel;
        return bits == 4 || bits == 8 ? std::optional(ImageKind::Grey) : std::nullopt;
    }

    double dotsPerInch(std::uint32_t resolutionTag) const {
        // 100 dots a centimetre become 254 an inch. A missing resolution stays 0, which
        // ImageResult::of refuses.
        const bool metric = tag(TIFFTAG_RESOLUTIONUNIT) == RESUNIT_CENTIMETER;
        return tag<float>(resolutionTag) * (metric ? kCentimetresPerInch : 1);
    }

private:
    static TiffFile& of(thandle_t file) { return *static_cast<TiffFile*>(file); }

    static tmsize_t read(thandle_t handle, void* buffer, tmsize_t wanted) {
        TiffFile& file = of(handle);
        // seek may have left the position past the end; the rest is then empty and the read
        // returns 0.
        const ByteView rest = file.bytes_.subspan(std::min<toff_t>(file.position_, file.size()));
        const tmsize_t count = std::clamp<tmsize_t>(wanted, 0, std::ssize(rest));
        std::copy_n(rest.begin(), count, static_cast<std::uint8_t*>(buffer));
        file.position_ += static_cast<toff_t>(count);
        return count;
    }

    static toff_t seek(thandle_t handle, toff_t offset, int whence) {
        TiffFile& file = of(handle);
        // The offset is unsigned, so a step back arrives as a huge number and the sum wraps round
        // to the right place.
        const toff_t base = whence == SEEK_CUR ? file.position_ : whence == SEEK_END ? file.size() : 0;
        return file.position_ = base + offset;
    }

    ByteView bytes_;
    toff_t position_ = 0;
    // Declared last and so destroyed first: libtiff closes while the members that its callbacks
    // use still exist.
    std::unique_ptr<TIFF, decltype(&TIFFClose)> tiff_{nullptr, TIFFClose};
};

void SwapRedAndBlue(std::span<std::uint8_t> row, int width) {
    for (std::size_t pixel = 0; pixel < static_cast<std::size_t>(width); ++pixel)
        std::swap(row[3 * pixel], row[3 * pixel + 2]);
}

ImageResult ReadPixels(const TiffFile& file, ImageKind kind, int bitsPerPixel,
                       std::vector<RGBRecord> colors) {
    const int compression = file.tag(TIFFTAG_COMPRESSION);
    if (compression != COMPRESSION_NONE && compression != COMPRESSION_PACKBITS &&
        !(kind == ImageKind::Bilevel && compression == COMPRESSION_CCITTRLE))
        return ImageResult::failure(kUnknownCompression);

    const auto height = file.tag<std::uint32_t>(TIFFTAG_IMAGELENGTH);
    const std::uint64_t lineSize = TIFFScanlineSize64(file.handle());
    // Bounds the claimed size by what the file could expand to: 1,000 bytes and 100 rows allow
    // lines of 2,560 bytes. Dividing by the height, once it is known not to be 0, avoids a product
    // of line size and height that could overflow.
    if (height == 0 || lineSize > file.size() * kMaxExpansion / height)
        return ImageResult::failure(kNotTiff);
    std::optional<Dib> dib =
        Dib::create(file.tag<std::uint32_t>(TIFFTAG_IMAGEWIDTH), height, bitsPerPixel, std::move(colors));
    if (!dib)
        return ImageResult::failure(DibErrorText(DibError::NoMemory));
    // libtiff writes a whole scanline into the row, so a longer one would run past its end. Tiled
    // files cannot be read by scanline.
    if (lineSize > dib->rowBytes() || TIFFIsTiled(file.handle()))
        return ImageResult::failure(kUnknownKind);

    // Rows are read from the top down, since libtiff cannot jump about freely among compressed
    // scanlines.
    for (int y = 0; y < dib->height(); ++y) {
        if (TIFFReadScanline(file.handle(), dib->row(y).data(), static_cast<std::uint32_t>(y)) < 0)
            return ImageResult::failure(DibErrorText(DibError::CannotRead));
        // TIFF stores red first, the bitmap blue first.
        if (kind == ImageKind::Rgb)
            SwapRedAndBlue(dib->row(y), dib->width());
    }
    return ImageResult::of(std::move(*dib), kind, ImageFileType::Tiff, file.dotsPerInch(TIFFTAG_XRESOLUTION),
                           file.dotsPerInch(TIFFTAG_YRESOLUTION));
}

ImageResult Approximated(ImageResult result, bool approximated) {
    result.approximated = result.image && approximated;
    return result;
}

ImageResult ReadGrey(const TiffFile& file, DisplayColors display) {
    const int count = 1 << file.bitsPerSample();
    std::vector<RGBRecord> greys;
    for (int index = 0; index < count; ++index) {
        // At 4 bits the levels go in steps of 16 from 0 to 240; at 8 bits they run from 0 to 255.
        const int level = 256 / count * index;
        greys.push_back(RGBRecord::of(level, level, level));
    }
    // Only the table is turned round; the pixels keep the numbers they have in the file.
    if (file.whiteIsZero())
        std::ranges::reverse(greys);
    return Approximated(ReadPixels(file, ImageKind::Grey, file.bitsPerSample(), std::move(greys)),
                        display.planes > 1 && file.bitsPerSample() == 8);
}

ImageResult ReadPalette(const TiffFile& file, DisplayColors display) {
    const int bits = file.bitsPerSample();
    // Comes before the general test, so that 16 bits gets this message and 2 bits the plain one.
    if (bits > 8)
        return ImageResult::failure("More than 256 colors in Palette Class!", kSampleCaption);
    if (bits != 1 && bits != 4 && bits != 8)
        return ImageResult::failure(kUnknownKind);
    std::uint16_t *red = nullptr, *green = nullptr, *blue = nullptr;
    // The three arrays belong to libtiff and have an entry for each colour number, so the depth
    // must be settled before they are walked.
    if (!TIFFGetField(file.handle(), TIFFTAG_COLORMAP, &red, &green, &blue))
        return ImageResult::failure("Can't get ColorMap from TIFF!", kSampleCaption);

    // Some writers put 8-bit values into the 16-bit map.
    const int count = 1 << bits;
    const auto highest = [count](const std::uint16_t* values) {
        return *std::max_element(values, values + count);
    };
    const bool scaled = std::max({highest(red), highest(green), highest(blue)}) > 255;
    // 65535 / 257 is 255 and 32896 / 257 is 128. A map with nothing above 255 is taken to hold
    // 8-bit values and is left as it is.
    const int divisor = scaled ? 257 : 1;
    std::vector<RGBRecord> colors;
    for (int index = 0; index < count; ++index)
        colors.push_back(RGBRecord::of(red[index] / divisor, green[index] / divisor, blue[index] / divisor));

    ImageResult result = ReadPixels(file, ImageKind::Palette, bits, std::move(colors));
    if (result.image)
        result.image->scaledColorMap = scaled;
    return Approximated(std::move(result), display.planes > 1 && bits > kPlanesShowDirectly);
}

ImageResult ReadRgb(const TiffFile& file, DisplayColors display) {
    // With separate planes a scanline would hold one colour alone, while ReadPixels expects the
    // three side by side.
    if (file.tag(TIFFTAG_PLANARCONFIG) != PLANARCONFIG_CONTIG)
        return ImageResult::failure("can't handle color by plane now!", kColorCaption);
    if (file.bitsPerSample() != 8)
        return ImageResult::failure(kUnknownKind);
    return Approximated(ReadPixels(file, ImageKind::Rgb, 24, {}), display.bitsPerPixel < kTrueColorBits);
}

}  // namespace

ImageResult ReadGenTIFF(ByteView bytes, DisplayColors display) {
    const TiffFile file(bytes);
    if (!file.isOpen())
        return ImageResult::failure(kNotTiff);
    const std::optional<ImageKind> kind = file.kind();
    if (kind == ImageKind::Grey)
        return ReadGrey(file, display);
    if (kind == ImageKind::Palette)
        return ReadPalette(file, display);
    // Line art ends in this failure too, as does an empty kind, which equals none of those
    // compared.
    return kind == ImageKind::Rgb ? ReadRgb(file, display) : ImageResult::failure(kUnknownKind);
}

ImageResult ReadBilevelTIFF(ByteView bytes) {
    const TiffFile file(bytes);
    if (!file.isOpen())
        return ImageResult::failure(kNotTiff);
    if (file.kind() != ImageKind::Bilevel)
        return ImageResult::failure(kUnknownKind);
    return ReadPixels(
        file, ImageKind::Bilevel, 1,
        file.whiteIsZero() ? std::vector{kWhite, kTracingGrey} : std::vector{kTracingGrey, kWhite});
}

bool IsBilevelTIFF(ByteView bytes) {
    // Looks at the tags alone, so ReadBilevelTIFF may still refuse the file, for instance for its
    // compression.
    const TiffFile file(bytes);
    return file.isOpen() && file.kind() == ImageKind::Bilevel;
}

}  // namespace tavrix
