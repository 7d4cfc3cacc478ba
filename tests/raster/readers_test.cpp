/*
 * Checks the TIFF, BMP and PCX readers against pictures whose pixels are computed, so no sample
 * files are needed. Formulas such as Level give the colour expected at a position; the same
 * formulas fill the encoded file, and ExpectPixels compares the decoded image with them pixel by
 * pixel. TIFF files are built in memory and some are recoded by the tiffcp program, which must be
 * installed; BMP files are written by Qt and PCX files by hand. Damaged or unsupported files must
 * give no image, and the TIFF tests also check the reason and its title.
 */
#include <gmock/gmock.h>

#include <QBuffer>
#include <QImage>

#include "support/sandbox.h"
#include "support/tiff_files.h"
#include "tavcore/images.h"

namespace tavrix {
namespace {

using test::HandPacked;
using test::TiffPicture;
using testing::StartsWith;

// Just the beginning of the message is fixed here, so the test that uses it compares with
// StartsWith.
constexpr std::string_view kUnknownCompressionStart = "This TIFF compression cannot be read.";

// An odd width makes padding matter: 37 one-bit pixels fill four bytes and five bits of a fifth,
// and 37 RGB pixels take 111 bytes, which is no multiple of four.
constexpr int kWidth = 37;
constexpr int kHeight = 5;

/// No flip or turn leaves this pattern as it is.
int Level(int x, int y) {
    // The remainder keeps the value in a byte: at (36, 4) the sum 252 + 208 = 460 becomes 204.
    return (x * 7 + y * y * 13) % 256;
}

RGBRecord Colorful(int x, int y) {
    // Green is the column and blue the row, so swapped channels or shifted rows show up as wrong
    // colours.
    return RGBRecord::of(Level(x, y), x, y);
}

template <class Pixel>
std::string Rows(Pixel pixel) {
    // Pixels run left to right from the top row, without padding between rows. The callback may
    // return one char or a string of several bytes, since both can be appended.
    std::string rows;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            rows += pixel(x, y);
    return rows;
}

TiffPicture GreyTiff() {
    return {kWidth, kHeight, 8, 1, Rows([](int x, int y) { return static_cast<char>(Level(x, y)); })};
}

template <class Expected>
void ExpectPixels(const ImageResult& result, Expected expected) {
    // The image is checked before it is used and the size before any pixel is read. A failed
    // ASSERT leaves this helper only; the calling test goes on.
    ASSERT_TRUE(result.image) << result.problem;
    ASSERT_EQ(std::pair(result.image->width, result.image->height), std::pair(kWidth, kHeight));
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            ASSERT_EQ(result.image->dib->colorAt(x, y).packed(), expected(x, y).packed()) << x << ", " << y;
}

ImageResult LoadRecoded(const TiffPicture& picture, const std::string& options) {
    // The folder must outlive the load, because out.tif is read from it in the return statement.
    const test::ScratchDirectory folder;
    test::WriteBytes(folder / "in.tif", picture.bytes());
    const std::string command =
        "cd '" + folder.path().string() + "' && tiffcp " + options + " in.tif out.tif";
    // An ASSERT would need a function returning void, so a failing tiffcp is recorded here and the
    // load is still tried.
    EXPECT_EQ(std::system(command.c_str()), 0);
    return LoadTiffFile(folder / "out.tif");
}

TEST(Tiff, EveryKindMatchesItsSourceInEveryCoding) {
    // Photometric 3 means palette colour. A TIFF map stores all reds, then all greens, then all
    // blues, which is why the channel is the outer loop. Multiplying by 257 stretches a byte to 16
    // bits: 255 becomes 65535.
    TiffPicture palette = GreyTiff();
    palette.photometric = 3;
    for (int channel = 0; channel < 3; ++channel)
        for (int index = 0; index < 256; ++index)
            palette.colorMap.push_back(257 * std::array{index, 255 - index, 255}[channel]);
    const TiffPicture rgb{kWidth, kHeight, 8, 2, Rows([](int x, int y) {
                              return HandPacked().byte(Level(x, y)).byte(x).byte(y).bytes();
                          })};

    // The options cover both byte orders, plain and PackBits data, and several strips. Five rows
    // at 2 a strip split into 2, 2 and 1, and at 3 into 3 and 2, so the last strip is shorter than
    // the rest.
    for (const char* options : {"-L -c none", "-B -c none -r 2", "-B -c packbits -r 3"}) {
        SCOPED_TRACE(options);
        ExpectPixels(LoadRecoded(GreyTiff(), options),
                     [](int x, int y) { return RGBRecord::of(Level(x, y), Level(x, y), Level(x, y)); });
        ExpectPixels(LoadRecoded(palette, options),
                     [](int x, int y) { return RGBRecord::of(Level(x, y), 255 - Level(x, y), 255); });
        ExpectPixels(LoadRecoded(rgb, options), Colorful);
    }
    EXPECT_TRUE(ReadGenTIFF(AsBytes(palette.bytes())).image.value().scaledColorMap);
}

TEST(Tiff, FourBitGreyEndsAt240AndTheResolutionIsCut) {
    // Photometric 0 puts white at zero, so the half bytes 0 and 15 are the lightest and the
    // darkest pixel. Lightest is 15 * 16 = 240, not 255. The resolution is per centimetre: 118 *
    // 2.54 = 299.72, kept in xDpi but cut to 299 in dpi.
    const TiffPicture picture{2, 1, 4, 0, "\x0F", {}, 118, true};
    const ImageRecord image = ReadGenTIFF(AsBytes(picture.bytes())).image.value();
    EXPECT_EQ(image.dib->colorAt(0, 0), (RGBRecord{240, 240, 240}));
    EXPECT_EQ(image.dib->colorAt(1, 0), kBlack);
    EXPECT_EQ(image.dpi, 299);
    EXPECT_FLOAT_EQ(image.xDpi, 299.72F);
    // The size on the page comes from the cut value, not from the exact resolution.
    EXPECT_DOUBLE_EQ(image.widthInches, 2.0 / 299);
}

TEST(Tiff, ASixteenBitColourMapIsDividedBy257) {
    // Entry 0 is full red, entry 1 a dark grey that 8-bit values could not tell from 16-bit ones.
    const TiffPicture picture{2, 1, 1, 3, "\x40", {65535, 257 * 3, 0, 257 * 3, 0, 257 * 3}};
    // The top bits of 0x40 are 0 and 1, so the two pixels use entries 0 and 1. Entry 1 is 771 in
    // each channel, and 771 / 257 = 3.
    const ImageRecord image = ReadGenTIFF(AsBytes(picture.bytes())).image.value();
    EXPECT_TRUE(image.scaledColorMap);
    EXPECT_EQ(image.dib->colorAt(0, 0), (RGBRecord{255, 0, 0}));
    EXPECT_EQ(image.dib->colorAt(1, 0), (RGBRecord{3, 3, 3}));
    // No value of this map exceeds 255, so it is taken as 8-bit and left undivided.
    const TiffPicture eightBit{2, 1, 1, 3, "\x40", {255, 3, 0, 3, 0, 3}};
    EXPECT_FALSE(ReadGenTIFF(AsBytes(eightBit.bytes())).image.value().scaledColorMap);
}

TEST(Tiff, LineArtHasAReaderOfItsOwn) {
    const TiffPicture scan = test::CornerMarkedScan();
    // The general reader turns line art away, while LoadTiffFile, used below, accepts it.
    EXPECT_FALSE(ReadGenTIFF(AsBytes(scan.bytes())).image);
    const ImageRecord image = LoadRecoded(scan, "-c packbits").image.value();
    EXPECT_EQ(image.box(), (Box{0, -1, 2, 0}));
    // The last marked pixel before the edge at 300 is mid grey in the dib but black in monoBitmap,
    // so the two must not be taken for copies of each other.
    EXPECT_EQ(image.dib->colorAt(299, 149), (RGBRecord{128, 128, 128}));
    EXPECT_EQ(image.monoBitmap->colorAt(299, 149), kBlack);
    EXPECT_EQ(image.monoBitmap->colorAt(300, 149), kWhite);
}

TEST(Tiff, WhatCannotBeReadIsRefusedWithAReason) {
    TiffPicture cutShort = GreyTiff();
    // The header now claims 50 rows while the data still holds 5.
    cutShort.height = 50;
    TiffPicture vast = GreyTiff();
    // 400 million pixels are claimed, again with the data of a small picture.
    vast.width = vast.height = 20000;
    TiffPicture sizeless = GreyTiff();
    sizeless.resolution = 0;
    // Three bits allow 8 entries in each of three channels, so 24 values make a full map and the
    // depth is what is left to refuse.
    const TiffPicture threeBits{8, 1, 3, 3, "abc", std::vector(24, 0)};
    // Order matters only for the index printed on failure. The last entry, /dev/zero, never
    // reaches an end, so a reader that waited for one would hang the test.
    const ImageResult refused[] = {LoadRecoded(GreyTiff(), "-c lzw"),
                                   LoadRecoded(GreyTiff(), "-t"),
                                   ReadGenTIFF(AsBytes(GreyTiff().bytes().substr(0, 100))),
                                   ReadGenTIFF(AsBytes(cutShort.bytes())),
                                   ReadGenTIFF(AsBytes(vast.bytes())),
                                   ReadGenTIFF(AsBytes(sizeless.bytes())),
                                   ReadGenTIFF(AsBytes(threeBits.bytes())),
                                   LoadTiffFile("/dev/zero")};
    for (const ImageResult& result : refused)
        EXPECT_TRUE(!result.image && !result.problem.empty()) << &result - refused;
}

TEST(Tiff, TheColourProblemsHaveTitlesOfTheirOwn) {
    // The map is full for 16 bits, 3 * 65536 entries, so the refusal concerns the number of
    // colours and not a short map.
    TiffPicture deepPalette{1, 1, 16, 3, std::string(2, '\0'), std::vector(3 << 16, 0)};
    const TiffPicture rgb{2, 1, 8, 2, "abcdef"};
    const struct {
        const char* name;
        ImageResult result;
        std::string problem;
        std::string caption;
    } cases[] = {
        {"a palette of 16 bits", ReadGenTIFF(AsBytes(deepPalette.bytes())),
         "More than 256 colors in Palette Class!", "BitsPerSample"},
        {"colour by plane", LoadRecoded(rgb, "-p separate"), "can't handle color by plane now!",
         "24BitColor"},
        {"another compression", LoadRecoded(rgb, "-c lzw"), std::string(kUnknownCompressionStart), ""},
    };
    // The problem is matched by its beginning but the caption in full, so an empty caption means
    // that the reader set none.
    for (const auto& [name, result, problem, caption] : cases) {
        EXPECT_FALSE(result.image) << name;
        EXPECT_THAT(result.problem, StartsWith(problem)) << name;
        EXPECT_EQ(result.caption, caption) << name;
    }
}

TEST(Tiff, ADisplayThatCannotShowTheColoursDirectlyIsSaidToApproximate) {
    TiffPicture palette = GreyTiff();
    palette.photometric = 3;
    palette.colorMap.assign(3 * 256, 0);
    const TiffPicture twoColours{2, 1, 1, 3, "\x40", {255, 3, 0, 3, 0, 3}};
    const TiffPicture fourBitGrey{2, 1, 4, 1, "\x0F"};
    const TiffPicture rgb{2, 1, 8, 2, "abcdef"};
    // Sixteen colours in four planes, and packed pixels of 16, 24 and 32 bits.
    constexpr DisplayColors kPlanes{.planes = 4, .bitsPerPixel = 1};
    constexpr DisplayColors kHighColour{.bitsPerPixel = 16};
    constexpr DisplayColors kTrueColour{.bitsPerPixel = 24};
    constexpr DisplayColors kDeepColour{.bitsPerPixel = 32};
    const struct {
        const char* name;
        // Some cases bind this reference to the temporary that GreyTiff returns. Initialising the
        // array with braces keeps those temporaries alive as long as the array.
        const TiffPicture& picture;
        DisplayColors display;
        bool approximated;
    } cases[] = {
        {"8-bit grey in planes", GreyTiff(), kPlanes, true},
        {"8-bit grey in true colour", GreyTiff(), kTrueColour, false},
        {"4-bit grey in planes", fourBitGrey, kPlanes, false},
        {"8-bit palette in planes", palette, kPlanes, true},
        {"8-bit palette in high colour", palette, kHighColour, false},
        {"1-bit palette in planes", twoColours, kPlanes, false},
        {"RGB in high colour", rgb, kHighColour, true},
        {"RGB in true colour", rgb, kTrueColour, false},
        {"RGB in deep colour", rgb, kDeepColour, false},
        {"RGB in planes", rgb, kPlanes, true},
    };
    for (const auto& [name, picture, display, approximated] : cases) {
        const ImageResult result = ReadGenTIFF(AsBytes(picture.bytes()), display);
        ASSERT_TRUE(result.image) << name << ": " << result.problem;
        // A palette picture counts as exact in 16 bits, while RGB needs at least 24.
        EXPECT_EQ(result.approximated, approximated) << name;
    }
    // Two by fifty RGB pixels need 300 bytes and 6 are there. On this display a complete RGB
    // picture would be reported as approximated.
    const ImageResult cutShort =
        ReadGenTIFF(AsBytes(TiffPicture{2, 50, 8, 2, "abcdef"}.bytes()), kHighColour);
    EXPECT_FALSE(cutShort.image || cutShort.approximated) << "nothing is read, so nothing is approximated";
}

TEST(Bmp, MatchesItsSourceUnlessCutShort) {
    QImage source(kWidth, kHeight, QImage::Format_RGB32);
    // 11811 dots a metre are 299.9994 an inch, and the reader must give 300; cutting the fraction,
    // as for TIFF, would give 299.
    source.setDotsPerMeterX(11811);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            source.setPixel(x, y, qRgb(Level(x, y), x, y));
    for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_Indexed8, QImage::Format_Mono}) {
        // Conversion to fewer colours changes pixels, so the result is compared with the converted
        // image and not with the source.
        const QImage converted = source.convertToFormat(format);
        QBuffer buffer;
        ASSERT_TRUE(converted.save(&buffer, "BMP"));
        const std::string file = buffer.data().toStdString();
        const ImageResult result = ReadBmp(AsBytes(file));
        ExpectPixels(result, [&](int x, int y) {
            const QRgb color = converted.pixel(x, y);
            return RGBRecord::of(qRed(color), qGreen(color), qBlue(color));
        });
        EXPECT_EQ(result.image.value().dpi, 300);
        // A one-bit row of 37 pixels is padded to 8 bytes, so in the mono file the cut removes
        // exactly one row.
        EXPECT_FALSE(ReadBmp(AsBytes(file).first(file.size() - 8)).image);
    }
}

/// Every byte is coded as a run of one. The header's colour n is (n, 2n, 3n).
template <class PlaneByte>
std::string PackedPcx(int bits, int planes, PlaneByte byteOf) {
    // A row of one plane is rounded up to whole 16-bit words: 37 bytes become 38, and 37 bits
    // become 6 bytes.
    const int planeBytes = (kWidth * bits + 15) / 16 * 2;
    HandPacked file;
    // The picture's window includes both its corners and does not start at zero: columns 3 to 39
    // are 37 and rows 4 to 8 are 5. A reader that took the right and bottom edges as the size
    // would be wrong.
    file.byte(10).byte(5).byte(1).byte(bits).i16(3).i16(4).i16(2 + kWidth).i16(3 + kHeight).i16(150).i16(150);
    for (int n = 0; n < 16; ++n)
        file.byte(n).byte(2 * n).byte(3 * n);
    // The 60 zero bytes fill the header up to its fixed 128 bytes.
    file.byte(0).byte(planes).i16(planeBytes).raw(std::string(60, '\0'));
    // Each row stores its planes one after another. The two top bits of 0xC1 mark a run and the
    // rest count 1, so data bytes of 0xC0 and above are not mistaken for counts. The padding
    // column is filled by byteOf too, so a reader that failed to skip it would show wrong pixels.
    for (int y = 0; y < kHeight; ++y)
        for (int plane = 0; plane < planes; ++plane)
            for (int column = 0; column < planeBytes; ++column)
                file.byte(0xC1).byte(byteOf(column, y, plane));
    return file.bytes();
}

TEST(Pcx, EveryKindMatchesItsSourceUnlessCutShort) {
    const std::string rgb = PackedPcx(8, 3, [](int x, int y, int plane) {
        return std::array{Level(x, y), x, y}[plane];
    });
    ExpectPixels(ReadPcx(AsBytes(rgb)), Colorful);
    EXPECT_EQ(ReadPcx(AsBytes(rgb)).image.value().dpi, 150);
    // The byte removed is the value of a padding column, and even that shortfall refuses the file.
    EXPECT_FALSE(ReadPcx(AsBytes(rgb).first(rgb.size() - 1)).image);

    HandPacked indexed;
    // The byte 12 announces a palette of 256 colours at the end of the file. Its entries (n, 1, 2)
    // differ from the header's (n, 2n, 3n), so reading the wrong palette fails.
    indexed.raw(PackedPcx(8, 1, [](int x, int y, int) { return Level(x, y); })).byte(12);
    for (int n = 0; n < 256; ++n)
        indexed.byte(n).byte(1).byte(2);
    ExpectPixels(ReadPcx(AsBytes(indexed.bytes())),
                 [](int x, int y) { return RGBRecord::of(Level(x, y), 1, 2); });

    // Shifting each plane by 9 columns gives the planes different data, so planes taken in the
    // wrong order are noticed.
    const auto planeByte = [](int column, int y, int plane) { return Level(column + plane * 9, y); };
    // The leftmost pixel is the highest bit of its byte: x = 10 reads byte 1, shifted right by 5.
    const auto bit = [&](int x, int y, int plane) { return planeByte(x / 8, y, plane) >> (7 - x % 8) & 1; };
    // One plane of one bit is plain black and white; the header's colours 0 and 1 are not used.
    ExpectPixels(ReadPcx(AsBytes(PackedPcx(1, 1, planeByte))),
                 [&](int x, int y) { return bit(x, y, 0) ? kWhite : kBlack; });
    ExpectPixels(ReadPcx(AsBytes(PackedPcx(1, 4, planeByte))), [&](int x, int y) {
        // The first plane carries the lowest bit of the colour number: bits 1, 0, 1, 0 give 5, the
        // header colour (5, 10, 15).
        const int n = bit(x, y, 0) + 2 * bit(x, y, 1) + 4 * bit(x, y, 2) + 8 * bit(x, y, 3);
        return RGBRecord::of(n, 2 * n, 3 * n);
    });
}

}  // namespace
}  // namespace tavrix
