// Small TIFF files, packed by hand.
#pragma once

#include <map>
#include <vector>

#include "support/hand_packed.h"

namespace tavrix::test {

/// One uncompressed strip.
struct TiffPicture {
    int width = 0;
    int height = 0;
    int bitsPerSample = 8;
    /// 0 white is zero, 1 black is zero, 2 RGB, 3 palette.
    int photometric = 1;
    /// Rows from the top, each padded to a whole byte.
    std::string pixels{};
    /// All reds, then all greens, then all blues.
    std::vector<int> colorMap{};
    int resolution = 300;
    bool perCentimetre = false;

    std::string bytes() const {
        constexpr int kShort = 3, kLong = 4, kRational = 5, kResolutionAt = 8, kMapAt = 16;
        const int mapSize = static_cast<int>(colorMap.size());
        const int pixelsAt = kMapAt + 2 * mapSize;
        const int pixelBytes = static_cast<int>(pixels.size());
        struct Entry {
            int type, count, value;
        };
        std::map<int, Entry> tags = {{256, {kLong, 1, width}},
                                     {257, {kLong, 1, height}},
                                     {258, {kShort, 1, bitsPerSample}},
                                     {259, {kShort, 1, 1}},
                                     {262, {kShort, 1, photometric}},
                                     {273, {kLong, 1, pixelsAt}},
                                     {277, {kShort, 1, photometric == 2 ? 3 : 1}},
                                     {279, {kLong, 1, pixelBytes}},
                                     {282, {kRational, 1, kResolutionAt}},
                                     {283, {kRational, 1, kResolutionAt}},
                                     {296, {kShort, 1, perCentimetre ? 3 : 2}}};
        if (mapSize > 0)
            tags[320] = {kShort, mapSize, kMapAt};

        HandPacked file;
        file.raw("II").i16(42).i32(pixelsAt + pixelBytes + pixelBytes % 2).i32(resolution).i32(1);
        for (const int value : colorMap)
            file.i16(value);
        file.raw(pixels).raw(std::string(pixelBytes % 2, '\0')).i16(static_cast<int>(tags.size()));
        for (const auto& [tag, entry] : tags)
            file.i16(tag).i16(entry.type).i32(entry.count).i32(entry.value);
        return file.i32(0).bytes();
    }
};

/// Line art of 2 by 1 inches whose top left quarter is black.
inline TiffPicture CornerMarkedScan() {
    TiffPicture scan{.width = 600, .height = 300, .bitsPerSample = 1, .photometric = 0};
    constexpr std::size_t kRowBytes = 75;
    scan.pixels.resize(kRowBytes * 300);
    for (std::size_t y = 0; y < 150; ++y)
        scan.pixels.replace(y * kRowBytes, 37, 37, '\xFF')[y * kRowBytes + 37] = '\xF0';
    return scan;
}

}  // namespace tavrix::test
