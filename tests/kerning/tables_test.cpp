/*
 * Checks the two tables behind character spacing: KerningInfo, sorted character pairs with a
 * value, and TrackingInfo, a curve of value against size. The tests build the tables in memory and
 * read back their order, values and limits.
 */
#include <gmock/gmock.h>

#include "kerning/active_font_info.h"

namespace tavrix {
namespace {

using testing::ElementsAre;

TEST(KerningPairs, AreKeptInOrderAndChangedInPlace) {
    KerningInfo table;
    // The second A M replaces 3 by -40 instead of adding a pair, so five calls leave four pairs.
    for (const tagKernTable pair :
         {tagKernTable{'A', 'Z', 1}, {'T', 'o', 4}, {'A', 'A', 2}, {'A', 'M', 3}, {'A', 'M', -40}})
        EXPECT_NE(table.addKernPairs(pair.first, pair.second, pair.value), 0);
    EXPECT_THAT(table.enumKernTable(3), ElementsAre(tagKernTable{'A', 'A', 2}, tagKernTable{'A', 'M', -40},
                                                    tagKernTable{'A', 'Z', 1}));
    EXPECT_EQ(table.kernPairSubTotal('A'), 3);
    // The search needs no exact match: B starts no pair, so the next first character that does is
    // T.
    EXPECT_EQ(table.nextChar1('B'), 'T');
    EXPECT_EQ(table.nextChar2('A', 'N'), (tagKernTable{'A', 'Z', 1}));

    EXPECT_TRUE(table.delKernPairs('A', 'M'));
    EXPECT_FALSE(table.delKernPairs('A', 'M'));
    EXPECT_EQ(table.getKernPairValue('A', 'M'), 0);
    EXPECT_EQ(table.pairCount(), 3U);
}

TEST(KerningPairs, BlanksAndCharactersOutOfRangeAreNoPairs) {
    KerningInfo table(-5, 900);
    // A refused pair returns the character at fault. 300 is refused even though the table was
    // asked to reach 900.
    EXPECT_EQ(table.addKernPairs('A', ' ', 12), ' ');
    EXPECT_EQ(table.addKernPairs(300, 'A', 1), 300);
    table.addKernPairs(0, 'A', 1);
    EXPECT_EQ(table.pairCount(), 0U);
    EXPECT_FALSE(table.changed());
    EXPECT_EQ(table.getKernPairValue('A', ' '), 0);
    // The value given with the blank makes no pair, yet it is found again as the blank's subtotal.
    EXPECT_EQ(table.kernPairSubTotal(' '), 12);
}

TEST(KerningPairs, AFullTableRefusesNewPairsButNotNewValues) {
    std::vector<tagKernTable> pairs;
    for (int i = 0; i < 5000; ++i)
        pairs.push_back(
            {static_cast<std::int16_t>(40 + i / 100), static_cast<std::int16_t>(40 + i % 100), 7});
    KerningInfo table(1, 255, pairs);
    EXPECT_EQ(table.pairCount(), 4096U);
    // 0 means that there was no room. A pair already in the table needs none, so it can still
    // change.
    EXPECT_EQ(table.addKernPairs(200, 200, 1), 0);
    EXPECT_NE(table.addKernPairs(40, 40, 9), 0);
    EXPECT_EQ(table.getKernPairValue(40, 40), 9);
}

TEST(Tracking, IsInterpolatedAndCut) {
    const TrackingInfo rising(std::vector<tagTrackPair>{{12, 30}, {8, 10}});
    // The points are sorted first. Size 9 gives 10 + 20 * 1 / 4 = 15, and sizes beyond either end
    // take the value of that end.
    for (const auto& [size, value] : {std::pair{6, 10}, {9, 15}, {10, 20}, {12, 30}, {14, 30}})
        EXPECT_EQ(rising.interpretTrackingValue(size), value) << size;
    EXPECT_EQ(rising.getTrackValue(10, false), 0);
    EXPECT_EQ(rising.getNextTrackPt(8), 1U);
    EXPECT_EQ(rising.getPrevTrackPt(8), std::nullopt);
    EXPECT_EQ(rising.trackPtExisted(11, 1), 1U);
    // -5 + 9 * 2 / 8 is -2.75, so the fraction is not simply dropped towards zero.
    EXPECT_EQ(TrackingInfo(std::vector<tagTrackPair>{{8, -5}, {16, 4}}).interpretTrackingValue(10), -3);
}

TEST(Tracking, HoldsTenPoints) {
    TrackingInfo curve;
    for (std::int16_t size = 1; size <= 11; ++size)
        curve.addTrackPoint(size, 0);
    curve.addTrackPoint(10, 5);
    // Size 11 found no room. Moving a low point to size 20 puts it last, and size 10 slides down
    // to index 8.
    curve.replaceTrackPoint(1, 20, 6);
    EXPECT_EQ(curve.enumTrackPair().size(), 10U);
    EXPECT_EQ(curve.getTrackPair(8), (tagTrackPair{10, 5}));
    EXPECT_EQ(curve.getTrackPair(9), (tagTrackPair{20, 6}));
}

}  // namespace
}  // namespace tavrix
