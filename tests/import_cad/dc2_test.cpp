/*
 * Feeds short DC2 texts to the reader and checks the objects that they leave in the document. The
 * fixture's `read` wraps a text in a stream, answers the reader's question about placement and
 * keeps the box it was asked about; the tests then look at the document through AllObjects and
 * AllOutlines. Coordinates in the texts are 64ths of an inch, those in the checks are inches. The
 * fixture starts one document per test, so the loops over several texts start a new one for each
 * pass.
 */
#include <sstream>

#include <gmock/gmock.h>

#include "cad_files.h"
#include "interchange/dc2/dc2_reader.h"
#include "support/drawing.h"
#include "support/point_matchers.h"
#include "tavcore/colors.h"
#include "tavcore/document.h"
#include "tavcore/objects.h"
#include "tavcore/spline_span.h"
#include "tavcore/text.h"
#include "tavcore/text_layout.h"

namespace tavrix::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

// `user` lives as long as the test, so its messages add up over several reads.
class Dc2 : public testing::Test {
protected:
    Dc2() { StartDocument(); }

    /// Places the drawing at `offset`, and keeps the box that it was asked to place.
    bool read(const std::string& text, std::optional<Point> offset = Point{}) {
        std::istringstream file(text);
        // Returning no point is how a test cancels the placement; the box is kept before that
        // answer is given.
        return ReadDesignCADdc2(file, [&](const Box& box) {
            placed = box;
            return offset;
        });
    }

    std::optional<Box> placed;
    RecordingUser user;
};

TEST_F(Dc2, TheFirstLineGivesTheBoxToPlaceIn64thsOfAnInch) {
    for (const char* lineEnd : {"\n", "\r\n"}) {
        StartDocument();
        // 64 / 64 = 1, so the line from (0,0) to (64,64) is moved by the offset (1,2) and ends at
        // (2,3).
        ASSERT_TRUE(read(std::string("0 0 640 320 0") + lineEnd + "1 2 0 0 0" + lineEnd + "0 0" + lineEnd +
                             "64 64" + lineEnd,
                         Point{1, 2}));
        EXPECT_EQ(placed, (Box{0, 0, 10, 5}));
        EXPECT_THAT(FlattenedOutlines(), ElementsAre(ElementsAre(Point{1, 2}, Point{2, 3})));
        // No entry of type 21 has chosen a layer, which leaves layer 0.
        EXPECT_EQ(GetObjColor(AllObjects()[0]), FindColorByName("DC Layer 0"));
    }
}

TEST_F(Dc2, ACancelledPlacementLeavesTheDrawingAsItWas) {
    const int colors = GetColorCount();
    EXPECT_FALSE(read("0 0 640 320 0\n1 2 0 0 0\n0 0\n64 64\n", std::nullopt));
    // The layer's colour may be made only once the place is known; made earlier, it would stay
    // behind in the colour table.
    EXPECT_EQ(GetColorCount(), colors);
    EXPECT_THAT(AllObjects(), IsEmpty());
    EXPECT_THAT(user.messages, IsEmpty());

    // Cancelling is silent, while a text that is no drawing is a failure and has to be told.
    EXPECT_FALSE(read("not a drawing\n"));
    EXPECT_THAT(user.messages, SizeIs(1));
}

TEST_F(Dc2, PointListsAreLinesOrPairsAndEndAtTheNextHeader) {
    struct Case {
        const char* story;
        const char* entities;
        std::vector<std::vector<Point>> outlines;
    };
    // The last number of a header tells the two forms apart: 0 joins the points into one path, -1
    // takes them two by two. In the third case the header promises five points, but the next line
    // of five numbers ends the list after three.
    const Case cases[] = {
        {"three points", "1 3 0 0 0\n0 0\n64 0\n64 64\n", {{{0, 0}, {1, 0}, {1, 1}}}},
        {"pairs, the odd point left", "1 3 0 0 -1\n0 0\n64 0\n64 64\n", {{{0, 0}, {1, 0}}}},
        {"a header after three of five points",
         "1 5 0 0 0\n0 0\n64 0\n64 64\n1 2 0 0 0\n128 0\n192 0\n",
         {{{0, 0}, {1, 0}, {1, 1}}, {{2, 0}, {3, 0}}}},
        {"two equal points", "1 2 0 0 0\n5 5\n5 5\n", {}},
        {"a repeated point", "1 3 0 0 0\n0 0\n0 0\n64 0\n", {{{0, 0}, {1, 0}}}},
        {"a line that is not a header", "nonsense\n1 2 0 0 0\n0 0\n64 0\n", {{{0, 0}, {1, 0}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.story);
        StartDocument();
        ASSERT_TRUE(read(std::string("0 0 640 320 0\n") + c.entities));
        EXPECT_EQ(FlattenedOutlines(), c.outlines);
    }
}

TEST_F(Dc2, CirclesArcsAndEllipsesHaveTheirShapes) {
    ASSERT_TRUE(
        read("0 0 640 320 0\n"
             "16 3 0 0 0\n64 64\n128 64\n128 64\n"   // a whole circle
             "16 3 0 0 0\n256 0\n320 0\n256 64\n"    // a quarter turn
             "2 3 0 0 0\n0 256\n128 256\n0 288\n"    // an ellipse 2 by 0.5
             "2 3 0 0 0\n0 0\n64 0\n32 0\n"          // no ellipse through a point on the axis
             "7 3 0 0 0\n512 0\n640 0\n512 32\n"));  // a quarter of an ellipse 2 by 0.5
    const std::vector<Outline> outlines = AllOutlines();
    // Five entities, four outlines: the third point (32,0) lies on the axis from (0,0) to (64,0)
    // and gives the ellipse no height.
    ASSERT_THAT(outlines, SizeIs(4));
    EXPECT_NEAR(std::abs(outlines[0].signedArea()), kPi, 1e-4);
    EXPECT_TRUE(outlines[0].closed());
    EXPECT_NEAR(LengthOf(outlines[1]), kHalfPi, 1e-6);
    // Centre (4,0), start (5,0), end (4,1): a quarter turn counter-clockwise, pi / 2 long.
    EXPECT_THAT(outlines[1].end(), IsAt(4, 1, 1e-9));
    EXPECT_NEAR(std::abs(outlines[2].signedArea()), kPi * 2 * 0.5, 1e-3);
    EXPECT_THAT(outlines[3].start(), IsAt(10, 0));
    EXPECT_THAT(outlines[3].end(), IsAt(8, 0.5, 1e-9));
    // A quarter of the ellipse lies on it: x^2 / 4 + y^2 / 0.25 = 1.
    for (const Point p : outlines[3].flattened(1e-5)) {
        const Point own = p - Point{8, 0};
        EXPECT_NEAR(own.x * own.x / 4 + own.y * own.y / 0.25, 1, 1e-3);
    }
}

TEST_F(Dc2, LayersAreColoursAndCurvesRunThroughTheirPoints) {
    ASSERT_TRUE(
        read("0 0 640 320 0\n"
             "21 5 0 0 0\n"
             "4 4 0 0 0\n0 0\n64 0\n128 0\n192 0\n"
             "21 0 0 0 0\n"
             "1 2 0 0 0\n0 64\n64 64\n"
             "21 5 0 0 0\n"
             "1 2 0 0 0\n0 128\n64 128\n"));
    const EntityHandle layer5 = FindColorByName("DC Layer  5");
    ASSERT_TRUE(Valid(layer5));
    // Layer 5 is chosen twice in the file and has to be found again the second time.
    EXPECT_FALSE(Valid(FindColorByName("DC Layer  51")));
    ASSERT_THAT(AllObjects(), SizeIs(3));
    // Objects are listed by layer, not in file order: the line on layer 0 was read second but
    // comes first, which puts the curve at index 1.
    EXPECT_EQ(GetObjColor(AllObjects()[0]), FindColorByName("DC Layer 0"));
    EXPECT_EQ(GetObjColor(AllObjects()[1]), layer5);
    EXPECT_EQ(GetObjColor(AllObjects()[2]), layer5);

    // Evenly spaced points on a line give a curve that runs along it at an even pace.
    const Outline curve = AllOutlines()[1];
    ASSERT_EQ(curve.segmentCount(), 3u);
    // A control point lies a sixth of the chord between the neighbours away from its point: 1 + (2
    // - 0) / 6 and 2 - (3 - 1) / 6.
    const Cubic middle = std::get<Cubic>(curve.segment(1));
    EXPECT_THAT(middle.control1, IsAt(1 + 1.0 / 3, 0));
    EXPECT_THAT(middle.control2, IsAt(1 + 2.0 / 3, 0));
    // The first point is its own neighbour, so the curve leaves it at half the pace: a sixth of the chord
    // between its neighbours, the point itself and the next one.
    const Cubic first = SplineSpanToBezier({0, 0}, {0, 0}, {1, 0}, {2, 0});
    EXPECT_EQ(std::get<Cubic>(curve.segment(0)), first);
    EXPECT_THAT(first.control1, IsAt(1.0 / 6, 0));
    EXPECT_THAT(first.control2, IsAt(2.0 / 3, 0));
}

TEST_F(Dc2, ATextFillsTheWidthOfItsBaselineAndTakesItsDirection) {
    ASSERT_TRUE(
        read("0 0 640 320 0\n"
             "3 4 0 0 0\n64 64\n704 64\n64 128\n704 128\nSign\n"
             "3 4 0 0 0\n0 0\n0 320\n-64 0\n-64 320\nUp\n"));
    ASSERT_THAT(AllObjects(), SizeIs(2));
    // The first baseline is 640 / 64 = 10 inches long, the second 320 / 64 = 5 and runs straight
    // up. The third point gives the height, 64 units or 1 inch.
    for (const auto& [index, position, angle, width] :
         {std::tuple(0, Point{1, 1}, 0.0, 10.0), std::tuple(1, Point{0, 0}, kHalfPi, 5.0)}) {
        SCOPED_TRACE(index);
        const StringInfoRecord* text = ObjAs<StringInfoRecord>(AllObjects()[static_cast<std::size_t>(index)]);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->position, position);
        EXPECT_NEAR(text->angle, angle, 1e-12);
        EXPECT_NEAR(text->runs.front().format.height, 1, 1e-12);
        // Set straight, the letters reach from the first point to the second.
        const TextChars chars = GetTextChars(*text);
        TextAttr level = chars.attr;
        level.angle = 0;
        EXPECT_NEAR(MeasureTextRun(level, chars.characters).width(), width, 1e-6);
    }
}

}  // namespace
}  // namespace tavrix::test
