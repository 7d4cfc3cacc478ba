// PostScript font metrics files, packed by hand.
#pragma once

#include <vector>

#include "support/hand_packed.h"

namespace tavrix::test {

struct MetricsPair {
    char first;
    char second;
    int amount;
};

/// A font of the characters 32 to 255 with a capital height of 718, which has nothing else but these pairs.
inline std::string PackedMetrics(const std::vector<MetricsPair>& pairs) {
    const auto zeros = [](std::size_t count) { return std::string(count, '\0'); };
    const int count = static_cast<int>(pairs.size());
    HandPacked file;
    file.i16(0x100).raw(zeros(93)).byte(32).byte(255).raw(zeros(20));
    file.i16(30).i32(147).i32(0).i32(0).i32(199).raw(zeros(12));
    file.i16(52).raw(zeros(12)).i16(718).raw(zeros(32)).i16(count).i16(0);
    file.i16(count);
    for (const auto& [first, second, amount] : pairs)
        file.byte(first).byte(second).i16(amount);
    return file.bytes();
}

}  // namespace tavrix::test
