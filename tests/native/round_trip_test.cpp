// A drawing saved and opened again is the drawing that was saved, and saving it again writes the same bytes.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "drive/drive_test.h"
#include "support/test_files.h"
#include "tavcore/colors.h"
#include "tavcore/command_id.h"
#include "tavcore/document.h"
#include "tavcore/maths.h"
#include "tavcore/objects.h"
#include "tavcore/text_objects.h"

namespace tavrix::test {
namespace {

namespace fs = std::filesystem;

// The tests build shapes through a user's commands or straight through the create functions, then
// save and open. Opening replaces the drawing, so whatever is to be compared with the reopened one
// must be read out beforehand.
class RoundTrip : public DriveTest {
protected:
    /// Saves, opens what was saved and saves that: both files' bytes.
    std::pair<std::string, std::string> saveOpenSave() {
        const fs::path first = scratch / "first.zr";
        const fs::path second = scratch / "second.zr";
        // These steps use EXPECT because ASSERT cannot return from a function that yields a value.
        // After a failed step the later ones still run.
        EXPECT_TRUE(save(first));
        EXPECT_TRUE(open(first));
        EXPECT_TRUE(save(second));
        return {ReadFile(first), ReadFile(second)};
    }
};

TEST_F(RoundTrip, ACircleTheKnifeCutOpenFromInsideOutReopensOpen) {
    ASSERT_TRUE(command(CommandId::Circle));
    // The circle has its centre at (5, 5) and a radius of 2. The knife starts 0.58 from that
    // centre and ends 4.15 from it, so it crosses the edge once.
    ASSERT_TRUE(drag({5, 5}, {7, 5}));
    ASSERT_THAT(AllOutlines(), testing::SizeIs(1));
    ASSERT_TRUE(select({0}));
    ASSERT_TRUE(command(CommandId::Knife));
    ASSERT_TRUE(drag({5.5, 5.3}, {9, 6.1}));
    // One cut that does not go across leaves one path, open where the knife crossed the edge.
    std::vector<Outline> outlines = AllOutlines();
    ASSERT_THAT(outlines, testing::SizeIs(1));
    ASSERT_FALSE(outlines.front().closed());
    // Both ends lie on one spot, so position cannot tell this path from a closed one. Only its
    // open state can, and a reader that closed every path whose ends meet would fail the last
    // check.
    ASSERT_LT(Distance(outlines.front().start(), outlines.front().end()), 1e-6);

    const fs::path file = scratch / "cut.zr";
    ASSERT_TRUE(save(file));
    ASSERT_TRUE(open(file));
    outlines = AllOutlines();
    ASSERT_THAT(outlines, testing::SizeIs(1));
    EXPECT_FALSE(outlines.front().closed());
}

TEST_F(RoundTrip, OpenAndClosedPathsKeepTheirKindWhateverTheirEndsDo) {
    const Outline square = Outline::of(Box{1, 1, 3, 3});
    Outline slit = Outline::of(Box{4, 1, 6, 3});
    slit.slit();
    const Outline open = Outline::polyline(std::vector<Point>{{7, 1}, {9, 1}, {9, 3}});
    for (const Outline& outline : {square, slit, open})
        ASSERT_TRUE(Valid(CreateObj(CurrentLayer(), outline)));
    const auto [first, second] = saveOpenSave();
    const std::vector<Outline> outlines = AllOutlines();
    // The checks below index the outlines in the order of their creation, so the count has to be
    // asserted first.
    ASSERT_THAT(outlines, testing::SizeIs(3));
    EXPECT_TRUE(outlines[0].closed());
    EXPECT_FALSE(outlines[1].closed());
    EXPECT_FALSE(outlines[2].closed());
    EXPECT_TRUE(first == second);
}

TEST_F(RoundTrip, SavingWhatWasOpenedWritesTheSameBytes) {
    // A box dragged out as a user does, and shapes whose values no short decimal gives.
    ASSERT_TRUE(command(CommandId::Box));
    ASSERT_TRUE(drag({1.1, 2.3}, {3.7, 5.9}));
    // In a double 0.1 + 0.2 is 0.30000000000000004, not 0.3, and 1.0 / 3 and 2.0 / 7 are rounded
    // as well.
    ASSERT_TRUE(Valid(CreateObj(
        CurrentLayer(),
        RectangleRecord{Frame{
            .centre = {0.1 + 0.2, 1.0 / 3}, .halfWidth = 2.0 / 7, .halfHeight = 0.7, .rotation = 0.3}})));
    ASSERT_TRUE(Valid(CreateObj(CurrentLayer(), EllipseRecord{{kPi, std::sqrt(2.0)}, 1.0 / 3, 0.1, 1.1})));
    Outline arcs({0.3, 0.7});
    arcs.lineTo({1.0 / 3, 2.0 / 3}).arcTo({{1.0 / 7, 1.0 / 9}, 0.55, 0.123456789, 2.5});
    ASSERT_TRUE(Valid(CreateObj(CurrentLayer(), arcs)));
    const CharFormat leaning{.height = 0.7, .slant = 0.21};
    TextAttr turned;
    turned.position = {2.2, 7.7};
    turned.angle = 0.7;
    turned.height = 0.7;
    ASSERT_TRUE(Valid(CreateTextObj(turned, {{U'S', leaning}, {U'a', leaning}}, CurrentLayer())));
    // The page's lower left corner is off the origin, so its size of 24.2 by 12.2 would not be
    // enough to restore it.
    SetPageBox({-0.3, 0.1, 23.9, 12.3});
    const auto [first, second] = saveOpenSave();
    // Two empty strings are equal, so without this a pair of empty files would pass the
    // comparison.
    ASSERT_FALSE(first.empty());
    EXPECT_TRUE(first == second) << "the files differ from byte "
                                 << std::ranges::mismatch(first, second).in1 - first.begin();
}

TEST_F(RoundTrip, ADrawingOfAnyPageShapeIsSavedAsTheSameBytesEachTime) {
    // The preview is as wide as the page and the drawing are, so its rows end in padding on most pages,
    // and on all of them where a curve reaches far up.
    const std::pair<double, double> pages[] = {{24, 12}, {8.5, 11}, {11, 8.5}, {3, 7.3}, {1, 50}};
    Outline curve({1.0 / 3, 0.1});
    // The second control point pulls the curve up to about 4/9 of its own height, near 54,870,
    // though both ends are at 0.1.
    curve.curveTo({0.7, 2.0 / 3}, {1e-9, 123456.7890123}, {std::sqrt(3.0), 0.1});
    Outline ring = Outline::polyline(
        std::vector<Point>{{12345.6789012345, -9876.54321}, {12346.1, -9876.54321}, {12346.1, -9875.1}});
    ring.close();
    Outline small = Outline::polyline(std::vector<Point>{{1e-4, 2e-5}, {3e-4, 1e-4}, {1e-4, 2e-4}});
    small.close();
    Outline loop({5, 5});
    loop.curveTo({6, 7}, {7, 3}, {5, 5});
    // The loop ends exactly where it starts, yet must come back open.
    loop.slit();
    for (const auto& [width, height] : pages) {
        SCOPED_TRACE(testing::Message() << width << " by " << height);
        ASSERT_TRUE(newDrawing(width, height));
        for (const Outline& outline : {curve, ring, small, loop})
            ASSERT_TRUE(Valid(CreateObj(CurrentLayer(), outline)));
        ASSERT_TRUE(Valid(CreatePathsObj(CurrentLayer(), {Outline::of(Box{0.5, 0.5, 2, 2}), loop, curve},
                                         Pattern::Filled)));
        const std::vector<Outline> drawn = AllOutlines();
        const fs::path again = scratch / "again.zr";
        // This save and the first one in saveOpenSave() have no opening between them, so comparing
        // them tests the writer alone. Comparing first with second then adds the reader.
        ASSERT_TRUE(save(again));
        const std::string once = ReadFile(again);
        const auto [first, second] = saveOpenSave();
        EXPECT_TRUE(once == first) << "two saves of one drawing differ from byte "
                                   << std::ranges::mismatch(once, first).in1 - once.begin();
        EXPECT_TRUE(first == second) << "the files differ from byte "
                                     << std::ranges::mismatch(first, second).in1 - first.begin();
        const std::vector<Outline> opened = AllOutlines();
        ASSERT_EQ(opened.size(), drawn.size());
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            EXPECT_EQ(opened[i].closed(), drawn[i].closed()) << "outline " << i;
            // Only the nodes' end points are compared here, and exactly, without a tolerance.
            // Control points and arcs are covered by the comparison of the bytes.
            EXPECT_TRUE(std::ranges::equal(opened[i].nodes(), drawn[i].nodes(), {}, &PathNodeRecord::end,
                                           &PathNodeRecord::end))
                << "outline " << i;
        }
    }
}

}  // namespace
}  // namespace tavrix::test
