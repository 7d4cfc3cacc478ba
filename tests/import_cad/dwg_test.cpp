/*
 * Packs drawing files byte by byte and checks what the reader makes of them. DwgFile strings
 * records together: a head gives the type, layer, colour and one further word, and the points,
 * names or keys that belong to the type have to follow it in their fixed order. `Read` takes the
 * finished bytes, and the tests look at the document and at the recorded messages. File units are
 * thirds of an inch and coordinates are single precision, so outlines are compared within a
 * tolerance.
 */
#include <bit>
#include <sstream>

#include <gmock/gmock.h>

#include "cad_files.h"
#include "interchange/dwg/dwg_reader.h"
#include "support/drawing.h"
#include "support/hand_packed.h"
#include "support/point_matchers.h"
#include "tavcore/colors.h"
#include "tavcore/document.h"
#include "tavcore/objects.h"
#include "tavcore/text.h"

namespace tavrix::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

enum Type {
    kLine = 2,
    kCircle = 10,
    kArc = 11,
    kSpline = 13,
    kNamed = 30,
    kNamedEnd = 31,
    kNamedInsert = 32
};
// Components known by a key instead of a name. The key follows the head of the component, but in
// an insert it comes after the place and the scale.
enum { kNumbered = 40, kNumberedEnd = 41, kNumberedInsert = 42 };

/// Records packed by hand: heads, points in file units (a third of an inch), and the end.
class DwgFile {
public:
    // Ten bytes: 16 bits, four single bytes and 32 bits. A point and the end record are ten bytes
    // long as well.
    DwgFile& head(int type, int layer = 0, int color = 7, std::uint32_t word = 0) {
        packed_.i16(0).byte(type).byte(layer).byte(0).byte(color).i32(word);
        return *this;
    }
    DwgFile& point(double a, double b, int word = 1) {
        packed_.i16(word).i32(std::bit_cast<std::uint32_t>(static_cast<float>(a)));
        packed_.i32(std::bit_cast<std::uint32_t>(static_cast<float>(b)));
        return *this;
    }
    DwgFile& line(Point from, Point to, int layer = 0, int color = 7) {
        return head(kLine, layer, color).point(from.x, from.y).point(to.x, to.y);
    }
    /// The two records of a name of up to 19 characters.
    DwgFile& name(std::string_view text) {
        // A length byte, the characters, then zeros: "Star" becomes 4, its four letters and 15
        // zeros. The length byte is not limited to 19 as the copy is, so a longer name would count
        // characters that are not in the records.
        std::string bytes(2 * 10, '\0');
        bytes[0] = static_cast<char>(text.size());
        text.copy(bytes.data() + 1, 19);
        packed_.raw(bytes);
        return *this;
    }
    // A first word of -1 is the end, where a head has 0 and a point a number from 1 up.
    DwgFile& end() {
        packed_.i16(-1).i32(0).i32(0);
        return *this;
    }
    DwgFile& raw(std::string_view bytes) {
        packed_.raw(bytes);
        return *this;
    }
    std::string bytes() const { return packed_.bytes(); }

private:
    HandPacked packed_;
};

class Dwg : public testing::Test {
protected:
    Dwg() { StartDocument(); }

    static bool Read(const std::string& bytes) {
        std::istringstream file(bytes);
        return ReadDWG(file);
    }

    RecordingUser user;
};

MATCHER_P2(PointsNear, expected, tolerance, "") {
    if (arg.size() != expected.size())
        return false;
    // The call below names tavrix:: because the plain name would find this matcher instead of the
    // function.
    for (std::size_t i = 0; i < arg.size(); ++i)
        if (!tavrix::PointsNear(arg[i], expected[i], tolerance))
            return false;
    return true;
}

constexpr double kInch = 3;

MATCHER_P4(BoxNear, left, bottom, right, top, "") {
    *result_listener << "it is " << arg.left << ", " << arg.bottom << ", " << arg.right << ", " << arg.top;
    constexpr double kTolerance = 1e-6;
    return std::abs(arg.left - left) < kTolerance && std::abs(arg.bottom - bottom) < kTolerance &&
           std::abs(arg.right - right) < kTolerance && std::abs(arg.top - top) < kTolerance;
}

TEST_F(Dwg, ConnectedLinesOfOnePairMakeOnePathInInches) {
    // The first two lines share (3,0), which is (1,0) in inches, and become one path; the third
    // starts away from it at (9,9) and makes a second.
    ASSERT_TRUE(
        Read(DwgFile().line({0, 0}, {3, 0}).line({3, 0}, {3, 3}).line({9, 9}, {12, 9}).end().bytes()));
    EXPECT_THAT(FlattenedOutlines(), ElementsAre(PointsNear(std::vector<Point>{{0, 0}, {1, 0}, {1, 1}}, 1e-6),
                                                 PointsNear(std::vector<Point>{{3, 3}, {4, 3}}, 1e-6)));
    EXPECT_THAT(user.messages, IsEmpty());
}

TEST_F(Dwg, AComponentIsScaledAboutItsInsertionPoint) {
    const DwgFile component = DwgFile().line({0, 0}, {3, 0});
    constexpr std::uint32_t kKey = 0x40400000;  // 3.0 as a single-precision number
    DwgFile file;
    // The same key bits are packed here and behind the points of the insert, which finds the
    // component by them.
    file.head(kNumbered).raw(HandPacked().i16(1).i32(0).i32(kKey).bytes()).point(0, 0);
    file.raw(component.bytes()).head(kNumberedEnd);
    file.head(kNamed).point(0, 0).name("Star").raw(component.bytes()).head(kNamedEnd);
    // The numbered insert at (3, 0), twice the size, fills what it places.
    file.head(kNumberedInsert, 1).point(3, 0).point(2, 2).raw(HandPacked().i16(1).i32(0).i32(kKey).bytes());
    file.point(0, 0);
    file.head(kNamedInsert, 2).point(0, 3 * kInch).point(1, 1).point(0, 0).name("Star");
    file.head(kNamedInsert, 2).point(0, 0).point(1, 1).point(0, 0).name("Nothing").end();
    ASSERT_TRUE(Read(file.bytes()));

    // The numbered insert doubles a line of 1 inch from x = 1, so it runs from (1,0) to (3,0). The
    // named one lies 9 / 3 = 3 inches up at its own size. The insert of "Nothing" finds no
    // component and leaves no object.
    ASSERT_THAT(AllObjects(), SizeIs(2));
    EXPECT_THAT(FlattenedOutlines(), ElementsAre(PointsNear(std::vector<Point>{{1, 0}, {3, 0}}, 1e-6),
                                                 PointsNear(std::vector<Point>{{0, 3}, {1, 3}}, 1e-6)));
    EXPECT_EQ(ObjPtr(AllObjects()[0])->pattern, Pattern::Filled);
    EXPECT_EQ(ObjPtr(AllObjects()[1])->pattern, Pattern::Hollow);
}

TEST_F(Dwg, EachPairOfLayerAndColourNumberIsAColour) {
    DwgFile file;
    file.line({0, 0}, {3, 0}, 3, 20).line({0, 3}, {3, 3}, 3, 4).line({0, 6}, {3, 6}, 5, 4);
    file.line({0, 9}, {3, 9}, 3, 20).line({0, 12}, {3, 12}, 100, 1).end();
    ASSERT_TRUE(Read(file.bytes()));
    EXPECT_EQ(ColorEntry(FindColorByName("Layer003 Color020")).rgb, kBlack);
    EXPECT_EQ(ColorEntry(FindColorByName("Layer003 Color004")).rgb, (RGBRecord{255, 0, 0}));
    EXPECT_EQ(ColorEntry(FindColorByName("Layer005 Color004")).rgb, (RGBRecord{255, 0, 0}));
    // Layer 100 is no layer.
    EXPECT_THAT(AllObjects(), SizeIs(4));
    // Objects are listed by layer, so the first and the fourth line, both of layer 3 and colour
    // 20, come to stand side by side.
    EXPECT_EQ(GetObjColor(AllObjects()[0]), GetObjColor(AllObjects()[1]));
}

TEST_F(Dwg, CirclesArcsAndSplinesHaveTheirShapes) {
    DwgFile file;
    file.head(kCircle).point(3, 3).point(6, 3);
    // An arc back to its start is a whole circle.
    file.head(kArc).point(9, 0).point(15, 0).point(9, 0);
    file.head(kArc).point(3, 0).point(0, 3).point(-3, 0);
    // The number of points is in the upper 16 bits. One point makes no curve, so five entities
    // leave four outlines; two points make one segment.
    file.head(kSpline, 0, 7, 1u << 16).point(1, 1);
    file.head(kSpline, 0, 7, 2u << 16).point(0, 6).point(3, 6).end();
    ASSERT_TRUE(Read(file.bytes()));
    const std::vector<Outline> outlines = AllOutlines();
    ASSERT_THAT(outlines, SizeIs(4));
    // Ellipses are drawn with cubics, which bulge by a few parts in a hundred thousand.
    EXPECT_NEAR(std::abs(outlines[0].signedArea()), kPi, 1e-4);
    EXPECT_THAT(outlines[0].box(), BoxNear(0, 0, 2, 2));
    EXPECT_THAT(outlines[1].box(), BoxNear(3, -1, 5, 1));
    EXPECT_NEAR(LengthOf(outlines[2]), kPi, 1e-6);
    EXPECT_THAT(outlines[2].box(), BoxNear(-1, 0, 1, 1));
    ASSERT_EQ(outlines[3].segmentCount(), 1u);
    EXPECT_THAT(outlines[3].end(), IsAt(1, 2, 1e-6));
}

TEST_F(Dwg, AFittedTextSetsTheAlignmentOfTheCharactersAfterIt) {
    enum { kCharacter = 22, kFittedText = 24 };
    DwgFile file;
    // Two characters are counted in the record, but only the A is expected as text.
    file.head(kCharacter).point(3, 3).point(1, 1).point(0, 0).raw(std::string("\2xA") + std::string(7, '\0'));
    file.point(0, 0);
    // "Sign", four characters in one record, centred, a file unit high and six wide.
    file.head(kFittedText).point(6, 3, 4);
    file.raw(HandPacked().raw("C").byte(0).i32(std::bit_cast<std::uint32_t>(1.0F)).bytes());
    file.raw(HandPacked().i32(std::bit_cast<std::uint32_t>(1.0F)).bytes());
    file.point(0, 0, 1).point(0, 6).point(0, 0).point(0, 0);
    file.raw("Sign" + std::string(6, '\0'));
    // The same kind of record as that of the A, yet B comes out centred because it follows the
    // fitted text, while the A read earlier stays left.
    file.head(kCharacter).point(9, 3).point(1, 1).point(0, 0).raw(std::string("\1B") + std::string(8, '\0'));
    file.point(0, 0).end();
    ASSERT_TRUE(Read(file.bytes()));
    ASSERT_THAT(AllObjects(), SizeIs(3));
    std::vector<std::pair<std::string, HorizontalAlignment>> texts;
    for (const EntityHandle object : AllObjects()) {
        const StringInfoRecord* text = ObjAs<StringInfoRecord>(object);
        ASSERT_NE(text, nullptr);
        texts.emplace_back(PlainText(*text), text->horizontalAlignment);
    }
    EXPECT_THAT(texts, ElementsAre(std::pair("A", HorizontalAlignment::Left),
                                   std::pair("Sign", HorizontalAlignment::Centre),
                                   std::pair("B", HorizontalAlignment::Centre)));
    EXPECT_THAT(ObjAs<StringInfoRecord>(AllObjects()[1])->position, IsAt(2, 1, 1e-6));
}

TEST_F(Dwg, LaterDrawingFilesAreRefusedWithAMessage) {
    EXPECT_FALSE(Read("AC1015" + std::string(200, '\0')));
    EXPECT_THAT(user.messages, SizeIs(1));
    EXPECT_THAT(AllObjects(), IsEmpty());
    EXPECT_FALSE(Read("abc"));
    EXPECT_THAT(user.messages, SizeIs(2));
}

TEST_F(Dwg, AHeaderIsPassedOverAndACutFileKeepsWhatItHolds) {
    // 95 is no multiple of ten: if the header were not passed over, the records behind it would be
    // read out of step.
    std::string header(95, '\0');
    header[0] = 1;
    const std::string records = DwgFile().line({0, 0}, {3, 0}).head(kCircle).point(9, 9).point(12, 9).bytes();
    ASSERT_TRUE(Read(header + records));
    EXPECT_THAT(AllObjects(), SizeIs(2));

    StartDocument();
    // Five bytes off the end cut the circle's last point in half. The circle is dropped, the line
    // stays and the read still succeeds, though there is no end record either.
    ASSERT_TRUE(Read(records.substr(0, records.size() - 5)));
    EXPECT_THAT(AllObjects(), SizeIs(1));
}

TEST_F(Dwg, AComponentThatInsertsItselfEndsWithAWarning) {
    DwgFile file;
    file.head(kNamed).point(0, 0).name("Loop").line({0, 0}, {3, 0});
    file.head(kNamedInsert).point(0, 3).point(1, 1).point(0, 0).name("Loop").head(kNamedEnd);
    file.head(kNamedInsert).point(0, 0).point(1, 1).point(0, 0).name("Loop").end();
    ASSERT_TRUE(Read(file.bytes()));
    // Each level draws one line, an inch above the one before, and then inserts the component
    // again. Sixteen lines mean that the nesting stops after 16 levels, with a single warning for
    // all of it.
    EXPECT_THAT(user.messages, SizeIs(1));
    EXPECT_THAT(AllObjects(), SizeIs(16));
}

}  // namespace
}  // namespace tavrix::test
