#include <sstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "import_files.h"
#include "interchange/illustrator/illustrator_reader.h"
#include "support/drawing.h"
#include "support/sandbox.h"
#include "tavcore/colors.h"
#include "tavcore/document.h"
#include "tavcore/fonts.h"
#include "tavcore/maths.h"
#include "tavcore/messages.h"
#include "tavcore/objects.h"
#include "tavcore/text.h"

namespace tavrix::test {
namespace {

/// A red 144 pt square with a 72 pt hole, and a black circle of radius 36 pt about (216, 72).
constexpr std::string_view kSquareAndCircle =
    "%!PS\n"
    "1 0 0 setrgbcolor\n"
    "newpath 0 0 moveto 144 0 lineto 144 144 lineto 0 144 lineto closepath\n"
    "36 36 moveto 36 108 lineto 108 108 lineto 108 36 lineto closepath fill\n"
    "0 0 0 setrgbcolor\n"
    "newpath 252 72 moveto 216 72 36 0 360 arc closepath fill\n"
    "showpage\n";

class IllustratorImport : public testing::Test {
protected:
    IllustratorImport() { StartDocument(); }

    std::string converted(std::string_view postscript) {
        WriteFile(scratch / "art.ps", postscript);
        return OutputOf("pstoedit -q -f ps2ai '" + (scratch / "art.ps").string() +
                        "' /dev/stdout 2>/dev/null");
    }

    ImportResult read(const std::string& bytes) {
        std::istringstream file(bytes);
        return ReadIllustrator(file, AtOwnPlace);
    }

    ScratchDirectory scratch;
    RecordingUser user;
};

TEST_F(IllustratorImport, SquareWithHoleAndCircleFromPstoeditWithEveryLineEnd) {
    const std::string ai = converted(kSquareAndCircle);
    ASSERT_THAT(ai, testing::HasSubstr("%%EndProlog"));
    for (const std::string_view end : {"\n", "\r", "\r\n"}) {
        SCOPED_TRACE(testing::Message() << "line end " << int(end.back()) << " of " << end.size());
        StartDocument();
        ASSERT_EQ(read(WithLineEnds(ai, end)), ImportResult::Read);

        std::vector<EntityHandle> compounds;
        std::vector<EntityHandle> paths;
        for (const EntityHandle object : AllObjects())
            (KindOf(object) == EntityKind::Compound ? compounds : paths).push_back(object);
        ASSERT_EQ(compounds.size(), 1u);
        ASSERT_EQ(paths.size(), 1u);
        EXPECT_EQ(ColorOf(compounds[0]), RGBRecord::of(255, 0, 0));
        EXPECT_NEAR(AreaOf(compounds[0]), 2 * 2 - 1 * 1, 1e-9);
        EXPECT_EQ(CubicCount(paths[0]), 4);
        EXPECT_EQ(ColorOf(paths[0]), kBlack);
        EXPECT_NEAR(AreaOf(paths[0]), kPi * 0.5 * 0.5, 1e-3);

        const Box extent = GetDrawingBox();
        EXPECT_NEAR(extent.width(), 3.5, 1e-9);
        EXPECT_NEAR(extent.height(), 2, 1e-9);
        EXPECT_TRUE(IsObjFilled(compounds[0]));
    }
    // The converter names itself, which is not Illustrator: the user was asked.
    EXPECT_EQ(user.questions.size(), 3u);
}

TEST_F(IllustratorImport, TextFromPstoedit) {
    const std::string ai = converted(
        "%!PS\n/Helvetica-Bold findfont 24 scalefont setfont\n72 144 moveto (Sign) show\nshowpage\n");
    ASSERT_EQ(read(ai), ImportResult::Read);
    const std::vector<EntityHandle> objects = AllObjects();
    ASSERT_EQ(objects.size(), 1u);
    const auto* text = ObjAs<StringInfoRecord>(objects[0]);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(PlainText(*text), "Sign");
    EXPECT_NEAR(text->position.x, 1, 1e-9);
    EXPECT_NEAR(text->position.y, 2, 1e-9);
    const CharFormat& format = text->runs.at(0).format;
    EXPECT_EQ(format.font, FontIdsByName("Helvetica-Bold"));
    // 24 pt is the em; the height is that of a capital.
    EXPECT_NEAR(format.height, 24 / 72.0 / GetFontSizeFactor(format.font), 1e-9);
}

TEST_F(IllustratorImport, PlotutilsGraphWithItsLabels) {
    const std::string ai = OutputOf("printf '0 0\\n1 1\\n2 0\\n' | graph -T ai");
    ASSERT_EQ(read(ai), ImportResult::Read);

    // The data: one open path up to the peak and down again, in the middle of the frame.
    std::vector<std::string> labels;
    int peaks = 0;
    for (const EntityHandle object : AllObjects()) {
        if (const auto* text = ObjAs<StringInfoRecord>(object))
            labels.push_back(PlainText(*text));
        if (const auto* path = ObjAs<Outline>(object); path && path->nodes().size() == 3) {
            const auto nodes = path->nodes();
            peaks += nodes[1].end.y > nodes[0].end.y && nodes[1].end.y > nodes[2].end.y &&
                     std::abs(nodes[0].end.y - nodes[2].end.y) < 1e-9;
        }
    }
    EXPECT_EQ(peaks, 1);
    EXPECT_THAT(labels, testing::IsSupersetOf({"0.0", "0.5", "1.0", "1.5", "2.0"}));

    // Everything lies in the box that the file announces.
    const std::string_view box = "%%BoundingBox: 102 197 492 580";
    ASSERT_THAT(ai, testing::HasSubstr(box));
    const Box extent = GetDrawingBox();
    EXPECT_GE(extent.left, 102 / 72.0 - 0.1);
    EXPECT_LE(extent.right, 492 / 72.0 + 0.1);
}

TEST_F(IllustratorImport, HandWrittenOperators) {
    const std::string header =
        "%!PS-Adobe-3.0\n%%Creator: Adobe Illustrator(TM) 3.2\n"
        "%%BoundingBox: 0 0 720 720\n%%EndProlog\n%%EndSetup\n";
    struct Case {
        std::string_view body;
        std::size_t objects;
        RGBRecord color;
        std::string_view text;
        std::string_view colorName = {};
    };
    const Case cases[] = {
        // CMYK black, then one path per m; a lone m leaves nothing.
        {"0 0 0 1 k\n0 0 m\n72 0 L\nF\n144 0 m\n", 1, kBlack, ""},
        // A custom colour with its name; a tint of 0 would be white.
        {"0.1 0.5 1 0 (Spot Red) 0 x\n0 0 m 72 0 L 72 72 L f\n", 1, RGBRecord::of(230, 128, 0), "",
         "Spot Red"},
        // Escapes and hexadecimal pairs in a string, set in the font given before Tf.
        {"0 g\n0 To\n1 0 0 1 72 72 0 Tp\n/_Helvetica-Bold 24 Tf\n(a\\101<62>) Tx\nTO\n", 1, kBlack, "aAb"},
        // A colour inside an open compound is ignored with its operands.
        {"*u\n0 0 m 72 0 L 72 72 L f\n0 0 0 1 k\n0 0 0 1 k\n0 0 0 1 k\n0 0 0 1 k\n0 0 0 1 k\n0 0 0 1 k\n"
         "0 0 0 1 k\n0 0 0 1 k\n0 0 m 36 0 L 36 36 L f\n*U\n",
         1, kBlack, ""},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.body);
        StartDocument();
        ASSERT_EQ(read(header + std::string(each.body) + "%%Trailer\n"), ImportResult::Read);
        const std::vector<EntityHandle> objects = AllObjects();
        ASSERT_EQ(objects.size(), each.objects);
        EXPECT_EQ(ColorOf(objects[0]), each.color);
        if (!each.colorName.empty()) {
            EXPECT_EQ(ColorEntry(GetObjColor(objects[0])).name, each.colorName);
        }
        if (const auto* text = ObjAs<StringInfoRecord>(objects[0])) {
            EXPECT_EQ(PlainText(*text), each.text);
            // The name runs to the blank, not to its first hyphen.
            EXPECT_EQ(text->runs.at(0).format.font, FontIdsByName("Helvetica-Bold"));
            EXPECT_NE(text->runs.at(0).format.font, FontIdsByName("Helvetica"));
        }
    }
    EXPECT_TRUE(user.messages.empty());
}

TEST_F(IllustratorImport, ALoneMoveToAtAPathsCentreMakesThatPathSolid) {
    const std::string header =
        "%!PS-Adobe-3.0\n%%Creator: Adobe Illustrator(TM) 3.2\n"
        "%%BoundingBox: 0 0 720 720\n%%EndProlog\n%%EndSetup\n";
    // A one-inch square drawn clockwise, whose box centre is at (36, 36) points.
    const std::string clockwiseSquare = "0 0 m\n0 72 L\n72 72 L\n72 0 L\n0 0 L\nf\n";
    const struct {
        std::string_view after;
        double area;  // counter-clockwise counts positive
    } cases[] = {
        {"", -1},
        {"36 36 m\n", 1},
        {"36.005 35.995 m\n", 1},
        {"30 36 m\n", -1},
        {"36 36 m\n72 72 L\nS\n", -1},
    };
    for (const auto& [after, area] : cases) {
        SCOPED_TRACE(after);
        StartDocument();
        ASSERT_EQ(read(header + clockwiseSquare + std::string(after) + "%%Trailer\n"), ImportResult::Read);
        EXPECT_NEAR(AreaOf(AllObjects().at(0)), area, 1e-9);
    }
}

}  // namespace
}  // namespace tavrix::test

namespace tavrix::test {
namespace {

TEST_F(IllustratorImport, LongColourNamesAreCutAndKeptApartAndWhiteIsReported) {
    const std::string name(40, 'N');
    const std::string file =
        "%!PS-Adobe-3.0\n%%Creator: Adobe Illustrator 88\n%%BoundingBox: 0 0 72 72\n"
        "%%EndProlog\n0.1 0.5 1 0 (" +
        name + ") 0 x\n0 0 m 72 0 L 72 72 L f\n0.2 0.5 1 0 (" + name +
        ") 0 x\n0 0 m 72 0 L 72 72 L f\n1 g\n0 0 m 9 0 L 9 9 L f\n%%Trailer\n";
    StartDocument(StartColors::None);
    ASSERT_EQ(read(file), ImportResult::Read);
    const std::vector<EntityHandle> objects = AllObjects();
    ASSERT_EQ(objects.size(), 3u);
    const std::string first = ColorEntry(GetObjColor(objects[0])).name;
    const std::string second = ColorEntry(GetObjColor(objects[1])).name;
    EXPECT_EQ(first, name.substr(0, kMaxColorNameLength));
    EXPECT_LE(second.size(), kMaxColorNameLength);
    EXPECT_NE(first, second);
    EXPECT_EQ(ColorOf(objects[2]), kWhite);
    EXPECT_THAT(user.messages, testing::ElementsAre(TextOf(Error::WhiteImported)));
}

}  // namespace
}  // namespace tavrix::test

namespace tavrix::test {
namespace {

TEST_F(IllustratorImport, PointTextLinesAndMoves) {
    const std::string file =
        "%!PS-Adobe-3.0\n%%Creator: Adobe Illustrator 3.2\n%%BoundingBox: 0 0 720 720\n"
        "%%EndProlog\n0 g\n0 To\n1 0 0 1 72 144 0 Tp\n/_Helvetica 12 Tf\n14 0 Tl\n"
        "(one\\r) Tx\nT*\n(two) Tx\n0 -36 Td\n(three) Tx\nTO\n%%Trailer\n";
    ASSERT_EQ(read(file), ImportResult::Read);
    std::vector<std::pair<std::string, Point>> texts;
    for (const EntityHandle object : AllObjects())
        if (const auto* text = ObjAs<StringInfoRecord>(object))
            texts.emplace_back(PlainText(*text), text->position);
    ASSERT_EQ(texts.size(), 2u);
    // A line end keeps the lines in one text; a move starts another, that much lower.
    EXPECT_THAT(texts[0].first, testing::MatchesRegex("one[\r\n]+two"));
    EXPECT_NEAR(texts[0].second.x, 1, 1e-9);
    EXPECT_NEAR(texts[0].second.y, 2, 1e-9);
    EXPECT_EQ(texts[1].first, "three");
    EXPECT_NEAR(texts[1].second.x, 1, 1e-9);
    EXPECT_NEAR(texts[1].second.y, 1.5, 1e-9);
}

}  // namespace
}  // namespace tavrix::test
