/*
 * Checks a list that stores its elements in growing chunks: addresses stay fixed, cutting back and
 * refilling keeps the values right, and visits run both ways. The last test follows the largest
 * chunks through a static store of spares from one list to the next, so its counts hold only while
 * no other list uses that allocator.
 */
#include "tavcore/store/chunked_list.h"

#include <gmock/gmock.h>

#include "tavcore/store/spare_blocks.h"

namespace tavrix {
namespace {

/// Small chunks, so that a few hundred elements cross every kind of chunk boundary.
using SmallChunks = ChunkedList<int, 2, 16>;

TEST(ChunkedList, ElementsStayWhereTheyAreAndAreFoundByIndex) {
    SmallChunks list;
    std::vector<const int*> places;
    // The chunks hold 2, 4, 8 and then 16 each, so 300 elements reach an eighteenth chunk of 16
    // before any address is compared.
    for (int i = 0; i < 300; ++i)
        places.push_back(&list.emplace_back(i));

    ASSERT_EQ(list.size(), 300);
    for (int i = 0; i < 300; ++i) {
        EXPECT_EQ(list[i], i);
        EXPECT_EQ(&list[i], places[i]) << i;
    }
}

TEST(ChunkedList, GrowsAgainAfterBeingCutBack) {
    SmallChunks list;
    for (int i = 0; i < 100; ++i)
        list.emplace_back(i);
    // 30, 14, 6, 2 and 0 fall exactly between chunks; 99, 64 and 1 fall inside one.
    for (const std::size_t kept : {99, 64, 30, 14, 6, 2, 1, 0}) {
        list.truncate(kept);
        ASSERT_EQ(list.size(), kept);
        for (int i = static_cast<int>(kept); i < 100; ++i)
            list.emplace_back(i);
        for (int i = 0; i < 100; ++i)
            ASSERT_EQ(list[i], i) << "cut to " << kept;
    }
}

TEST(ChunkedList, VisitsForwardAndBackwardFromAnyStart) {
    SmallChunks list;
    for (int i = 0; i < 40; ++i)
        list.emplace_back(i);

    std::vector<int> forward;
    list.forEach([&](int value) { forward.push_back(value); });
    std::vector<int> backward;
    // The index is where the walk ends: it starts at the last element, 39, and stops after 33.
    list.forEachBackwardFrom(33, [&](int value) { backward.push_back(value); });

    EXPECT_EQ(forward.size(), 40);
    EXPECT_TRUE(std::ranges::is_sorted(forward));
    EXPECT_THAT(backward, testing::ElementsAre(39, 38, 37, 36, 35, 34, 33));
}

/// Largest chunks of 16 ints, of which up to three are kept.
using SpareChunks = SpareBlockAllocator<int, 16, 3>;
using PooledChunks = ChunkedList<int, 2, 16, SpareChunks>;

TEST(ChunkedList, HandsItsLargestChunksToTheNextList) {
    std::vector<const int*> firstBlocks;
    {
        PooledChunks list;
        // 2 + 4 + 8 before the chunks of 16, then four of those.
        for (int i = 0; i < 14 + 4 * 16; ++i)
            list.emplace_back(i);
        for (std::size_t start = 14; start < list.size(); start += 16)
            firstBlocks.push_back(&list[start]);
    }
    ASSERT_EQ(SpareChunks::spareCount(), 3u) << "only three are kept, and the smaller chunks not at all";

    PooledChunks next;
    for (int i = 0; i < 14 + 16; ++i)
        next.emplace_back(-i);
    EXPECT_THAT(firstBlocks, testing::Contains(&next[14]));
    EXPECT_EQ(SpareChunks::spareCount(), 2u);
    EXPECT_EQ(next[14], -14) << "a kept block is written afresh";

    // This empties the only chunk of 16, which goes back at once: 2 spares become 3.
    next.truncate(14);
    EXPECT_EQ(SpareChunks::spareCount(), 3u);
}

}  // namespace
}  // namespace tavrix
