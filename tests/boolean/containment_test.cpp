/*
 * Checks how points and regions lie to each other: a point against one outline, two regions
 * against each other, whether two boundaries cross, and how loose regions are sorted into trees.
 * Shapes come mostly from boxes, which RegionOf and Square turn into regions for the boolean
 * functions. The tree tests first collect regions in one list and then let a nesting call
 * rearrange that same list in place, so parents and children can be read only after it.
 */
#include "boolean/regions/containment.h"

#include "boolean/boolean_checks.h"
#include "tavcore/maths.h"
#include "tavcore/shapes.h"

namespace tavrix::test {
namespace {

// BO_Link2reg gives an optional that is dereferenced unchecked, so pass only outlines that yield a
// region.
RegionNode RegionOf(const Outline& outline) {
    return *BO_Link2reg(outline);
}

RegionNode Square(const Box& box) {
    return RegionOf(Outline::of(box));
}

TEST(Containment, PointsAgainstOutlines) {
    struct Case {
        Outline outline;
        Point point;
        PointPlace place;
    };
    const Outline square = Outline::of(Box{0, 0, 2, 2});
    // Turned so that a ray at about 45.6 degrees from the centre runs close by a corner.
    const Outline turned = square.transformed(Affine::translation({-1, -1})
                                                  .then(Affine::rotation(kPi / 4 + 0.01 - kPi / 4))
                                                  .then(Affine::translation({1, 1})));
    // The point (0.9, 0.9) lies within this circle's box yet 1.27 from its centre, so the box
    // alone cannot settle that case.
    const Outline circle = OutlineOf(EllipseRecord{{0, 0}, 1, 1});
    // The reversed square must still hold its centre: being inside does not depend on which way
    // the outline runs. The corner (0, 0) counts as on the outline just as the middle of a side
    // does.
    for (const auto& [outline, point, place] :
         {Case{square, {3, 1}, PointPlace::Outside}, Case{square, {1, 1}, PointPlace::Inside},
          Case{square, {2, 1}, PointPlace::OnOutline}, Case{square, {0, 0}, PointPlace::OnOutline},
          Case{turned, {1, 1}, PointPlace::Inside}, Case{circle, {0.3, -0.2}, PointPlace::Inside},
          Case{circle, {0.9, 0.9}, PointPlace::Outside}, Case{circle, {1, 0}, PointPlace::OnOutline},
          Case{square.reversed(), {1, 1}, PointPlace::Inside}}) {
        const RegionNode region = RegionOf(outline);
        EXPECT_EQ(InterTestelelist(region.loops, region.box, point), place) << point.x << "," << point.y;
    }
}

TEST(Containment, RelationsOfSquares) {
    using enum RegionRelation;
    struct Case {
        Box a, b;
        RegionRelation relation;
    };
    for (const auto& [a, b, relation] :
         {Case{{1, 1, 2, 2}, {0, 0, 4, 4}, FirstInside}, Case{{0, 0, 4, 4}, {1, 1, 2, 2}, SecondInside},
          Case{{0, 0, 2, 2}, {0, 0, 2, 2}, Coincident}, Case{{0, 0, 2, 2}, {1, 1, 3, 3}, BoxesOverlap},
          Case{{0, 0, 2, 2}, {2.01, 0, 3, 2}, Apart}}) {
        // The order of the arguments matters: swapping the small and the large square turns
        // FirstInside into SecondInside.
        EXPECT_EQ(BO_RegionRelation(Square(a), Square(b)), relation) << a.left << " " << b.left;
    }
    // Boxes that touch within 1e-8 count as meeting.
    EXPECT_EQ(BO_RegionRelation(Square({0, 0, 2, 2}), Square({2 + 1e-9, 0, 3, 2})), BoxesOverlap);
    // A small square across an arm of a star, inside the star's box.
    std::vector<Point> star;
    // Ten corners, 36 degrees apart and starting straight up, alternate between radius 3 for the
    // tips and 1 for the notches.
    for (int corner = 0; corner < 10; ++corner)
        star.push_back(Direction(kPi / 2 + corner * kPi / 5) * (corner % 2 ? 1.0 : 3.0));
    // At y = 2 the top arm reaches only 0.27 to either side of its axis, so the square's lower
    // corners at 0.3 stick out of it.
    EXPECT_EQ(BO_RegionRelation(Square({-0.3, 2, 0.3, 2.5}), RegionOf(Outline::polygon(star))), Crossing);
    // The square's farthest corner is 0.58 from the centre, while the pentagon of the notches
    // keeps its sides 0.81 away.
    EXPECT_EQ(BO_RegionRelation(Square({-0.3, 0, 0.3, 0.5}), RegionOf(Outline::polygon(star))), FirstInside);
    // The star's box reaches 2.85 to the right and 3 up and so holds this square, which lies in
    // the gap between two arms.
    EXPECT_EQ(BO_RegionRelation(Square({2, 2, 2.5, 2.5}), RegionOf(Outline::polygon(star))), Apart);
}

TEST(Containment, BoundariesCrossOnlyWherePassingThrough) {
    const Outline frame = Outline::of(Box{0, 0, 4, 4});
    struct Case {
        const char* name;
        Outline other;
        bool cross;
    };
    for (const auto& [name, other, cross] : {
             Case{"overlapping", Outline::of(Box{3, 1, 5, 2}), true},
             Case{"across two sides", Outline::of(Box{-1, 1, 5, 2}), true},
             Case{"inside, sharing a side", Outline::of(Box{0, 1, 1, 2}), false},
             Case{"inside, touching a side at a corner",
                  Outline::polygon(std::vector<Point>{{2, 0}, {3, 1}, {1, 1}}), false},
             Case{"outside, sharing part of a side", Outline::of(Box{4, 1, 5, 2}), false},
             Case{"the same square", frame, false},
             Case{"the same square the other way round", frame.reversed(), false},
             Case{"apart", Outline::of(Box{5, 5, 6, 6}), false},
             // Within the coincidence distance of the frame's side: it runs along it.
             Case{"inside, 1e-5 off a side", Outline::of(Box{1e-5, 1, 1, 2}), false},
         }) {
        // Both orders are tried because the answer must not depend on which region comes first.
        EXPECT_EQ(BO_LoopsCross(RegionOf(frame), RegionOf(other)), cross) << name;
        EXPECT_EQ(BO_LoopsCross(RegionOf(other), RegionOf(frame)), cross) << name;
    }
}

TEST(Containment, PointsInTreesWithHolesAndIslands) {
    // The squares all run the same way and are appended out of order, the innermost first, so only
    // containment can make the middle one a hole and the smallest an island in it.
    REGLIST tree;
    for (const Box& box : {Box{4, 4, 6, 6}, Box{0, 0, 10, 10}, Box{2, 2, 8, 8}})
        ListAppend(tree, Square(box));
    BO_NestRegions(NestMode::MayCross, tree);
    ASSERT_EQ(tree.size(), 1u);
    for (const auto& [point, place] : {std::pair{Point{1, 1}, PointPlace::Inside},
                                       {Point{3, 3}, PointPlace::Outside},
                                       {Point{5, 5}, PointPlace::Inside},
                                       {Point{11, 5}, PointPlace::Outside}})
        EXPECT_EQ(BO_PointInRegions(point, tree), place) << point.x;
}

TEST(Containment, StackedCopiesHangSideBySideUnderWhatHoldsThem) {
    // A frame round three copies of a square, and three copies of a clockwise square within those: copies
    // hold no copy of themselves, and what holds one holds all, the first of them taking the holes.
    const Outline hole = Outline::of(Box{4, 4, 6, 6}).reversed();
    for (const bool nestByDirection : {false, true}) {
        SCOPED_TRACE(nestByDirection ? "by direction" : "by containment");
        REGLIST tree;
        // Each hole goes in ahead of the square that holds it, so nesting cannot rely on parents
        // coming first.
        for (int copy = 0; copy < 3; ++copy) {
            ListAppend(tree, RegionOf(hole));
            ListAppend(tree, Square({2, 2, 8, 8}));
        }
        ListAppend(tree, Square({0, 0, 10, 10}));
        if (nestByDirection)
            BO_NestByDirection(tree);
        else
            BO_NestRegions(NestMode::MayCross, tree);
        if (nestByDirection) {
            // Only a clockwise outline is a hole here, so the squares stay side by side at the top.
            ASSERT_EQ(tree.size(), 4u);
            EXPECT_EQ(tree.front().children.size(), 3u);
            continue;
        }
        ASSERT_EQ(tree.size(), 1u);
        const REGLIST& squares = tree.front().children;
        ASSERT_EQ(squares.size(), 3u);
        std::vector<std::size_t> holes;
        for (const RegionNode& square : squares) {
            EXPECT_EQ(square.box, (Box{2, 2, 8, 8}));
            holes.push_back(square.children.size());
        }
        // Comparing the counts in order also pins down that the first copy takes all the holes,
        // not just that three are hung somewhere.
        EXPECT_EQ(holes, (std::vector<std::size_t>{3, 0, 0}));
    }
}

}  // namespace
}  // namespace tavrix::test
