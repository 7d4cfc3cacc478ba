/*
 * Draws splines through given points and checks where the drawn points fall, ten steps to a span.
 */
#include "geometry/spline.h"

#include "fixtures.h"

namespace tavrix::test {
namespace {

TEST(Spline, PassesThroughItsPointsHoweverFew) {
    const std::vector<Point> all{{0, 0}, {1, 2}, {3, 1}, {4, 4}, {6, 0}, {7, 3}};
    for (std::size_t count = 2; count <= all.size(); ++count) {
        const std::vector<Point> drawn =
            BZ_EmitSpline(BZ_SplineEndAdjust(BZ_SplineThrough(std::span(all).first(count))));
        // One start point and ten more for each span: six points have five spans and give 51, with
        // point i at index 10 i.
        ASSERT_EQ(drawn.size(), 10 * (count - 1) + 1);
        for (std::size_t i = 0; i < count; ++i)
            EXPECT_THAT(drawn[10 * i], IsNear(all[i], 1e-12)) << count << " points";
    }
    EXPECT_TRUE(BZ_SplineThrough(std::span(all).first(1)).empty());
}

TEST(Spline, TwoPointsGiveALineAtAnEvenPace) {
    const std::vector<Point> drawn =
        BZ_EmitSpline(BZ_SplineEndAdjust(BZ_SplineThrough(std::vector<Point>{{0, 0}, {10, 0}})));
    // Ten even steps over a length of 10 put step 3 at x = 3.
    EXPECT_THAT(drawn[3], IsAt(3, 0));
}

}  // namespace
}  // namespace tavrix::test
