#include "tavcore/plot/hpgl.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>

#include "tavcore/plot.h"

namespace tavrix {
namespace {

/// The difference of two coordinates is still within the range of HP-GL/2.
constexpr double kLargestCoordinate = (1 << 29) - 1;

void AppendNumber(std::string& text, std::int32_t number) {
    // The sign, and one digit more than every value of the type has.
    std::array<char, std::numeric_limits<std::int32_t>::digits10 + 2> digits;
    text.append(digits.data(), std::to_chars(digits.begin(), digits.end(), number).ptr);
}

/// The sign goes into the lowest bit; then come the digits, lowest first, the last from a range of its own.
void AppendEncodedNumber(std::string& text, std::int32_t number, PolylineBase base) {
    constexpr unsigned kDigitZero = 63;
    constexpr unsigned kSevenBitLastDigitZero = 95;
    constexpr unsigned kEightBitLastDigitZero = 191;
    const unsigned lastDigitZero =
        base == PolylineBase::SevenBit ? kSevenBitLastDigitZero : kEightBitLastDigitZero;
    const auto radix = static_cast<unsigned>(base);
    unsigned rest = 2 * static_cast<unsigned>(std::abs(number)) + (number < 0 ? 1 : 0);
    for (; rest >= radix; rest /= radix)
        text += static_cast<char>(kDigitZero + rest % radix);
    text += static_cast<char>(lastDigitZero + rest);
}

}  // namespace

PlotterPoint PlotterPoint::nearest(Point inches) {
    const auto units = [](double length) {
        return static_cast<std::int32_t>(
            std::lround(std::clamp(length * kPlotterUnitsPerInch, -kLargestCoordinate, kLargestCoordinate)));
    };
    return {units(inches.x), units(inches.y)};
}

void AppendInstruction(std::string& text, std::string_view mnemonic, PlotterPoint pair) {
    text += mnemonic;
    AppendNumber(text, pair.x);
    text += ',';
    AppendNumber(text, pair.y);
    text += ";\r\n";
}

void AppendEncodedPair(std::string& text, PlotterPoint pair, PolylineBase base) {
    AppendEncodedNumber(text, pair.x, base);
    AppendEncodedNumber(text, pair.y, base);
}

}  // namespace tavrix
