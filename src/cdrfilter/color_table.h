// The colours of one export: the eight named ones and up to 92 more, named "CorelColor" and their index.
// A colour is taken by its red, green and blue, which come from the inks and are kept within 0..255.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace tavrix::cdr {

struct CorelColor {
    std::int16_t red = 0, green = 0, blue = 0;
    std::string name;
};

class CorelColorTable {
public:
    static constexpr int kCapacity = 100;
    static constexpr int kNamedColors = 8;

    CorelColorTable() { reset(); }

    /// Back to the eight named colours.
    void reset();

    struct Found {
        int index;
        bool added;
    };

    /// The entry of these inks, added when none has their colour; entry 0 when the table is full.
    Found IsNewColor(int c, int m, int y, int k);

    const CorelColor& operator[](int index) const { return entries_[static_cast<std::size_t>(index)]; }
    int size() const { return used_; }

private:
    std::array<CorelColor, kCapacity> entries_;
    int used_ = 0;
};

}  // namespace tavrix::cdr
