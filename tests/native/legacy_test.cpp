/*
 * Checks how MyRead25Format reads drawings in the older format and how TWriteOrlendaDrawing25
 * turns them into the current one. The tests build old files with OldDrawing, as numbered nodes
 * joined by links, and the helpers read or convert them. Several tests then reopen the converted
 * bytes and look at the objects that result. Damage shows in two places: a cut or foreign file
 * fails in the read, while a bad link between nodes passes the read and fails in the conversion.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "interchange/native/reader.h"
#include "legacy/convert25.h"
#include "platform/text_codec.h"
#include "sample_drawing.h"
#include "support/drawing.h"
#include "support/old_drawing.h"
#include "tavcore/colors.h"
#include "tavcore/objects.h"
#include "tavcore/outer_header.h"

namespace tavrix::test {
namespace {

Read25Result ReadResult(const std::string& file) {
    std::istringstream stream(file);
    Drawing25 drawing;
    return MyRead25Format(stream, drawing);
}

// Gives the converted file, or nothing where the conversion refuses the drawing. The read itself
// has to succeed, so a test that expects nothing here also shows that the damage got past the
// read. The box handed over is the page for a file that has none of its own.
std::optional<std::string> Converted(const std::string& file) {
    std::istringstream in(file);
    std::ostringstream out;
    Drawing25 drawing;
    EXPECT_EQ(MyRead25Format(in, drawing), Read25Result::Read);
    return TWriteOrlendaDrawing25(drawing, {0, 0, 11, 8.5}, out).written ? std::optional(out.str())
                                                                         : std::nullopt;
}

// Converted keeps only the bytes, so this runs the conversion for its report: the name of the
// colour that took the place of an undefined one.
std::string StandInColor(const std::string& file) {
    std::istringstream in(file);
    std::ostringstream out;
    Drawing25 drawing;
    EXPECT_EQ(MyRead25Format(in, drawing), Read25Result::Read);
    const Conversion25 conversion = TWriteOrlendaDrawing25(drawing, {0, 0, 11, 8.5}, out);
    EXPECT_TRUE(conversion.written);
    return conversion.standInColor;
}

// If the conversion was refused, value() throws and the test fails there.
std::optional<Box> PageOf(const std::string& file) {
    std::istringstream stream(Converted(file).value());
    return ReadDrawingBounds(stream);
}

// Packs 4-byte floats by their bit pattern, because reals() writes 8-byte numbers.
HandPacked Singles(std::initializer_list<float> values) {
    HandPacked packed;
    for (float value : values)
        packed.i32(std::bit_cast<std::int32_t>(value));
    return packed;
}

// The run claims 50 characters. The first block gives 48, and the block linked to it gives the
// last two, a backslash and the byte E9, so " not this" must be left out. The blocks are made from
// last to first, because each needs the number of the one it links to.
int AddText(OldDrawing& old) {
    const int info =
        old.object(13, {1, 2, kHalfPi, 0.1}, old.data(HandPacked().reals({0.9, 1.1, 2, 0.06, 0.01})), 1);
    old.link(info, 46, -1);
    const int characters =
        old.data(HandPacked().raw(std::string(48, 'a')), old.data(HandPacked().raw("\\\xE9 not this")));
    const int font = old.data(HandPacked().raw("Old Face"), old.data(HandPacked(), characters));
    const int run = old.data(HandPacked().reals({0.5, 0.02, 0.1}).i16(0).i16(50), font);
    return old.container(4, {info, old.object(14, {}, run)});
}

// The strip has 13 widths: twelve fill the first block and the last one, -12, stands in the next.
// Their count goes into the strip at 38, where link() writes a plain number and not a node. The
// -40 of the panel is expected back as 40.
int AddPanel(OldDrawing& old) {
    const int settings = old.data(HandPacked().byte(2).byte(0).i16(3));
    old.set(settings, 20, Singles({0.25, 0.5})).set(settings, 36, Singles({1, 2}));
    const int widths =
        old.data(Singles({-1e-8F, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}), old.data(Singles({-12})));
    const int strip = old.object(16, {0}, widths);
    old.link(strip, 38, 13);
    return old.container(5, {old.object(15, {5, 6, -40, 3, 0}, settings), strip});
}

TEST(OlderDrawing, EveryKindOfObjectIsCarriedOver) {
    OldDrawing old;
    const int rectangle =
        old.object(6, {2, 3, 1, 0.5, 0}, old.data(HandPacked().reals({0.4, 0.2, 7}).byte(0x11)), 0, 1);
    // The arc runs round (2, 1) from -90 to 90 degrees. It starts at (2, 0), where the curve
    // before it ends, and so brings the path to (2, 2).
    const int arc = old.object(5, {}, old.data(HandPacked().reals({2, 1, 1, 0, -kHalfPi, kHalfPi})));
    const int curve = old.object(10, {}, old.data(HandPacked().reals({1, 1, 1, 0, 2, 0})));
    const int path = old.container(1, {old.object(8, {0, 0}), old.object(9, {0, 1}), curve, arc});
    const int bareMove = old.container(1, {old.object(8, {0, 0})});
    const int compound = old.container(3, {old.object(2, {5, 5, 2, 1, kPi}, 0, 0, 1)});
    old.chain(OldDrawing::kLayerObjects, {rectangle, path, bareMove, compound, AddText(old), AddPanel(old)});
    old.chain(19, {old.object(1, {0, 1, 9, 1})});
    old.chain(22, {old.object(1, {2, 2, 3, 3})});

    const std::string file = Converted(old.file()).value();
    // The old rectangle has its centre and half its size: (2, 3) with 1 and 0.5 becomes the
    // corners (1, 2.5) and (3, 3.5). The 0.4 and 0.2 are written in the opposite order.
    EXPECT_THAT(
        file,
        testing::HasSubstr(
            HandPacked().i16(0x1005).reals({1, 2.5, 3, 3.5}).i16(1).i16(1).reals({7, 0, 0.2, 0.4}).bytes()));
    ASSERT_TRUE(Reopen(file));
    const std::vector<EntityHandle> objects = AllObjects();
    // Six objects went in. The path with nothing but a move leaves no object, and the panel goes
    // to the panel layers, so four remain here.
    ASSERT_EQ(objects.size(), 4u);
    EXPECT_EQ(ColorEntry(GetObjColor(objects[0])), (ColorEntryRecord{"Gold", {255, 200, 0}}));
    EXPECT_TRUE(IsObjFilled(objects[0]));

    EXPECT_FALSE(IsObjFilled(objects[1]));
    EXPECT_EQ(ObjAs<Outline>(objects[1])->segmentCount(), 3u);
    EXPECT_LT(Distance(ObjAs<Outline>(objects[1])->end(), {2, 2}), 1e-12);
    EXPECT_EQ(ObjPtr(ObjPtr(objects[2])->first)->data(), EntityData(EllipseRecord{{5, 5}, 2, 1, kPi}));

    const StringInfoRecord& text = *ObjAs<StringInfoRecord>(objects[3]);
    EXPECT_EQ(std::tuple(text.position, text.angle, text.mirror, text.alignmentCode(), text.xRatio,
                         text.sizeRatio, text.tracking),
              std::tuple(Point{1, 2}, kHalfPi, true, 9, 0.9, 1.1, 0.01));
    EXPECT_NEAR(text.letterSpace, 0.06, 1e-12);
    // The old text has one byte to a character, so E9 comes back as é.
    EXPECT_EQ(text.runs.at(0).characters, DecodeUtf8(std::string(48, 'a') + "\\é"));
    EXPECT_EQ(text.runs[0].format.font, (FontStyle{"Old Face", ""}));
    EXPECT_EQ(text.runs[0].format.height, 2.5);
    EXPECT_NEAR(text.runs[0].format.slant, 0.2, 1e-12);

    const EntityHandle panel = ObjPtr(ObjPtr(EntityHandle::PanelLayers)->first)->first;
    EXPECT_EQ(*ObjAs<PanelInfoRecord>(panel),
              (PanelInfoRecord{{5, 6},
                               40,
                               3,
                               {0, false, true, 3, 0.25, 0.5, 1, 2},
                               {{0, {-1e-8F, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, -12}}}}));
    EXPECT_EQ(GetObjBox(EntityHandle::Guides), (Box{0, 1, 9, 1}));
    EXPECT_EQ(GetObjBox(EntityHandle::RegMarks), (Box{2, 2, 3, 3}));
}

// The conversion keeps loose path nodes, each under its own code and in the order of the list. It
// is the reader that passes over them, so of five objects only the line and the ellipse come back.
TEST(OlderDrawing, APathNodeAmongTheObjectsIsWrittenAsItStandsAndTheRestOpens) {
    OldDrawing old;
    const int curve = old.object(10, {}, old.data(HandPacked().reals({1, 1, 2, 1, 2, 0})));
    old.chain(OldDrawing::kLayerObjects, {old.object(1, {0, 0, 1, 1}), old.object(9, {4, 5}),
                                          old.object(8, {6, 7}), curve, old.object(2, {5, 5, 2, 1, 0})});
    const std::string file = Converted(old.file()).value();
    const std::string colour = HandPacked().i16(0x2002).text("Gold").bytes();
    const std::string nodes = HandPacked()
                                  .i16(0x1001)
                                  .reals({0, 0, 1, 1})
                                  .i16(0x1010)
                                  .reals({4, 5})
                                  .i16(0x100F)
                                  .reals({6, 7})
                                  .i16(0x1011)
                                  .reals({1, 1, 2, 1, 2, 0})
                                  .bytes();
    EXPECT_THAT(file, testing::HasSubstr(colour + nodes));
    ASSERT_TRUE(Reopen(file));
    const std::vector<EntityHandle> objects = AllObjects();
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(KindOf(objects[0]), EntityKind::Line);
    EXPECT_EQ(KindOf(objects[1]), EntityKind::Ellipse);
}

TEST(OlderDrawing, ALayerWhoseColourIsNotDefinedTakesOneThatIs) {
    // Points the layer, node 24, at the given node for its colour, and puts one line on it so that
    // the colour can be seen on an object after reopening.
    const auto layerColour = [](OldDrawing& old, int colourNode) {
        old.link(24, 46, colourNode);
        old.chain(OldDrawing::kLayerObjects, {old.object(1, {0, 0, 1, 1})});
    };
    {
        OldDrawing old;
        EXPECT_EQ(StandInColor(old.file()), "") << "the layer's own colour";
    }
    {
        // A second colour, "Teal", and a layer that names the layer list's head instead of a colour.
        OldDrawing old;
        const int teal = old.data(HandPacked().byte(2));
        old.set(teal, 14, HandPacked().raw("Teal")).set(teal, 46, HandPacked().i16(0).i16(128).i16(128));
        // Linked behind node 23, which is Gold, Teal becomes the second colour and Gold stays the
        // first.
        old.link(23, 0, teal);
        layerColour(old, 20);
        const std::string file = old.file();
        EXPECT_EQ(StandInColor(file), "Gold") << "the first colour of the drawing";
        ASSERT_TRUE(Reopen(Converted(file).value()));
        EXPECT_EQ(ColorEntry(GetObjColor(AllObjects().at(0))), (ColorEntryRecord{"Gold", {255, 200, 0}}));
    }
    {
        OldDrawing old;
        // Node 23 still holds a colour, but this empties the list that leads to it. A colour
        // outside the list does not count as defined, so Black has to be supplied.
        old.link(1, 0, 0);
        layerColour(old, 23);
        const std::string file = old.file();
        EXPECT_EQ(StandInColor(file), "Black") << "a drawing without colours";
        ASSERT_TRUE(Reopen(Converted(file).value()));
        EXPECT_EQ(ColorEntry(GetObjColor(AllObjects().at(0))).rgb, (RGBRecord{0, 0, 0}));
    }
}

TEST(OlderDrawing, ThePageIsTheFilesOrElseTheDefault) {
    EXPECT_EQ(PageOf(OldDrawing().file()), (Box{0, 0, 30, 20}));
    // With an empty page section the page is the 11 by 8.5 that Converted hands over.
    EXPECT_EQ(PageOf(OldDrawing().file(HandPacked())), (Box{0, 0, 11, 8.5}));
}

TEST(OlderDrawing, IsToldFromOtherFilesAndFromDamagedOnes) {
    const std::string whole = OldDrawing().file();
    // One changed byte at any of these places makes the file a foreign one, not a damaged one, so
    // that a caller can still try another format.
    for (std::size_t position : {0, 2, 5, 10, 12, 22}) {
        std::string other = whole;
        other[position] = 1;
        EXPECT_EQ(ReadResult(other), Read25Result::NotOlderFormat) << position;
    }
    EXPECT_EQ(ReadResult(HandPacked().asDrawingFile()), Read25Result::NotOlderFormat);
    // The first 30 bytes are enough to recognise the format, so each of these cuts counts as
    // damage.
    for (std::size_t size = 30; size < whole.size(); size += 7)
        EXPECT_EQ(ReadResult(whole.substr(0, size)), Read25Result::Damaged) << size;
    EXPECT_EQ(ReadResult(OldDrawing().file(HandPacked().i16(7).i16(0))), Read25Result::Damaged);
}

TEST(OlderDrawing, MayStandBehindAFinishedOuterHeader) {
    std::stringstream stream;
    // The position returned here is needed to complete the header later. Until that is done, the
    // drawing behind the header is not recognised.
    const auto position = BeginOuterHeader(stream);
    stream << OldDrawing().file();
    EXPECT_EQ(ReadResult(stream.str()), Read25Result::NotOlderFormat);

    ASSERT_TRUE(FinishOuterHeader(stream, position.value(), OuterContent::Selection));
    EXPECT_EQ(ReadResult(stream.str()), Read25Result::Read);
    const OuterHeader header = ReadOuterHeader(stream).value();
    // The end offset is the length of the whole stream, header included.
    EXPECT_EQ(std::tuple(header.present, header.endOffset, header.content),
              std::tuple(true, std::ssize(stream.str()), OuterContent::Selection));
}

TEST(OlderDrawing, BadLinksAreRefused) {
    // Each function adds its bad node and returns the node's number, which the loop below puts
    // into the layer's list.
    const std::pair<const char*, std::function<int(OldDrawing&)>> cases[] = {
        {"a list that is a cycle",
         [](OldDrawing& old) {
             // The line is its own successor, so a walk that stops only at the end of the list
             // would never stop.
             const int line = old.object(1, {0, 0, 1, 1});
             return old.chain(line, {line});
         }},
        {"a compound inside itself",
         [](OldDrawing& old) { return old.object(11, {}, OldDrawing::kLayerObjects, 3); }},
        {"a link beyond the table", [](OldDrawing& old) { return old.object(6, {}, 999); }},
        {"a member beyond the table", [](OldDrawing&) { return 999; }},
        {"an unknown type", [](OldDrawing& old) { return old.object(3, {}); }},
        {"an unknown container", [](OldDrawing& old) { return old.container(2, {}); }},
        {"more widths than blocks",
         [](OldDrawing& old) {
             const int panel = AddPanel(old);
             // A block holds 12 widths, so the two blocks of AddPanel give 24 at most, and 25
             // would need a third. The node is counted back from the returned container, so panel
             // - 3 depends on the order in which AddPanel adds its nodes.
             old.link(panel - 3, 38, 25);
             return panel;
         }},
        {"a line inside a path",
         [](OldDrawing& old) {
             return old.container(
                 1, {old.object(8, {0, 0}), old.object(1, {0, 0, 1, 1}), old.object(9, {1, 1})});
         }},
        {"a path that moves nowhere first",
         [](OldDrawing& old) {
             return old.container(1, {old.object(9, {0, 0}), old.object(9, {1, 1})});
         }},
        {"a line beyond any drawing",
         [](OldDrawing& old) {
             // The number is finite and the links are sound; the size alone is refused.
             return old.object(1, {0, 0, 2e9, 1});
         }},
        {"a size that is no number",
         [](OldDrawing& old) {
             return old.object(2, {5, 5, std::nan(""), 1, 0});
         }},
        {"endless nesting",
         [](OldDrawing& old) {
             int inner = old.object(1, {0, 0, 1, 1});
             // Every link is sound here too. It is the depth of 200 levels that is refused, which
             // keeps nested containers from using up the stack.
             for (int level = 0; level < 200; ++level)
                 inner = old.container(3, {inner});
             return inner;
         }},
    };
    for (const auto& [damage, add] : cases) {
        OldDrawing old;
        old.chain(OldDrawing::kLayerObjects, {add(old)});
        EXPECT_FALSE(Converted(old.file())) << damage;
    }
}

}  // namespace
}  // namespace tavrix::test
