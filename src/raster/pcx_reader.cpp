/*
 * Decodes a PCX file in memory into a bitmap and wraps it in an image record. ReadPcx reads the
 * header, turns away layouts and sizes it cannot take, and only then creates the bitmap with its
 * colour table. One RunDecoder then unpacks a line of all planes at a time, and MergePlanes
 * rearranges that line into the bitmap's row. The decoder has to last for the whole image, because
 * it carries its position and any unfinished run from line to line.
 */
#include <algorithm>

#include "raster/image_readers.h"

namespace tavrix {
namespace {

constexpr std::uint8_t kManufacturer = 0x0A;
constexpr std::size_t kHeaderSize = 128;
constexpr std::size_t kSmallPaletteAt = 16;
constexpr std::size_t kPlanesAt = 65;
/// An 8-bit image's 256 colours are the end of the file, after this byte.
constexpr std::uint8_t kPaletteMark = 0x0C;
constexpr std::size_t kPaletteSize = 3 * 256;
/// A byte with both top bits set repeats the next as often as its other bits say.
constexpr std::uint8_t kRunMark = 0xC0;
constexpr std::size_t kLongestRun = 0x3F;

struct PcxHeader {
    bool encoded = false;
    int bitsPerPlane = 0;
    int width = 0;
    int height = 0;
    int xDpi = 0;
    int yDpi = 0;
    int planes = 0;
    std::size_t planeBytes = 0;

    int bitsPerPixel() const { return bitsPerPlane * planes; }

    // A plane's line must hold the full width, because MergePlanes reads a sample for each x: 100
    // pixels of 1 bit need 13 bytes, as 12 give only 96 bits.
    bool readable() const {
        const bool known = (bitsPerPlane == 1 && planes >= 1 && planes <= 4) ||
                           (bitsPerPlane == 4 && planes == 1) ||
                           (bitsPerPlane == 8 && (planes == 1 || planes == 3));
        return known && width > 0 && height > 0 && static_cast<int>(planeBytes) * 8 >= width * bitsPerPlane;
    }
};

PcxHeader ReadHeader(ByteReader in) {
    const auto word = [&in]() -> int { return in.read<std::uint16_t>(); };
    PcxHeader header;
    header.encoded = in.seek(2).read<std::uint8_t>() != 0;
    header.bitsPerPlane = in.read<std::uint8_t>();
    const int left = word();
    const int top = word();
    // Both corners belong to the image, so columns 0 to 639 make a width of 640. Corners in the
    // wrong order give 0 or less, which readable() refuses.
    header.width = word() - left + 1;
    header.height = word() - top + 1;
    header.xDpi = word();
    header.yDpi = word();
    header.planes = in.seek(kPlanesAt).read<std::uint8_t>();
    header.planeBytes = in.read<std::uint16_t>();
    return header;
}

std::vector<RGBRecord> Colors(ByteView file, const PcxHeader& header) {
    if (header.bitsPerPixel() == 1)
        return {kBlack, kWhite};
    std::vector<RGBRecord> colors;
    if (header.bitsPerPixel() == 24)
        return colors;
    const bool large = header.bitsPerPixel() == 8;
    // The mark must lie after the header, hence the test of the size. Without it an 8-bit image
    // gets a grey ramp, in which colour 200 is level 200.
    const bool stored = !large || (file.size() > kHeaderSize + kPaletteSize &&
                                   file[file.size() - kPaletteSize - 1] == kPaletteMark);
    ByteReader in(large && stored ? file.last(kPaletteSize) : file.subspan(kSmallPaletteAt));
    const auto level = [&](int grey) {
        return stored ? in.read<std::uint8_t>() : static_cast<std::uint8_t>(grey);
    };
    // Braces evaluate from left to right, so each colour takes its three bytes in file order.
    for (int index = 0; index < 1 << header.bitsPerPixel(); ++index)
        colors.push_back({level(index), level(index), level(index)});
    return colors;
}

/// Some writers let a run go on into the next row.
class RunDecoder {
public:
    RunDecoder(ByteView data, bool encoded) : in_(data), encoded_(encoded) {}

    bool fill(std::span<std::uint8_t> line) {
        for (std::uint8_t& byte : line) {
            // A loop and not a test, because a run may have length 0 and is then skipped. 0xC3
            // 0x41 gives 0x41 three times; a single 0xC5 has to be stored as 0xC1 0xC5.
            while (left_ == 0 && in_.ok()) {
                value_ = in_.read<std::uint8_t>();
                const bool run = encoded_ && value_ >= kRunMark;
                left_ = run ? value_ - kRunMark : 1;
                if (run)
                    value_ = in_.read<std::uint8_t>();
            }
            byte = value_;
            --left_;
        }
        return in_.ok();
    }

private:
    ByteReader in_;
    bool encoded_;
    std::uint8_t value_ = 0;
    int left_ = 0;
};

/// A line holds its planes one after the other: red, green and blue, or the bits of a colour's number.
void MergePlanes(ByteView line, const PcxHeader& header, std::span<std::uint8_t> row) {
    if (header.planes == 1) {
        // Padding can differ either way: 10 pixels of 8 bits take 12 bytes in the bitmap, but
        // perhaps only 10 in the file.
        std::copy_n(line.begin(), std::min(line.size(), row.size()), row.begin());
        return;
    }
    for (std::size_t plane = 0; plane < static_cast<std::size_t>(header.planes); ++plane) {
        const ByteView samples = line.subspan(plane * header.planeBytes);
        for (std::size_t x = 0; x < static_cast<std::size_t>(header.width); ++x) {
            // Plane 0 is red, the third byte of a pixel. With 1-bit planes it is the lowest bit of
            // a four-bit number: for x = 1 that is bit 7, the end of the first byte.
            if (header.bitsPerPlane == 8)
                row[3 * x + 2 - plane] = samples[x];
            else
                CopyBitRun(samples, x, row, 4 * x + 3 - plane, 1);
        }
    }
}

}  // namespace

ImageResult ReadPcx(ByteView file) {
    if (file.size() <= kHeaderSize || file[0] != kManufacturer)
        return ImageResult::failure("This is not a PCX file.");
    const PcxHeader header = ReadHeader(ByteReader(file));
    if (!header.readable())
        return ImageResult::failure("This kind of PCX image cannot be read.");
    Bytes line(header.planeBytes * static_cast<std::size_t>(header.planes));
    // A run makes at most 63 bytes, so a file too short for its claimed size is refused before the
    // bitmap is allocated.
    if (line.size() * static_cast<std::size_t>(header.height) > file.size() * kLongestRun)
        return ImageResult::failure(DibErrorText(DibError::CannotRead));
    std::optional<Dib> dib =
        Dib::create(header.width, header.height, header.bitsPerPixel(), Colors(file, header));
    if (!dib)
        return ImageResult::failure(DibErrorText(DibError::NoMemory));

    RunDecoder decoder(file.subspan(kHeaderSize), header.encoded);
    for (int y = 0; y < header.height; ++y) {
        if (!decoder.fill(line))
            return ImageResult::failure(DibErrorText(DibError::CannotRead));
        MergePlanes(line, header, dib->row(y));
    }
    const ImageKind kind = KindOfDepth(dib->bitsPerPixel());
    return ImageResult::of(std::move(*dib), kind, ImageFileType::Pcx,
                           header.xDpi > 0 ? header.xDpi : kScreenDpi,
                           header.yDpi > 0 ? header.yDpi : kScreenDpi);
}

}  // namespace tavrix
