#include <sstream>

#include <gmock/gmock.h>

#include "platform/files.h"
#include "platform/numbers.h"
#include "platform/profile.h"
#include "platform/text_codec.h"
#include "support/sandbox.h"

namespace tavrix {
namespace {

using testing::ElementsAre;

TEST(Bytes, AreLittleEndianAndAReadBeyondTheEndFailsForGood) {
    const Bytes packed = ByteWriter().write<std::int16_t>(-2).write<float>(1).text("abc", 3).data();
    EXPECT_THAT(packed, ElementsAre(0xFE, 0xFF, 0, 0, 0x80, 0x3F, 'a', 'b', 0));

    ByteReader reader(packed, std::endian::big);
    EXPECT_EQ(reader.read<std::uint16_t>(), 0xFEFF);
    EXPECT_EQ(reader.read<double>(), 0);
    EXPECT_EQ(reader.seek(0).read<std::uint8_t>(), 0);
    EXPECT_FALSE(reader.ok());
}

TEST(TextCodec, EveryByteSurvivesARoundTrip) {
    std::string bytes;
    for (int byte = 0; byte < 256; ++byte)
        bytes += static_cast<char>(byte);
    EXPECT_EQ(Utf8To1252(Utf8From1252(bytes)), bytes);
    EXPECT_EQ(Utf8From1252("\x80\xE9"), "€é");
    EXPECT_EQ(Utf8To1252("aΩ"), "a?");
}

TEST(TextCodec, LinesEndInCrOrLfOrBoth) {
    std::istringstream stream("a\r\n\nb\rc");
    std::vector<std::string> lines;
    while (const auto line = ReadTextLine(stream))
        lines.push_back(*line);
    EXPECT_THAT(lines, ElementsAre("a", "", "b", "c"));
}

TEST(Numbers, AreFiniteAndUseADecimalPoint) {
    EXPECT_EQ(ParseNumber<double>(" +.5 "), 0.5);
    EXPECT_EQ(LeadingNumber<double>("1,5"), 1);
    for (const char* bad : {"", "nan", "inf", "1e999", "1 x", "+-1"})
        EXPECT_FALSE(ParseNumber<double>(bad)) << bad;
    EXPECT_EQ(FormatReal(-1.96849, 4), "-1.9685");
}

TEST(Profile, KeepsWhatItDoesNotKnow) {
    const test::ScratchDirectory directory;
    ASSERT_TRUE(
        ReplaceFile(directory / "a.ini", AsBytes("[Fonts]\r\n;c=1\r\nB = x\r\nA=7\r\n[Other]\r\nA=1\r\n")));
    Profile profile(directory / "a.ini");
    profile.set("FONTS", "C", "y\nD=z");
    profile.set("fonts", "a", 8);
    ASSERT_TRUE(profile.save());

    const Profile reread(directory / "a.ini");
    EXPECT_THAT(reread.keys("Fonts"), ElementsAre("B", "A", "C"));
    EXPECT_EQ(reread.integer("Fonts", "A", 0), 8);
    EXPECT_EQ(reread.integer("Fonts", "B", -1), -1);
    EXPECT_EQ(reread.text("Other", "A"), "1");
}

TEST(Files, ATemporaryFileIsPrivateAndGoesWithItsOwner) {
    namespace fs = std::filesystem;
    fs::path path;
    {
        const TemporaryFile file = TemporaryFile::unique();
        path = file.path();
        ASSERT_TRUE(ReplaceFile(path, AsBytes("x")));
        EXPECT_EQ(fs::status(path.parent_path()).permissions(), fs::perms::owner_all);
    }
    EXPECT_FALSE(fs::exists(path));
    EXPECT_FALSE(ReplaceFile(path / "nowhere", AsBytes("x")));
}

TEST(Files, AReplacedFileHoldsAllOfTheNewContentOrItsOld) {
    namespace fs = std::filesystem;
    const test::ScratchDirectory directory;
    const fs::path path = directory / "drawing.qx";
    ASSERT_TRUE(ReplaceFile(path, AsBytes("old")));
    ASSERT_TRUE(ReplaceFile(path, AsBytes("new content")));
    const std::string_view content = "new content";
    EXPECT_EQ(ReadWholeFile(path), Bytes(content.begin(), content.end()));
    EXPECT_EQ(std::distance(fs::directory_iterator(directory.path()), fs::directory_iterator()), 1);

    fs::create_directory(directory / "folder");
    EXPECT_FALSE(ReplaceFile(directory / "folder", AsBytes("x")));
    EXPECT_TRUE(fs::is_directory(directory / "folder"));
    EXPECT_FALSE(ReadWholeFile(directory / "missing"));
}

}  // namespace
}  // namespace tavrix
