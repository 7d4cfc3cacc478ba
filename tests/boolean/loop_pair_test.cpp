#include "boolean/combine/loop_pair.h"

#include "boolean/boolean_checks.h"
#include "boolean/combine/loop_cut.h"
#include "boolean/combine/tree_union.h"
#include "geometry/sub_path.h"
#include "tavcore/shapes.h"

namespace tavrix::test {
namespace {

Outline Circle(Point centre, double radius = 1) {
    return OutlineOf(EllipseRecord{centre, radius, radius});
}

RegionNode RegionOf(const Outline& outline) {
    return *BO_Link2reg(outline);
}

std::vector<double> Areas(const REGLIST& outlines) {
    std::vector<double> areas;
    for (const RegionNode& outline : outlines)
        areas.push_back(outline.area);
    return areas;
}

TEST(LoopPair, LoopsThatOnlyTouchBuildNothing) {
    // At a corner, and where one circle touches another from inside.
    const struct {
        Outline a, b;
    } cases[] = {
        {Outline::of(Box{0, 0, 1, 1}), Outline::of(Box{1, 1, 2, 2})},
        {Circle({0, 0}, 2), Circle({1, 0})},
    };
    for (const auto& [a, b] : cases) {
        const RegionNode first = RegionOf(a);
        const RegionNode second = RegionOf(b);
        EXPECT_EQ(BO_CombineLoopPair(first.loops.front(), second.loops.front()).status(), BO_UNTOUCHED);
    }
}

TEST(LoopPair, OverlappingCirclesGiveTheirCommonOutlineAndTheirLens) {
    // Unit circles one apart: the lens is 2 pi / 3 - sqrt(3) / 2, the union twice pi less that.
    const double lens = 2 * kPi / 3 - std::sqrt(3) / 2;
    const RegionNode a = RegionOf(Circle({0, 0}));
    const RegionNode b = RegionOf(Circle({1, 0}));
    const GeoResult<REGLIST> outlines = BO_CombineLoopPair(a.loops.front(), b.loops.front());
    ASSERT_TRUE(outlines) << static_cast<int>(outlines.status());
    ASSERT_EQ(outlines->size(), 2u);
    // Four fragments, each outline made of one of either loop.
    for (const RegionNode& outline : *outlines)
        EXPECT_EQ(outline.loops.size(), 2u);
    std::vector<double> areas = Areas(*outlines);
    std::ranges::sort(areas);
    EXPECT_NEAR(areas[0], -(2 * kPi - lens), 1e-3);
    EXPECT_NEAR(areas[1], -lens, 1e-3);
}

TEST(LoopPair, ASingleHitCutsTheWholeLoopBegunThere) {
    const RegionNode square = RegionOf(Outline::of(Box{0, 0, 2, 2}));
    const LoopNode& loop = square.loops.front();
    // Halfway along the side that ends at the far corner, whichever side that is.
    const Element& element = loop.path[1];
    const Point middle = (element.start() + element.end()) / 2;
    Ring<HitNode> hits;
    HitNode& hit = ListAppend(hits, HitNode{});
    hit.on[HitNode::kSideA] = {&loop, 1, 0.5};
    hit.point = middle;
    const GeoResult<Ring<FragNode>> fragments = BO_CutLoopAtHits(HitNode::kSideA, loop, hits);
    ASSERT_TRUE(fragments);
    ASSERT_EQ(fragments->size(), 1u);
    const PathRecord& piece = fragments->front().path;
    EXPECT_TRUE(PointsMeet(piece.firstPoint(), middle));
    EXPECT_TRUE(PointsMeet(piece.lastPoint(), middle));
    EXPECT_EQ(piece.size(), loop.path.size() + 1);
    Ring<LoopNode> loops;
    ListAppend(loops, LoopNode{}).path = piece;
    EXPECT_NEAR(*BO_LoopsArea(loops), -4, 1e-12);
    EXPECT_EQ(hit.on[HitNode::kSideA].fragment, &fragments->front());
}

TEST(LoopPair, TheUnionOfTwoLoopsIsChosenByTheirAreas) {
    // A U whose arms a bar closes at the top, leaving a gap of 1 by 1.5 between them.
    const Outline u =
        Outline::polygon(std::vector<Point>{{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}});
    const Outline bar = Outline::of(Box{-0.5, 2.5, 3.5, 3.5});
    const Outline first = Outline::of(Box{0, 0, 2, 2});
    const Outline second = Outline::of(Box{1, 1, 3, 3});
    const struct {
        Outline a, b;
        std::vector<double> areas;
    } cases[] = {
        {first, second, {-7}},
        // Along a shared side they become one.
        {first, Outline::of(Box{2, 0, 4, 2}), {-8}},
        {u, bar, {-(3 * 2.5 + 4), 1.5}},
        {bar, u, {-(3 * 2.5 + 4), 1.5}},
        // Two holes leave uncovered only what they have in common.
        {first.reversed(), second.reversed(), {1}},
        // An outline and a hole: what of the hole the outline leaves uncovered.
        {first, second.reversed(), {3}},
    };
    for (const auto& [a, b, areas] : cases) {
        RegionNode regionA = RegionOf(a);
        RegionNode regionB = RegionOf(b);
        const GeoResult<REGLIST> union_ = BO_UnionTwoRegions(regionA, regionB);
        ASSERT_TRUE(union_) << static_cast<int>(union_.status());
        const std::vector<double> found = Areas(*union_);
        ASSERT_EQ(found.size(), areas.size());
        for (std::size_t index = 0; index < areas.size(); ++index)
            EXPECT_NEAR(found[index], areas[index], 1e-9);
        for (const RegionNode& outline : *union_)
            EXPECT_EQ(outline.loops.size(), 1u);
    }
}

TEST(LoopPair, ThePairUnionRefusesWhatItCannotCombine) {
    const RegionNode square = RegionOf(Outline::of(Box{0, 0, 4, 4}));
    const RegionNode inside = RegionOf(Outline::of(Box{1, 1, 2, 2}));
    EXPECT_EQ(BO_SimplePairUnion(square, inside).status(), BO_UNTOUCHED);
    RegionNode empty;
    EXPECT_EQ(BO_SimplePairUnion(square, empty).status(), GEO_BADARG);
    RegionNode open = RegionOf(Outline::polygon(std::vector<Point>{{0, 0}, {3, 3}, {0, 3}}));
    const PathRecord& path = open.loops.front().path;
    open.loops.front().path =
        *BZ_SubPath(path, Wrap::Refused, PathPosition::startOf(path), PathPosition::on(path, 2, 0.5));
    EXPECT_EQ(BO_SimplePairUnion(square, open).status(), GEO_BADARG);
}

TEST(LoopPair, ThePairDifferenceKeepsWhatTheSecondDoesNotHold) {
    // A square of 4 with a square of 4 over its corner turned into a hole: what of that hole the first
    // leaves uncovered, an L of 3 that runs clockwise. The second's own hole plays no part.
    const RegionNode square = RegionOf(Outline::of(Box{0, 0, 2, 2}));
    RegionNode cutter = RegionOf(Outline::of(Box{1, 1, 3, 3}));
    ListAppend(cutter.children, RegionOf(Outline::of(Box{1.2, 1.2, 1.8, 1.8}).reversed()));
    const GeoResult<REGLIST> left = BO_SimplePairDifference(square, cutter);
    ASSERT_TRUE(left) << static_cast<int>(left.status());
    ASSERT_EQ(ListNumber(*left), 1u);
    EXPECT_NEAR(left->front().area, 3, 1e-9);
    EXPECT_TRUE(Matches(
        ShapeOf(*left),
        ShapeOf({Outline::of(Box{1, 1, 3, 3})}).minus(ShapeOf({Outline::of(Box{0, 0, 2, 2})})), 4, 1e-12));
    EXPECT_EQ(BO_SimplePairDifference(square, RegionOf(Outline::of(Box{5, 5, 6, 6}))).status(), BO_UNTOUCHED);
}

TEST(LoopPair, RegionsWithHolesAreUnitedThroughTheirTrees) {
    // The second square covers a corner of the hole and sticks out of the first; the hole's far part stays.
    const Outline outer = Outline::of(Box{0, 0, 4, 4});
    const Outline hole = Outline::of(Box{1, 1, 3, 3});
    const Outline other = Outline::of(Box{2, 2, 5, 5});
    REGLIST first = RegionsOf({outer, hole});
    REGLIST second = RegionsOf({other});
    ASSERT_EQ(first.front().children.size(), 1u);
    const GeoResult<REGLIST> union_ = BO_UnionTwoRegions(first.front(), second.front());
    ASSERT_TRUE(union_) << static_cast<int>(union_.status());
    EXPECT_NEAR(FilledArea(*union_), 16 - 4 + 9 - 4 + 1, 1e-9);
    EXPECT_TRUE(Matches(ShapeOf(*union_), ShapeOf({outer, hole}).united(ShapeOf({other})), 25, 1e-12));
    EXPECT_EQ(BO_NestAndFilter(CombineMode::Separation, REGLIST()).status(), GEO_BADARG);
}

TEST(LoopPair, SeededPairsUniteAsGeosUnitesThem) {
    ForSeeds(2000, [](std::mt19937& random) {
        const auto polygons = NearGridPolygons(random);
        if (!polygons)
            return;
        const auto& [a, b] = *polygons;
        RegionNode regionA = RegionOf(a.counterClockwise() ? a : a.reversed());
        RegionNode regionB = RegionOf(b.counterClockwise() ? b : b.reversed());
        const GeoResult<REGLIST> union_ = BO_UnionTwoRegions(regionA, regionB);
        const GeosShape expected = ShapeOf({a}).united(ShapeOf({b}));
        const double scale = ShapeOf({a}).area() + ShapeOf({b}).area();
        if (union_.status() == BO_UNTOUCHED) {
            // Only where one holds the other, or they meet in no more than points.
            const double common = ShapeOf({a}).intersected(ShapeOf({b})).area();
            EXPECT_TRUE(common < 1e-9 ||
                        std::abs(common - std::min(ShapeOf({a}).area(), ShapeOf({b}).area())) < 1e-9)
                << common;
            return;
        }
        ASSERT_TRUE(union_) << static_cast<int>(union_.status());
        ASSERT_LT(union_->front().area, 0);
        EXPECT_TRUE(Matches(ShapeOf(*union_), expected, scale));
    });
}

}  // namespace
}  // namespace tavrix::test
