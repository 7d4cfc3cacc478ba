#include <sstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "import_files.h"
#include "interchange/corel/corel_reader.h"
#include "interchange/freehand/freehand_reader.h"
#include "interchange/native/reader.h"
#include "interchange/native/writer.h"
#include "support/drawing.h"
#include "support/locales.h"
#include "tavcore/colors.h"
#include "tavcore/document.h"
#include "tavcore/fonts.h"
#include "tavcore/objects.h"
#include "tavcore/text.h"

namespace tavrix::test {
namespace {

class DialectImport : public testing::Test {
protected:
    DialectImport() { StartDocument(); }

    static ImportResult corel(const std::string& bytes) {
        std::istringstream file(bytes);
        return ReadCorelDraw(file, AtOwnPlace);
    }

    static ImportResult freehand(const std::string& bytes) {
        std::istringstream file(bytes);
        return ReadFreehand(file, AtOwnPlace);
    }

    RecordingUser user;
};

const std::string kCorelHeader =
    "%!PS-Adobe-2.0 EPSF-2.0\n%%Creator: CorelDRAW!\n%%BoundingBox: 0 0 1512 72\n%%EndComments\n"
    "/wCorelDict 300 dict def\n%%EndProlog\n%%BeginSetup\n%%EndSetup\n";

const std::string kFreehandHeader =
    "%!PS-Adobe-2.0 EPSF-1.2\n%%Creator: FreeHand 3.1\n%%BoundingBox: 0 0 288 144\n%%EndComments\n"
    "%%BeginProlog\n/FreeHandDict 200 dict def\n%%EndProlog\n%%BeginSetup\n";

TEST_F(DialectImport, CorelShapeOfManySubpathsIsOneCompoundAndReloads) {
    constexpr int kSubpaths = 150;
    std::string body = "0 0 0 1 k\n";
    for (int i = 0; i < kSubpaths; ++i) {
        const std::string x = std::to_string(10 * i);
        const std::string right = std::to_string(10 * i + 5);
        body += x + " 0 m\n" + right + " 0 l\n" + right + " 5 l\n" + x + " 5 l\n@c\n";
    }
    ASSERT_EQ(corel(kCorelHeader + body + "f\n%%Trailer\n"), ImportResult::Read);

    const auto expectOneCompound = [&] {
        const std::vector<EntityHandle> objects = AllObjects();
        ASSERT_EQ(objects.size(), 1u);
        EXPECT_EQ(KindOf(objects[0]), EntityKind::Compound);
        EXPECT_EQ(MembersOf(objects[0]).toVector().size(), std::size_t{kSubpaths});
        EXPECT_EQ(ColorOf(objects[0]), kBlack);
        // Squares of 5 pt side, none inside another: all solid.
        EXPECT_NEAR(AreaOf(objects[0]), kSubpaths * (5 / 72.0) * (5 / 72.0), 1e-9);
    };
    expectOneCompound();

    std::stringstream saved;
    ASSERT_TRUE(TWriteOrlendaDrawing(saved, false));
    StartDocument(StartColors::None);
    ASSERT_TRUE(TReadOrlendaDrawing(saved));
    expectOneCompound();
}

TEST_F(DialectImport, NestedSubpathsTakeTurnsAsSolidAndHole) {
    // Three squares about one centre, of 3, 2 and 1 in, all drawn the same way round.
    std::string body = "0 0 0 1 k\n";
    for (const int half : {108, 72, 36}) {
        const std::string low = std::to_string(216 - half);
        const std::string high = std::to_string(216 + half);
        body += low + " " + low + " m " + high + " " + low + " l " + high + " " + high + " l " + low + " " +
                high + " l @c\n";
    }
    ASSERT_EQ(corel(kCorelHeader + body + "f\n%%Trailer\n"), ImportResult::Read);
    ASSERT_EQ(AllObjects().size(), 1u);
    EXPECT_NEAR(AreaOf(AllObjects()[0]), 9 - 4 + 1, 1e-9);
}

TEST_F(DialectImport, ACorelColourInsideACompoundPaintsIt) {
    ASSERT_EQ(corel(kCorelHeader + "0 0 0 1 k\n0 0 m 72 0 l 72 72 l @c\n9 9 m 18 9 l 18 18 l\n"
                                   "0.1 0.5 1 0 (Pumpkin) 1 x\nf\n0 0 m 9 0 l 9 9 l f\n%%Trailer\n"),
              ImportResult::Read);
    const std::vector<EntityHandle> objects = AllObjects();
    ASSERT_EQ(objects.size(), 2u);
    for (const EntityHandle object : objects)
        EXPECT_EQ(ColorOf(object), RGBRecord::of(230, 128, 0));
    EXPECT_EQ(KindOf(objects[0]), EntityKind::Compound);
}

TEST_F(DialectImport, CorelColoursAndTexts) {
    const std::string file = kCorelHeader +
                             "0 0 0 1 K\n0 0 m 72 0 l 72 72 l f\n"
                             "0.1 0.5 1 0 (Pumpkin) 0.5 x\n0 0 m 72 0 l 72 72 l F\n"
                             "/_R-Helvetica-Bold 24 z\n[1 0 0 1 0 0]@tm\n(a\\)b) 72 36 @t\nT\n%%Trailer\n";
    {
        // A tint's name is the same in every locale.
        const GermanNumbers comma;
        ASSERT_EQ(corel(file), ImportResult::Read);
        EXPECT_EQ(ColorEntry(GetObjColor(AllObjects().at(1))).name, "Pumpkin 0.50");
    }
    StartDocument();
    ASSERT_EQ(corel(file), ImportResult::Read);
    const std::vector<EntityHandle> objects = AllObjects();
    ASSERT_EQ(objects.size(), 3u);
    // Half the tint of (230, 128, 0) lies half way to white.
    EXPECT_EQ(ColorOf(objects[1]), RGBRecord::of(243, 192, 128));
    EXPECT_EQ(ColorEntry(GetObjColor(objects[1])).name, "Pumpkin 0.50");
    const auto* text = ObjAs<StringInfoRecord>(objects[2]);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(PlainText(*text), "a)b");
    EXPECT_EQ(text->runs.at(0).format.font, FontIdsByName("Helvetica-Bold"));
    EXPECT_NEAR(text->position.x, 1, 1e-9);
    EXPECT_NEAR(text->position.y, 0.5, 1e-9);
}

TEST_F(DialectImport, FreehandTintOfSpotColour) {
    // Without colours of its own, so that the names are the file's.
    StartDocument(StartColors::None);
    // The spot colour is (200, 100, 0); a tint of 0.25 takes its square root, half way to white.
    ASSERT_EQ(freehand(kFreehandHeader +
                       "/spots[0.2157 0.6078 1 0 (Orange) newcmykcustomcolor\n]def\n%%EndSetup\n"
                       "[0.25 0]ka\n72 72 moveto 144 72 L 144 144 L 72 144 L closepath F\n%%Trailer\n"),
              ImportResult::Read);
    const std::vector<EntityHandle> objects = AllObjects();
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_EQ(ColorOf(objects[0]), RGBRecord::of(228, 178, 128));
    EXPECT_EQ(ColorEntry(GetObjColor(objects[0])).name, "25%Orange");
    EXPECT_TRUE(Valid(FindColorByRgb(RGBRecord::of(200, 100, 0))));
    EXPECT_TRUE(IsObjFilled(objects[0]));
    EXPECT_NEAR(AreaOf(objects[0]), 1, 1e-9);
}

TEST_F(DialectImport, FreehandCompoundsAndPathsPaintedTwice) {
    ASSERT_EQ(freehand(kFreehandHeader + "%%EndSetup\n"
                                         "0 0 0 1 Ka\n0 0 0 1 ka\n"
                                         // Three subpaths closed with h, then a fourth painted by F itself.
                                         "0 0 m 144 0 L 144 144 L 0 144 L h\n"
                                         "36 36 m 36 108 L 108 108 L 108 36 L h\n"
                                         "200 0 m 210 0 L 210 10 L h\n"
                                         "250 0 m 260 0 L 260 10 L F\n"
                                         // The same path filled and then stroked: a copy.
                                         "0 200 m 10 200 L 10 210 L F\nS\n"
                                         // A start alone, and a path of no extent, make nothing.
                                         "5 5 m\nnewpath\n9 9 m 9 9 L 9 9 L F\n"
                                         "%%Trailer\n"),
              ImportResult::Read);
    const std::vector<EntityHandle> objects = AllObjects();
    ASSERT_EQ(objects.size(), 4u);
    // The compound is made when the fourth path is painted, after it.
    EXPECT_EQ(KindOf(objects[0]), EntityKind::Path);
    ASSERT_EQ(KindOf(objects[1]), EntityKind::Compound);
    EXPECT_EQ(MembersOf(objects[1]).toVector().size(), 3u);
    // The inner square is a hole of the outer one.
    EXPECT_NEAR(AreaOf(objects[1]), 4 - 1 + (10 * 10 / 2.0) / (72 * 72), 1e-9);
    EXPECT_EQ(*ObjAs<Outline>(objects[2]), *ObjAs<Outline>(objects[3]));
    EXPECT_TRUE(IsObjFilled(objects[2]));
    EXPECT_FALSE(IsObjFilled(objects[3]));
}

}  // namespace
}  // namespace tavrix::test
