// The byte transform that hides the body of a text drawing script: a keyless bijection on byte values,
// shared by every writer and reader of the format. It maps 0 to 0 and nothing else to 0, so a body without
// NUL bytes stays without them, and a script on the clipboard can end at its first NUL.
#pragma once

#include <array>
#include <cstdint>

namespace tavrix {

namespace body_scramble_detail {

// Multiplying by an odd number is a bijection modulo 256 that keeps 0; the rotation spreads the low bits.
constexpr std::uint8_t kMultiplier = 0x9D;
constexpr std::uint8_t kInverseMultiplier = 0xB5;  // 0x9D * 0xB5 = 0x6F01, which is 1 modulo 256
constexpr int kRotation = 3;

static_assert(static_cast<std::uint8_t>(kMultiplier * kInverseMultiplier) == 1);

constexpr std::uint8_t RotateLeft(std::uint8_t value, int bits) {
    return static_cast<std::uint8_t>((value << bits) | (value >> (8 - bits)));
}

constexpr std::uint8_t Scramble(std::uint8_t plain) {
    return RotateLeft(static_cast<std::uint8_t>(plain * kMultiplier), kRotation);
}

constexpr std::uint8_t Unscramble(std::uint8_t hidden) {
    return static_cast<std::uint8_t>(RotateLeft(hidden, 8 - kRotation) * kInverseMultiplier);
}

constexpr std::array<std::uint8_t, 256> MakeTable(bool forward) {
    std::array<std::uint8_t, 256> table{};
    for (int value = 0; value < 256; ++value)
        table[value] = forward ? Scramble(static_cast<std::uint8_t>(value))
                               : Unscramble(static_cast<std::uint8_t>(value));
    return table;
}

inline constexpr std::array<std::uint8_t, 256> kScramble = MakeTable(true);
inline constexpr std::array<std::uint8_t, 256> kUnscramble = MakeTable(false);

constexpr bool IsBijection() {
    for (int value = 0; value < 256; ++value)
        if (kUnscramble[kScramble[value]] != value)
            return false;
    return kScramble[0] == 0;
}
static_assert(IsBijection());

}  // namespace body_scramble_detail

/// The writers' transform of one body byte.
constexpr std::uint8_t EncryptQnlE1(std::uint8_t plain) {
    return body_scramble_detail::kScramble[plain];
}

/// The readers' transform: the inverse of `EncryptQnlE1` for every byte value.
constexpr std::uint8_t DecryptQnlE1(std::uint8_t hidden) {
    return body_scramble_detail::kUnscramble[hidden];
}

}  // namespace tavrix
