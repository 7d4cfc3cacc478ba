/*
 * Gives each distinct colour of an export an index by turning four inks into red, green and blue
 * and searching the entries in use. reset() names all hundred entries in advance, so adding a
 * colour fills in three values and moves used_ on by one.
 */
#include "cdrfilter/color_table.h"

#include <algorithm>

namespace tavrix::cdr {

namespace {

struct NamedColor {
    const char* name;
    std::int16_t red, green, blue;
};

// Black must stay first, because a full table answers every new colour with entry 0.
constexpr std::array<NamedColor, CorelColorTable::kNamedColors> kNamed{{
    {"Black", 0, 0, 0},
    {"Red", 255, 0, 0},
    {"Yellow", 255, 255, 0},
    {"Green", 0, 255, 0},
    {"Cyan", 0, 255, 255},
    {"Blue", 0, 0, 255},
    {"Magenta", 255, 0, 255},
    {"White", 255, 255, 255},
}};

constexpr int kFullInk = 255;

// Ink and black are both taken from 255 and the result is clamped: ink 100 with black 50 gives
// 105, ink 200 with black 100 gives 0.
std::int16_t Primary(int ink, int black) {
    return static_cast<std::int16_t>(std::clamp(kFullInk - ink - black, 0, kFullInk));
}

}  // namespace

void CorelColorTable::reset() {
    for (int i = 0; i < kCapacity; ++i) {
        CorelColor& entry = entries_[static_cast<std::size_t>(i)];
        if (i < kNamedColors) {
            const NamedColor& named = kNamed[static_cast<std::size_t>(i)];
            entry = {named.red, named.green, named.blue, named.name};
        } else {
            entry = {0, 0, 0, "CorelColor" + std::to_string(i)};
        }
    }
    used_ = kNamedColors;
}

CorelColorTable::Found CorelColorTable::IsNewColor(int c, int m, int y, int k) {
    const std::int16_t red = Primary(c, k), green = Primary(m, k), blue = Primary(y, k);
    for (int i = 0; i < used_; ++i) {
        const CorelColor& entry = entries_[static_cast<std::size_t>(i)];
        if (entry.red == red && entry.green == green && entry.blue == blue)
            return {i, false};
    }
    if (used_ == kCapacity)
        return {0, false};
    CorelColor& entry = entries_[static_cast<std::size_t>(used_)];
    entry.red = red;
    entry.green = green;
    entry.blue = blue;
    return {used_++, true};
}

}  // namespace tavrix::cdr
