// The kerning pairs of one font style. Characters are Windows-1252 codes; the values' unit is the caller's.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace tavrix {

struct tagKernTable {
    std::int16_t first = 0;
    std::int16_t second = 0;
    std::int16_t value = 0;

    friend bool operator==(const tagKernTable&, const tagKernTable&) = default;
};

class KerningInfo {
public:
    static constexpr std::size_t kMaxPairs = 4096;
    static constexpr int kLowestChar = 1;
    static constexpr int kHighestChar = 255;

    /// Takes those of the first `kMaxPairs` pairs whose value is not 0.
    explicit KerningInfo(int firstChar = kLowestChar, int lastChar = kHighestChar,
                         std::span<const tagKernTable> pairs = {});

    /// 0 when the table is full. A first character outside the range is ignored, and returned.
    /// All pairs with a blank share one value, which only `kernPairSubTotal` tells.
    int addKernPairs(std::int16_t first, std::int16_t second, std::int16_t value);
    bool delKernPairs(int first, int second);
    void clearAllKerns();

    /// The pair's value, when it is stored.
    std::optional<int> genSearch(int first, int second) const;
    bool kernPairExisted(int first, int second) const { return genSearch(first, second).has_value(); }
    int getKernPairValue(int first, int second) const { return genSearch(first, second).value_or(0); }
    /// How many pairs start with `first`; for the blank, the value of all its pairs.
    int kernPairSubTotal(int first) const;
    std::size_t pairCount() const { return pairs_.size(); }

    /// Sets the range of first characters. Pairs outside it stay, but the walks pass over them.
    void SetStartEndChar(int firstChar, int lastChar);

    /// The pairs in the range, by first and then by second character.
    std::vector<tagKernTable> enumKernTable(std::size_t limit = kMaxPairs) const;
    /// The lowest first character from `from` on that has pairs.
    std::optional<int> nextChar1(int from) const;
    /// The pair of `first` with the lowest second character from `from` on.
    std::optional<tagKernTable> nextChar2(int first, int from) const;

    bool changed() const { return changed_; }
    void clearChanged() { changed_ = false; }

private:
    using Position = std::vector<tagKernTable>::const_iterator;

    /// Where this pair is, or belongs.
    Position place(int first, int second) const;
    bool accepts(int first) const { return firstChar_ <= first && first <= lastChar_; }

    std::vector<tagKernTable> pairs_;
    int firstChar_ = kLowestChar;
    int lastChar_ = kHighestChar;
    int spaceValue_ = 0;
    bool changed_ = false;
};

}  // namespace tavrix
