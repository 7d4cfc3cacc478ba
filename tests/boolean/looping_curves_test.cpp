// Closed outlines whose curves loop over themselves: a single cubic through its own double point, and two
// cubics of one outline that cross away from their joint. Double points come from symmetry and hand
// arithmetic, resolved and combined shapes from GEOS on the same outlines flattened.
#include <array>
#include <cmath>
#include <optional>
#include <vector>

#include "boolean/boolean_checks.h"
#include "boolean/combine/even_odd.h"
#include "boolean/combine/operations.h"
#include "boolean/combine/result_check.h"
#include "geometry/hits/self_crossing.h"
#include "tavcore/curve_maths.h"

namespace tavrix::test {
namespace {

/// The most that a result may stray from GEOS's: the symmetric difference's area over the outlines' length,
/// in inches.
constexpr double kMeanDistance = 2e-4;

/// How far apart, in inches, the two passes through a found double point may lie.
constexpr double kDoublePointGap = 1e-9;

/// Symmetric under x -> 5 - x with its direction reversed, so its double point lies on x = 2.5 at
/// parameters s and 1 - s. There x(s) = 2.5 gives s (1 - s) = 0.1, and then
/// y = 2 (1 - 3 s (1 - s)) + 10.5 s (1 - s) = 2.45.
constexpr Cubic kLoop{{2, 2}, {4, 3.5}, {1, 3.5}, {3, 2}};
constexpr Point kLoopCrossing{2.5, 2.45};

/// The symmetric arch from (0, 0) to (2, 0) through controls (a, 1) and (2 - a, 1): its speed at the
/// middle is 3 - 1.5 a across, so a = 2 is a cusp, a little less a sharp turn and more a small loop.
constexpr Cubic Arch(double a) {
    return {{0, 0}, {a, 1}, {2 - a, 1}, {2, 0}};
}

TEST(LoopingCurves, ACubicsDoublePointIsFoundWhereItHasOne) {
    struct Case {
        const char* name;
        Cubic curve;
        std::optional<Point> crossing;
    };
    const Case cases[] = {
        {"a loop", kLoop, kLoopCrossing},
        {"a loop whose crossing lies near its start", BezierBetween(kLoop, 0.11, 1), kLoopCrossing},
        {"a loop whose crossing lies near its end", BezierBetween(kLoop, 0, 0.89), kLoopCrossing},
        {"the same curve once the crossing is cut off", BezierBetween(kLoop, 0.2, 1), std::nullopt},
        {"a small loop past a cusp", Arch(2.5), Point{1, 0}},
        {"a cusp", Arch(2), std::nullopt},
        {"a sharp turn short of a cusp", Arch(1.9), std::nullopt},
        {"an arch", Arch(0.5), std::nullopt},
        {"an S bend", {{0, 0}, {1, 1}, {1, -1}, {2, 0}}, std::nullopt},
        {"a straight cubic", {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, std::nullopt},
    };
    for (const auto& [name, curve, crossing] : cases) {
        SCOPED_TRACE(name);
        const std::optional<CubicSelfCrossing> found = BZ_CubicSelfCrossing(curve);
        ASSERT_EQ(found.has_value(), crossing.has_value());
        if (!found)
            continue;
        EXPECT_LT(found->s, found->t);
        EXPECT_LT(Distance(curve.at(found->s), curve.at(found->t)), kDoublePointGap);
        if (name == std::string_view("a small loop past a cusp")) {
            // By symmetry it lies on x = 1; where on it is not worked out by hand.
            EXPECT_NEAR(found->point.x, 1, kDoublePointGap);
            EXPECT_NEAR(found->s + found->t, 1, kDoublePointGap);
        } else {
            EXPECT_LT(Distance(found->point, *crossing), kDoublePointGap);
        }
    }
}

TEST(LoopingCurves, NeighboursThatMayMeetBeyondTheirJointAreLeftToAHitSearch) {
    struct Case {
        const char* name;
        Element before;
        Element after;
        bool onlyAtJoint;
    };
    const Case cases[] = {
        {"a straight run on", Line{{0, 0}, {1, 0}}, Line{{1, 0}, {2, 0}}, true},
        {"a corner", Line{{0, 0}, {1, 0}}, Line{{1, 0}, {1, 1}}, true},
        {"a line that runs back along the other", Line{{0, 0}, {1, 0}}, Line{{1, 0}, {0.5, 0}}, false},
        {"a smooth turn of two arches", Cubic{{0, 0}, {0, 1}, {1, 2}, {2, 2}},
         Cubic{{2, 2}, {3, 2}, {4, 1}, {4, 0}}, true},
        {"a cubic that swings back across the line before it", Line{{0, 0}, {2, 0}},
         Cubic{{2, 0}, {0, 2}, {0, -2}, {3, 1}}, false},
        {"a line running on into a quarter circle", Line{{0, 0}, {1, 0}},
         ArcElement::of(Arc{{1, 1}, 1, -kPi / 2, kPi / 2}), true},
        {"an arc of three quarters of a turn after a line", Line{{0, 0}, {1, 0}},
         ArcElement::of(Arc{{1, 1}, 1, -kPi / 2, 3 * kPi / 2}), false},
        {"two cubics of a figure eight", Cubic{{2, 2}, {3, 2.6}, {1, 3.4}, {2, 4}},
         Cubic{{2, 4}, {3, 3.4}, {1, 2.6}, {2, 2}}, false},
    };
    for (const auto& [name, before, after, onlyAtJoint] : cases)
        EXPECT_EQ(BZ_MeetOnlyAtJoint(before, after), onlyAtJoint) << name;
}

/// One closed outline of lines and cubics; `curves` hold each cubic's controls and end, a lone point a line.
Outline Closed(Point start, const std::vector<std::vector<Point>>& curves) {
    Outline outline(start);
    for (const std::vector<Point>& way : curves)
        if (way.size() == 3)
            outline.curveTo(way[0], way[1], way[2]);
        else
            outline.lineTo(way[0]);
    return std::move(outline.close());
}

std::size_t CubicCount(const REGLIST& regions) {
    std::size_t count = 0;
    ForEachRegion(regions, [&](const RegionNode& region) {
        for (const LoopNode& loop : region.loops)
            for (const Element& element : loop.path)
                count += element.cubic() != nullptr;
    });
    return count;
}

TEST(LoopingCurves, LoopingOutlinesAreResolvedAndCombinedAsTheyArePainted) {
    struct Case {
        const char* name;
        Outline outline;
        bool crosses;
        std::size_t pieces;  ///< The outlines that the even-odd rule makes of it.
    };
    const Cubic nearStart = BezierBetween(kLoop, 0.11, 1);
    const Cubic cusp = Arch(1.9);
    const Case cases[] = {
        // A cubic that loops at the top, closed by one that bows back below.
        {"a looping cubic", Closed({2, 2}, {{{4, 3.5}, {1, 3.5}, {3, 2}}, {{3, 1.8}, {2, 1.8}, {2, 2}}}),
         true, 2},
        {"a figure eight of two cubics",
         Closed({2, 2}, {{{3, 2.6}, {1, 3.4}, {2, 4}}, {{3, 3.4}, {1, 2.6}, {2, 2}}}), true, 2},
        {"a loop crossing itself just after its start",
         Closed(nearStart.start, {{nearStart.control1, nearStart.control2, nearStart.end}, {{2.5, 1}}}), true,
         2},
        {"a sharp turn short of a cusp", Closed(cusp.start, {{cusp.control1, cusp.control2, cusp.end}}),
         false, 1},
    };
    const Box rectangle{2.2, 1.5, 3.5, 2.8};
    for (const auto& [name, outline, crosses, pieces] : cases) {
        SCOPED_TRACE(name);
        const REGLIST input = RegionsOf(std::vector{outline});
        EXPECT_EQ(BO_OutlinesCross(input), crosses);
        EXPECT_EQ(BO_NeedsEvenOdd(input), crosses);

        const GeosShape painted = ShapeOf(std::vector{outline});
        const double length = painted.boundary().length();
        GeoResult<REGLIST> resolved = BO_ResolveEvenOdd(RegionsOf(std::vector{outline}));
        ASSERT_TRUE(resolved) << static_cast<int>(resolved.status());
        EXPECT_FALSE(BO_OutlinesCross(*resolved));
        EXPECT_EQ(CountRegions(*resolved), pieces);
        EXPECT_GT(CubicCount(*resolved), 0u) << "curves stay curves";
        EXPECT_LE(ShapeOf(*resolved).xored(painted).area() / length, kMeanDistance);

        // Combined with a rectangle across the loop, every operation gives GEOS's answer.
        const GeosShape other = ShapeOf(std::vector{Outline::of(rectangle)});
        const Named operations[] = {{"weld", Weld, &GeosShape::united},
                                    {"cut out", BO_Difference, &GeosShape::minus},
                                    {"common", BO_Intersection, &GeosShape::intersected},
                                    {"exclude common", BO_Xor, &GeosShape::xored}};
        for (const auto& [operation, run, oracle] : operations) {
            const GeoResult<REGLIST> result =
                run(*BO_ResolveEvenOdd(RegionsOf(std::vector{outline})), RegionsOf(rectangle));
            ASSERT_TRUE(result) << operation << " " << static_cast<int>(result.status());
            EXPECT_FALSE(BO_OutlinesCross(*result)) << operation;
            const GeosShape expected = (painted.*oracle)(other);
            EXPECT_LE(ShapeOf(*result).xored(expected).area() / length, kMeanDistance)
                << operation << ": area " << ShapeOf(*result).area() << ", GEOS " << expected.area();
        }
    }
}

TEST(LoopingCurves, AClosedCubicTurnsAtItsOwnEndsWithoutCrossing) {
    // A teardrop of one cubic from a point back to it closes at its double point.
    const Outline drop = Closed({0, 0}, {{{3, 2}, {-1, 2}, {0, 0}}});
    const REGLIST regions = RegionsOf(std::vector{drop});
    EXPECT_FALSE(BO_OutlinesCross(regions));
    EXPECT_FALSE(BO_NeedsEvenOdd(regions));
}

}  // namespace
}  // namespace tavrix::test
