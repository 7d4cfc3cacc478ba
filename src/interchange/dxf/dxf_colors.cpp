#include "interchange/dxf/dxf_colors.h"

#include <array>

namespace tavrix {
namespace {

constexpr std::array<RGBRecord, 8> kStandardColors{{
    {255, 255, 255},
    {255, 0, 0},
    {255, 255, 0},
    {0, 255, 0},
    {0, 255, 255},
    {0, 0, 255},
    {255, 0, 255},
    {0, 0, 0},
}};

constexpr int kStep = 30;

// A number's tint goes into red for every third number and into green and blue for those just before.
// The remainders keep the sign of the number, so negative numbers have their own pattern.
RGBRecord Tint(int base, int number) {
    const int red = base + (number % 3 == 0 ? kStep * number : 0);
    const int greenBlue = base + ((number + 1) % 3 == 0 ? kStep * number : 0);
    return RGBRecord::of(red, greenBlue, greenBlue);
}

}  // namespace

RGBRecord DxfColorNumberRgb(int number) {
    constexpr int kGrey = 100;
    if (number >= 0 && number < static_cast<int>(kStandardColors.size()))
        return kStandardColors[static_cast<std::size_t>(number)];
    return Tint(kGrey, number);
}

RGBRecord DxfLayerColorRgb(int count) {
    constexpr int kGrey = 115;
    return Tint(kGrey, count);
}

}  // namespace tavrix
