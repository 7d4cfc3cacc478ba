/*
 * Checks two steps in handling the places where loops meet: deciding from directions whether two
 * passages through a point cross or only touch, and sorting hits by their position along one loop.
 * The first works on bare directions with no loops at all. The second builds loops and hits by
 * hand, and tags each hit so that its place after sorting can be read back.
 */
#include <gtest/gtest.h>

#include "boolean/crossings/classify.h"
#include "boolean/crossings/loop_hits.h"
#include "tavcore/maths.h"

namespace tavrix::test {
namespace {

// Element k runs from corner k to the next one, and the modulo makes the last element lead back to
// the first corner, so corners are given without repeating the first.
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

// The hit keeps the addresses of both loops, so they must outlive it.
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
    // A passage is the direction of travel in and out. Seen from the meeting point, the way in
    // lies along minus the first vector, so this one has rays at 180 and 0 degrees.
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
        // In the last two cases the rays do alternate, but two of them are only 0.8e-4 apart, once
        // on either side of angle 0 and once near angle 1, so both are a touch.
        EXPECT_EQ(BO_CrossOrTouch(a, b, tolerance), meeting)
            << b.in.x << "," << b.in.y << " at " << tolerance;
    }
}

TEST(Crossings, SortingKeepsTheOrderOfEqualPositions) {
    const LoopNode a = LoopThrough({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
    const LoopNode b = LoopThrough({{1, -1}, {3, -1}, {3, 1}, {1, 1}});
    Ring<HitNode> hits;
    // The label travels in the point's x and is no true position. Labels 1 and 3 share element 0
    // and t = 0.5, so they must come out in the order they went in.
    for (const auto& [element, t, label] : {std::tuple{2, 0.5, 0.0}, std::tuple{0, 0.5, 1.0},
                                            std::tuple{0, 0.25, 2.0}, std::tuple{0, 0.5, 3.0}})
        ListAppend(hits, HitOf(a, element, t, b, 0, 0, {label, 0}));
    // The hits differ only in their place on loop a. The element counts before t, which puts label
    // 0, on element 2, last.
    BO_SortHits(HitNode::kSideA, hits);
    std::vector<double> order;
    for (const HitNode& hit : hits)
        order.push_back(hit.point.x);
    EXPECT_EQ(order, (std::vector<double>{2, 1, 3, 0}));
}

}  // namespace
}  // namespace tavrix::test
