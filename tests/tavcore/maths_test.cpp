/*
 * Checks angle, line, curve and arc geometry against answers found another way: dense sampling,
 * known areas, and round trips from an arc to points or cubics and back. The random curves come
 * from a fixed seed, so a failure can be repeated. Each tolerance fits the weaker side of its
 * comparison.
 */
#include <random>

#include "support/point_matchers.h"
#include "tavcore/curve_maths.h"

namespace tavrix::test {
namespace {

std::vector<Cubic> RandomCubics(int count) {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> coordinate(-10, 10);
    const auto point = [&] { return Point{coordinate(random), coordinate(random)}; };
    std::vector<Cubic> curves;
    for (int i = 0; i < count; ++i) {
        Cubic& curve = curves.emplace_back(Cubic{point(), point(), point(), point()});
        if (i % 4 == 1)
            curve.control2 = curve.end;
        // The cubic term is end - start - 3 (control2 - control1), which this choice makes zero,
        // so solvers meet a vanishing leading coefficient.
        if (i % 4 == 2)
            curve.control2 = curve.control1 + (curve.end - curve.start) / 3;  // A parabola.
    }
    return curves;
}

TEST(Maths, AnglesStayWithinOneTurn) {
    // Adding a turn to so small a negative angle rounds to kTwoPi itself, which lies outside the
    // range and has to become 0.
    EXPECT_EQ(NormalizedAngle(-1e-20), 0);
    EXPECT_EQ(NormalizedAngle(kTwoPi), 0);
    EXPECT_NEAR(NormalizedAngle(-5 * kHalfPi), 3 * kHalfPi, 1e-12);
    EXPECT_NEAR(*LineAngle({1, 1}, {1, 0}), 3 * kHalfPi, 1e-12);
    EXPECT_FALSE(LineAngle({1, 1}, {1, 1}));
    // The arc runs counter-clockwise from the first angle to the second, so 350 to 10 degrees
    // passes 0, while 10 to 350 goes the long way round and misses it.
    EXPECT_TRUE(AngleInArc(DegToRad(350), DegToRad(10), 0));
    EXPECT_FALSE(AngleInArc(DegToRad(10), DegToRad(350), 0));
    EXPECT_TRUE(AngleInArc(0, kTwoPi, 3));
}

TEST(Maths, LinesMeetBeyondTheirEndsUnlessParallel) {
    const std::optional<LineCrossing> crossing = SegmentIntersect({{0, 0}, {1, 0}}, {{3, 1}, {3, 2}});
    ASSERT_TRUE(crossing);
    EXPECT_THAT(crossing->point, IsAt(3, 0));
    EXPECT_EQ(crossing->tA, 3);
    EXPECT_EQ(crossing->tB, -1);
    // The directions are (0.1, 0.3) and (0.2, 0.6), but 1.2 - 1 is not exactly 0.2 in doubles, so
    // parallel lines have to be recognised within a tolerance.
    EXPECT_FALSE(SegmentIntersect({{0, 0}, {0.1, 0.3}}, {{1, 0}, {1.2, 0.6}}));
}

TEST(Maths, BoxesAndNearestPointsAgreeWithDenseSampling) {
    const Point probe{1, 2};
    for (const Cubic& curve : RandomCubics(100)) {
        Box sampled;
        double nearest = 100;
        for (int step = 0; step <= 2000; ++step) {
            sampled.add(curve.at(step / 2000.0));
            nearest = std::min(nearest, Distance(probe, curve.at(step / 2000.0)));
        }
        EXPECT_TRUE(BezierBox(curve).grown(1e-12).contains(sampled));
        // Samples can step over an extreme of the curve, so this direction is allowed 1e-4, where
        // the one above allows only rounding.
        EXPECT_TRUE(sampled.grown(1e-4).contains(BezierBox(curve)));
        EXPECT_LE(NearestPointOnBezier(curve, probe).distance, nearest + 1e-12);
        for (double t : {0.001, 0.37, 0.999})
            EXPECT_LT(NearestPointOnBezier(curve, curve.at(t)).distance, 1e-8);
    }
}

TEST(Maths, FlatteningKeepsItsToleranceAndSurvivesWildInput) {
    for (const Cubic& curve : RandomCubics(20)) {
        std::vector<Point> points{curve.start};
        FlattenCubic(curve, 0.01, points);
        EXPECT_EQ(points.back(), curve.end);
        for (std::size_t i = 1; i < points.size(); ++i)
            EXPECT_LE(NearestPointOnBezier(curve, Midpoint(points[i - 1], points[i])).distance, 0.01);
    }
    // No chord satisfies a tolerance of 0 on a curve like this, so something other than the
    // tolerance has to bound the number of points.
    for (double wild : {std::nan(""), 1e300}) {
        std::vector<Point> points;
        FlattenCubic({{0, 0}, {wild, 1}, {1, 1}, {1, 0}}, 0, points);
        EXPECT_THAT(points.size(), testing::AllOf(testing::Ge(1u), testing::Le(4096u)));
    }
}

TEST(Maths, ArcsComeBackFromTheirPointsAndFromTheirCubics) {
    for (double sweep : {10, 90, -200, 350}) {
        const Arc arc{{3, -2}, 5, 1, DegToRad(sweep)};
        const std::optional<Arc> found = ArcThroughThreePoints(arc.at(0), arc.at(0.3), arc.at(1));
        ASSERT_TRUE(found);
        EXPECT_THAT(found->centre, IsAt(3, -2));
        EXPECT_NEAR(found->startAngle, 1, 1e-9);
        EXPECT_NEAR(found->sweep, arc.sweep, 1e-9);

        Box box;
        double area = 0;
        for (const Cubic& curve : ArcAsCubics(arc)) {
            EXPECT_LT(NearestPointOnArc(arc, curve.at(0.2)).distance, 5e-6 * arc.radius);
            box.add(BezierBox(curve));
            area = AddBezierArea(area, curve);
        }
        EXPECT_NEAR(area, AddArcArea(0, arc), 1e-3);
        EXPECT_THAT(ArcBox(arc).bottomLeft(), IsNear(box.bottomLeft(), 1e-4));
        EXPECT_THAT(ArcBox(arc).topRight(), IsNear(box.topRight(), 1e-4));
        EXPECT_LE(ArcToBezier(arc).size(), 4u);
    }
    // Counter-clockwise area counts as negative here: a full turn of radius 1 adds -pi.
    EXPECT_NEAR(AddArcArea(0, {{7, 7}, 1, 0, kTwoPi}), -kPi, 1e-12);
    EXPECT_FALSE(ArcThroughThreePoints({0, 0}, {1, 1}, {3, 3}));
}

TEST(Maths, AnArcThatComesBackToItsStartIsTheWholeCircle) {
    // When the first and last points coincide, the middle one is taken as lying opposite: (1, 2)
    // and (1, 6) give the centre (1, 4) and radius 2, starting straight below the centre.
    const std::optional<Arc> circle = ArcThroughThreePoints({1, 2}, {1, 6}, {1, 2});
    ASSERT_TRUE(circle);
    EXPECT_THAT(circle->centre, IsAt(1, 4));
    EXPECT_DOUBLE_EQ(circle->radius, 2);
    EXPECT_NEAR(circle->startAngle, 3 * kHalfPi, 1e-12);
    EXPECT_DOUBLE_EQ(circle->sweep, kTwoPi);
    EXPECT_THAT(circle->at(0.5), IsAt(1, 6));
    EXPECT_FALSE(ArcThroughThreePoints({1, 2}, {1, 2}, {1, 2}));
}

}  // namespace
}  // namespace tavrix::test
