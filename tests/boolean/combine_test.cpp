#include "boolean/combine/combine.h"

#include "boolean/boolean_checks.h"

namespace tavrix::test {
namespace {

/// Regions told apart by the left edges of their boxes.
std::vector<double> LeftEdges(const REGLIST& regions) {
    std::vector<double> edges;
    for (const RegionNode& region : regions)
        edges.push_back(region.box.left);
    return edges;
}

REGLIST RegionsOfBoxes(std::initializer_list<Box> boxes) {
    REGLIST regions;
    for (const Box& box : boxes)
        ListConnect(regions, RegionsOf(box));
    return regions;
}

constexpr CombineMode kModes[] = {CombineMode::Union, CombineMode::Difference, CombineMode::Intersection,
                                  CombineMode::Separation};

TEST(Combine, NothingIsCombinedIntoAnEmptyList) {
    const REGLIST square = RegionsOf(Box{0, 0, 2, 2});
    for (const CombineMode mode : kModes) {
        REGLIST list;
        EXPECT_EQ(BO_Combine(mode, square.front(), list), GEO_OK);
        EXPECT_TRUE(list.empty());
    }
}

TEST(Combine, RegionsLookedAtAndLeftKeepTheirShapesAndMove) {
    // A triangle under the diagonal x + y = 2 of the box (0,0)-(2,2).
    const REGLIST triangle =
        RegionsOf(std::vector{Outline::polygon(std::vector<Point>{{0, 0}, {2, 0}, {0, 2}})});
    const Box farLeft{-9, -9, -8, -8};
    const Box farRight{20, 20, 21, 21};
    // Its box meets the triangle's, but the square lies beyond the diagonal.
    const Box beyond{1.5, 1.5, 3, 3};
    // Its box misses the triangle's by a hair.
    const Box justBeside{2 + 3e-6, 0, 3, 1};
    // Meets the triangle only at its corner (0,2).
    const Box onCorner{-1, 2, 0, 3};
    struct Case {
        std::initializer_list<Box> list;
        GeoStatus status;
        std::vector<double> order;
    };
    for (const auto& [boxes, status, order] : {
             // Nothing near: nothing moves.
             Case{{farRight, farLeft}, BO_UNTOUCHED, {20, -9}},
             Case{{justBeside, farLeft}, BO_UNTOUCHED, {2 + 3e-6, -9}},
             // Looked at and found apart: after those that were never near.
             Case{{beyond, farLeft, farRight}, BO_UNTOUCHED, {-9, 20, 1.5}},
             // Touched: first, then the others never near, then those found apart.
             Case{{farLeft, beyond, onCorner, farRight}, BO_ABSORBED, {-1, -9, 20, 1.5}},
         }) {
        REGLIST list = RegionsOfBoxes(boxes);
        const double area = FilledArea(list);
        // Each mode takes the list as the one before left it, which is then already in order.
        for (const CombineMode mode : kModes) {
            SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(mode) << ", " << boxes.size());
            EXPECT_EQ(BO_Combine(mode, triangle.front(), list), status);
            EXPECT_EQ(LeftEdges(list), order);
            EXPECT_NEAR(FilledArea(list), area, 1e-12);
        }
    }
}

TEST(Combine, ATouchAtOnePointIsOneHitHoweverManyRegionsMeetThere) {
    // Two squares meet at (1,1), and the triangle's corner touches both of them there from the right.
    const REGLIST triangle =
        RegionsOf(std::vector{Outline::polygon(std::vector<Point>{{1, 1}, {1.5, 0}, {2, 0.5}})});
    for (const CombineMode mode : kModes) {
        REGLIST list = RegionsOfBoxes({{0, 0, 1, 1}, {1, 1, 2, 2}});
        EXPECT_EQ(BO_Combine(mode, triangle.front(), list), BO_ABSORBED) << static_cast<int>(mode);
        EXPECT_EQ(list.size(), 2u);
        EXPECT_NEAR(FilledArea(list), 2, 1e-12);
    }
}

TEST(Combine, ARegionThatTouchesTheOutlineFromInsideIsCombined) {
    // The triangle's corner touches the bottom edge of the square at (2,0), a single hit on each loop.
    const Outline triangle = Outline::polygon(std::vector<Point>{{2, 0}, {3, 1}, {1, 1}});
    struct Case {
        CombineMode mode;
        double area;
        std::size_t regions;
    };
    for (const auto& [mode, area, regions] :
         {Case{CombineMode::Union, 16, 1}, Case{CombineMode::Difference, 15, 2},
          Case{CombineMode::Intersection, 1, 1}}) {
        REGLIST cutter = RegionsOf(std::vector{triangle});
        if (mode == CombineMode::Difference)
            BO_ReverseRegions(cutter);
        REGLIST list = RegionsOf(Box{0, 0, 4, 4});
        EXPECT_EQ(BO_Combine(mode, cutter.front(), list), GEO_OK);
        EXPECT_NEAR(FilledArea(list), area, 1e-12) << static_cast<int>(mode);
        EXPECT_EQ(CountRegions(list), regions) << static_cast<int>(mode);
    }
}

}  // namespace
}  // namespace tavrix::test
