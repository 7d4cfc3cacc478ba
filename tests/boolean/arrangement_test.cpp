#include "boolean/combine/arrangement.h"

#include <gtest/gtest.h>

#include "boolean/boolean_checks.h"
#include "boolean/combine/result_check.h"
#include "geometry/vectors.h"

namespace tavrix::test {
namespace {

PathRecord PathThrough(std::initializer_list<Point> corners) {
    return BoundaryPath(*BO_Link2reg(Outline::polygon(std::vector<Point>(corners))));
}

PathRecord Reversed(const PathRecord& path) {
    PathRecord reversed;
    for (std::size_t index = path.size(); index-- > 0;)
        reversed.append(path[index].reversed());
    return reversed;
}

std::vector<Point> Sorted(std::vector<Point> points) {
    std::ranges::sort(points, {}, [](Point point) { return std::pair(point.x, point.y); });
    return points;
}

TEST(Arrangement, CrossingsAlongTheFirstOutline) {
    // A runs counter-clockwise round the square (0,0)-(4,2), so its left is inside it.
    const PathRecord a = PathThrough({{0, 0}, {4, 0}, {4, 2}, {0, 2}});
    struct Case {
        const char* name;
        PathRecord b;
        std::vector<Point> crossings;
    };
    for (const auto& [name, b, crossings] : {
             Case{"overlapping", PathThrough({{3, 1}, {5, 1}, {5, 3}, {3, 3}}), {{3, 2}, {4, 1}}},
             Case{"apart", PathThrough({{5, 5}, {6, 5}, {6, 6}}), {}},
             // A corner on A's side from outside, and from inside: touches.
             Case{"touching outside", PathThrough({{2, 0}, {3, -1}, {1, -1}}), {}},
             Case{"touching inside", PathThrough({{2, 0}, {3, 1}, {1, 1}}), {}},
             // B joins A's bottom side at (1,0) from outside, A's right, and leaves it at (3,0) inwards: the
             // stretch crosses, and gives its end.
             Case{"a crossing stretch",
                  PathThrough({{1, -1}, {1, 0}, {3, 0}, {3, 1}, {5, 1}, {5, -1}}),
                  {{3, 0}, {4, 1}}},
             // Joined from inside, A's left, and left outwards: the start.
             Case{"a crossing stretch joined from the left",
                  PathThrough({{1, 1}, {1, 0}, {3, 0}, {3, -1}, {5, -1}, {5, 1}}),
                  {{1, 0}, {4, 1}}},
             // Joined and left on the outside: both ends.
             Case{"a touching stretch", PathThrough({{1, -1}, {1, 0}, {3, 0}, {3, -1}}), {{1, 0}, {3, 0}}},
             // The same square: no place where they part.
             Case{"the same square", a, {}},
         }) {
        for (const bool reversed : {false, true}) {
            SCOPED_TRACE(testing::Message() << name << (reversed ? ", B reversed" : ""));
            Arrangement arrangement;
            arrangement.addLoop(a, 0, 1);
            arrangement.addLoop(reversed ? Reversed(b) : b, 1, 1);
            ASSERT_EQ(arrangement.build(), GEO_OK);
            EXPECT_EQ(Sorted(arrangement.crossingsAlongFirst()), Sorted(crossings));
        }
    }
}

TEST(Arrangement, CurvesThatLeaveAPointTogetherCrossWhereTheyPart) {
    /// How far a crossing may be snapped from where the outlines cross, in inches.
    constexpr double kSnapped = 2 * kCoincidentDistance;
    struct Case {
        const char* name;
        PathRecord a;
        PathRecord b;
        /// Crossings that lie where the lines of the two cross, and how many there are in all.
        std::vector<Point> some;
        std::size_t count;
    };
    // Both leave the origin heading east, A bending up and B down, and B arrives from the north: they
    // cross there. B's line down also crosses A's closing line at (0, 2/3), B's closing line crosses it at
    // (2/13, 10/13) and A's cubic once.
    PathRecord up = BZ_LinePath({-1, 0}, {0, 0});
    up.append(Element(Cubic{{0, 0}, {1, 0}, {2, 1}, {2, 2}}));
    up.append(Element(Line{{2, 2}, {-1, 0}}));
    PathRecord down = BZ_LinePath({0, 1}, {0, 0});
    down.append(Element(Cubic{{0, 0}, {1, 0}, {2, -1}, {2, -2}}));
    down.append(Element(Line{{2, -2}, {0, 1}}));
    // B comes up to A's bottom edge at (1,0) from the south and leaves by a cubic that rises only as the
    // cube of its parameter, so that it runs along the edge a little way before it is inside: it crosses
    // near (1,0), and its closing line crosses the edge at (31/11, 0).
    PathRecord flat = BZ_LinePath({1, -1}, {1, 0});
    flat.append(Element(Cubic{{1, 0}, {1.5, 0}, {2, 0}, {3, 0.1}}));
    flat.append(Element(Line{{3, 0.1}, {1, -1}}));
    for (const auto& [name, a, b, some, count] : {
             Case{"sharing a tangent", up, down, {{0, 0}, {0, 2.0 / 3}, {2.0 / 13, 10.0 / 13}}, 4},
             Case{"leaving a line flatly",
                  PathThrough({{0, 0}, {4, 0}, {4, 2}, {0, 2}}),
                  flat,
                  {{31.0 / 11, 0}},
                  2},
         }) {
        SCOPED_TRACE(name);
        Arrangement arrangement;
        arrangement.addLoop(a, 0, 1);
        arrangement.addLoop(b, 1, 1);
        ASSERT_EQ(arrangement.build(), GEO_OK);
        const std::vector<Point> found = arrangement.crossingsAlongFirst();
        EXPECT_EQ(found.size(), count);
        for (const Point expected : some)
            EXPECT_TRUE(
                std::ranges::any_of(found, [&](Point point) { return Distance(point, expected) < kSnapped; }))
                << expected.x << ", " << expected.y;
    }
    // The crossing of the flat curve lies where it has risen off the edge by no more than the coincidence.
    Arrangement arrangement;
    arrangement.addLoop(PathThrough({{0, 0}, {4, 0}, {4, 2}, {0, 2}}), 0, 1);
    arrangement.addLoop(flat, 1, 1);
    ASSERT_EQ(arrangement.build(), GEO_OK);
    const std::vector<Point> found = arrangement.crossingsAlongFirst();
    EXPECT_TRUE(std::ranges::any_of(found, [](Point point) {
        return point.x >= 1 && point.x < 1.2 && std::abs(point.y) <= kCoincidentDistance;
    }));
}

TEST(Arrangement, AnEdgeThatTurnsAcrossItsNeighbourByTheirVertexIsOrderedWhereTheyPart) {
    // Two outlines meet at the origin. A's short curve leaves it heading a little below B's and turns up
    // across B within a hundredth of the coincidence distance, as a piece whose ends snapping moved apart
    // does; their directions at the vertex differ by 3.5 degrees, which alone would order them the wrong
    // way round, and the faces would contradict each other. Taken from a weld of nine copies of a word,
    // each a thousandth of an inch from the last.
    const Point top{-4.6646e-5, 4.1837e-5};
    PathRecord a;
    a.append(Element(Cubic{{0, 0}, {-7.080e-6, -6.45e-7}, {-3.9568e-5, 4.2484e-5}, top}));
    a.append(Element(Line{top, {-1e-3, 1e-3}}));
    a.append(Element(Line{{-1e-3, 1e-3}, {5e-4, 1e-3}}));
    a.append(Element(Line{{5e-4, 1e-3}, {0, 0}}));
    const Point foot{-4.60464e-4, -4.2908e-5};
    PathRecord b;
    b.append(Element(Cubic{{0, 0}, {-1.54051e-4, -4.459e-6}, {-3.06984e-4, -3.7938e-5}, foot}));
    b.append(Element(Line{foot, {-4.6e-4, -1e-3}}));
    b.append(Element(Line{{-4.6e-4, -1e-3}, {5e-4, -1e-3}}));
    b.append(Element(Line{{5e-4, -1e-3}, {5e-4, 0}}));
    b.append(Element(Line{{5e-4, 0}, {0, 0}}));
    for (const bool turned : {false, true}) {
        SCOPED_TRACE(turned ? "turned a quarter" : "as found");
        const auto place = [&](const PathRecord& path) {
            PathRecord placed;
            for (const Element& element : path)
                placed.append(turned ? element.transformed(Affine::rotation(kPi / 2)) : element);
            return placed;
        };
        Arrangement arrangement;
        // A runs clockwise, so it covers what it holds with a weight of -1.
        arrangement.addLoop(place(a), 0, -1);
        arrangement.addLoop(place(b), 0, 1);
        ASSERT_EQ(arrangement.build(), GEO_OK);
        EXPECT_NEAR(arrangement.coveredArea()[0], arrangement.inputArea()[0], 1e-12);
    }
}

TEST(Arrangement, ShortPiecesBetweenNearCrossingsKeepTheirShapeWhenSnapped) {
    // Triangles a few hundredths of an inch across, most with a near copy reversed inside, in micro-inches:
    // each side leaves from its first point, a curve by the two controls that follow it. Their sides cross
    // so close together that some pieces between crossings are about as long as snapping moves their
    // ends; found in the even-odd resolution of a compound of ringed artwork. Were their controls moved
    // with their ends, one would twist across a neighbour by their shared vertex, and the outlines traced
    // round the odd faces would cross there.
    using Side = std::vector<Point>;
    const std::vector<std::vector<Side>> triangles{
        {{{-4253, -33156}}, {{13934, 25852}}, {{1403, 18998}}},
        {{{-4096, -32921}}, {{1501, 18734}, {5817, 20693}, {9981, 22968}}, {{13959, 25543}}},
        {{{16901, -37609}}, {{12380, 29855}}, {{-68711, 33425}}},
        {{{16924, -37317}}, {{-1309, 30047}}, {{87139, 197}}},
        {{{-53507, -13428}}, {{88715, 1590}}, {{14252, 25821}}},
        {{{-42257, -17710}}, {{24570, 29653}}, {{4287, 20397}}},
        {{{-51683, -14464}, {-49543, -13156}, {3594, 19246}}, {{4493, 20204}}, {{50511, -36587}}},
        {{{29386, -25226}}, {{5958, 23378}}, {{-27835, -24897}}},
        {{{29385, -24943}}, {{-27290, -24618}, {-25447, -22026}, {5777, 21659}}, {{6230, 23303}}},
    };
    constexpr double kMicro = 1e-6;
    Arrangement arrangement;
    for (const std::vector<Side>& sides : triangles) {
        PathRecord path;
        for (std::size_t index = 0; index < sides.size(); ++index) {
            const Side& side = sides[index];
            const Point end = sides[(index + 1) % sides.size()].front() * kMicro;
            if (side.size() == 3)
                path.append(Element(Cubic{side[0] * kMicro, side[1] * kMicro, side[2] * kMicro, end}));
            else
                path.append(Element(Line{side[0] * kMicro, end}));
        }
        arrangement.addLoop(path, 0, 1);
    }
    ASSERT_EQ(arrangement.build(), GEO_OK);
    const GeoResult<REGLIST> odd = arrangement.regions([](const Cover& cover) { return cover[0] % 2 != 0; });
    ASSERT_TRUE(odd);
    EXPECT_FALSE(BO_OutlinesCross(*odd));
}

TEST(Arrangement, StacksOfExactCopiesCoverAsOftenAsTheyAreStacked) {
    // Copies of the square (0,0)-(2,2), some traced from another corner and some the other way round, in the
    // first operand; the square (1,1)-(3,3) in the second. Inside the first, the cover is the copies that
    // run counter-clockwise less those that run clockwise.
    const PathRecord square = PathThrough({{0, 0}, {2, 0}, {2, 2}, {0, 2}});
    const PathRecord fromAnotherCorner = PathThrough({{2, 2}, {0, 2}, {0, 0}, {2, 0}});
    const PathRecord other = PathThrough({{1, 1}, {3, 1}, {3, 3}, {1, 3}});
    const auto odd = [](const Cover& cover) { return cover[0] % 2 != 0; };
    struct Case {
        const char* name;
        int asDrawn;
        int fromElsewhere;
        int reversed;
    };
    for (const auto& [name, asDrawn, fromElsewhere, reversed] : {
             Case{"one", 1, 0, 0},
             Case{"two", 2, 0, 0},
             Case{"three, one traced from another corner", 2, 1, 0},
             Case{"four, two traced from another corner", 2, 2, 0},
             Case{"two, and one the other way round", 2, 0, 1},
             Case{"one, and one the other way round", 1, 0, 1},
         }) {
        SCOPED_TRACE(name);
        Arrangement arrangement;
        for (int copy = 0; copy < asDrawn; ++copy)
            arrangement.addLoop(square, 0, 1);
        for (int copy = 0; copy < fromElsewhere; ++copy)
            arrangement.addLoop(fromAnotherCorner, 0, 1);
        for (int copy = 0; copy < reversed; ++copy)
            arrangement.addLoop(Reversed(square), 0, 1);
        arrangement.addLoop(other, 1, 1);
        ASSERT_EQ(arrangement.build(), GEO_OK);
        const int cover = asDrawn + fromElsewhere - reversed;
        EXPECT_NEAR(arrangement.coveredArea()[0], 4.0 * cover, 1e-12);
        EXPECT_NEAR(arrangement.filledArea(InFirst), cover > 0 ? 4 : 0, 1e-12);
        EXPECT_NEAR(arrangement.filledArea(InBoth), cover > 0 ? 1 : 0, 1e-12);
        EXPECT_NEAR(arrangement.filledArea(InSecondOnly), cover > 0 ? 3 : 4, 1e-12);
        EXPECT_NEAR(arrangement.filledArea(odd), cover % 2 != 0 ? 4 : 0, 1e-12);
    }
}

}  // namespace
}  // namespace tavrix::test
