#include "script/metafile_walker.h"

#include <gmock/gmock.h>

#include "support/hand_packed.h"

namespace tavrix {
namespace {

using test::HandPacked;
using testing::ElementsAre;

/// A metafile of records with these function numbers and no parameters, and the closing record.
Bytes MetafileOf(std::initializer_list<int> functions, int version = 0x0300) {
    HandPacked file;
    file.i16(1).i16(9).i16(version).i32(9 + 3 * (std::ssize(functions) + 1)).i16(0).i32(3).i16(0);
    for (int function : functions)
        file.i32(3).i16(function);
    file.i32(3).i16(0);
    return Bytes(file.bytes().begin(), file.bytes().end());
}

TEST(MetafileWalker, ThePictureSizeFollowsTheMappingMode) {
    struct Case {
        int mode;
        int x;
        int y;
        std::optional<std::pair<double, double>> inches;
    };
    const Case kCases[] = {
        {METAFILEPICT::MM_TEXT, 720, 360, {{10, 5}}},
        {METAFILEPICT::MM_HIMETRIC, 2540, 5080, {{1, 2}}},
        {METAFILEPICT::MM_LOENGLISH, 250, 100, {{2.5, 1}}},
        {METAFILEPICT::MM_TWIPS, 1440, 2880, {{1, 2}}},
        {METAFILEPICT::MM_ANISOTROPIC, 0, 100, std::nullopt},
        {METAFILEPICT::MM_ISOTROPIC, -100, 100, std::nullopt},
        {METAFILEPICT::MM_ANISOTROPIC, 5080, 2540, {{2, 1}}},
        {9, 3, 4, {{3, 4}}},
    };
    for (const Case& test : kCases) {
        SCOPED_TRACE(test.mode);
        const std::optional<PictureSize> size = GetMFSizeFromPICT({test.mode, test.x, test.y});
        ASSERT_EQ(size.has_value(), test.inches.has_value());
        if (size) {
            EXPECT_DOUBLE_EQ(size->width, test.inches->first);
            EXPECT_DOUBLE_EQ(size->height, test.inches->second);
        }
    }
}

TEST(MetafileWalker, APlaceableHeaderGivesTheSizeAndIsTakenOff) {
    HandPacked placeable;
    placeable.i32(0x9AC6CDD7).i16(0).i16(-100).i16(0).i16(900).i16(500).i16(1000).i32(0).i16(0);
    const Bytes metafile = MetafileOf({});
    placeable.raw(std::string_view(reinterpret_cast<const char*>(metafile.data()), metafile.size()));
    const METAFILEPICT picture = MetafilePictureOf(AsBytes(placeable.bytes()));
    EXPECT_EQ(picture.metafile, metafile);
    const std::optional<PictureSize> size = GetMFSizeFromPICT(picture);
    ASSERT_TRUE(size);
    EXPECT_DOUBLE_EQ(size->width, 1.0);
    EXPECT_DOUBLE_EQ(size->height, 0.5);
}

TEST(MetafileWalker, OnlyVersionThreeIsParsable) {
    EXPECT_TRUE(IsMetaFileParsable(MetafileOf({})));
    EXPECT_EQ(GetMetaFileVersion(MetafileOf({}, 0x0100)), 0x0100);
    EXPECT_FALSE(IsMetaFileParsable(MetafileOf({}, 0x0100)));
    EXPECT_FALSE(IsMetaFileParsable(Bytes(10)));
}

TEST(MetafileWalker, RecordsGoToTheFirstHandlerOfTheirFunctionUntilOneStops) {
    std::vector<std::string> calls;
    const auto note = [&](std::string name, bool goOn) {
        return [&calls, name, goOn](MetafileWalkState& state, ByteView) {
            calls.push_back(name + std::to_string(state.records));
            return goOn;
        };
    };
    const std::vector<MF_PARSEENTRY> table = {{0x0213, note("first", true), "LineTo"},
                                              {0x0213, note("second", true), "LineTo"},
                                              {0x0214, note("stop", false), "MoveTo"}};

    MetafileWalkState state;
    EXPECT_TRUE(ParseMetaFile(MetafileOf({0x0213, 0x0999, 0x0213}), table, state));
    EXPECT_THAT(calls, ElementsAre("first1", "first3"));
    EXPECT_EQ(state.records, 3u);

    calls.clear();
    state = {};
    EXPECT_FALSE(ParseMetaFile(MetafileOf({0x0213, 0x0999, 0x0214, 0x0213}), table, state));
    EXPECT_THAT(calls, ElementsAre("first1", "stop3"));
}

TEST(MetafileWalker, ARecordSizeBelowItsOwnHeadOrBeyondTheDataStops) {
    for (const std::uint32_t size : {0u, 2u, 4u, 0x7FFFFFFFu}) {
        SCOPED_TRACE(size);
        Bytes metafile = MetafileOf({0x0213});
        const auto packed = Pack(size);
        std::ranges::copy(packed, metafile.begin() + 18);
        MetafileWalkState state;
        EXPECT_FALSE(ParseMetaFile(metafile, {}, state));
    }
}

}  // namespace
}  // namespace tavrix
