/*
 * Checks the current drawing format from both sides: what a save writes and what the reader
 * accepts. The tests either save a drawing made in memory or pack records by hand, then reopen or
 * merge the bytes and compare the objects. They share one current document, which StartDocument,
 * MakeSampleDrawing and Reopen replace, so a test has to begin with one of these. A merge adds to
 * that document instead, and a read that fails must leave nothing of its file behind.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QImage>

#include "interchange/native/reader.h"
#include "interchange/native/writer.h"
#include "platform/packed_dib.h"
#include "sample_drawing.h"
#include "support/drawing.h"
#include "support/hand_packed.h"
#include "tavcore/colors.h"
#include "tavcore/document.h"
#include "tavcore/edit_bracket.h"
#include "tavcore/groups.h"
#include "tavcore/objects.h"
#include "tavcore/params.h"
#include "tavcore/progress.h"
#include "tavcore/text.h"

namespace tavrix::test {
namespace {

using testing::ElementsAreArray;

// Adds the file to the drawing that is already there, moved by the offset.
bool Merge(const std::string& file, Point offset = {}) {
    std::istringstream stream(file);
    return TReadOrlendaDrawing(stream, {.offset = offset, .merge = true});
}

// Defines Black and makes it the current colour, which the objects packed after it take. The
// result refers to the argument itself, so with a temporary it is good only until the end of the
// expression; copy it to keep it.
HandPacked& InBlack(HandPacked&& packed) {
    return packed.i16(0x3005).text("Black").i16(0).i16(0).i16(0).i16(2).i16(0x2002).text("Black");
}

TEST(NativeFile, OneBlackLineHasTheKnownBytes) {
    StartDocument(StartColors::None);
    SetPageBox({0, 0, 24, 12});
    ASSERT_TRUE(Valid(CreateObj(CurrentLayer(), Line{{1, 2}, {3, 4}})));
    std::string file = SavedBytes();
    ASSERT_EQ(file.size(), 6246u);
    // The file has four headers, and four bytes in each are set to fixed values here, so that the
    // comparison does not depend on what the save put there.
    for (std::size_t header : {0, 128, 356, 4670})
        file.replace(header + 44, 4, HandPacked().byte(1).byte(2).i16(2003).bytes());

    HandPacked expected;
    expected.header(10, 6208).header(1).i16(0x3001).i16(1).i16(0x3002).reals({0, 0, 24, 12});
    expected.raw(InBlack(HandPacked()).bytes()).i16(0x1001).reals({1, 2, 3, 4}).i16(0x3003);
    expected.header(3).raw(AsText(ParamArea())).header(4).i16(4).raw(std::string(1408, '\0'));
    // The directory: three entries of number, offset and length. The sections follow each other
    // without a gap, 128 + 228 = 356, 356 + 4314 = 4670 and 4670 + 1538 = 6208, where the
    // directory itself begins. Its 2 + 3 * 12 bytes bring the file to 6246. Each length includes
    // the section's header of 128 bytes, so section 4 is 128 + 2 + 1408.
    expected.i16(3).i32(1).i32(128).i32(228).i32(3).i32(356).i32(4314).i32(4).i32(4670).i32(1538);
    EXPECT_EQ(file, expected.bytes());
}

TEST(NativeFile, ObjectsOfNoExtentLeaveNoColourOrBracketBehind) {
    StartDocument(StartColors::None);
    const EntityHandle black = CreateColor({"Black", kBlack});
    const std::string empty = SavedBytes();
    const Line point{{1, 1}, {1, 1}};
    // A line from a point to itself is not written. The colour change and the group bracket that
    // would go with it must stay out too, or the file would differ from the empty one.
    for (EntityHandle list : {DrawLayerOf(black), EntityHandle::Guides, EntityHandle::RegMarks})
        AddObjToGroup(CreateObj(list, point), 1);
    EXPECT_TRUE(SavedBytes() == empty);
}

TEST(NativeFile, FiveSavesChangeNoField) {
    MakeSampleDrawing();
    SetSubstrateColor({9, 8, 7});
    DocState().section4Block.back() = 42;
    const std::vector<std::string> original = DescribeDrawing();
    // Each round is compared with the first drawing and not with the round before, so a small
    // drift would add up and show.
    for (int cycle = 0; cycle < 5; ++cycle) {
        ASSERT_TRUE(Reopen(SavedBytes()));
        ASSERT_THAT(DescribeDrawing(), ElementsAreArray(original)) << "cycle " << cycle;
    }
    EXPECT_EQ(SubstrateColor(), (RGBRecord{9, 8, 7}));
    EXPECT_EQ(DocState().section4Block.back(), 42);
}

TEST(NativeFile, RectanglesAndPanelsHaveTheirFieldsInFileOrder) {
    MakeSampleDrawing();
    const std::string file = SavedBytes();
    HandPacked rectangle;
    // The angle goes through radians and back because the drawing holds radians. The result may
    // differ from 30 in its last bit, and the bytes have to match.
    rectangle.i16(0x1005).reals({2, 2, 6, 4}).i16(1).i16(1).reals({0.125, RadToDeg(DegToRad(30)), 0.2, 0.4});
    HandPacked panel;
    panel.i16(0x101D).reals({12, 6, 5, 11}).i16(1).i16(0).i16(0).i16(0).i16(3);
    // Widths are held as floats. The F matters: -1e-8 as a float, widened to 8 bytes, is not the
    // same number as -1e-8 written as a double.
    panel.reals({0.1, 24, 96, 0.25, 0.25, 0.5, 18, 60, 1, 2})
        .i16(0x101E)
        .reals({0, 0, 0})
        .i16(2)
        .reals({-1e-8F, 7.5});
    EXPECT_THAT(file, testing::HasSubstr(rectangle.bytes()));
    EXPECT_THAT(file, testing::HasSubstr(panel.bytes()));
}

TEST(NativeFile, APanelKeepsWhatAnotherProgramStoredInIt) {
    // Its flag 1 and value 2, and the further values 30, 90, 15 and 55 in place of 24, 96, 18 and 60.
    HandPacked panel;
    panel.i16(0x101D).reals({12, 6, 5, 11}).i16(1).i16(1).i16(2).i16(0).i16(3);
    panel.reals({0.1, 30, 90, 0.25, 0.25, 0.5, 15, 55, 1, 2})
        .i16(0x101E)
        .reals({0, 0, 0})
        .i16(2)
        .reals({-1e-8F, 7.5});
    ASSERT_TRUE(
        Reopen(InBlack(HandPacked()).i16(0x100D).i16(5).raw(panel.bytes()).i16(0x100E).asDrawingFile()));

    const EntityHandle opened = ObjPtr(ObjPtr(EntityHandle::PanelLayers)->first)->first;
    ASSERT_NE(ObjAs<PanelInfoRecord>(opened), nullptr);
    EXPECT_EQ(ObjAs<PanelInfoRecord>(opened)->settings.kept,
              (PanelKeptSettings{.flag = true, .value = 2, .further = {30, 90, 15, 55}}));
    // A save has to write the kept values back unchanged, not the usual ones.
    EXPECT_THAT(SavedBytes(), testing::HasSubstr(panel.bytes()));
}

TEST(NativeFile, AStadiumThatEndsInAnArcReopensAsOneClosedPath) {
    StartDocument();
    Outline stadium({0, 0});
    // The second arc sweeps from (0, 2) round to (0, 0), where the outline began, so no closing
    // line is needed. Its computed end may miss the start by a rounding error, and the path must
    // still count as closed.
    stadium.lineTo({2, 0}).arcTo({{2, 1}, 1, -kHalfPi, kPi}).lineTo({0, 2}).arcTo({{0, 1}, 1, kHalfPi, kPi});
    ASSERT_TRUE(Valid(CreateObj(CurrentLayer(), stadium)));
    ASSERT_TRUE(Reopen(SavedBytes()));

    ASSERT_EQ(AllObjects().size(), 1u);
    const Outline* path = ObjAs<Outline>(AllObjects().front());
    ASSERT_TRUE(path && path->closed());
    // A square of 2 by 2 and two half circles of radius 1: the area is 4 + pi, and the length is 4
    // + 2 * pi.
    EXPECT_NEAR(AreaOf(AllObjects().front()), 7.141593, 1e-6);
    EXPECT_NEAR(LengthOf(*path), 10.283185, 1e-5);
}

TEST(NativeFile, WhatOutgrowsTheFormatStillComesBack) {
    StartDocument(StartColors::None);
    const std::string longName(40, 'F');
    StringInfoRecord text;
    // The font names differ only in their 41st character, so cutting them short would make the two
    // fonts one. The first run has 70001 characters, more than a 16-bit count can hold, and must
    // still come back as a single run.
    text.runs = {{{{longName + "a"}, 1}, U"A" + std::u32string(70000, U' ')}, {{{longName + "b"}, 1}, U"B"}};
    ASSERT_TRUE(Valid(CreateObj(CurrentLayer(), text)));
    ChangeColor(CreateColor({"Other", kWhite}), {"Black", kWhite, 2, std::string(3000, 'n')});
    CreateColor({"Wordy", kWhite, 2, std::string(70000, 'w')});
    ASSERT_TRUE(Reopen(SavedBytes()));
    // Notes are the exception: they are cut to 65535 bytes, the most that a 16-bit length can
    // give.
    EXPECT_EQ(ColorEntry(FindColorByName("Wordy")).notes, std::string(65535, 'w'));

    const auto& runs = ObjAs<StringInfoRecord>(AllObjects().at(0))->runs;
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].characters.size(), 70001u);
    EXPECT_NE(runs[0].format.font, runs[1].format.font);
    // A white colour that is called Black comes back under another name, so that it is not taken
    // for the real black.
    EXPECT_EQ(ColorEntry(GetColorHandle(1)), (ColorEntryRecord{"Black1", kWhite, 2, std::string(3000, 'n')}));
}

TEST(NativeFile, APageMayStartAtItsOwnWidthButNotBeEmpty) {
    StartDocument();
    SetPageBox({10, 5, 20, 10});
    std::istringstream stream(SavedBytes());
    EXPECT_EQ(ReadDrawingBounds(stream), (Box{10, 5, 20, 10}));

    // The page's four numbers start at 262: two headers of 128 bytes, 4 bytes for the creator
    // record and 2 for the page's own code. The fourth, 24 bytes on, becomes 0 and leaves the page
    // without any height.
    std::istringstream flat(stream.str().replace(262 + 24, 8, HandPacked().reals({0}).bytes()));
    EXPECT_FALSE(ReadDrawingBounds(flat));
}

TEST(NativeFile, ThePreviewShowsTheDrawingAndIsRemembered) {
    StartDocument();
    SetPageBox({0, 0, 20, 10});
    // The rectangle covers the upper left quarter of the page. Drawing coordinates go up and image
    // rows go down, so in the 256 by 128 image the red is at row 32 and the white at row 96.
    ASSERT_TRUE(Valid(
        CreateObj(DrawLayerOf(FindColorByName("Red")), Outline::of(Box{0, 5, 10, 10}), Pattern::Filled)));
    std::istringstream stream(SavedBytes(true));
    const Bytes dib = ReadNativePreview(stream);
    ASSERT_GT(dib.size(), 40u);
    EXPECT_EQ(ByteReader(dib).read<std::int32_t>(), 40);
    // In a bitmap header the size of the header comes first, here 40, and the bits per pixel stand
    // at 14.
    EXPECT_EQ(ByteReader(dib).seek(14).read<std::int16_t>(), 8);
    const QImage image = ImageOfPackedDib(dib);
    ASSERT_EQ(image.size(), QSize(256, 128));
    EXPECT_EQ(image.pixelColor(64, 32), Qt::red);
    EXPECT_EQ(image.pixelColor(64, 96), Qt::white);

    DocState().gLEPreviewFlag = false;
    // A merge leaves the preview setting of the current drawing alone, while opening a file takes
    // it from whether the file has a preview.
    ASSERT_TRUE(Merge(stream.str()));
    EXPECT_FALSE(DocState().gLEPreviewFlag);
    ASSERT_TRUE(Reopen(stream.str()));
    EXPECT_TRUE(DocState().gLEPreviewFlag);
}

TEST(NativeFile, MergingTwiceAddsFourGroupsAndIsUndoneInSteps) {
    HandPacked commands;
    commands.i16(0x3005)
        .text("Black")
        .i16(9)
        .i16(9)
        .i16(9)
        .i16(0)
        .i16(0x3005)
        .text("New")
        .i16(1)
        .i16(2)
        .i16(3)
        .i16(0);
    commands.i16(0x100B).text("1").i16(0x1005).reals({0, 0, 2, 1}).i16(0).i16(0).reals({0, 0, 0, 0});
    // The second group begins without an end mark for the first, and a single end mark follows.
    // The two objects must still land in different groups.
    commands.i16(0x100B).text("2").i16(0x1002).reals({0, 0, 1, 0, 90}).i16(0x100C);
    StartDocument();
    ASSERT_TRUE(Merge(commands.asDrawingFile(), {1, 1}) && Merge(commands.asDrawingFile(), {1, 1}));

    std::set<int> groups;
    for (EntityHandle object : AllObjects())
        groups.insert(ObjPtr(object)->groupId);
    // Both merges bring groups 1 and 2, so the numbers have to be changed on the way in, or
    // objects from different merges would share a group.
    EXPECT_THAT(groups, testing::AllOf(testing::SizeIs(4), testing::Not(testing::Contains(0))));
    // The offset moves the box from (0, 0, 2, 1) to (1, 1, 3, 2), which has its centre at (2, 1.5)
    // and half sizes of 1 and 0.5.
    EXPECT_EQ(ObjAs<RectangleRecord>(AllObjects().at(0))->frame, (Frame{{2, 1.5}, 1, 0.5}));
    // A colour that the drawing already has keeps its own values: the 9, 9, 9 of the file is
    // ignored.
    EXPECT_EQ(ColorEntry(FindColorByName("Black")).rgb, kBlack);
    EXPECT_EQ(ColorEntry(FindColorByName("New")), (ColorEntryRecord{"New", {1, 2, 3}, 2}));
    // Each merge is one step, so this takes back two of the four objects.
    ASSERT_TRUE(Undo());
    EXPECT_EQ(AllObjects().size(), 2u);
}

TEST(NativeFile, RecordsThatOnlyOtherWritersUse) {
    HandPacked commands(true);
    // The file is big-endian, with 16 bits to a component: 0xFFFF gives 255, 0x7FFF gives 127 and
    // 100 falls below 0 and becomes 0.
    commands.i16(0x3005).text("Deep").i16(0xFFFF).i16(0x7FFF).i16(100).i16(2).i16(0x2006).i16(1);
    commands.i16(0x1003).reals({1, 2, 3}).i16(0x1023).reals({1, 1, 4, 2, 0}).i16(0x1007).i16(1).reals({5, 5});
    // The line between 0x1021 and 0x1022 ends up among the guides and not among the objects. The
    // 0x2005 after it gives the colour the name Later, which the text then shows with the values
    // of Deep.
    commands.i16(0x1021).i16(0x1022).i16(0x1001).reals({0, 0, 1, 0}).i16(0x2005).text("Later");
    // The 90 between the two runs does not turn the text, whose angle stays 0. The empty text that
    // follows leaves no object.
    commands.i16(0x100D).i16(4).i16(0x1013).text("Hi").i16(0x200A).reals({90}).i16(0x1013).text("!").i16(
        0x100E);
    commands.i16(0x100D).i16(4).i16(0x100E);
    ASSERT_TRUE(Reopen(commands.asDrawingFile()));

    const std::vector<EntityHandle> objects = AllObjects();
    ASSERT_EQ(objects.size(), 3u);
    EXPECT_EQ(ObjPtr(objects[0])->data(), EntityData(EllipseRecord{{1, 2}, 3, 3}));
    EXPECT_FALSE(IsObjFilled(objects[0]));
    EXPECT_EQ(GetObjBox(objects[1]), (Box{1, 1, 5, 3}));
    EXPECT_EQ(PlainText(*ObjAs<StringInfoRecord>(objects[2])), "Hi!");
    EXPECT_EQ(ObjAs<StringInfoRecord>(objects[2])->angle, 0);
    EXPECT_EQ(ColorEntry(GetObjColor(objects[2])), (ColorEntryRecord{"Later", {255, 127, 0}}));
    EXPECT_EQ(MembersOf(EntityHandle::Guides).toVector().size(), 1u);
}

TEST(NativeFile, APathNodeAmongTheObjectsIsPassedOver) {
    HandPacked commands = InBlack(HandPacked());
    commands.i16(0x1003).reals({1, 2, 3}).i16(0x1010).reals({1, 1}).i16(0x100F).reals({2, 2});
    // The curve is the only member of this compound, so once it is passed over the compound is
    // empty and leaves no object either.
    commands.i16(0x100D).i16(3).i16(0x1011).reals({1, 1, 2, 1, 2, 0}).i16(0x100E);
    commands.i16(0x1001).reals({0, 0, 1, 0});
    ASSERT_TRUE(Reopen(commands.asDrawingFile()));
    const std::vector<EntityHandle> objects = AllObjects();
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(KindOf(objects[0]), EntityKind::Ellipse);
    EXPECT_EQ(KindOf(objects[1]), EntityKind::Line);
}

TEST(NativeFile, ColourComponentsStayInTheirRange) {
    const auto readColor = [](bool bigEndian, int red, int green, int blue) {
        HandPacked commands(bigEndian);
        commands.i16(0x3005).text("Odd").i16(red).i16(green).i16(blue).i16(2).i16(0x2002).text("Odd");
        EXPECT_TRUE(Reopen(commands.i16(0x1001).reals({0, 0, 1, 1}).asDrawingFile()));
        return ColorEntry(FindColorByName("Odd")).rgb;
    };
    // A big-endian file gives 16 bits to a component: v becomes (v + 1) / 256 - 1, and no less than 0.
    EXPECT_EQ(readColor(true, 1, 254, 0xFFFF), (RGBRecord{0, 0, 255}));
    // 0x8000 gives 32769 / 256 - 1, just over 127, and 0x7FFF gives exactly 127. A signed reading
    // would make 0x8000 negative and turn it into 0.
    EXPECT_EQ(readColor(true, 0, 0x8000, 0x7FFF), (RGBRecord{0, 127, 127}));
    // A little-endian file gives the component directly, and what is above 255 is cut to 255.
    EXPECT_EQ(readColor(false, 300, 255, 0xFFFF), (RGBRecord{255, 255, 255}));
}

TEST(NativeFile, ARecordOutOfPlaceFailsTheReadAndChangesNothing) {
    const auto begin = [](int kind) { return HandPacked().i16(0x100D).i16(kind); };
    HandPacked deep;
    // Each begin has its end, so nothing but the depth can fail this case.
    for (int level = 0; level < 100; ++level)
        deep = begin(3).raw(deep.bytes()).i16(0x100E);
    const std::pair<const char*, HandPacked> cases[] = {
        {"node inside a text", begin(4).i16(0x1010).reals({1, 1}).i16(0x100E)},
        {"line before any move", begin(1).i16(0x1010).reals({1, 1}).i16(0x100E)},
        {"run outside a text", HandPacked().i16(0x1013).text("A")},
        {"strip outside a panel", HandPacked().i16(0x101E).reals({0, 0, 0}).i16(0)},
        {"panel without its record", begin(5).i16(0x100E)},
        {"object inside a text", begin(4).i16(0x1003).reals({0, 0, 1}).i16(0x100E)},
        {"colour inside a compound", begin(3).i16(0x2002).text("Red").i16(0x100E)},
        {"unknown container", begin(2).i16(0x100E)},
        {"unclosed container", begin(3)},
        {"unopened container", HandPacked().i16(0x100E)},
        {"a hundred levels", deep},
        {"second creator", HandPacked().i16(0x3001).i16(1)},
        {"end of a sub-drawing", HandPacked().i16(0x1015)},
        {"group without a number", HandPacked().i16(0x300B).text("abc").reals({0, 0, 1, 1})},
        {"group number that would overflow", HandPacked().i16(0x100B).text("2147483647")},
        {"not a number", HandPacked().i16(0x1003).reals({0, 0, std::nan("")})},
        {"notes of another creator", HandPacked()
                                         .i16(0x3005)
                                         .text("X")
                                         .i16(0)
                                         .i16(0)
                                         .i16(0)
                                         .i16(2)
                                         .i16(0x300D)
                                         .i16(9)
                                         .i16(0x3005)
                                         .i16(0x3013)
                                         .text("n")
                                         .i16(0x300E)},
    };
    MakeSampleDrawing();
    const auto before = StoreState();
    for (const auto& [damage, commands] : cases) {
        // Black and an ellipse come before the bad record, so the reader has already taken in good
        // records when it fails, and these have to be removed again. The state is compared with
        // the one copied before the first case, so a trace left by any case shows in those after
        // it too.
        EXPECT_FALSE(
            Merge(InBlack(HandPacked()).i16(0x1003).reals({0, 0, 1}).raw(commands.bytes()).asDrawingFile()))
            << damage;
        EXPECT_TRUE(StoreState() == before) << damage;
    }
}

TEST(NativeFile, ACutOrSpoiltFileNeverOpens) {
    MakeSampleDrawing();
    const std::string whole = SavedBytes();
    // Counts back from the end over the fixed sizes: 38 bytes of directory, 1538 of section 4 and
    // 4314 of section 3.
    const std::size_t directory = whole.size() - 38;
    const std::size_t settings = directory - 1538;
    const std::size_t parameters = settings - 4314;

    std::vector<std::string> damaged;
    for (std::size_t size = 0; size < whole.size(); size += 97)
        damaged.push_back(whole.substr(0, size));
    // With the directory moved up to the cut, the drawing's own records are what runs out.
    for (std::size_t size = 256; size < parameters; ++size)
        damaged.push_back(whole.substr(0, size).replace(124, 4, HandPacked().i32(size).bytes()) +
                          HandPacked().i16(1).i32(1).i32(128).i32(size - 128).bytes());
    // Changes one byte in the header of each section. emplace_back returns the new copy, so the
    // whole file stays as it was for the check at the end.
    for (std::size_t position : {std::size_t{128 + 4}, parameters + 50, settings + 2})
        ++damaged.emplace_back(whole)[position];

    for (const std::string& file : damaged) {
        std::istringstream stream(file);
        EXPECT_FALSE(IsWholeDrawingFile(stream)) << file.size();
        EXPECT_FALSE(Reopen(file)) << file.size();
        // A failed open leaves no colours either, so the drawing is empty and not half read.
        EXPECT_EQ(GetColorCount(), 0);
    }
    std::istringstream stream(whole);
    EXPECT_TRUE(IsWholeDrawingFile(stream));
}

TEST(NativeFile, TheUserCanStopARead) {
    MakeSampleDrawing();
    const std::string file = SavedBytes();
    RecordingUser user;
    user.stops = true;
    const BusyIndicator busy;
    // The file is whole, so the user's stop is the only reason for the read to fail, and it is
    // treated like any failure: no objects remain.
    EXPECT_FALSE(Reopen(file));
    EXPECT_TRUE(AllObjects().empty());
}

TEST(NativeFile, AFullDiskFailsTheWrite) {
    MakeSampleDrawing();
    // This Linux device opens normally but refuses what is written to it as if the disk were full.
    // The stream has a buffer, so the error may appear only when that is flushed, and the write
    // has to notice it before it reports success.
    std::ofstream full("/dev/full");
    EXPECT_FALSE(TWriteOrlendaDrawing(full, false));
}

}  // namespace
}  // namespace tavrix::test
