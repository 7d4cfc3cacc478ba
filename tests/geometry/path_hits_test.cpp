/*
 * Checks the hits between two paths, and the box tree. Letters and random elements are crossed
 * through GEOS on fine polylines and compared with its isolated crossing points; small cases then
 * fix joints, shared edges, coincident arcs and refused input by hand. A hit carries a point plus
 * an element index and parameter on each path, so it is also checked against its own paths without
 * the oracle. The tree is compared with a plain search over the boxes and their pairs.
 */
#include "geometry/hits/path_hits.h"

#include <random>

#include "fixtures.h"
#include "geometry/convert/curves_to_arcs.h"
#include "geometry/evaluate.h"
#include "geometry/hits/box_tree.h"
#include "support/paths.h"

namespace tavrix::test {
namespace {

/// Curves that cross at a smaller sine than this are too sensitive to compare through polylines.
constexpr double kClearSine = 0.1;

// Keeps the first of the hits within 5e-6 of each other, in hit order. A crossing at a joint is
// reported by both neighbouring elements, so raw hits can outnumber the places where the paths
// cross.
std::vector<Point> DistinctPoints(const std::vector<PathHit>& hits) {
    std::vector<Point> points;
    for (const PathHit& hit : hits)
        if (std::ranges::none_of(points, [&](Point known) { return PointsNear(known, hit.point, 5e-6); }))
            points.push_back(hit.point);
    return points;
}

/// Returns the number of crossings.
std::size_t ExpectSameCrossingsAsGeos(const PathRecord& a, const PathRecord& b) {
    const std::vector<Point> expected = GeosShape::polyline(FinePolyline(a, 4e-6))
                                            .intersected(GeosShape::polyline(FinePolyline(b, 4e-6)))
                                            .isolatedPoints();
    const std::vector<PathHit> hits = *BZ_PathPathHits(a, b);
    EXPECT_EQ(DistinctPoints(hits).size(), expected.size());
    for (const PathHit& hit : hits) {
        EXPECT_THAT(a[hit.indexA].at(hit.tA), IsNear(b[hit.indexB].at(hit.tB), 1e-9));
        // Tangents have unit length, so their cross product is the sine of the crossing angle. An
        // offset e between curve and polyline moves the crossing by about e / sine: at 0.1, 4e-6
        // on each path shifts it by up to about 8e-5, within 1e-4. Flatter crossings slide further
        // and get 1e-2.
        const double sine = Cross(*BZ_EvalPath(a, hit.indexA, hit.tA, EvalOrder::Tangent),
                                  *BZ_EvalPath(b, hit.indexB, hit.tB, EvalOrder::Tangent));
        EXPECT_THAT(expected,
                    testing::Contains(IsNear(hit.point, std::abs(sine) > kClearSine ? 1e-4 : 1e-2)));
    }
    return expected.size();
}

class OverlaidLetters : public testing::TestWithParam<double> {};

TEST_P(OverlaidLetters, CrossWhereGeosSaysTheyDo) {
    const double size = GetParam();
    std::mt19937 random(11);
    std::uniform_real_distribution<double> shift(-0.2 * size, 0.2 * size);
    std::size_t crossings = 0;
    for (GlyphFont font : kGlyphFonts) {
        const Point offset{shift(random), shift(random)};
        for (PathRecord a : GlyphPaths(LoadGlyph(font, U'&', size))) {
            for (PathRecord b : GlyphPaths(LoadGlyph(GlyphFont::DejaVuSans, U'S', size, offset))) {
                crossings += ExpectSameCrossingsAsGeos(a, b);
                // Both sides must be converted, as arcs against cubics are refused with
                // GEO_BADCODE. The copy keeps the cubics of a for the next b.
                PathRecord arcsOfA = a;
                ASSERT_EQ(BZ_CurvesToArcs(0.001, arcsOfA), GEO_OK);
                ASSERT_EQ(BZ_CurvesToArcs(0.001, b), GEO_OK);
                crossings += ExpectSameCrossingsAsGeos(arcsOfA, b);
            }
        }
    }
    // Without a floor the test would also pass if the letters never touched.
    EXPECT_GT(crossings, 100u);
}

INSTANTIATE_TEST_SUITE_P(Inches, OverlaidLetters, testing::Values(1, 10, 100));

/// Pairs of lines, cubics and arcs drawn at random at one scale; cubics never meet arcs.
class RandomElements {
public:
    RandomElements(unsigned seed, double size) : random_(seed), size_(size) {}

    // Braced lists evaluate left to right, so the draws reach the members in a fixed order. The
    // calls share one generator, so an extra draw changes the elements after it.
    Element next(int kind) {
        if (kind == 0)
            return Line{corner(), corner()};
        if (kind == 1)
            return Cubic{corner(), corner(), corner(), corner()};
        std::uniform_real_distribution<double> share(0.1, 2);
        std::uniform_real_distribution<double> angle(-7, 7);
        return ArcElement::of({corner(), share(random_) * size_, angle(random_), angle(random_)});
    }

private:
    Point corner() {
        std::uniform_real_distribution<double> coordinate(-size_, size_);
        return {coordinate(random_), coordinate(random_)};
    }

    std::mt19937 random_;
    double size_;
};

TEST(PathHits, RandomElementsCrossWhereGeosSaysTheyDo) {
    constexpr int kPairs = 1500;
    std::size_t checked = 0;
    for (double size : {0.01, 1.0, 100.0}) {
        RandomElements draw(7, size);
        for (int pair = 0; pair < kPairs; ++pair) {
            const int kindA = pair % 3;
            // Keeps cubics from arcs: pair 5 gives kindA 2 and 5 / 3 % 2 * 2 = 2, arc with arc;
            // pair 4 gives 1 and 1, cubic with cubic; pair 2 gives 2 and 0, arc with line.
            const int kindB = kindA == 2 ? pair / 3 % 2 * 2 : pair / 3 % 2;
            const PathRecord a{draw.next(kindA)};
            const PathRecord b{draw.next(kindB)};
            const std::vector<Point> expected =
                GeosShape::polyline(FinePolyline(a, 1e-6 * size))
                    .intersected(GeosShape::polyline(FinePolyline(b, 1e-6 * size)))
                    .isolatedPoints();
            const std::vector<PathHit> hits = *BZ_PathPathHits(a, b);
            for (const PathHit& hit : hits) {
                EXPECT_THAT(a[0].at(hit.tA), IsNear(hit.point, 1e-9 * size));
                EXPECT_THAT(b[0].at(hit.tB), IsNear(hit.point, 1e-9 * size));
            }
            // Two crossings that lie within the polylines' own error of each other are one or none.
            for (Point crossing : expected) {
                const auto isNear = [&](Point other) { return PointsNear(other, crossing, 1e-3 * size); };
                // The crossing counts itself, so 1 means that no other lies within reach. Only
                // such crossings must be found; extra hits are merely required to lie on both
                // elements.
                if (std::ranges::count_if(expected, isNear) == 1) {
                    ++checked;
                    EXPECT_THAT(DistinctPoints(hits), testing::Contains(IsNear(crossing, 1e-4 * size)))
                        << "size " << size << ", pair " << pair;
                }
            }
        }
    }
    EXPECT_GT(checked, 1000u);
}

TEST(PathHits, AJointIsReportedByBothNeighboursInPathOrder) {
    const std::vector<PathHit> hits =
        *BZ_PathPathHits(Through({{0, 0}, {1, 1}, {2, 3}, {3, 0}}), BZ_LinePath({4, 1}, {0, 1}));
    std::vector<std::pair<std::size_t, double>> places;
    for (const PathHit& hit : hits)
        places.emplace_back(hit.indexA, hit.tA);
    // The line runs from right to left, yet the hits follow the first path: (1, 1) ends element 0
    // and begins element 1, then 3 - 3t = 1 gives t = 2/3 on element 2.
    EXPECT_EQ(places, (decltype(places){{0, 1}, {1, 0}, {2, 2.0 / 3}}));
}

TEST(PathHits, APathThatCrossesAlongItsTangentAtAJointIsFound) {
    // Each cubic only touches the line, at the joint: one arrives from below and the next leaves
    // above, so the crossing shows only when both are taken together.
    const PathRecord ogee{Cubic{{-2, -1}, {-2, -0.8}, {-1, 0}, {0, 0}},
                          Cubic{{0, 0}, {1, 0}, {2, 0.8}, {2, 1}}};
    EXPECT_THAT(DistinctPoints(*BZ_PathPathHits(ogee, BZ_LinePath({-3, 0}, {3, 0}))),
                testing::ElementsAre(IsAt(0, 0)));
}

TEST(PathHits, RoundingDoesNotHideASharedEdge) {
    const PathRecord left = Through({{0, 0}, {0.3, 0}, {0.3, 2}, {0, 2}, {0, 0}});
    // In doubles 0.1 + 0.2 is one step above 0.3, so the edges miss each other by about 5.6e-17.
    // They overlap from y = 1 to y = 2, and the ends of that stretch are the expected hits.
    const PathRecord right = Through({{0.1 + 0.2, 1}, {1, 1}, {1, 3}, {0.1 + 0.2, 3}, {0.1 + 0.2, 1}});
    EXPECT_THAT(DistinctPoints(*BZ_PathPathHits(left, right)),
                testing::UnorderedElementsAre(IsAt(0.3, 1), IsAt(0.3, 2)));
}

TEST(PathHits, CoincidentArcsMeetWithoutAHitAndBadInputIsRefused) {
    const PathRecord arc{ArcInDegrees({}, 1, 0, 90)};
    EXPECT_TRUE(BZ_PathPathHits(arc, arc)->empty());
    // An empty hit list does not mean that the paths are apart, so contact has to be asked for
    // here. The line in the next check stops at radius 0.71, short of the arc.
    EXPECT_EQ(*BZ_PathsCross(arc, arc), PathContact::Meeting);
    EXPECT_EQ(*BZ_PathsCross(arc, BZ_LinePath({0, 0}, {0.5, 0.5})), PathContact::Apart);
    EXPECT_EQ(*BZ_PathsCross(arc, {}), PathContact::Apart);
    EXPECT_EQ(BZ_PathPathHits(arc, {kQuarterCircle}).status(), GEO_BADCODE);
    EXPECT_EQ(BZ_PathPathHits(arc, BZ_LinePath({0, 0}, {kNaN, 1})).status(), GEO_BADARG);
}

TEST(PathHits, ALineAlongAStraightCubicGivesTheEndsOfTheirStretch) {
    const PathRecord line = BZ_LinePath({0, 0}, {3, 0});
    const PathRecord straight{LineAsCubic({{3, 0}, {0, 0}})};
    std::vector<std::tuple<Point, double, double>> found;
    for (const PathHit& hit : *BZ_PathPathHits(line, straight))
        found.emplace_back(hit.point, hit.tA, hit.tB);
    EXPECT_EQ(found, (decltype(found){{{0, 0}, 0, 1}, {{3, 0}, 1, 0}}));
    EXPECT_EQ(BZ_PathPathHits(straight, straight)->size(), 0u);
}

TEST(BoxTree, FindsWhatTryingEveryBoxFinds) {
    struct Grouping {
        const char* name;
        BoxTree (*make)(std::span<const Box>);
    };
    const Grouping groupings[] = {
        {"by sequence", [](std::span<const Box> boxes) { return BoxTree(boxes); }},
        {"by place", BoxTree::bySpace},
    };
    // Boxes 4 wide with corners on a grid this wide, in no order: on the wider one, a tree in their order
    // has inner nodes that cover most of it, and grouping by place gives another tree.
    for (const int spread : {20, 200})
        for (const auto& [name, make] : groupings) {
            SCOPED_TRACE(testing::Message() << name << " over " << spread);
            std::mt19937 random(5);
            const auto corner = [&] {
                return Point{static_cast<double>(random() % spread), static_cast<double>(random() % spread)};
            };
            std::vector<Box> boxes;
            for (int count = 0; count < 300; ++count) {
                // Now and then an empty box, which meets nothing.
                boxes.push_back(count % 9 == 4 ? Box{} : Box::around(corner(), 2, 2 * (count % 2)));
                // Trees are built at sizes 1, 11, 21 and so on, then at each size from 291 to 300;
                // in between, boxes are only collected.
                if (count % 10 != 0 && count < 290)
                    continue;
                const BoxTree tree = make(boxes);
                for (int probes = 0; probes < 20; ++probes) {
                    const Box probe = Box::spanning(corner(), corner());
                    std::vector<std::size_t> expected;
                    for (std::size_t i = 0; i < boxes.size(); ++i)
                        if (!boxes[i].empty() && BoxesOverlap(boxes[i], probe))
                            expected.push_back(i);
                    // Nothing is sorted before this comparison: the tree must give its indices in
                    // ascending order and leave out empty boxes.
                    EXPECT_EQ(tree.overlapping(probe), expected);
                }
                std::vector<std::pair<std::size_t, std::size_t>> pairs, expectedPairs;
                tree.forEachOverlappingPair([&](std::size_t i, std::size_t j) { pairs.emplace_back(i, j); });
                // Walked a part at a time, one part after another, the walk gives the same pairs in its
                // order.
                for (const std::size_t leaves : {1, 4, 64}) {
                    std::vector<std::pair<std::size_t, std::size_t>> inParts;
                    for (const BoxTree::PairShare& share : tree.pairShares(leaves))
                        tree.forEachOverlappingPair(
                            share, [&](std::size_t i, std::size_t j) { inParts.emplace_back(i, j); });
                    // Compared before the sort below, as the parts must reproduce the walk's own
                    // order.
                    EXPECT_EQ(inParts, pairs) << "in parts of " << leaves;
                }
                for (std::size_t i = 0; i < boxes.size(); ++i)
                    for (std::size_t j = i + 1; j < boxes.size(); ++j)
                        if (!boxes[i].empty() && !boxes[j].empty() && BoxesOverlap(boxes[i], boxes[j]))
                            expectedPairs.emplace_back(i, j);
                std::ranges::sort(pairs);
                // The order no longer counts here, but each pair must come once and with the lower
                // index first.
                EXPECT_EQ(pairs, expectedPairs);
            }
        }
}

}  // namespace
}  // namespace tavrix::test
