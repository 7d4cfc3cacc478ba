/*
 * Checks nearest-point searches over arcs, element runs, paths, loop lists and region trees. Path
 * distances are held against a GEOS polyline, while ties, walks and statuses are held against
 * small shapes worked out by hand. Region results carry addresses into the tree that the test
 * built, so they are compared by pointer. The quick answer for the middle of an arc must equal the
 * full arc search exactly.
 */
#include "geometry/nearest.h"

#include "fixtures.h"
#include "geometry/vectors.h"
#include "support/paths.h"

namespace tavrix::test {
namespace {

TEST(Nearest, AgreesWithGeosAllRoundAPath) {
    // Starts at -400 degrees, the same direction as -40, and turns 270 degrees clockwise, so the
    // search must cope with a start outside one turn.
    const PathRecord wideArc{ArcInDegrees({2, 1}, 2, -400, -270)};
    for (const PathRecord& path :
         {Tag(), wideArc, GlyphPaths(LoadGlyph(GlyphFont::Chancery, U'S', 6)).front()}) {
        const GeosShape oracle = GeosShape::polyline(FinePolyline(path));
        for (double x = -2; x < 7; x += 0.7) {
            for (double y = -2; y < 5; y += 0.7) {
                const NearestPosition found = *BZ_NearestOnPath({x, y}, path);
                EXPECT_NEAR(found.distance, oracle.distance({x, y}), 2e-5);
                // The oracle sees a polyline, hence the 2e-5 above; this holds the result against
                // its own path and can be far stricter.
                EXPECT_THAT(path[found.position.element].at(found.position.t),
                            IsNear(found.position.point, 1e-9));
            }
        }
    }
}

TEST(Nearest, LooksIntoHolesOnlyWhenAskedTo) {
    REGLIST regions;
    EXPECT_EQ(BO_NearestInRegions({}, regions).status(), GEO_EMPTY);
    RegionNode& outer = ListAppend(regions, RegionNode{});
    RegionNode& hole = ListAppend(outer.children, RegionNode{});
    ListAppend(outer.loops, LoopNode{.path = Through({{-9, -9}, {9, -9}, {0, 19}, {-9, -9}})});
    ListAppend(hole.loops, LoopNode{.path = Tag()});
    // The hole's edge is 1 away at (2, 0) and the outer triangle about 4.2, yet
    // BO_NearestInRegions stays with the outer loops; the tree search descends into children.
    EXPECT_EQ(BO_NearestInRegions({2, -1}, regions)->region, &outer);
    EXPECT_EQ(BO_NearestInRegionTree({2, -1}, regions)->loop, &hole.loops.front());
    EXPECT_EQ(BO_NearestOnLoops({kNaN, 0}, hole.loops).status(), GEO_BADARG);
}

TEST(Nearest, ACurveJustAsNearAsALineWinsWhereverItLies) {
    // Seen from the origin, each of these elements comes nearest at (0, 1), one inch away.
    const Element lineIn = Line{{-1, 1}, {0, 1}};
    const Element lineOut = Line{{0, 1}, {-1, 1}};
    const Element curveOut = Cubic{{0, 1}, {1, 1}, {2, 2}, {2, 3}};
    const Element curveIn = Cubic{{2, 3}, {2, 2}, {1, 1}, {0, 1}};
    // Two lines tie in favour of the earlier, two curves in favour of the later, and in a mixed
    // pair the curve wins on either side of the joint.
    const struct {
        PathRecord path;
        std::size_t element;
    } cases[] = {
        {{lineIn, curveOut}, 1},
        {{curveIn, lineOut}, 0},
        {{curveIn, curveOut}, 1},
        {{lineIn, lineOut}, 0},
    };
    for (const auto& [path, element] : cases) {
        const NearestPosition found = *BZ_NearestOnPath({0, 0}, path);
        EXPECT_EQ(found.distance, 1);
        EXPECT_EQ(found.position.element, element);
    }
}

TEST(Nearest, OfEquallyNearLoopsTheFirstWinsAndOfRegionsTheLast) {
    REGLIST regions;
    // An empty list is no failure for the tree search: the status is GEO_OK but there is no value,
    // so test the result before dereferencing it. BO_NearestInRegions gives GEO_EMPTY instead.
    EXPECT_EQ(BO_NearestInRegionTree({}, regions).status(), GEO_OK);
    EXPECT_FALSE(BO_NearestInRegionTree({}, regions));
    const PathRecord square = Through({{-1, -1}, {1, -1}, {1, 1}, {-1, 1}, {-1, -1}});
    RegionNode& first = ListAppend(regions, RegionNode{});
    RegionNode& island = ListAppend(first.children, RegionNode{});
    ListAppend(island.loops, LoopNode{.path = square});
    ListAppend(first.loops, LoopNode{.path = square});
    ListAppend(first.loops, LoopNode{.path = square});
    // Three equal squares lie 2 away: the first of the region's own loops beats its twin and also
    // the island's loop.
    EXPECT_EQ(BO_NearestOnLoops({0, 3}, first.loops)->loop, &first.loops.front());
    EXPECT_EQ(BO_NearestInRegionTree({0, 3}, regions)->loop, &first.loops.front());
    RegionNode& second = ListAppend(regions, RegionNode{});
    ListAppend(second.loops, LoopNode{.path = square});
    EXPECT_EQ(BO_NearestInRegions({0, 3}, regions)->region, &second);
    EXPECT_EQ(BO_NearestInRegionTree({0, 3}, regions)->region, &second);
}

TEST(Nearest, AWalkStopsAtTheFirstElementBesideThePoint) {
    const PathRecord hook = Through({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {0, 1}});
    // With a last argument of 0 or 2 the answer is element 1, 0.9 below the point, though element
    // 4 passes 0.1 above it. Without that argument the nearest of the run wins.
    EXPECT_EQ(BZ_NearestOnElementRun({1.5, 0.9}, hook, 0, 4, 0).position.element, 1u);
    EXPECT_EQ(BZ_NearestOnElementRun({1.5, 0.9}, hook, 0, 4, 2).position.element, 1u);
    EXPECT_EQ(BZ_NearestOnElementRun({1.5, 0.9}, hook, 0, 4).position.element, 4u);
}

TEST(Nearest, AnArcOfNoSweepIsOnePoint) {
    const ArcElement speck = ArcElement::of({{1, 1}, 2, DegToRad(-270), 0});
    for (Point point : {Point{1, 1}, Point{1, 5}, Point{-3, 0}}) {
        const NearestPoint found = BZ_ArcNearestPoint(point, speck);
        EXPECT_TRUE(found.t == 0 || found.t == 1) << found.t;
        EXPECT_THAT(found.point, IsAt(1, 3));
        EXPECT_DOUBLE_EQ(found.distance, Distance(point, {1, 3}));
    }
}

// Where the middle answers, the full search would find the same distance and stop at the arc; it answers
// over most of the arc, and at no point near its ends, whichever way and however far the arc turns.
TEST(Nearest, AnArcsMiddleAnswersAsTheFullSearchDoes) {
    const double nearEnd = 2 * kEndParameter;
    for (const double sweep : {0.4, -0.4, 3.5, -3.5, kTwoPi, -kTwoPi, 1e-6, -4e-3}) {
        const ArcElement arc = ArcElement::of({{7.3, -2.1}, 0.05, 2.8, sweep});
        const ArcMiddle middle(arc);
        int answered = 0;
        for (int step = 0; step <= 400; ++step) {
            const double t = step / 400.0;
            // Steps 0 and 400 are even, so the first probe falls just inside the start of the arc
            // and the last just past its end.
            const double nudge = step % 2 == 0 ? 1e-12 : -1e-12;
            for (const double distance : {0.0, 0.01, 0.049, 0.05, 0.08, 3.0}) {
                const Point point = arc.centre + Point{std::cos(arc.startAngle + (t + nudge) * sweep),
                                                       std::sin(arc.startAngle + (t + nudge) * sweep)} *
                                                     distance;
                const std::optional<double> found = middle.distance(point);
                // Declining is allowed; the count below keeps the test from passing on refusals
                // alone, except for the sweep of 1e-6, which may go unanswered.
                if (!found)
                    continue;
                ++answered;
                const NearestPoint full = BZ_ArcNearestPoint(point, arc);
                EXPECT_EQ(*found, full.distance) << sweep << " " << t << " " << distance;
                EXPECT_GT(full.t, kEndParameter) << sweep << " " << t;
                EXPECT_LT(full.t, 1 - kEndParameter) << sweep << " " << t;
                EXPECT_TRUE(t > nearEnd && t < 1 - nearEnd) << sweep << " " << t;
            }
        }
        // Five distances off the centre at each of the 400 steps that do not lie at an end.
        EXPECT_GE(answered, std::abs(sweep) > 1e-3 ? 5 * 390 : 0) << sweep;
    }
}

TEST(Hull, RunsCounterClockwiseFromTheLowestCorner) {
    // (1, 1.5) lies inside the triangle of the others and is dropped; repeated corners count once.
    EXPECT_EQ(BZ_ControlHull({{0, 2}, {1, 1.5}, {1, 0}, {2, 2}}),
              (std::vector<Point>{{1, 0}, {2, 2}, {0, 2}}));
    EXPECT_EQ(BZ_ControlHull({{0, 0}, {0, 0}, {1, 1}, {1, 1}}).size(), 2u);
}

}  // namespace
}  // namespace tavrix::test
