#include "boolean/hatch/control_boxes.h"

#include <gtest/gtest.h>

#include "tavcore/maths.h"

namespace tavrix::test {
namespace {

void ExpectBox(const Box& actual, const Box& expected) {
    EXPECT_NEAR(actual.left, expected.left, 1e-12);
    EXPECT_NEAR(actual.bottom, expected.bottom, 1e-12);
    EXPECT_NEAR(actual.right, expected.right, 1e-12);
    EXPECT_NEAR(actual.top, expected.top, 1e-12);
}

TEST(ControlBoxes, SpanTheControlPointsOfEachElement) {
    const double half = std::sqrt(0.5);
    // Three quarters of a unit circle round (5, 0), clockwise from its top to its left.
    const ArcElement arc = ArcElement::of(Arc{{5, 0}, 1, kPi / 2, -3 * kPi / 2});
    const PathRecord path{Line{{0, 0}, {2, 1}}, Cubic{{2, 1}, {3, 4}, {4, -1}, {5, 1}}, arc};

    const ControlBoxes boxes = BZ_ControlPolygonBoxes(path);
    ASSERT_EQ(boxes.elements.size(), 3u);
    ExpectBox(boxes.elements[0], {0, 0, 2, 1});
    ExpectBox(boxes.elements[1], {2, -1, 5, 4});
    // The arc's middle is at (5 + half, -half); its points beyond that, (6, 0) and (5, -1), are not seen.
    ExpectBox(boxes.elements[2], {4, -half, 5 + half, 1});
    ExpectBox(boxes.path, {0, -1, 5 + half, 4});
    // The curve itself stays well below its controls.
    EXPECT_LT(path[1].box().top, 2.5);
    EXPECT_GT(path[2].box().right, 5.99);

    EXPECT_TRUE(BZ_ControlPolygonBoxes(PathRecord()).elements.empty());
    EXPECT_TRUE(BZ_ControlPolygonBoxes(PathRecord()).path.empty());
}

TEST(ControlBoxes, OfEveryLoopOfARing) {
    Ring<LoopNode> loops;
    for (const PathRecord& path :
         {PathRecord{Line{{0, 0}, {1, 2}}}, PathRecord{Cubic{{1, 2}, {0, 5}, {-3, 1}, {1, 1}}}}) {
        LoopNode& loop = ListAppend(loops, std::make_unique<LoopNode>());
        loop.path = path;
    }
    const std::vector<ControlBoxes> boxes = BO_RingControlBoxes(loops);
    ASSERT_EQ(boxes.size(), 2u);
    ExpectBox(boxes[0].path, {0, 0, 1, 2});
    ExpectBox(boxes[1].path, {-3, 1, 1, 5});
    EXPECT_TRUE(BO_RingControlBoxes(Ring<LoopNode>()).empty());
}

}  // namespace
}  // namespace tavrix::test
