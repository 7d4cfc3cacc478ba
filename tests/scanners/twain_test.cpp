// Capability containers built and read as a TWAIN data source lays them out, byte for byte.
#include <cstring>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "scanners/twain/twain_containers.h"
#include "scanners/twain/twain_memory.h"

namespace tavrix {
namespace {

using ::testing::ElementsAre;
using Bytes = std::vector<std::uint8_t>;

Bytes Container(const TW_CAPABILITY& cap) {
    const std::span<std::uint8_t> bytes = TwainLock(cap.hContainer);
    Bytes copy(bytes.begin(), bytes.end());
    TwainUnlock(cap.hContainer);
    return copy;
}

/// An enumeration container packed by hand: item type, count, current and default index, then the items.
TW_CAPABILITY Enumeration(std::uint16_t itemType, std::uint32_t count, const Bytes& items) {
    Bytes block{static_cast<std::uint8_t>(itemType), static_cast<std::uint8_t>(itemType >> 8)};
    for (const std::uint32_t word : {count, 0u, 0u})
        for (int i = 0; i < 4; ++i)
            block.push_back(static_cast<std::uint8_t>(word >> (8 * i)));
    block.insert(block.end(), items.begin(), items.end());
    TW_CAPABILITY cap{0x1118, TWON_ENUMERATION, TwainAlloc(block.size())};
    std::memcpy(TwainLock(cap.hContainer).data(), block.data(), block.size());
    TwainUnlock(cap.hContainer);
    return cap;
}

TEST(TwainContainers, BuildAndReadAOneValueContainer) {
    TW_CAPABILITY cap{0x1118, 0, 0};
    ASSERT_EQ(BuildUp_OneValue(&cap, TWTY_UINT16, 300), 1);
    EXPECT_EQ(cap.Cap, 0x1118);
    EXPECT_EQ(cap.ConType, TWON_ONEVALUE);
    EXPECT_THAT(Container(cap), ElementsAre(0x04, 0x00, 0x2C, 0x01, 0x00, 0x00));

    std::uint8_t out[4] = {0xAA, 0xAA, 0xAA, 0xAA};
    EXPECT_EQ(Extract_OneValue(&cap, out), 1);
    EXPECT_THAT(out, ElementsAre(0x2C, 0x01, 0xAA, 0xAA));
    TwainFree(cap.hContainer);

    // A FIX32 of 1.5 is its whole part 1 and its fraction 32768.
    ASSERT_EQ(BuildUp_OneValue(&cap, TWTY_FIX32, 0x8000'0001), 1);
    std::memset(out, 0xAA, sizeof out);
    EXPECT_EQ(Extract_OneValue(&cap, out), 1);
    EXPECT_THAT(out, ElementsAre(0x01, 0x00, 0x00, 0x80));
    TwainFree(cap.hContainer);

    // A string item is not carried, and a freed container is not there to read.
    ASSERT_EQ(BuildUp_OneValue(&cap, TWTY_STR32, 7), 1);
    std::memset(out, 0xAA, sizeof out);
    EXPECT_EQ(Extract_OneValue(&cap, out), 0);
    TwainFree(cap.hContainer);
    EXPECT_EQ(Extract_OneValue(&cap, out), 0);
    EXPECT_THAT(out, ElementsAre(0xAA, 0xAA, 0xAA, 0xAA));
    EXPECT_EQ(BuildUp_OneValue(nullptr, TWTY_UINT16, 1), 0);
}

TEST(TwainContainers, ReadAnEnumerationOnlyWithinItsItems) {
    const TW_CAPABILITY cap = Enumeration(TWTY_UINT16, 3, {100, 0, 200, 0, 0x2C, 0x01});
    struct Case {
        short n;
        int result;
        Bytes out;
    };
    for (const Case& c : std::vector<Case>{{0, 1, {100, 0, 0xAA}},
                                           {1, 1, {200, 0, 0xAA}},
                                           {2, 1, {0x2C, 0x01, 0xAA}},
                                           {3, 0, {0xAA, 0xAA, 0xAA}},
                                           {-1, 0, {0xAA, 0xAA, 0xAA}}}) {
        Bytes out(3, 0xAA);
        EXPECT_EQ(Extract_EnumerationValue(&cap, out.data(), c.n), c.result) << c.n;
        EXPECT_EQ(out, c.out) << c.n;
    }
    TwainFree(cap.hContainer);

    // A count beyond what the block holds does not lead past its end.
    const TW_CAPABILITY overstated = Enumeration(TWTY_UINT32, 9, {1, 0, 0, 0, 2, 0, 0, 0});
    std::uint32_t value = 0;
    EXPECT_EQ(Extract_EnumerationValue(&overstated, &value, 1), 1);
    EXPECT_EQ(value, 2u);
    EXPECT_EQ(Extract_EnumerationValue(&overstated, &value, 2), 0);
    TwainFree(overstated.hContainer);
}

}  // namespace
}  // namespace tavrix
