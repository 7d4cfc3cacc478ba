#include <gtest/gtest.h>

#include "boolean/crossings/classify.h"
#include "boolean/crossings/loop_hits.h"
#include "tavcore/maths.h"

namespace tavrix::test {
namespace {

LoopNode LoopThrough(std::initializer_list<Point> corners) {
    LoopNode loop;
    const std::vector<Point> points(corners);
    for (std::size_t index = 0; index < points.size(); ++index)
        loop.path.append(Element(Line{points[index], points[(index + 1) % points.size()]}));
    return loop;
}

Point AtAngle(double angle) {
    return {std::cos(angle), std::sin(angle)};
}

HitNode HitOf(const LoopNode& a, std::size_t elementA, double tA, const LoopNode& b, std::size_t elementB,
              double tB, Point point) {
    return HitNode{.on = {{{&a, elementA, tA}, {&b, elementB, tB}}}, .point = point};
}

TEST(Crossings, RaysMustAlternateAndStandApart) {
    struct Case {
        Passage a;
        Passage b;
        double tolerance;
        Meeting meeting;
    };
    const Passage east{{1, 0}, {1, 0}};
    for (const auto& [a, b, tolerance, meeting] : {
             Case{east, {{0, 1}, {0, 1}}, kDirectionTolerance, Meeting::Cross},
             Case{east, {{0, 1}, {0, 1}}, 1.57, Meeting::Cross},
             Case{east, {{0, 1}, {0, 1}}, 1.58, Meeting::Touch},
             // A corner that only rests on the line.
             Case{east, {{1, -1}, {1, 1}}, kDirectionTolerance, Meeting::Touch},
             Case{east, {{1, -1}, {1, -1}}, kDirectionTolerance, Meeting::Cross},
             // Gaps must exceed the tolerance.
             Case{east, {AtAngle(0.9e-4), AtAngle(0.9e-4)}, kDirectionTolerance, Meeting::Touch},
             Case{east, {AtAngle(1.1e-4), AtAngle(1.1e-4)}, kDirectionTolerance, Meeting::Cross},
             // Two rays that close together touch wherever angles are measured from.
             Case{{-AtAngle(0.4e-4), AtAngle(3)},
                  {-AtAngle(2), AtAngle(-0.4e-4)},
                  kDirectionTolerance,
                  Meeting::Touch},
             Case{{-AtAngle(1 + 0.4e-4), AtAngle(4)},
                  {-AtAngle(3), AtAngle(1 - 0.4e-4)},
                  kDirectionTolerance,
                  Meeting::Touch},
         }) {
        EXPECT_EQ(BO_CrossOrTouch(a, b, tolerance), meeting)
            << b.in.x << "," << b.in.y << " at " << tolerance;
    }
}

TEST(Crossings, SideOfATurn) {
    // Eastward, then turning left to the north: the right-hand side is the south-east.
    const Passage leftTurn{{1, 0}, {0, 1}};
    EXPECT_EQ(BO_SideOfTurn(leftTurn, {0, -1}, kDirectionTolerance), TurnSide::Right);
    EXPECT_EQ(BO_SideOfTurn(leftTurn, {1, 0}, kDirectionTolerance), TurnSide::Right);
    EXPECT_EQ(BO_SideOfTurn(leftTurn, {-1, 1}, kDirectionTolerance), TurnSide::Left);
    EXPECT_EQ(BO_SideOfTurn(leftTurn, AtAngle(kPi / 2 + 1e-5), kDirectionTolerance), std::nullopt);
    EXPECT_EQ(BO_SideOfTurn(leftTurn, AtAngle(kPi - 1e-5), kDirectionTolerance), std::nullopt);
}

TEST(Crossings, SharedStretchIsJudgedAtItsEnd) {
    // B runs along A's bottom edge from (1,0) to (3,0), joining it from below.
    const LoopNode a = LoopThrough({{0, 0}, {4, 0}, {4, 2}, {0, 2}});
    const LoopNode over = LoopThrough({{1, -1}, {1, 0}, {3, 0}, {3, 1}, {5, 1}, {5, -1}});
    const LoopNode under = LoopThrough({{1, -1}, {1, 0}, {3, 0}, {3, -1}});
    struct Case {
        const LoopNode* b;
        Meeting atEnd;
    };
    for (const auto& [b, atEnd] : {Case{&over, Meeting::Cross}, Case{&under, Meeting::Touch}}) {
        std::optional<TurnSide> joinedFrom;
        const auto start =
            BO_ClassifyHit(HitOf(a, 0, 0.25, *b, 1, 0, {1, 0}), kDirectionTolerance, joinedFrom);
        ASSERT_TRUE(start);
        EXPECT_EQ(start->meeting, Meeting::Touch);
        EXPECT_FALSE(start->midStretch);
        EXPECT_EQ(joinedFrom, TurnSide::Right);

        const HitNode endHit = HitOf(a, 0, 0.75, *b, 2, 0, {3, 0});
        const auto end = BO_ClassifyHit(endHit, kDirectionTolerance, joinedFrom);
        ASSERT_TRUE(end);
        EXPECT_EQ(end->meeting, atEnd);
        EXPECT_TRUE(end->midStretch);
        EXPECT_EQ(joinedFrom, std::nullopt);

        // Without the start, the end alone shows only two outlines that leave each other.
        const auto alone = BO_ClassifyHit(endHit, kDirectionTolerance, joinedFrom);
        ASSERT_TRUE(alone);
        EXPECT_EQ(alone->meeting, Meeting::Touch);
        EXPECT_TRUE(alone->midStretch);
    }
}

TEST(Crossings, CurvesThatShareATangentAreToldApartByTheirBending) {
    // Both leave the origin heading east, A bending up and B down; B arrives from the north, so it crosses A.
    LoopNode a;
    a.path.append(Element(Line{{-1, 0}, {0, 0}}));
    a.path.append(Element(Cubic{{0, 0}, {1, 0}, {2, 1}, {2, 2}}));
    a.path.append(Element(Line{{2, 2}, {-1, 0}}));
    LoopNode b;
    b.path.append(Element(Line{{0, 1}, {0, 0}}));
    b.path.append(Element(Cubic{{0, 0}, {1, 0}, {2, -1}, {2, -2}}));
    b.path.append(Element(Line{{2, -2}, {0, 1}}));

    std::optional<TurnSide> joinedFrom;
    const auto verdict = BO_ClassifyHit(HitOf(a, 1, 0, b, 1, 0, {0, 0}), kDirectionTolerance, joinedFrom);
    ASSERT_TRUE(verdict);
    EXPECT_EQ(verdict->meeting, Meeting::Cross);
    EXPECT_FALSE(verdict->midStretch);
    EXPECT_EQ(joinedFrom, std::nullopt);
}

TEST(Crossings, ACurveThatLeavesALineFlatlyIsToldApartFurtherOn) {
    // A's bottom edge runs east through (1,0). B comes up to it from the south and leaves by a cubic whose
    // control points lie on the edge, so it rises only as the cube of its parameter: every chord near the
    // point lies along the edge, but B ends up inside A, so it crosses A there.
    const LoopNode a = LoopThrough({{0, 0}, {4, 0}, {4, 2}, {0, 2}});
    LoopNode b;
    b.path.append(Element(Line{{1, -1}, {1, 0}}));
    b.path.append(Element(Cubic{{1, 0}, {1.5, 0}, {2, 0}, {3, 0.1}}));
    b.path.append(Element(Line{{3, 0.1}, {1, -1}}));

    std::optional<TurnSide> joinedFrom;
    const auto verdict = BO_ClassifyHit(HitOf(a, 0, 0.25, b, 1, 0, {1, 0}), kDirectionTolerance, joinedFrom);
    ASSERT_TRUE(verdict);
    EXPECT_EQ(verdict->meeting, Meeting::Cross);
    EXPECT_FALSE(verdict->midStretch);
    EXPECT_EQ(joinedFrom, std::nullopt);
}

TEST(Crossings, APointAtADistanceIsTheFirstThatFarAlongThePath) {
    // A path east from (0,0) to (3,0), north to (3,4) and west to (-3,4): 5 from the origin first at (3,4).
    PathRecord path = BZ_LinePath({0, 0}, {3, 0});
    path.append(Element(Line{{3, 0}, {3, 4}}));
    path.append(Element(Line{{3, 4}, {-3, 4}}));
    struct Case {
        Point centre;
        TangentMode mode;
        double distance;
        Point expected;
    };
    for (const auto& [centre, mode, distance, expected] :
         {Case{{0, 0}, TangentMode::Outgoing, 2, {2, 0}}, Case{{0, 0}, TangentMode::Outgoing, 5, {3, 4}},
          Case{{0, 0}, TangentMode::Outgoing, 6, {-3, 4}}, Case{{-3, 4}, TangentMode::Incoming, 6, {3, 4}},
          Case{{-3, 4}, TangentMode::Incoming, 20, {0, 0}},
          Case{{1e-7, 0}, TangentMode::Outgoing, 1, {1 + 1e-7, 0}}}) {
        SCOPED_TRACE(testing::Message() << centre.x << " " << distance);
        const Point found = BO_PointAtDistance(path, centre, mode, distance);
        EXPECT_NEAR(found.x, expected.x, 1e-9);
        EXPECT_NEAR(found.y, expected.y, 1e-9);
    }
}

TEST(Crossings, HitsOfTwoLoops) {
    const LoopNode square = LoopThrough({{0, 0}, {2, 0}, {2, 2}, {0, 2}});
    const LoopNode overlapping = LoopThrough({{1, 1}, {3, 1}, {3, 3}, {1, 3}});
    const LoopNode apart = LoopThrough({{5, 5}, {6, 5}, {6, 6}});

    const auto crossing = BO_LoopHits(square, overlapping);
    ASSERT_TRUE(crossing);
    std::vector<Point> points;
    for (const HitNode& hit : *crossing) {
        EXPECT_GE(hit.on[HitNode::kSideA].t, 0);
        EXPECT_LE(hit.on[HitNode::kSideA].t, 1);
        points.push_back(hit.point);
    }
    std::ranges::sort(points, {}, [](Point point) { return std::pair(point.x, point.y); });
    EXPECT_EQ(points, (std::vector<Point>{{1, 2}, {2, 1}}));

    for (const LoopNode* other : {&apart, &square}) {
        const auto none = BO_LoopHits(square, *other);
        ASSERT_TRUE(none);
        EXPECT_TRUE(none->empty());
    }
}

TEST(Crossings, HitParametersAreTrustedOnlyJustOutsideTheirElement) {
    struct Case {
        double reported;
        std::optional<double> kept;
    };
    for (const auto& [reported, kept] : {
             Case{-0.00005, 0.0},
             Case{-0.0001, 0.0},
             Case{-0.0002, std::nullopt},
             Case{0.375, 0.375},
             Case{1.00009, 1.0},
             Case{1.0001, 1.0},
             Case{1.0002, std::nullopt},
             Case{std::nan(""), std::nullopt},
         })
        EXPECT_EQ(BO_HitParameter(reported), kept) << reported;
}

TEST(Crossings, SortingKeepsTheOrderOfEqualPositions) {
    const LoopNode a = LoopThrough({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
    const LoopNode b = LoopThrough({{1, -1}, {3, -1}, {3, 1}, {1, 1}});
    Ring<HitNode> hits;
    for (const auto& [element, t, label] : {std::tuple{2, 0.5, 0.0}, std::tuple{0, 0.5, 1.0},
                                            std::tuple{0, 0.25, 2.0}, std::tuple{0, 0.5, 3.0}})
        ListAppend(hits, HitOf(a, element, t, b, 0, 0, {label, 0}));
    BO_SortHits(HitNode::kSideA, hits);
    std::vector<double> order;
    for (const HitNode& hit : hits)
        order.push_back(hit.point.x);
    EXPECT_EQ(order, (std::vector<double>{2, 1, 3, 0}));
}

}  // namespace
}  // namespace tavrix::test
