// A colour as the drawing stores it: red, green and blue from 0 to 255.
#pragma once

#include <cstdint>

namespace tavrix {

struct RGBRecord {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    /// From the low bytes of three numbers.
    static constexpr RGBRecord of(int red, int green, int blue) {
        return {static_cast<std::uint8_t>(red), static_cast<std::uint8_t>(green),
                static_cast<std::uint8_t>(blue)};
    }

    /// From and to one number with red in the lowest byte and blue in the third.
    static constexpr RGBRecord unpacked(std::uint32_t value) {
        return of(value & 0xFF, value >> 8 & 0xFF, value >> 16 & 0xFF);
    }
    constexpr std::uint32_t packed() const { return red | green << 8 | blue << 16; }

    friend constexpr bool operator==(RGBRecord, RGBRecord) = default;
};

inline constexpr RGBRecord kBlack{0, 0, 0};
inline constexpr RGBRecord kWhite{255, 255, 255};

}  // namespace tavrix
