/*
 * Keeps the pairs in one vector, sorted by first and then by second character, so that lookups,
 * walks and insertions can share one binary search, place(). Insertions go in at the spot it
 * gives, which keeps the order that the next search relies on. A pair with a blank is not stored;
 * it sets a common value instead.
 */
#include "kerning/kerning_info.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace tavrix {
namespace {

constexpr int kBlank = ' ';
constexpr int kBeforeAll = std::numeric_limits<int>::min();

}  // namespace

KerningInfo::KerningInfo(int firstChar, int lastChar, std::span<const tagKernTable> pairs) {
    // The range has to be set first, because addKernPairs drops a pair whose first character lies
    // outside it.
    SetStartEndChar(firstChar, lastChar);
    for (const tagKernTable& pair : pairs.first(std::min(pairs.size(), kMaxPairs)))
        if (pair.value != 0)
            addKernPairs(pair.first, pair.second, pair.value);
}

int KerningInfo::addKernPairs(std::int16_t first, std::int16_t second, std::int16_t value) {
    if (!accepts(first))
        return first;
    if (first == kBlank || second == kBlank) {
        spaceValue_ = value;
        return kBlank;
    }
    // Replacing is tried before the test for room, so a full table still takes new values for the
    // pairs it has.
    const auto position = pairs_.begin() + (place(first, second) - pairs_.cbegin());
    if (kernPairExisted(first, second))
        position->value = value;
    else if (pairs_.size() < kMaxPairs)
        pairs_.insert(position, {first, second, value});
    else
        return 0;
    changed_ = true;
    return 1;
}

bool KerningInfo::delKernPairs(int first, int second) {
    if (!kernPairExisted(first, second))
        return false;
    pairs_.erase(place(first, second));
    changed_ = true;
    return true;
}

void KerningInfo::clearAllKerns() {
    pairs_.clear();
    spaceValue_ = 0;
    changed_ = true;
}

std::optional<int> KerningInfo::genSearch(int first, int second) const {
    // nextChar2 gives the nearest second character from `second` on, so the match must be checked:
    // with only (65, 87) stored, a search for (65, 86) finds that pair and rejects it.
    const std::optional<tagKernTable> pair = nextChar2(first, second);
    return pair && pair->second == second ? std::optional<int>(pair->value) : std::nullopt;
}

int KerningInfo::kernPairSubTotal(int first) const {
    if (first == kBlank)
        return spaceValue_;
    return static_cast<int>(std::ranges::count(pairs_, first, &tagKernTable::first));
}

void KerningInfo::SetStartEndChar(int firstChar, int lastChar) {
    // Limits are clamped, so 0 and 300 become 1 and 255. A start above the end accepts nothing.
    firstChar_ = std::max(firstChar, kLowestChar);
    lastChar_ = std::min(lastChar, kHighestChar);
}

std::vector<tagKernTable> KerningInfo::enumKernTable(std::size_t limit) const {
    std::vector<tagKernTable> pairs;
    for (const tagKernTable& pair : pairs_)
        if (accepts(pair.first) && pairs.size() < limit)
            pairs.push_back(pair);
    return pairs;
}

std::optional<int> KerningInfo::nextChar1(int from) const {
    // kBeforeAll sorts ahead of any second character, so this lands on the first pair of a
    // character: with (65, 86) and (84, 111) stored, 66 leads to 84.
    const Position pair = place(std::max(from, firstChar_), kBeforeAll);
    return pair != pairs_.end() && accepts(pair->first) ? std::optional<int>(pair->first) : std::nullopt;
}

std::optional<tagKernTable> KerningInfo::nextChar2(int first, int from) const {
    const Position pair = place(first, from);
    return pair != pairs_.end() && pair->first == first ? std::optional(*pair) : std::nullopt;
}

KerningInfo::Position KerningInfo::place(int first, int second) const {
    return std::ranges::lower_bound(pairs_, std::pair(first, second), {}, [](const tagKernTable& pair) {
        return std::pair<int, int>(pair.first, pair.second);
    });
}

}  // namespace tavrix
