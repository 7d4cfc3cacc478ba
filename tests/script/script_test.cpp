#include <sstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/beep.h"
#include "script/command_reader.h"
#include "script/command_writer.h"
#include "support/hand_packed.h"
#include "support/sandbox.h"

namespace tavrix {
namespace {

using test::HandPacked;
using testing::ElementsAre;

QNL_HEADER HeaderIn(bool bigEndian) {
    return {.byteOrder = bigEndian ? ByteOrder::MostSignificantFirst : ByteOrder::LeastSignificantFirst};
}

struct Read {
    QnlResult result;
    QNL_CMDINFO command;
};

Read ReadFirst(const HandPacked& packed, const QNL_HEADER& header = {}) {
    std::istringstream stream(packed.bytes());
    Read read;
    read.result = QnlReader(stream, header).ReadOneQnlCMD(read.command);
    return read;
}

bool ParsesWhole(const std::string& file) {
    std::istringstream stream(file);
    const auto header = loadFileHeader(stream);
    const auto directory = header ? LoadLookUpTable(stream, *header) : std::nullopt;
    if (!directory || directory->empty())
        return false;
    const auto section = LoadSectionHeader(stream, directory->front().offset, QnlPart::Drawing);
    return section && ParseQuennel(stream, *section, [](const QNL_CMDINFO& command) {
               return command.code == CMD_DRAW_END ? QnlResult::Finished : QnlResult::Done;
           });
}

std::string OneLineFile(bool bigEndian = false) {
    return HandPacked(bigEndian).i16(0x1001).reals({1, 2, 3, 4}).asDrawingFile();
}

TEST(Container, AOneLineDrawingHasTheKnownBytes) {
    const QnlSection drawing{QnlPart::Drawing, QueryQnlEngineVersion(), [](std::ostream& stream) {
                                 QnlEmitter out(stream);
                                 out.put(CMD_CREATOR, kOwnCreatorId);
                                 out.put(CMD_DRAW_BEGIN, payload::Page{{0, 0}, 24, 12});
                                 out.put(CMD_LINE, payload::Line{{1, 2}, {3, 4}});
                                 out.put(CMD_DRAW_END);
                                 return out.ok();
                             }};
    std::stringstream stream;
    ASSERT_TRUE(WriteQuennelFile(stream, {&drawing, 1}));

    std::string written = stream.str();
    for (std::size_t date : {44, 128 + 44})
        written.replace(date, 4, HandPacked().byte(1).byte(2).i16(2003).bytes());
    EXPECT_EQ(written, OneLineFile());
    EXPECT_EQ(written.size(), 344u);
    EXPECT_EQ(written.substr(262, 32), HandPacked().reals({0, 0, 24, 12}).bytes());
}

TEST(Container, BothByteOrdersLoad) {
    for (bool bigEndian : {false, true}) {
        std::istringstream stream(OneLineFile(bigEndian));
        const auto header = loadFileHeader(stream);
        ASSERT_TRUE(header);
        EXPECT_EQ(header->creator, "Orlenda Pro v4.0");
        EXPECT_EQ(header->year, 2003);
        EXPECT_EQ(header->dirOffset, 330);
        EXPECT_EQ(LoadLookUpTable(stream, *header), (QNL_LOOKUP_TABLE{{1, 128, 202}}));
        EXPECT_EQ(stream.tellg(), 128);
        EXPECT_TRUE(ParsesWhole(stream.str()));
    }
}

TEST(Container, DamagedFilesAreRefused) {
    const std::string whole = OneLineFile();
    for (std::size_t size = 0; size < whole.size(); ++size)
        EXPECT_FALSE(ParsesWhole(whole.substr(0, size))) << size;

    const struct {
        const char* damage;
        std::size_t position;
        char value;
    } cases[] = {
        {"text variant", 0, 1},        {"file kind", 48, 2},         {"directory inside header", 125, 0},
        {"skipping section", 138, 1},  {"section type", 178, 3},     {"unknown code", 294, 0x24},
        {"no end of drawing", 328, 4}, {"sixteen sections", 330, 16}};
    for (const auto& [damage, position, value] : cases) {
        std::string file = whole + std::string(15 * 12, '\0');
        ASSERT_TRUE(ParsesWhole(file));
        file[position] = value;
        EXPECT_FALSE(ParsesWhole(file)) << damage;
    }
}

TEST(Container, FilesByNameReportWhatClosingFinds) {
    const test::ScratchDirectory scratch;
    auto written = InitWriteQuennelHeader(scratch / "a.zr", InitOrlendaFileHeader());
    ASSERT_TRUE(written);
    EXPECT_TRUE(CloseQuennel(*written));
    EXPECT_EQ(InitReadQuennel(scratch / "a.zr").value().header.partType, QnlPart::WholeFile);

    EXPECT_FALSE(InitReadQuennel(scratch / "missing.zr"));
    EXPECT_FALSE(InitWriteQuennelHeader(scratch / "b.zr", HeaderIn(true)));
    auto onFullDisk = InitWriteQuennelHeader("/dev/full", InitOrlendaFileHeader());
    EXPECT_FALSE(CloseQuennel(onFullDisk.value()));
}

/// Every command in the order of its code, with a letter a field: real, word, long, byte, name, text, a
/// counted list of pairs, a counted list of reals.
const std::map<int, std::vector<std::string_view>> kLayoutsFrom = {
    {0x1001,
     {"rrrr",
      "rrrrr",
      "rrr",
      "rrrrr",
      "rrrrwwrrrr",
      "P",
      "P",
      "rr",
      "rrt",
      "rrn",
      "n",
      "",
      "w",
      "",
      "rr",
      "rr",
      "rrrrrr",
      "rr",
      "t",
      "rrrrrb",
      "",
      "rr",
      "t",
      "l",
      "n",
      "",
      "rrrrr",
      "rrrrr",
      "rrrrwwwwwrrrrrrrrrr",
      "rrrR",
      "",
      "",
      "",
      "",
      "rrrrr"}},
    {0x2001, {"r", "n", "n", "n", "n", "w", "n", "r", "r", "r", "r", "r", "r", "w", "b", "r",
              "r", "n", "r", "w", "r", "r", "r", "b", "b", "b", "b", "r", "r", "b", "b"}},
    {0x3001, {"w", "rrrr", "", "n", "nwwww", "nP", "nbt", "n", "rr", "n", "nrrrr", "n"}}};

HandPacked EveryCommand(bool bigEndian) {
    HandPacked packed(bigEndian);
    int value = 0;
    for (auto [code, layouts] : kLayoutsFrom) {
        for (std::size_t i = 0; i < layouts.size(); ++i) {
            packed.i16(code + static_cast<int>(i));
            for (char field : layouts[i]) {
                const double real = ++value / 7.0;
                switch (field) {
                case 'r': packed.reals({real}); break;
                case 'w': packed.i16(-value); break;
                case 'l': packed.i32(value * 70001); break;
                case 'b': packed.byte(value); break;
                case 'n': packed.text(std::string(31, 'n')); break;
                case 't': packed.text(std::string(2000, 't')); break;
                case 'P': packed.i16(2).reals({real, 2, 3, 4}); break;
                case 'R': packed.i16(3).reals({real, -2, 3}); break;
                }
            }
        }
    }
    return packed;
}

TEST(Commands, AllAreReadInBothOrdersAndWrittenLittleEndian) {
    for (bool bigEndian : {false, true}) {
        std::istringstream in(EveryCommand(bigEndian).bytes());
        std::ostringstream out;
        QnlWriter writer(out);
        int count = 0;
        EXPECT_FALSE(ParseQuennel(in, HeaderIn(bigEndian), [&](const QNL_CMDINFO& command) {
            ++count;
            return writer.WriteOneQnlCMD(command);
        }));
        EXPECT_EQ(count, 78);
        EXPECT_EQ(out.str(), EveryCommand(false).bytes());
    }
}

TEST(Commands, ExtensionBlocksCarryEveryKindOfItemAndTheCreator) {
    const auto packed = [](bool bigEndian) {
        HandPacked bytes(bigEndian);
        bytes.i16(0x101B).reals({1, 2, 0, 0, 3}).i16(0x300D).i16(7).i16(0x101B);
        bytes.i16(0x3011).i16(1).i16(0x3010).i32(70000).i16(0x3013).text("logo.bmp");
        return bytes.i16(0x300F).reals({0.5}).i16(0x3012).raw("c").i16(0x3014).i32(2).raw("\1\2").i16(0x300E);
    };
    Read read = ReadFirst(packed(true), HeaderIn(true));
    ASSERT_EQ(read.result, QnlResult::Done);
    EXPECT_EQ(read.command.as<payload::Bitmap>().scale, 3);
    EXPECT_EQ(read.command.extension.creatorId, 7);
    EXPECT_EQ(read.command.extension.items,
              (std::vector<QnlExtItem>{SHORT2{1}, LONG4{70000}, "logo.bmp", 0.5, 'c', Bytes{1, 2}}));

    read.command.extension.items.insert(read.command.extension.items.end(), {std::string(), Bytes()});
    std::ostringstream out;
    QnlWriter writer(out);
    writer.WriteOneQnlCMD({CMD_CREATOR, SHORT2{7}});
    EXPECT_EQ(writer.WriteOneQnlCMD(read.command), QnlResult::Done);
    EXPECT_EQ(out.str().substr(4), packed(false).bytes());
}

TEST(Commands, APlacedImageKeepsItsFourItemsInTheirPlaces) {
    const std::string volume(63, '-');
    HandPacked block;
    block.i16(0x300D).i16(1).i16(0x101B).i16(0x3011).i16(1).i16(0x3010).i32(0);
    block.i16(0x3013).text(volume).i16(0x3013).text("C:\\ART\\LOGO.BMP").i16(0x300E);
    const HandPacked packed = HandPacked().i16(0x101B).reals({3, 5, 0, 0, 2}).raw(block.bytes());

    std::ostringstream out;
    QnlWriter writer(out);
    writer.WriteOneQnlCMD({CMD_CREATOR, kOwnCreatorId});
    ASSERT_EQ(writer.WriteOneQnlCMD({CMD_BITMAP_INFO,
                                     payload::Bitmap{{3, 5}, {}, 2},
                                     {{SHORT2{1}, LONG4{0}, volume, std::string("C:\\ART\\LOGO.BMP")}}}),
              QnlResult::Done);
    const std::string written = out.str().substr(4);
    EXPECT_EQ(written, packed.bytes());
    // A reader that takes the items at fixed places finds the file type 6 bytes into the block, after the
    // creator, the command and the item's code, and the path 85 bytes in, behind the volume name.
    const std::size_t blockStart = 2 + 5 * 8 + 2;
    EXPECT_EQ(written.substr(blockStart + 6, 2), HandPacked().i16(1).bytes());
    EXPECT_EQ(written.substr(blockStart + 85, 15), "C:\\ART\\LOGO.BMP");

    const Read read = ReadFirst(packed);
    ASSERT_EQ(read.result, QnlResult::Done);
    EXPECT_EQ(read.command.extension.creatorId, 1);
    EXPECT_EQ(read.command.extension.items,
              (std::vector<QnlExtItem>{SHORT2{1}, LONG4{0}, volume, "C:\\ART\\LOGO.BMP"}));
}

TEST(Commands, AnImageRecordThatCannotBeWrittenSoundsTheAlert) {
    int beeps = 0;
    const auto previous = SetBeepSound([&] { ++beeps; });
    const QNL_CMDINFO image{CMD_BITMAP_INFO, payload::Bitmap{{3, 5}, {}, 2}};
    const QNL_CMDINFO line{CMD_LINE, payload::Line{{1, 2}, {3, 4}}};
    const struct {
        QNL_CMDINFO command;
        bool streamFails;
        int beeps;
    } cases[] = {{image, false, 0}, {image, true, 1}, {line, true, 0}};
    for (const auto& [command, streamFails, expected] : cases) {
        beeps = 0;
        std::ostringstream out;
        if (streamFails)
            out.setstate(std::ios::badbit);
        EXPECT_EQ(QnlWriter(out).WriteOneQnlCMD(command) == QnlResult::Done, !streamFails);
        EXPECT_EQ(beeps, expected) << command.code;
    }
    SetBeepSound(previous);
}

TEST(Commands, ABlockOfAnotherCommandIsDropped) {
    const Read read =
        ReadFirst(HandPacked().i16(0x100C).i16(0x300D).i16(1).i16(0x2002).i16(0x3011).i16(5).i16(0x300E));
    EXPECT_EQ(read.result, QnlResult::Done);
    EXPECT_TRUE(read.command.extension.items.empty());
}

TEST(Commands, BadInputHasItsOwnResult) {
    const auto block = [] { return HandPacked().i16(0x100C).i16(0x300D).i16(1).i16(0x100C); };
    const std::pair<HandPacked, QnlResult> cases[] = {
        {HandPacked(), QnlResult::IoFailed},
        {HandPacked().i16(0x1024), QnlResult::UnknownCode},
        {HandPacked().i16(0x2002).text(std::string(32, 'x')), QnlResult::NameTooLong},
        {HandPacked().i16(0x3005).text("Red"), QnlResult::IoFailed},
        {HandPacked().i16(0x1006).i16(0xFFFF).reals({1, 2}), QnlResult::IoFailed},
        {block().i16(0x3011).i16(5), QnlResult::IoFailed},
        {block().i16(0x3015), QnlResult::ForeignExtension},
        {block().i16(0x3014).i32(0xFFFFFFFF).raw("short").i16(0x300E), QnlResult::IoFailed},
    };
    for (const auto& [packed, expected] : cases)
        EXPECT_EQ(ReadFirst(packed).result, expected) << testing::PrintToString(packed.bytes());
}

TEST(Commands, TheOldBitmapLayoutIsForBigEndianVersion3Only) {
    const auto read = [](bool bigEndian, QnlVersion version) {
        QNL_HEADER header = HeaderIn(bigEndian);
        header.version = version;
        return ReadFirst(HandPacked(bigEndian).i16(0x101B).text("a").text("b").i32(1).i16(2).reals({3, 4, 5}),
                         header);
    };
    EXPECT_THAT(read(true, {3, 0}).command.as<payload::BitmapVersion3>().reals, ElementsAre(3, 4, 5));
    EXPECT_EQ(read(false, {3, 0}).result, QnlResult::UnknownVersion);
    EXPECT_EQ(read(true, {4, 1}).result, QnlResult::UnknownVersion);
}

TEST(Commands, WhatCouldNotBeReadBackIsNotWritten) {
    const std::pair<QNL_CMDINFO, QnlResult> cases[] = {
        {{CMD_COLOR, QNL_NAME{std::string(32, 'x')}}, QnlResult::NameTooLong},
        {{CMD_STRING, std::string(65536, 'x')}, QnlResult::IoFailed},
        {{CMD_POLYGON, std::vector<Point>(65536)}, QnlResult::IoFailed},
        {{CMD_LINE}, QnlResult::IoFailed},
        {{CMD_EXT_END}, QnlResult::UnknownCode},
    };
    for (const auto& [command, expected] : cases) {
        std::ostringstream out;
        EXPECT_EQ(QnlWriter(out).WriteOneQnlCMD(command), expected) << command.code;
    }
}

}  // namespace
}  // namespace tavrix
