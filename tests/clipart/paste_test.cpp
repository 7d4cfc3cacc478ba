#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "drive/drive_test.h"
#include "platform/files.h"
#include "script/body_scramble.h"
#include "support/hand_packed.h"
#include "support/point_matchers.h"
#include "tavcore/colors.h"
#include "tavcore/edit_bracket.h"
#include "tavcore/objects.h"

namespace tavrix::test {
namespace {

std::string ScriptWithBody(std::string_view body) {
    std::string hidden(body);
    for (char& byte : hidden)
        byte = static_cast<char>(EncryptQnlE1(static_cast<std::uint8_t>(byte)));
    return "VERSION 1.00\r\nFORMAT \"QXTA-1\"\r\nMEDIA 11 8.5\r\nCREATOR \"Hand\"\r\nCREATION-DATE "
           "\"1/2/2026\"\r\n"
           "BEGIN-DOCUMENT\r\n" +
           hidden + "END-DOCUMENT\r\n";
}

/// A box of 2 by 1 inches drawn as a path, with its colour.
constexpr std::string_view kBoxScript =
    "SCRIPT-BEGIN 0, 0, 2, 1\r\nDEF-COLOR \"Sky\" 0, 128, 255, 2\r\nCOLOR \"Sky\"\r\nPATTERN 1\r\n"
    "COMPOUND-BEGIN 1\r\nMOVETO\r\n0 0\r\nLINETO\r\n2 0\r\n2 1\r\n0 1\r\n0 "
    "0\r\nCOMPOUND-END\r\nSCRIPT-END\r\n";

/// A metafile of the records that draw a red triangle in a window of 2000 by 1000 units, whose y runs down,
/// as a Polygon record or as a PolyPolygon of that one polygon.
std::string TriangleMetafile(bool placeable, std::uint32_t brush = 0x0000FF, bool polyPolygon = false) {
    HandPacked records;
    records.i32(5).i16(0x020B).i16(0).i16(0);             // SetWindowOrg, y then x
    records.i32(5).i16(0x020C).i16(1000).i16(2000);       // SetWindowExt
    records.i32(7).i16(0x02FC).i16(0).i32(brush).i16(0);  // CreateBrushIndirect, solid
    if (polyPolygon)
        records.i32(11).i16(0x0538).i16(1).i16(3);  // PolyPolygon of one polygon of three points
    else
        records.i32(10).i16(0x0324).i16(3);  // Polygon of three points
    records.i16(0).i16(0).i16(2000).i16(0).i16(0).i16(1000);
    records.i32(3).i16(0);  // the end
    const auto words = static_cast<int>(9 + records.bytes().size() / 2);
    HandPacked file;
    if (placeable) {
        // Key, handle, box of 2000 by 1000 at 1000 units an inch, reserved, checksum.
        file.i32(0x9AC6CDD7).i16(0).i16(0).i16(0).i16(2000).i16(1000).i16(1000).i32(0).i16(0);
    }
    file.i16(1).i16(9).i16(0x0300).i32(words).i16(1).i32(10).i16(0);
    return file.raw(records.bytes()).bytes();
}

/// A text "Hi" set in a font that turns it a quarter round, then one of the regular weight.
std::string TextMetafile() {
    HandPacked records;
    records.i32(5).i16(0x020B).i16(0).i16(0);
    records.i32(5).i16(0x020C).i16(-1000).i16(2000);  // y runs upwards
    const auto font = [&](int escapement, int weight) {
        std::string face = "Sans";
        face.resize(32, '\0');
        records.i32(3 + 9 + 16).i16(0x02FB).i16(-500).i16(0).i16(escapement).i16(0).i16(weight);
        records.raw(std::string(8, '\0')).raw(face);
    };
    const auto textOut = [&](int x, int y) {
        records.i32(3 + 1 + 1 + 2).i16(0x0521).i16(2).raw("Hi").i16(y).i16(x);
    };
    font(900, 700);
    textOut(100, -200);
    font(0, 400);
    textOut(300, -400);
    records.i32(3).i16(0);
    HandPacked file;
    file.i16(1)
        .i16(9)
        .i16(0x0300)
        .i32(9 + static_cast<int>(records.bytes().size() / 2))
        .i16(1)
        .i32(28)
        .i16(0);
    return file.raw(records.bytes()).bytes();
}

void Offer(const QString& format, const std::string& bytes) {
    auto* data = new QMimeData;
    data->setData(format, QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
    QGuiApplication::clipboard()->setMimeData(data);
}

class Pasting : public DriveTest {
protected:
    ~Pasting() override { QGuiApplication::clipboard()->clear(); }
};

TEST_F(Pasting, AHandWrittenScriptHangsByItsCentreAtTheClickAndCanBeGivenUp) {
    const std::filesystem::path art = scratch / "box.ca";
    ASSERT_TRUE(ReplaceFile(art, AsBytes(ScriptWithBody(kBoxScript))));

    ASSERT_TRUE(command(CommandId::Merge, ChooseFile(art, FileType::ClipArt)));
    key("Escape");
    EXPECT_TRUE(AllObjects().empty());
    EXPECT_FALSE(DocState().modified);

    // Two presses of Tab lead from the top left corner to the centre.
    ASSERT_TRUE(command(CommandId::Merge, ChooseFile(art, FileType::ClipArt)) && key("Tab") && key("Tab") &&
                click({5, 5}));
    ASSERT_EQ(AllObjects().size(), 1u);
    EXPECT_THAT(GetObjBox(AllObjects()[0]), IsBox(4, 4.5, 6, 5.5));
    EXPECT_EQ(ColorEntry(GetObjColor(AllObjects()[0])).rgb, (RGBRecord{0, 128, 255}));
    EXPECT_TRUE(IsObjFilled(AllObjects()[0]));
    EXPECT_TRUE(DocState().modified);
}

TEST_F(Pasting, AScriptOnTheClipboardIsPastedAsOneEdit) {
    Offer("Quennel Script", ScriptWithBody(kBoxScript) + '\0');
    ASSERT_TRUE(command(CommandId::Paste) && key("Tab") && key("Tab") && click({10, 6}));
    ASSERT_EQ(AllObjects().size(), 1u);
    EXPECT_THAT(GetObjBox(AllObjects()[0]), IsBox(9, 5.5, 11, 6.5));
    ASSERT_TRUE(command(CommandId::Undo));
    EXPECT_TRUE(AllObjects().empty());
}

TEST_F(Pasting, AMetafileTriangleComesTheRightWayUpWithOrWithoutItsPlaceableHeader) {
    for (const bool placeable : {false, true}) {
        SCOPED_TRACE(placeable ? "placeable" : "plain");
        Offer("image/x-wmf", TriangleMetafile(placeable));
        ASSERT_TRUE(command(CommandId::Paste) && click({2, 3}));
        ASSERT_EQ(AllObjects().size(), 1u);
        const EntityHandle triangle = AllObjects()[0];
        EXPECT_NEAR(std::abs(AreaOf(triangle)), 1.0, 1e-9);
        EXPECT_EQ(ColorEntry(GetObjColor(triangle)).rgb, (RGBRecord{255, 0, 0}));
        EXPECT_TRUE(DocState().modified);

        // The right angle is at the top left of the box, as the picture shows it.
        const Box box = GetObjBox(triangle);
        EXPECT_NEAR(box.width(), 2, 1e-9);
        EXPECT_NEAR(box.height(), 1, 1e-9);
        const Outline outline = ObjOutlines(triangle).at(0);
        EXPECT_THAT(outline.nodes().front().end, IsNear(box.topLeft(), 1e-9));
        EXPECT_THAT(outline.nodes()[1].end, IsNear(box.topRight(), 1e-9));
        EXPECT_THAT(outline.nodes()[2].end, IsNear(box.bottomLeft(), 1e-9));

        ASSERT_TRUE(command(CommandId::Undo));
        EXPECT_TRUE(AllObjects().empty());
    }
}

TEST_F(Pasting, APolyPolygonIsACompoundEvenOfOnePolygon) {
    for (const bool polyPolygon : {false, true}) {
        Offer("image/x-wmf", TriangleMetafile(false, 0x0000FF, polyPolygon));
        ASSERT_TRUE(command(CommandId::Paste) && click({2, 3}));
        ASSERT_EQ(AllObjects().size(), 1u);
        const EntityHandle pasted = AllObjects()[0];
        const CompoundRecord* compound = ObjAs<CompoundRecord>(pasted);
        EXPECT_EQ(compound != nullptr, polyPolygon);
        if (compound) {
            EXPECT_EQ(compound->subtype, CompoundRecord::Subtype::Compound);
            EXPECT_EQ(MembersOf(pasted).toVector().size(), 1u);
        }
        EXPECT_NEAR(std::abs(AreaOf(pasted)), 1.0, 1e-9);
        ASSERT_TRUE(command(CommandId::Undo));
    }
}

TEST_F(Pasting, EachPasteKeepsItsOwnUnnamedColours) {
    for (const std::uint32_t brush : {0x302010u, 0x605040u}) {
        Offer("image/x-wmf", TriangleMetafile(false, brush));
        ASSERT_TRUE(command(CommandId::Paste) && click({2, 3}));
    }
    ASSERT_EQ(AllObjects().size(), 2u);
    EXPECT_EQ(ColorEntry(GetObjColor(AllObjects()[0])).rgb, (RGBRecord{0x10, 0x20, 0x30}));
    EXPECT_EQ(ColorEntry(GetObjColor(AllObjects()[1])).rgb, (RGBRecord{0x40, 0x50, 0x60}));
    EXPECT_NE(ColorEntry(GetObjColor(AllObjects()[0])).name, ColorEntry(GetObjColor(AllObjects()[1])).name);
}

TEST_F(Pasting, AMetafileTextKeepsItsTurnAsAnAngleAndDropsBoldForTheNext) {
    Offer("image/x-wmf", TextMetafile());
    ASSERT_TRUE(command(CommandId::Paste) && click({0, 0}));
    ASSERT_EQ(AllObjects().size(), 2u);
    const auto* turned = ObjAs<StringInfoRecord>(AllObjects()[0]);
    const auto* plain = ObjAs<StringInfoRecord>(AllObjects()[1]);
    ASSERT_TRUE(turned && plain);
    EXPECT_NEAR(turned->angle, std::numbers::pi / 2, 1e-9);
    EXPECT_EQ(turned->runs.at(0).format.slant, 0);
    EXPECT_EQ(turned->runs.at(0).characters, U"Hi");
    EXPECT_NE(turned->runs.at(0).format.font.style, "");
    EXPECT_NEAR(plain->angle, 0, 1e-9);
    EXPECT_EQ(plain->runs.at(0).format.font.style, "");
    // A window whose height is negative is not turned over: (300, -400) is 0.2 inch to the right of and 0.2
    // inch below (100, -200).
    EXPECT_THAT(plain->position - turned->position, IsNear(Point{0.2, -0.2}, 1e-9));
}

TEST_F(Pasting, ADamagedMetafileIsRefusedWithAMessageAndChangesNothing) {
    std::string metafile = TriangleMetafile(false);
    metafile[18] = 2;  // The first record claims 2 words, fewer than its own size and function take.
    Offer("image/x-wmf", metafile);
    EXPECT_FALSE(command(CommandId::Paste));
    EXPECT_TRUE(AllObjects().empty());
    EXPECT_FALSE(CanUndo());
    ASSERT_FALSE(messages().empty());
    EXPECT_THAT(messages().back(), testing::HasSubstr("cannot be pasted"));
}

}  // namespace
}  // namespace tavrix::test
