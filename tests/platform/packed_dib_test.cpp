// Bitmaps packed as a drawing file keeps its preview: the same picture always gives the same bytes.
#include "platform/packed_dib.h"

#include <algorithm>

#include <gmock/gmock.h>

#include <QImage>

namespace tavrix {
namespace {

TEST(PackedDib, RowsEndInZerosWhateverTheImageHeldPastItsLastPixel) {
    constexpr int kHeight = 2;
    constexpr std::uint8_t kLeftOver = 0xAB;
    // The header of 40 bytes and a colour table of 256 entries of 4 bytes come before the rows.
    constexpr std::size_t kRowsStart = 40 + 256 * 4;
    for (const int width : {1, 2, 3, 4, 5, 198}) {
        SCOPED_TRACE(width);
        QImage image(width, kHeight, QImage::Format_Indexed8);
        image.setColorCount(256);
        for (int y = 0; y < kHeight; ++y) {
            uchar* line = image.scanLine(y);
            std::fill(line, line + image.bytesPerLine(), kLeftOver);
            for (int x = 0; x < width; ++x)
                line[x] = static_cast<uchar>((x + 3 * y) % 7);
        }
        const Bytes dib = PackedDibOf(image);
        // Each row is a whole number of 32-bit words, and the last row of the image comes first.
        const auto stride = static_cast<std::size_t>((width + 3) / 4 * 4);
        ASSERT_EQ(dib.size(), kRowsStart + kHeight * stride);
        for (int y = 0; y < kHeight; ++y) {
            const std::size_t row = kRowsStart + static_cast<std::size_t>(kHeight - 1 - y) * stride;
            for (std::size_t x = 0; x < stride; ++x) {
                const int expected =
                    x < static_cast<std::size_t>(width) ? (static_cast<int>(x) + 3 * y) % 7 : 0;
                EXPECT_EQ(dib[row + x], expected) << "row " << y << ", byte " << x;
            }
        }
    }
}

}  // namespace
}  // namespace tavrix
