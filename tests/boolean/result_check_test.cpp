#include "boolean/combine/result_check.h"

#include "boolean/boolean_checks.h"
#include "boolean/combine/even_odd.h"

namespace tavrix::test {
namespace {

REGLIST Flat(const std::vector<Outline>& outlines) {
    REGLIST regions;
    for (const Outline& outline : outlines)
        if (std::optional<RegionNode> region = BO_Link2reg(outline))
            ListAppend(regions, std::move(*region));
    return regions;
}

Outline Polygon(std::vector<Point> corners) {
    return Outline::polygon(corners);
}

TEST(ResultCheck, OutlinesCrossOnlyWherePassingThroughEachOther) {
    struct Case {
        const char* name;
        std::vector<Outline> outlines;
        bool cross;
    };
    const Outline square = Outline::of(Box{0, 0, 2, 2});
    const std::vector<Case> cases{
        {"overlapping squares", {square, Outline::of(Box{1, 1, 3, 3})}, true},
        {"squares touching at a corner", {square, Outline::of(Box{2, 2, 3, 3})}, false},
        {"squares sharing a side", {square, Outline::of(Box{2, 0, 4, 2})}, false},
        {"a square inside another", {square, Outline::of(Box{0.5, 0.5, 1.5, 1.5})}, false},
        {"a hole touching its outline from inside",
         {square, Polygon({{1, 0}, {1.5, 1}, {0.5, 1}}).reversed()},
         false},
        {"a bow tie", {Polygon({{0, 0}, {2, 2}, {2, 0}, {0, 2}})}, true},
        {"an outline through a corner of another", {square, Polygon({{1, 3}, {3, 1}, {3, 3}})}, false},
        {"an outline crossing at a corner of another",
         {square, Polygon({{1, 3}, {3, 1}, {4, 4}}).reversed()},
         false},
        {"a side crossing at a corner of another", {square, Polygon({{1, 1}, {3, 3}, {3, 1}})}, true},
    };
    for (const auto& [name, outlines, cross] : cases)
        EXPECT_EQ(BO_OutlinesCross(Flat(outlines)), cross) << name;
}

TEST(ResultCheck, AreaBoundsOfAUnionCommonAndDifference) {
    constexpr double kSlack = 1e-9;
    const std::vector<double> parts{4, 3};
    // Two parts of 4 and 3 square inches unite to between 4 and 7, meet in at most 3, and 4 less 3 is at
    // least 1.
    EXPECT_EQ(BO_CheckUnionArea(parts, 6, kSlack), GEO_OK);
    EXPECT_EQ(BO_CheckUnionArea(parts, 3.5, kSlack), GEO_UNVERIFIED);
    EXPECT_EQ(BO_CheckUnionArea(parts, 7.5, kSlack), GEO_UNVERIFIED);
    EXPECT_EQ(BO_CheckUnionArea(parts, 0, kSlack), GEO_UNVERIFIED);
    // A hole of 3 left at the top may take that much from the 4.
    EXPECT_EQ(BO_CheckUnionArea(std::vector<double>{4, -3}, 1, kSlack), GEO_OK);
    EXPECT_EQ(BO_CheckCommonArea(4, 3, 3, kSlack), GEO_OK);
    EXPECT_EQ(BO_CheckCommonArea(4, 3, 3.5, kSlack), GEO_UNVERIFIED);
    EXPECT_EQ(BO_CheckDifferenceArea(4, 3, 1, kSlack), GEO_OK);
    EXPECT_EQ(BO_CheckDifferenceArea(4, 3, 0.5, kSlack), GEO_UNVERIFIED);
    EXPECT_EQ(BO_CheckDifferenceArea(4, 3, 4.5, kSlack), GEO_UNVERIFIED);
    EXPECT_EQ(BO_CheckAreaSum(4, 3, 6, 1, kSlack), GEO_OK);
    EXPECT_EQ(BO_CheckAreaSum(4, 3, 6, 0, kSlack), GEO_UNVERIFIED);
}

TEST(EvenOdd, OutlinesAreResolvedAsThePainterFillsThem) {
    struct Case {
        const char* name;
        std::vector<Outline> outlines;
        double area;  ///< Worked out by hand.
        std::size_t outlinesLeft;
    };
    const Outline square = Outline::of(Box{0, 0, 2, 2});
    const std::vector<Case> cases{
        // Two triangles of 1 on either side of the crossing at (1, 1).
        {"a bow tie", {Polygon({{0, 0}, {2, 2}, {2, 0}, {0, 2}})}, 2, 2},
        {"an outline laid twice", {square, square}, 0, 0},
        {"a square inside another, both one way", {square, Outline::of(Box{0.5, 0.5, 1.5, 1.5})}, 3, 2},
        // 4 + 4 less twice the common square of 1, in two L-shaped pieces that touch at (1, 2) and (2, 1).
        {"overlapping squares", {square, Outline::of(Box{1, 1, 3, 3})}, 6, 2},
    };
    for (const auto& [name, outlines, area, outlinesLeft] : cases) {
        REGLIST regions = Flat(outlines);
        EXPECT_EQ(BO_NeedsEvenOdd(regions), std::string(name) != "a square inside another, both one way")
            << name;
        const GeoResult<REGLIST> resolved = BO_ResolveEvenOdd(std::move(regions));
        ASSERT_TRUE(resolved) << name;
        EXPECT_NEAR(FilledArea(*resolved), area, 1e-9) << name;
        EXPECT_EQ(CountRegions(*resolved), outlinesLeft) << name;
        EXPECT_FALSE(BO_OutlinesCross(*resolved)) << name;
        EXPECT_TRUE(Matches(ShapeOf(*resolved), ShapeOf(outlines), std::max(area, 1.0))) << name;
    }
}

}  // namespace
}  // namespace tavrix::test
