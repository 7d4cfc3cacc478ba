/*
 * Unites lists of region trees and checks the outcome by filled area, by region count or against
 * GEOS. A tree holds an outline with its holes as children, and islands below those, so the tests
 * build trees both from boxes and by hand, the latter to get holes that cross their own outline.
 * The later tests cover the steps around a union: cutting two trees at their crossings, setting
 * isolated regions aside and choosing the order in which regions are taken.
 */
#include "boolean/combine/tree_union.h"

#include "boolean/boolean_checks.h"
#include "boolean/combine/ordering.h"
#include "boolean/combine/result_check.h"

namespace tavrix::test {
namespace {

// The boxes are not united here: overlapping ones stay separate top-level regions until the
// function under test meets them.
REGLIST Squares(std::initializer_list<Box> boxes) {
    REGLIST regions;
    for (const Box& box : boxes)
        ListConnect(regions, RegionsOf(box));
    return regions;
}

TEST(TreeUnion, PairwiseUnionLeavesTheFarRegionLast) {
    const GeoResult<REGLIST> union_ = BO_UnionPairwise(Squares({{0, 0, 2, 2}, {10, 0, 11, 1}, {1, 1, 3, 3}}));
    ASSERT_TRUE(union_);
    ASSERT_EQ(union_->size(), 2u);
    // The first and third squares overlap by 1, so they unite to 4 + 4 - 1 = 7. The area of an
    // outer region is stored as a negative number, hence the minus sign.
    EXPECT_NEAR(-union_->front().area, 7, 1e-9);
    EXPECT_EQ(union_->back().box, (Box{10, 0, 11, 1}));
}

TEST(TreeUnion, PairwiseUnionDropsWhatLiesInsideAndKeepsIslands) {
    // A square inside another, and one inside a hole of a third.
    REGLIST regions = Squares({{0, 0, 4, 4}, {1, 1, 2, 2}});
    ListConnect(regions, RegionsOf({Outline::of(Box{10, 0, 16, 6}), Outline::of(Box{11, 1, 15, 5})}));
    ListConnect(regions, Squares({{12, 2, 13, 3}}));
    const GeoResult<REGLIST> union_ = BO_UnionPairwise(std::move(regions));
    ASSERT_TRUE(union_);
    EXPECT_NEAR(FilledArea(*union_), 16 + 36 - 16 + 1, 1e-9);
    // The four are the large square, the outline at (10,0), its hole and the island in that hole;
    // the square at (1,1) is swallowed.
    EXPECT_EQ(CountRegions(*union_), 4u);
}

TEST(TreeUnion, ListsThatDoNotMeetAreLeftAlone) {
    // One box lies apart and the other wholly inside, where the boxes overlap but no outlines
    // cross. Both give BO_UNTOUCHED, and the two lists still hold their regions afterwards.
    for (const Box& b : {Box{3, 0, 4, 1}, Box{0.5, 0.5, 1, 1}}) {
        REGLIST first = Squares({{0, 0, 2, 2}});
        REGLIST second = Squares({b});
        const GeoResult<REGLIST> union_ = BO_UnionTwoLists(first, second);
        EXPECT_EQ(union_.status(), BO_UNTOUCHED);
        EXPECT_EQ(first.size() + second.size(), 2u);
    }
    REGLIST two = Squares({{0, 0, 2, 2}, {5, 0, 7, 2}});
    REGLIST bridge = Squares({{1, 1, 6, 1.5}});
    const GeoResult<REGLIST> union_ = BO_UnionTwoLists(two, bridge);
    ASSERT_TRUE(union_);
    // The bridge covers 5 * 0.5 = 2.5 and shares 1 * 0.5 with each square, so one region of the
    // second list joins two of the first.
    EXPECT_NEAR(FilledArea(*union_), 8 + 2.5 - 0.5 - 0.5, 1e-9);
}

TEST(TreeUnion, AHoleThatCrossesItsOutlineIsResolved) {
    // The hole sticks out of the square's right side.
    REGLIST regions = RegionsOf(Box{0, 0, 4, 4});
    // Holes run clockwise, against their outlines, so the box is reversed before it becomes a
    // child.
    RegionNode hole = *BO_Link2reg(Outline::of(Box{2, 1, 5, 3}).reversed());
    ListAppend(regions.front().children, std::move(hole));
    ListConnect(regions, RegionsOf(Box{10, 0, 11, 1}));
    const GeoResult<REGLIST> clean = BO_SelfUnionEach(std::move(regions));
    ASSERT_TRUE(clean);
    // Just the 2 by 2 part of the hole that lies within the square is taken away; the part beyond
    // the right side must not count.
    EXPECT_NEAR(FilledArea(*clean), 16 - 4 + 1, 1e-9);
    EXPECT_TRUE(Matches(ShapeOf(*clean),
                        ShapeOf({Outline::of(Box{0, 0, 4, 4})})
                            .minus(ShapeOf({Outline::of(Box{2, 1, 5, 3})}))
                            .united(ShapeOf({Outline::of(Box{10, 0, 11, 1})})),
                        17, 1e-12));
}

TEST(TreeUnion, TheOutlinesOfTwoTreesCutTheFirstTreeByItselfToo) {
    // The first square's hole sticks out of its right side, and a second square overlaps its left side.
    const auto trees = [] {
        REGLIST first = RegionsOf(Box{0, 0, 4, 4});
        ListAppend(first.front().children, *BO_Link2reg(Outline::of(Box{2, 1, 5, 3}).reversed()));
        return std::pair{std::move(first), RegionsOf(Box{-1, 1, 1, 3})};
    };
    // Both calls get freshly built trees, so nothing the first does to its arguments can affect
    // the second.
    auto [a, b] = trees();
    const GeoResult<REGLIST> across = BO_TwoTreeOutlines(a.front(), b.front());
    ASSERT_TRUE(across);
    // Cutting a against b leaves the crossing between the first square and its own hole uncut,
    // which is what BO_OutlinesCross reports. The variant with self cuts there too.
    EXPECT_TRUE(BO_OutlinesCross(*across));
    auto [selfA, selfB] = trees();
    const GeoResult<REGLIST> withSelf = BO_TwoTreeOutlinesWithSelf(selfA.front(), selfB.front());
    ASSERT_TRUE(withSelf);
    EXPECT_FALSE(BO_OutlinesCross(*withSelf));
    // Nested and filtered as a union, they fill what GEOS gives.
    const GeoResult<REGLIST> united = BO_NestAndFilter(CombineMode::Union, std::move(*withSelf));
    ASSERT_TRUE(united);
    const GeosShape expected = ShapeOf({Outline::of(Box{0, 0, 4, 4})})
                                   .minus(ShapeOf({Outline::of(Box{2, 1, 5, 3})}))
                                   .united(ShapeOf({Outline::of(Box{-1, 1, 1, 3})}));
    EXPECT_TRUE(Matches(ShapeOf(*united), expected, expected.area(), 1e-12));
}

TEST(TreeUnion, SeededHolesThatCrossTheirOutlinesAreResolvedAsGeosCutsThem) {
    ForSeeds(2000, [](std::mt19937& random) {
        const auto polygons = NearGridPolygons(random);
        if (!polygons)
            return;
        const auto& [outline, hole] = *polygons;
        // A hole apart from its outline, or around it, is no hole of it, and such a tree is left as it is.
        const double common = ShapeOf({outline}).intersected(ShapeOf({hole})).area();
        if (common < 1e-9 || common > ShapeOf({outline}).area() - 1e-9)
            return;
        REGLIST regions;
        // The random polygons may run either way, so the outline is turned counterclockwise and
        // the hole clockwise before they form a tree.
        ListAppend(regions, *BO_Link2reg(outline.counterClockwise() ? outline : outline.reversed()));
        ListAppend(regions.front().children, *BO_Link2reg(hole.counterClockwise() ? hole.reversed() : hole));
        const GeoResult<REGLIST> clean = BO_SelfUnionEach(std::move(regions));
        ASSERT_TRUE(clean) << static_cast<int>(clean.status());
        const GeosShape expected = ShapeOf({outline}).minus(ShapeOf({hole}));
        EXPECT_TRUE(Matches(ShapeOf(*clean), expected, ShapeOf({outline}).area()));
    });
}

TEST(TreeUnion, RegionsWhoseBoxesTouchAreNotIsolated) {
    // The first two abut, the third meets the second at a corner, the fourth lies a hair's breadth off.
    REGLIST regions = Squares({{0, 0, 1, 1}, {1, 0, 2, 1}, {2, 1, 3, 2}, {3 + 1e-9, 1, 4, 2}});
    const REGLIST isolated = BO_SplitIsolated(regions);
    // The isolated region is taken out of the list passed in and returned in another. Sharing an
    // edge or a single corner counts as touching, while a gap of 1e-9 does not.
    ASSERT_EQ(regions.size(), 3u);
    EXPECT_EQ(regions.back().box, (Box{2, 1, 3, 2}));
    ASSERT_EQ(isolated.size(), 1u);
    EXPECT_EQ(isolated.front().box.left, 3 + 1e-9);
}

TEST(TreeUnion, OrderingPrefersTheNearestOrTheFarthestBox) {
    // From the first square, the second lies at a box distance of 2 and the third of 4.
    const auto order = [](void (*arrange)(REGLIST&)) {
        REGLIST regions = Squares({{0, 0, 2, 2}, {1, 0, 3, 2}, {0, 0, 2, 4}});
        arrange(regions);
        std::vector<double> tops;
        for (const RegionNode& region : regions)
            tops.push_back(region.box.top + region.box.right);
        return tops;
    };
    // The squared differences between like sides add up to 1 + 1 = 2 for the second box and 2 * 2
    // = 4 for the third.
    EXPECT_EQ(BO_BoxDistance2(Box{0, 0, 2, 2}, Box{1, 0, 3, 2}), 2);
    EXPECT_EQ(BO_BoxDistance2(Box{0, 0, 2, 2}, Box{0, 0, 2, 4}), 4);
    EXPECT_EQ(order(BO_OrderNearestBoxes), (std::vector<double>{4, 5, 6}));
    // The first region keeps its place, and here the farther box, with key 6, comes ahead of the
    // nearer one.
    EXPECT_EQ(order(BO_OrderByOverlap), (std::vector<double>{4, 6, 5}));
}

}  // namespace
}  // namespace tavrix::test
