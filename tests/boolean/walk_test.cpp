#include <gtest/gtest.h>

#include "boolean/combine/combine.h"
#include "boolean/combine/operations.h"
#include "boolean/crossings/junction_choice.h"
#include "boolean_checks.h"

namespace tavrix::test {
namespace {

FragNode StraightFragment(Point from, Point to) {
    FragNode fragment;
    fragment.path = BZ_LinePath(from, to);
    fragment.dirStart = fragment.dirEnd = Normalized(to - from);
    return fragment;
}

TEST(FragmentWalk, AtASharedStretchTheWalkStaysAndAtItsEndCrossesOnlyWhereTheLoopsCross) {
    // A runs along the x axis; B joins it from below at (1,0) and leaves it at (3,0), upwards or downwards.
    const FragNode aBefore = StraightFragment({0, 0}, {1, 0});
    const FragNode aAlong = StraightFragment({1, 0}, {3, 0});
    const FragNode aAfter = StraightFragment({3, 0}, {4, 0});
    const FragNode bJoins = StraightFragment({1, -1}, {1, 0});
    const FragNode bAlong = StraightFragment({1, 0}, {3, 0});
    const FragNode bUp = StraightFragment({3, 0}, {3, 1});
    const FragNode bDown = StraightFragment({3, 0}, {3, -1});
    struct Case {
        const FragNode* leaves;
        JunctionWay atEnd;
    };
    for (const auto& [leaves, atEnd] : {Case{&bUp, JunctionWay::Switch}, Case{&bDown, JunctionWay::Stay}}) {
        std::optional<TurnSide> joinedFrom;
        const JunctionVerdict start =
            BO_JunctionChoice({aBefore, aAlong, bJoins, bAlong}, kDirectionTolerance, joinedFrom);
        EXPECT_EQ(start.way, JunctionWay::Stay);
        EXPECT_FALSE(start.restart);
        EXPECT_EQ(joinedFrom, TurnSide::Right);

        const JunctionVerdict end =
            BO_JunctionChoice({aAlong, aAfter, bAlong, *leaves}, kDirectionTolerance, joinedFrom);
        EXPECT_EQ(end.way, atEnd);
        EXPECT_TRUE(end.restart);
        EXPECT_EQ(joinedFrom, std::nullopt);
    }

    // A plain crossing, and two fragments of no length leaving one point.
    std::optional<TurnSide> none;
    EXPECT_EQ(BO_JunctionChoice({aBefore, aAlong, bJoins, bUp}, kDirectionTolerance, none).way,
              JunctionWay::Switch);
    const FragNode down = StraightFragment({1, 1}, {1, 0});
    const FragNode on = StraightFragment({1, 0}, {1, -1});
    EXPECT_EQ(BO_JunctionChoice({aBefore, aAlong, down, on}, kDirectionTolerance, none).way,
              JunctionWay::Switch);
    const FragNode point = StraightFragment({1, 0}, {1, 0});
    EXPECT_EQ(BO_JunctionChoice({aBefore, point, down, point}, kDirectionTolerance, none).way,
              JunctionWay::Stay);
}

TEST(FragmentWalk, ACurveThatLeavesALineWithItsControlPointsOnItIsToldApartFromTheLine) {
    // A comes to the x axis and runs along it past (0.45, 0). B came along it from the left too, but leaves
    // by a curve whose control points also lie on the axis: it rises only as t³, and just 0.016 at its end,
    // so its chords near the junction lie within 4e-6 of the axis. When A came down, the loops cross over
    // the shared stretch; when A came up, B leaves to the side it came from, and they only touch.
    const FragNode aAlong = StraightFragment({0.25, 0}, {0.45, 0});
    const FragNode aOn = StraightFragment({0.45, 0}, {0.5, 0});
    const FragNode bJoins = StraightFragment({0.176, 0}, {0.25, 0});
    const FragNode bAlong = StraightFragment({0.25, 0}, {0.45, 0});
    FragNode bRises;
    const Cubic rise{{0.45, 0}, {0.59, 0}, {0.598, 0}, {0.636, 0.016}};
    bRises.path.append(Element(rise));
    bRises.dirStart = {1, 0};
    bRises.dirEnd = Normalized(rise.end - rise.control2);

    for (const auto& [from, atEnd] :
         {std::pair{0.1, JunctionWay::Switch}, std::pair{-0.1, JunctionWay::Stay}}) {
        SCOPED_TRACE(from);
        const FragNode aJoins = StraightFragment({0.25, from}, {0.25, 0});
        std::optional<TurnSide> joinedFrom;
        EXPECT_EQ(BO_JunctionChoice({aJoins, aAlong, bJoins, bAlong}, kDirectionTolerance, joinedFrom).way,
                  JunctionWay::Stay);
        ASSERT_TRUE(joinedFrom);
        const JunctionVerdict leaving =
            BO_JunctionChoice({aAlong, aOn, bAlong, bRises}, kDirectionTolerance, joinedFrom);
        EXPECT_EQ(leaving.way, atEnd);
        EXPECT_TRUE(leaving.restart);
    }
}

TEST(FragmentWalk, ALineThatCrossesAnEdgeJustBeforeItsCornerSwitchesThere) {
    // A's edge runs west along the x axis to a corner at the origin and turns north. B comes up at a slope
    // of 1.7e-4 west of north and crosses the edge 4e-8 short of the corner: within the joint tolerance, so
    // that A's way on is taken from its northward edge, which B's is within 1.7e-4 of. Yet B goes on east
    // of that edge until it meets it 2.35e-4 up, so it has crossed into what A encloses.
    const double slope = 1.7e-4;
    const Point hit{4e-8, 0};
    const Point meets{0, hit.x / slope};
    const FragNode bComes = StraightFragment(hit - Point{-slope, 1} * 0.1, hit);
    const FragNode bGoes = StraightFragment(hit, meets);
    const FragNode aComes = StraightFragment({1, 0}, hit);
    FragNode aGoes;
    aGoes.path = BZ_LinePath(hit, {0, 0});
    aGoes.path.append(Element(Line{{0, 0}, meets}));
    aGoes.dirStart = aGoes.dirEnd = {0, 1};
    for (const bool fromB : {true, false}) {
        SCOPED_TRACE(fromB);
        std::optional<TurnSide> joinedFrom;
        const Junction junction =
            fromB ? Junction{bComes, bGoes, aComes, aGoes} : Junction{aComes, aGoes, bComes, bGoes};
        EXPECT_EQ(BO_JunctionChoice(junction, kDirectionTolerance, joinedFrom).way, JunctionWay::Switch);
        EXPECT_EQ(joinedFrom, std::nullopt);
    }
}

TEST(FragmentWalk, AnOutlineThatTouchesItselfOnTheOtherOutlineIsWeldedAsGeosUnitesThem) {
    // The first outline of each pair passes one point twice, and the second's outline passes that point too:
    // along an edge, where the walk must take the two passes in the order in which the edge crosses them, or
    // at a corner, where both hits lie at one place on the second outline and it must still come whole.
    struct Case {
        std::vector<Point> pinched;
        std::vector<Point> other;
    };
    const Case cases[] = {
        {{{1.18182, 0.704545},
          {0.5, 0.25},
          {0.75, -0.25},
          {2, -1.25},
          {2.75, -1.25},
          {2.75, 0.25},
          {1.75, 1.25},
          {3, 2},
          {1.25, 2.75},
          {1.5, 1.5},
          {0.75, 2.25},
          {-1, 0.75},
          {0, 0},
          {0.5, -0.75},
          {0.5, 0.25},
          {0.5, 0.5},
          {1.35714, 1.14286}},
         {{1.5, 1.5}, {0, 1.75}, {-0.5, 0.5}, {1.5, 0}}},
        {{{2.25, 1.75},
          {1, 2.5},
          {-1, 2.5},
          {-0.75, 0.25},
          {0.75, -1.25},
          {1.5, -0.25},
          {2, 0},
          {1.5, 0.25},
          {1.47414, 0.293103},
          {1.51471, 0.323529},
          {2, 0},
          {3, 0.25},
          {3, 1.75}},
         {{1.5, 0.5},
          {2, 1.5},
          {1.25, 1.25},
          {0.5, 1.75},
          {0.25, 1},
          {1, 0.5},
          {1, 0.25},
          {0.75, -1},
          {1.5, 0},
          {2, 0}}},
    };
    for (const Case& one : cases) {
        const Outline pinched = Outline::polygon(one.pinched);
        const Outline other = Outline::polygon(one.other);
        const GeosShape expected = ShapeOf({pinched}).united(ShapeOf({other}));
        for (const bool reversed : {false, true}) {
            REGLIST regions = RegionsOf(std::vector{reversed ? other : pinched});
            ListConnect(regions, RegionsOf(std::vector{reversed ? pinched : other}));
            const GeoResult<REGLIST> weld = BO_UnionList(std::move(regions));
            ASSERT_TRUE(weld);
            EXPECT_TRUE(Matches(ShapeOf(*weld), expected, expected.area())) << reversed;
        }
    }
}

TEST(FragmentWalk, ThreeOutlinesThroughOnePointAreWeldedAsGeosUnitesThem) {
    // The first two touch at (0.75, 0), a corner of the first on an edge of the second, and an edge of the
    // region that is welded to them passes there too, so it meets both at one place of its own.
    const Outline first = Outline::polygon(std::vector<Point>{{1.03571, 0.0714286},
                                                              {1.25, -0.25},
                                                              {1.75, -0.5},
                                                              {2.25, -0.25},
                                                              {2.25, 0},
                                                              {2.75, 0.25},
                                                              {2.75, 1},
                                                              {1.5, 1},
                                                              {1, 2.75},
                                                              {-0.5, 1.75},
                                                              {0.5, 0.75},
                                                              {0.519231, 0.807692},
                                                              {0.75, 0}});
    const Outline second = Outline::polygon(std::vector<Point>{{1, 0}, {0.5, 0}, {0.5, -1.25}});
    const Outline welded = Outline::polygon(
        std::vector<Point>{{1.75, 0.25}, {1.25, 0.25}, {1, 0.25}, {0.25, -0.5}, {1.25, -1.25}, {2.5, -0.75}});
    REGLIST list = RegionsOf(std::vector{first});
    ListConnect(list, RegionsOf(std::vector{second}));
    const REGLIST region = RegionsOf(std::vector{welded});
    ASSERT_EQ(BO_Combine(CombineMode::Union, region.front(), list), GEO_OK);
    const GeosShape expected = ShapeOf({first}).united(ShapeOf({second})).united(ShapeOf({welded}));
    EXPECT_TRUE(Matches(ShapeOf(list), expected, expected.area()));
}

}  // namespace
}  // namespace tavrix::test
