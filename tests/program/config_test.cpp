/*
 * Writes configuration files byte by byte, loads them, and checks what reaches the global config
 * record and parameter area. Both are shared by the whole process, so they are reset around each
 * test and before each load; whatever a test then finds there came from the file.
 */
#include "tavcore/config.h"

#include <gmock/gmock.h>

#include "platform/files.h"

namespace tavrix {
namespace {

class ConfigFile : public testing::Test {
protected:
    ConfigFile() { forget(); }
    ~ConfigFile() override { forget(); }

    static void forget() {
        GetConfigRecord() = {};
        DefaultParamArea() = {};
    }

    static bool load(ByteView bytes) {
        forget();
        return ReplaceFile(GetConfigFilePath(), bytes) && LoadConfigFile();
    }

    /// An overlong part A, an empty part B, a short part C and one record of table B.
    static Bytes sample() {
        ByteWriter file;
        file.write<std::int32_t>(5).bytes(Bytes(4186, 7));
        // A length counts its own two bytes: 2 + 2046 + 952 = 3000. The record has room for 2046,
        // so the 952 twos must be dropped and the next part still found.
        file.write<std::int16_t>(3000).bytes(Bytes(2046, 1)).bytes(Bytes(952, 2));
        file.write<std::int16_t>(2);
        // Eight bytes after the length, read as little-endian 16-bit numbers: 4, 9, 0, 1.
        file.write<std::int16_t>(10).bytes(Bytes{4, 0, 9, 0, 0, 0, 1, 0});
        file.write<std::int32_t>(0).write<std::int32_t>(1).bytes(Bytes(444, 3));
        return file.data();
    }
};

TEST_F(ConfigFile, KeepsWhatItHasRoomForAndWritesItBack) {
    ASSERT_TRUE(load(sample()));
    const ConfigRecord read = GetConfigRecord();
    EXPECT_THAT(DefaultParamArea(), testing::Each(7));
    EXPECT_EQ(read.partA, Bytes(2046, 1));
    EXPECT_EQ(std::tuple(read.lastOpenType, read.lastMergeType, read.lastSaveAsType), std::tuple(4, 9, 1));
    EXPECT_EQ(read.tableB, Bytes(444, 3));

    ASSERT_TRUE(SaveConfigFile());
    ASSERT_TRUE(load(*ReadWholeFile(GetConfigFilePath())));
    EXPECT_EQ(GetConfigRecord(), read);
}

TEST_F(ConfigFile, RefusesOtherVersionsAndImpossibleLengths) {
    const std::size_t countOfTableB = sample().size() - 444 - 4;
    EXPECT_FALSE(load(ByteWriter(sample()).write<std::int32_t>(6).data()));
    EXPECT_THAT(DefaultParamArea(), testing::Each(0));
    // Offset 4190 is the length of part A, after the 4-byte version and 4186 parameter bytes. A
    // length of 1 cannot even cover itself.
    EXPECT_FALSE(load(ByteWriter(sample()).seek(4190).write<std::int16_t>(1).data()));
    // A negative count, one record more than the file holds, and a count whose size in bytes
    // overflows 32 bits.
    for (const std::int32_t count : {-1, 2, 0x7FFFFFFF})
        EXPECT_FALSE(load(ByteWriter(sample()).seek(countOfTableB).write<std::int32_t>(count).data()))
            << count;
    EXPECT_EQ(GetConfigRecord().lastMergeType, 9) << "what came before the damage is kept";
}

}  // namespace
}  // namespace tavrix
