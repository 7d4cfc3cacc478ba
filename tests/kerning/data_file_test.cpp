/*
 * Saves kerning and tracking tables through `DvkFileManager` and checks the bytes on disk, what a
 * reload gives back, and what happens when a swap file, the disk or the file itself fails. `Style`
 * builds nearly equal styles that differ in the value of the pair A V, so that value tells which
 * style came back. Styles that the manager does not hold in memory go to swap files in the private
 * temporary directory, which some tests count, delete or leave without room. After a refused save
 * the tests compare the target with its earlier bytes.
 */
#include <gmock/gmock.h>

#include "kerning/dvk_file_manager.h"
#include "support/font_metrics.h"
#include "support/sandbox.h"
#include "support/small_disk.h"

namespace tavrix {
namespace {

using test::HandPacked;
using testing::ElementsAre;

// T o is given before A V on purpose: the saved file is expected to hold the pairs in order of
// their characters.
ActiveFontInfo Style(const std::string& font, const std::string& style, std::int16_t value) {
    return ActiveFontInfo(font, style,
                          KerningInfo(1, 255, std::vector<tagKernTable>{{'T', 'o', 5}, {'A', 'V', value}}),
                          TrackingInfo(std::vector<tagTrackPair>{{8, -5}, {16, 4}}));
}

std::string Word(std::int64_t value) {
    return HandPacked().i32(value).bytes();
}

// Counts every entry of the directory, so it holds only while nothing but swap files is put there.
std::ptrdiff_t SwapFileCount() {
    return std::distance(std::filesystem::directory_iterator(PrivateTemporaryDirectory()), {});
}

class KerningFile : public testing::Test {
protected:
    KerningFile() { manager.clearKernFileManger(true); }

    // A file that cannot be read gives an empty string, which then fails the comparison in the
    // test.
    std::string onDisk() const { return std::string(AsText(ReadWholeFile(path).value_or(Bytes{}))); }

    std::string savedWithOneStyle() {
        EXPECT_TRUE(manager.saveActiveFontInfoContents(Style("Sans", "Bold", -71)) && manager.saveAs(path));
        return onDisk();
    }

    // `path` is built from `folder`, so `folder` has to be declared first.
    test::ScratchDirectory folder;
    const std::filesystem::path path = folder / "pairs.dvq";
    DvkFileManager manager;
};

TEST_F(KerningFile, HasItsTablesAndItemsWhereOtherProgramsLookForThem) {
    // `text` must not be longer than `width`, or the unsigned difference wraps round.
    const auto padded = [](std::string text, std::size_t width) {
        return text.append(width - text.size(), '\0');
    };
    // The blocks follow the 128 bytes of the header: fonts at 128, styles at 128 + 446 = 574, the
    // item directory at 574 + 206 = 780 and the items at 780 + 86 = 866. Two pairs take 2 + 2 * 6
    // = 14 bytes, so tracking starts at 880, and its 2 + 2 * 4 = 10 bytes end the file at 890.
    HandPacked expected;
    expected.raw(padded(HandPacked().i16(1).raw(padded("Sans", 32)).i32(574).bytes(), 446));
    expected.raw(padded(HandPacked().i16(1).raw(padded("Bold", 32)).i32(780).bytes(), 206));
    expected.raw(padded(HandPacked()
                            .i16(2)
                            .raw(padded("Kern", 8))
                            .i32(866)
                            .i32(14)
                            .raw(padded("Trck", 8))
                            .i32(880)
                            .i32(10)
                            .bytes(),
                        86));
    expected.i16(2).i16('A').i16('V').i16(-71).i16('T').i16('o').i16(5).i16(2).i16(8).i16(-5).i16(16).i16(4);

    const std::string file = savedWithOneStyle();
    ASSERT_EQ(file.size(), 890U);
    EXPECT_EQ(file.substr(0, 36), Word(0x10000) + padded("Dravel for Windows", 32));
    EXPECT_EQ(file.substr(56, 8), Word(0) + Word(128));
    EXPECT_EQ(file.substr(128), expected.bytes());
}

TEST_F(KerningFile, ChainsItsFontTablesAndCutsLongNames) {
    // Eleven fonts are one more than a table holds, which makes a second table and a link to it at
    // offset 442 of the first. Names of 32 letters are stored as 31, and a lookup by the long name
    // must still find them.
    for (char letter = 'a'; letter <= 'k'; ++letter)
        ASSERT_TRUE(manager.saveActiveFontInfoContents(Style(std::string(32, letter), "Künstler", letter)));
    ASSERT_TRUE(manager.saveAs(path));
    EXPECT_EQ(onDisk().substr(128 + 442, 4), Word(574));
    EXPECT_EQ(onDisk().substr(574 + 442, 4), Word(0));

    DvkFileManager reloaded(path);
    ActiveFontInfo info;
    EXPECT_EQ(reloaded.getFontNames().back(), std::string(31, 'k'));
    EXPECT_TRUE(reloaded.updateActiveFontInfo(info, std::string(32, 'k'), "Künstler"));
    EXPECT_EQ(info.kerning.getKernPairValue('A', 'V'), 'k');
}

TEST_F(KerningFile, SevenStylesSurviveEditingSwappingAndSaving) {
    for (std::int16_t style = 1; style <= 8; ++style)
        EXPECT_EQ(manager.saveActiveFontInfoContents(Style("Sans", std::to_string(style), style)),
                  style <= 7);
    // Seven styles with two swapped out leave five in memory.
    EXPECT_EQ(SwapFileCount(), 2);

    ActiveFontInfo info;
    ASSERT_TRUE(manager.updateActiveFontInfo(info, "Sans", "1"));
    ASSERT_TRUE(manager.updateActiveFontInfo(info, "Sans", "6"));
    EXPECT_FALSE(manager.isStyleInMemory("Sans", "1"))
        << "the first to be loaded goes, however lately it was used";
    info.kerning.addKernPairs('A', 'V', 60);
    // The style asked for does not exist, but the call still takes back the edited `info` of style
    // 6: the 60 is found again after the reload below.
    EXPECT_FALSE(manager.updateActiveFontInfo(info, "Sans", "unknown", true));
    ASSERT_TRUE(manager.saveAs(path));
    EXPECT_FALSE(manager.isFileDirty());

    ASSERT_TRUE(manager.loadKernDataFile(path));
    for (int style = 1; style <= 7; ++style) {
        ASSERT_TRUE(manager.updateActiveFontInfo(info, "Sans", std::to_string(style)));
        EXPECT_EQ(info.kerning.getKernPairValue('A', 'V'), style == 6 ? 60 : style);
        // Size 10 lies a quarter of the way from 8 to 16, so the value is -5 + 9 / 4 = -2.75,
        // rounded to -3.
        EXPECT_EQ(info.tracking.interpretTrackingValue(10), -3);
    }
    manager.clearKernFileManger(true);
    EXPECT_EQ(SwapFileCount(), 0);
}

TEST_F(KerningFile, EmptyTablesRemoveTheirStyleAndANarrowedRangeItsPairs) {
    manager.saveActiveFontInfoContents(Style("Sans", "Regular", 1));
    ActiveFontInfo bold = Style("Sans", "Bold", 2);
    // The range applies to the first character of a pair: A V goes because A is before B, while T
    // o stays although o lies beyond Z.
    bold.SetStartEndChar('B', 'Z');
    manager.saveActiveFontInfoContents(bold);
    manager.saveActiveFontInfoContents(ActiveFontInfo("Sans", "Regular"));
    ASSERT_TRUE(manager.saveAs(path) && manager.loadKernDataFile(path));
    EXPECT_THAT(manager.getStyleNames("Sans"), ElementsAre("Bold"));
    ActiveFontInfo info;
    manager.updateActiveFontInfo(info, "Sans", "Bold");
    EXPECT_THAT(info.kerning.enumKernTable(), ElementsAre(tagKernTable{'T', 'o', 5}));

    manager.saveActiveFontInfoContents(ActiveFontInfo("Sans", "Bold"));
    EXPECT_FALSE(manager.isFontExisted("Sans"));
    EXPECT_FALSE(manager.saveAs(path, true));
}

TEST_F(KerningFile, AFailedSaveLeavesTheOldFile) {
    const std::string before = savedWithOneStyle();
    // A manager opened with `true` refuses to save, even to the path it came from.
    EXPECT_FALSE(DvkFileManager(path, true).saveAs(path, true));
    for (std::int16_t style = 1; style <= 5; ++style)
        manager.saveActiveFontInfoContents(Style("Serif", std::to_string(style), style));
    // Six styles are enough to have one swapped out, so there is an entry to delete. The save
    // needs that style and has to fail without touching the target.
    std::filesystem::remove(*std::filesystem::directory_iterator(PrivateTemporaryDirectory()));
    EXPECT_FALSE(manager.saveAs(path));
    EXPECT_TRUE(manager.isFileDirty());
    EXPECT_EQ(onDisk(), before);
}

TEST_F(KerningFile, AFullTemporaryFolderKeepsInMemoryWhatItsSwapFilesWouldHold) {
    for (std::int16_t style = 1; style <= 7; ++style)
        ASSERT_TRUE(manager.saveActiveFontInfoContents(Style("Sans", std::to_string(style), style)));
    ASSERT_TRUE(manager.saveAs(path));

    // The disk is filled only after `manager` has saved, so that `reloaded` alone has to do
    // without swap files.
    const test::SmallDisk temporary(96, PrivateTemporaryDirectory());
    temporary.leaveFree(0);
    DvkFileManager reloaded;
    ASSERT_TRUE(reloaded.loadKernDataFile(path));
    ActiveFontInfo info;
    for (int style = 1; style <= 7; ++style) {
        ASSERT_TRUE(reloaded.updateActiveFontInfo(info, "Sans", std::to_string(style)));
        EXPECT_EQ(info.kerning.getKernPairValue('A', 'V'), style);
    }
}

TEST_F(KerningFile, ASaveOnAFullDiskLeavesTheOldFile) {
    const test::SmallDisk disk;
    const std::filesystem::path onFullDisk = disk / "pairs.dvq";
    ASSERT_TRUE(manager.saveActiveFontInfoContents(Style("Sans", "Bold", -71)) && manager.saveAs(onFullDisk));
    const std::optional<Bytes> before = ReadWholeFile(onFullDisk);
    // Only the target's disk is full. The swap files go elsewhere, so the five styles are still
    // accepted and the failure comes from `saveAs`.
    disk.leaveFree(0);
    for (std::int16_t style = 1; style <= 5; ++style)
        ASSERT_TRUE(manager.saveActiveFontInfoContents(Style("Serif", std::to_string(style), style)));
    EXPECT_FALSE(manager.saveAs(onFullDisk));
    EXPECT_TRUE(manager.isFileDirty());
    EXPECT_EQ(ReadWholeFile(onFullDisk), before);
}

TEST_F(KerningFile, ADamagedOneIsRefusedAndNeverSavedOver) {
    const std::string good = savedWithOneStyle();
    // Overwrites bytes in place and keeps the length, so each case has just the one damage it
    // names.
    const auto with = [&](std::size_t offset, const std::string& bytes) {
        return std::string(good).replace(offset, bytes.size(), bytes);
    };
    // The offsets follow from the layout above. The length of the first item is at 780 + 2 + 8 + 4
    // = 794 and the name of the second at 782 + 16 = 798. Three pairs would need 20 bytes where
    // the item has 14.
    const std::pair<const char*, std::string> cases[] = {
        {"reserved word", with(56, Word(1))},
        {"font chain in a circle", with(128 + 442, Word(128))},
        {"style chain in a circle", with(574 + 202, Word(574))},
        {"eleven fonts in a table", with(128, "\x0B")},
        {"six items", with(780, "\x06")},
        {"negative length", with(794, Word(-2))},
        {"more pairs than bytes", with(866, "\x03")},
        {"no known item", with(782, "Xern").replace(798, 1, "X")},
        {"cut short", good.substr(0, 889)},
    };
    for (const auto& [name, bytes] : cases) {
        test::WriteBytes(path, bytes);
        DvkFileManager damaged(path);
        EXPECT_FALSE(damaged.isFontExisted("Sans")) << name;
        // Gives the manager something to save, so that the refusal is not for want of content.
        damaged.saveActiveFontInfoContents(Style("Serif", "Bold", 1));
        EXPECT_FALSE(damaged.saveAs(path, true)) << name;
        EXPECT_EQ(onDisk(), bytes) << name;
    }

    // With Trck still known the file is accepted. Only the 14 bytes of pairs go, 890 - 14 = 876,
    // as the directory block keeps its size.
    test::WriteBytes(path, with(782, "Xern"));
    ASSERT_TRUE(manager.loadKernDataFile(path) && manager.saveAs(path, true));
    EXPECT_EQ(onDisk().size(), 876U) << "an unknown item is dropped with its directory entry";
}

}  // namespace
}  // namespace tavrix
