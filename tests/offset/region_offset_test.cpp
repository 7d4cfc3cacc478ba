#include "offset/region/region_offset.h"

#include <map>

#include "boolean/combine/arrangement.h"
#include "boolean/combine/result_check.h"
#include "boolean/regions/containment.h"
#include "boolean/regions/nesting.h"
#include "offset/offset_checks.h"
#include "offset/region/fill_offset.h"
#include "offset/region/protruding.h"
#include "offset/tracing/offset_loops.h"
#include "offset/tracing/raw_outline.h"
#include "tavcore/maths.h"

namespace tavrix::test {
namespace {

using enum JoinStyle;
using enum OffsetSide;

RegionNode PolylineRegion(const std::vector<Point>& points) {
    return BO_PathToRegion(PathRecord::polyline(points));
}

REGLIST Frame(const Box& outer, const Box& hole) {
    return RegionsByDirection({Outline::of(outer), Outline::of(hole).reversed()});
}

/// A round join is drawn with corners this far apart, in radians, so that it lies within its circle by less
/// than 3e-4 of its radius.
constexpr double kRoundStep = kTwoPi / 128;

/// All that the edges and outer corners of closed rings, each repeating its first point, sweep over on their
/// way to the left: a strip along each edge, and at each outer corner a mitre, a bevel or a round join.
GeosShape Swept(std::span<const Polyline> rings, double toLeft, JoinStyle join) {
    std::vector<GeosShape> pieces;
    const auto add = [&](std::vector<Point> corners) {
        // Grown by a hair, since GEOS can lose pieces that meet along an edge only to rounding.
        pieces.push_back(GeosShape::polygon(corners).buffered(1e-7, GeosShape::Join::Bevel));
    };
    for (const Polyline& ring : rings) {
        Polyline points;
        std::ranges::unique_copy(ring, std::back_inserter(points));
        const std::size_t edges = points.size() - 1;
        for (std::size_t i = 0; i < edges; ++i) {
            const Point corner = points[i + 1];
            const Point in = Normalized(corner - points[i]);
            const Point out = Normalized(points[(i + 1) % edges + 1] - corner);
            const Point from = corner + LeftNormal(in) * toLeft;
            const Point to = corner + LeftNormal(out) * toLeft;
            add({points[i], corner, from, points[i] + LeftNormal(in) * toLeft});
            if (Cross(in, out) * toLeft > -kNearlyZero)
                continue;
            if (join == Round) {
                const double start = AngleOf(from - corner);
                const double turn = std::remainder(AngleOf(to - corner) - start, kTwoPi);
                const int steps = static_cast<int>(std::ceil(std::abs(turn) / kRoundStep));
                std::vector<Point> sector{corner};
                for (int step = 0; step <= steps; ++step)
                    sector.push_back(corner + Direction(start + turn * step / steps) * std::abs(toLeft));
                add(sector);
            }
            // A mitre that would reach past the limit is bevelled.
            const Point tip = SegmentIntersect({from, from + in}, {to, to + out})->point;
            const bool mitred = join == Mitre && Distance(corner, tip) <= kMitreLimit * std::abs(toLeft);
            add({corner, from, mitred ? tip : from, to});
        }
    }
    // United two by two: GEOS's union of them all at once has been seen to lose a strip.
    while (pieces.size() > 1) {
        for (std::size_t i = 0; i + 1 < pieces.size(); i += 2)
            pieces[i / 2] = pieces[i].united(pieces[i + 1]);
        if (pieces.size() % 2 == 1)
            pieces[pieces.size() / 2] = pieces.back();
        pieces.resize((pieces.size() + 1) / 2);
    }
    return pieces.empty() ? GeosShape() : pieces.front();
}

GeosShape Swept(const Polyline& points, double toLeft, JoinStyle join) {
    return Swept(std::span(&points, 1), toLeft, join);
}

TEST(RegionOffset, SquareGrowsAndShrinksInEitherDirection) {
    struct Case {
        double outwards;
        JoinStyle join;
        double area;
    };
    for (const auto [outwards, join, area] :
         {Case{0.5, Round, 8 + kPi / 4}, Case{0.5, Mitre, 9}, Case{0.5, Bevel, 8.5}, Case{-0.5, Round, 1},
          Case{-1, Mitre, 0}, Case{-1.01, Round, 0}, Case{0, Round, 4}}) {
        RegionNode square = BO_RectRegion({0, 0, 2, 2});
        for (const OffsetSide side : {Right, Left}) {
            const GeoResult<REGLIST> result = BO_OffsetRegion(square, {outwards, 1e-4, side, join});
            ASSERT_TRUE(result);
            EXPECT_EQ(result->size(), area > 0 ? 1u : 0u);
            EXPECT_NEAR(FilledArea(*result), side == Right ? area : -area, 1e-4) << outwards;
            BO_ReverseRegion(square);
        }
    }
}

TEST(RegionOffset, ASlitHoleNarrowerThanTheGrainWidensAsAnyHole) {
    // A slit narrower than the grain that the contour's tolerance gives, 2e-4 in, tidies to a line that runs
    // out and back and encloses nothing; it is still a hole, which an inward offset widens. Only one narrower
    // than the coincidence distance is a slit whose sides are one, and no hole.
    constexpr double kDistance = 0.01;
    constexpr double kTolerance = 0.001;
    const Box outer{0, 0, 4, 4};
    for (const double width : {2e-5, 4e-5, 1e-4, 2e-4, 2.5e-4, 1e-3}) {
        SCOPED_TRACE(width);
        const Box slit{1, 2, 3, 2 + width};
        const bool coincident = width < kCoincidentDistance;
        const GeosShape inset = ShapeOf({Outline::of(outer)}).buffered(-kDistance);
        const GeosShape expected =
            coincident ? inset : inset.minus(ShapeOf({Outline::of(slit)}).buffered(kDistance));
        for (const auto driver : {BO_OffsetUnited, BO_OffsetTree}) {
            const GeoResult<REGLIST> shrunk =
                driver(OpenOffset::Outline, Frame(outer, slit), {kDistance, kTolerance, Left, Round});
            ASSERT_TRUE(shrunk);
            EXPECT_EQ(shrunk->size(), coincident ? 1u : 2u);
            EXPECT_TRUE(SameShape(ShapeOf(*shrunk), expected, kTolerance / 4, 1e-6));
        }
    }
}

TEST(RegionOffset, OpenLineGetsItsCaps) {
    const RegionNode line = PolylineRegion({{0, 0}, {2, 0}});
    for (const auto& [join, area] : {std::pair(Round, 1 + kPi / 16), {Mitre, 1.25}, {Bevel, 1.0}})
        EXPECT_NEAR(FilledArea(*BO_OffsetRegionOutline(line, {0.25, 1e-4, Right, join})), area, 1e-4);
    EXPECT_TRUE(BO_OffsetList(OpenOffset::Outline, ListOf(line), {0.25, 1e-4, Left})->empty());
}

TEST(RegionOffset, AnOutlineThatRunsOutAndBackAlongALineEndsAsAHairOfNoWidth) {
    // A hair spike whose flat end, far narrower than the tolerance, was merged into a side before it came to
    // be offset: its outline runs out along a line and back, and turns by a half turn at either end. Mitred,
    // such an end is squared off as the hair's two right angles are; bevelled, it gets their two bevels. A
    // bevel straight across the end would run through the outline itself.
    constexpr double kDistance = 0.25;
    constexpr double kSpike = 1;
    constexpr double kSquared = kDistance * kDistance;
    // What each side sweeps, and what a half turn's end and a square's corner add, grown by the distance.
    const auto side = [](double length) { return kDistance * length; };
    const std::map<JoinStyle, double> end{
        {Round, kPi * kSquared / 2}, {Mitre, 2 * kSquared}, {Bevel, kSquared}};
    const std::map<JoinStyle, double> corner{
        {Round, kPi * kSquared / 4}, {Mitre, kSquared}, {Bevel, kSquared / 2}};
    for (const JoinStyle join : {Round, Mitre, Bevel}) {
        const struct {
            const char* name;
            std::vector<Point> points;
            double area;
        } cases[] = {
            {"alone", {{0, 0}, {kSpike, 0}, {0, 0}}, 2 * side(kSpike) + 2 * end.at(join)},
            // Out of the middle of a square's side: its sides from where they leave the square's grown side.
            {"out of a square",
             {{0, 0}, {2, 0}, {2, 1}, {2 + kSpike, 1}, {2, 1}, {2, 2}, {0, 2}, {0, 0}},
             4 + 4 * side(2) + 4 * corner.at(join) + 2 * side(kSpike - kDistance) + end.at(join)},
        };
        for (const auto& [name, points, area] : cases) {
            const GeoResult<REGLIST> grown =
                BO_OffsetRegion(PolylineRegion(points), {kDistance, 1e-4, Right, join});
            ASSERT_TRUE(grown);
            EXPECT_EQ(grown->size(), 1u);
            EXPECT_NEAR(std::abs(FilledArea(*grown)), area, 1e-4)
                << name << ", join " << static_cast<int>(join);
        }
    }
}

TEST(RegionOffset, OneSideOfAnOpenPathStaysOpenAndIsTrimmedAtInnerCorners) {
    const RegionNode hook = PolylineRegion({{0, 0}, {4, 0}, {4, 3}});
    const REGLIST inner = *BO_OffsetRegion(hook, {1, 1e-4, Left, Mitre});
    ASSERT_EQ(inner.size(), 1u);
    EXPECT_TRUE(inner.front().open);
    ASSERT_EQ(PathOf(inner.front()).size(), 2u);
    EXPECT_TRUE(IsSamePoint(PathOf(inner.front()).firstPoint(), {0, 1}));
    EXPECT_TRUE(IsSamePoint(PathOf(inner.front())[0].end(), {3, 1}));
    EXPECT_TRUE(IsSamePoint(PathOf(inner.front()).lastPoint(), {3, 3}));
    EXPECT_NEAR(BO_OffsetRegion(hook, {1, 1e-4, Right, Mitre})->front().box.right, 5, 1e-9);
}

TEST(RegionOffset, OneSideOfAnOpenVIsOneVWithinIt) {
    // The V (0,2) (1,0) (2,2); 0.1 to the left is within it, where the two moved sides meet above the
    // corner at (1, 0.1 * sqrt(5)).
    const RegionNode v = PolylineRegion({{0, 2}, {1, 0}, {2, 2}});
    for (const JoinStyle join : {Round, Mitre, Bevel}) {
        const GeoResult<REGLIST> inner = BO_OffsetRegion(v, {0.1, 1e-4, Left, join});
        ASSERT_TRUE(inner);
        ASSERT_EQ(inner->size(), 1u) << static_cast<int>(join);
        const PathRecord& path = PathOf(inner->front());
        ASSERT_EQ(path.size(), 2u);
        const double shift = 0.1 * std::sqrt(5.0);
        EXPECT_TRUE(IsSamePoint(path.firstPoint(), Point{0, 2} + Point{2, 1} * (0.1 / std::sqrt(5.0))));
        EXPECT_TRUE(IsSamePoint(path[0].end(), {1, shift}));
        EXPECT_TRUE(IsSamePoint(path.lastPoint(), Point{2, 2} + Point{-2, 1} * (0.1 / std::sqrt(5.0))));
    }
}

TEST(RegionOffset, RefusesCubicsThatAreNotToBeConverted) {
    const REGLIST letter = RegionsByDirection(LetterOutlines(GlyphFont::DejaVuSans, 'S', 2));
    EXPECT_EQ(BO_OffsetTree(OpenOffset::OneSide, letter, {.distance = 0.1, .noConvert = true}).status(),
              GEO_BADARG);
}

TEST(RegionOffset, CombWhoseGapsAreTwiceTheDistanceFillsIn) {
    std::vector<Point> comb{{0, 0}, {9, 0}};
    for (double x = 9; x > 0; x -= 2)
        comb.insert(comb.end(), {{x, 1}, {x, 4}, {x - 1, 4}, {x - 1, 1}});
    comb.push_back(comb.front());
    const REGLIST grown = *BO_OffsetRegion(PolylineRegion(comb), {0.5, 1e-4, Right, Mitre});
    ASSERT_EQ(grown.size(), 1u);
    EXPECT_EQ(PathOf(grown.front()).size(), 4u);
    EXPECT_NEAR(FilledArea(grown), 50, 1e-9);
    EXPECT_NEAR(FilledArea(*BO_OffsetRegion(PolylineRegion(comb), {0.5, 1e-4, Left, Mitre})), 0, 1e-9);
}

/// The corners of a comb whose five teeth hang from a spine and end in line on y = 0, counter-clockwise.
std::vector<Point> HangingComb(double width, double gap) {
    constexpr int kTeeth = 5;
    constexpr double kToothLength = 0.02;
    constexpr double kSpine = 0.01;
    const double length = kTeeth * width + (kTeeth - 1) * gap;
    std::vector<Point> corners;
    for (int tooth = 0; tooth < kTeeth; ++tooth) {
        const double left = tooth * (width + gap);
        if (tooth > 0)
            corners.push_back({left, kToothLength});
        corners.insert(corners.end(), {{left, 0}, {left + width, 0}});
        if (tooth + 1 < kTeeth)
            corners.push_back({left + width, kToothLength});
    }
    corners.insert(corners.end(), {{length, kToothLength + kSpine}, {0, kToothLength + kSpine}});
    return corners;
}

TEST(RegionOffset, CombWhoseTeethEndInLineGrowsAsGeosMitresIt) {
    // The mitred ends of neighbouring teeth, and of every other tooth, run along each other. Turned by a
    // hair they are no longer exactly in line, and any two of them cross somewhere along their stretch.
    constexpr double kWidth = 0.004;
    constexpr double kGap = 0.003;
    const std::vector<Point> comb = HangingComb(kWidth, kGap);
    Box box;
    for (const Point corner : comb)
        box.add(corner);
    for (const double turn : {2.6e-6, -3.3e-5, 1.3e-5, 4.4e-7})
        for (const bool withCopy : {false, true})
            for (double depth = 0.004; depth < 0.04; depth *= 1.07) {
                SCOPED_TRACE(testing::Message()
                             << "turn " << turn << ", depth " << depth << ", copy " << withCopy);
                std::vector<Point> turned = comb;
                std::ranges::transform(turned, turned.begin(), Affine::rotation(turn, box.centre()));
                std::vector<Outline> outlines;
                outlines.push_back(Outline::polygon(turned));
                GeosShape expected = GeosShape::polygon(turned).buffered(depth, GeosShape::Join::Mitre,
                                                                         GeosShape::Cap::Round, kMitreLimit);
                if (withCopy) {
                    outlines.push_back(Outline::polygon(comb));
                    expected = expected.united(GeosShape::polygon(comb).buffered(
                        depth, GeosShape::Join::Mitre, GeosShape::Cap::Round, kMitreLimit));
                }
                const GeoResult<REGLIST> grown = BO_OffsetTreeAndNest(
                    OpenOffset::OneSide, RegionsByDirection(outlines), true, {depth, 1e-4, Right, Mitre});
                ASSERT_TRUE(grown) << static_cast<int>(grown.status());
                // Between a copy and the turned comb lie slivers no wider than the turn moves the comb's far
                // end, which the tracing may take for one edge; a tracing that had to give up and try again
                // a few millionths of an inch further out would be off by that times the perimeter, 1e-6.
                const double sliverArea =
                    withCopy ? std::abs(turn) * box.width() * expected.boundary().length() : 0;
                EXPECT_NEAR(FilledArea(*grown), expected.area(), 1e-10 + sliverArea);
            }
}

TEST(RegionOffset, HolesNestUnderTheOutlineEvenWhenItClosesOffAPocket) {
    // A bottle-shaped notch on the right, and a hole on the left.
    REGLIST shape = RegionsByDirection({Outline::polygon(std::vector<Point>{{0, 0},
                                                                            {10, 0},
                                                                            {10, 2.4},
                                                                            {9, 2.4},
                                                                            {9, 1},
                                                                            {6, 1},
                                                                            {6, 4},
                                                                            {9, 4},
                                                                            {9, 2.6},
                                                                            {10, 2.6},
                                                                            {10, 5},
                                                                            {0, 5}}),
                                        Outline::of(Box{1, 1, 4, 4}).reversed()});
    for (const auto driver : {BO_OffsetTreeNested, BO_OffsetListNested}) {
        const REGLIST grown = *driver(OpenOffset::OneSide, shape, {0.5, 1e-4, Right, Mitre});
        ASSERT_EQ(grown.size(), 1u);
        EXPECT_EQ(grown.front().children.size(), 2u);
        EXPECT_NEAR(FilledArea(grown), 66 - 4 - 4, 1e-9);
    }
    EXPECT_TRUE(IsClockwise(BO_OffsetTree(OpenOffset::OneSide, shape, {0.5, 1e-4})->front()));
}

TEST(RegionOffset, AStackedCopyThatDoesNotMoveUnitesToOne) {
    const std::vector<Outline> frame{Outline::of(Box{0, 0, 4, 4}), Outline::of(Box{1, 1, 3, 3}).reversed()};
    const std::vector<Outline> letter = LetterOutlines(GlyphFont::DejaVuSans, U'B', 2);
    for (const std::vector<Outline>& object : {frame, letter})
        for (const double distance : {0.0, 5e-5, -5e-5}) {
            SCOPED_TRACE(distance);
            // Each copy nested with its own holes, as the commands hand their solids over.
            REGLIST stacked = RegionsByDirection(object);
            ListConnect(stacked, RegionsByDirection(object));
            const GeoResult<REGLIST> result =
                BO_OffsetTreeAndNest(OpenOffset::OneSide, stacked, true, {distance, 1e-4, Right});
            ASSERT_TRUE(result) << static_cast<int>(result.status());
            EXPECT_TRUE(SameShape(ShapeOf(*result), ShapeOf(object), 1e-5, 1e-6));
        }
}

TEST(RegionOffset, StackedCopiesOfALoopCountInTheUnionAsOftenAsTheyCome) {
    const auto chain = [](const Box& box) {
        const PathRecord path = BoundaryPath(*BO_Link2reg(Outline::of(box)));
        return ElementChain(path.begin(), path.end());
    };
    // A square of area 16, and a hole of area 4 in it that runs the other way.
    const ElementChain outer = chain(Box{0, 0, 4, 4});
    const ElementChain hole = ReversedChain(chain(Box{1, 1, 3, 3}));
    struct Case {
        const char* name;
        LoopSet loops;
        double area;
        std::size_t count;
    };
    for (const auto& [name, loops, area, count] : {
             Case{"a square with a hole", {outer, hole}, 12, 2},
             Case{"two copies of the square round one hole", {outer, hole, outer}, 16, 1},
             Case{"two copies of each", {outer, hole, hole, outer}, 12, 2},
             Case{"three copies of the square round two holes", {hole, outer, outer, hole, outer}, 16, 1},
         }) {
        SCOPED_TRACE(name);
        const GeoResult<LoopSet> united = UniteOffsetLoops(loops, 1e-4);
        ASSERT_TRUE(united) << static_cast<int>(united.status());
        double filled = 0;
        for (const ElementChain& loop : *united)
            filled += ZOQ_PathArea(loop);
        EXPECT_NEAR(filled, area, 1e-9);
        EXPECT_EQ(united->size(), count);
    }
}

TEST(RegionOffset, APocketThatAGrowingLetterAllButClosesKeepsItsSidesApart) {
    // Grown by this much, the counter of this sign narrows at two places to gaps of 3e-5 and 4e-5 in
    // between curved stretches of its outline, less than the tolerance that the cubics are fitted to.
    const std::vector<Outline> sign =
        LetterOutlines(LoadGlyph(LetterFont("D050000L"), U'1', 0.35240425935087166, {1, 1}));
    const OffsetParams params{0.012955041182327006, 1e-4, Right, Mitre};
    for (const int copies : {1, 2}) {
        SCOPED_TRACE(copies);
        REGLIST stacked;
        for (int copy = 0; copy < copies; ++copy)
            ListConnect(stacked, RegionsByDirection(sign));
        const GeoResult<REGLIST> grown = BO_OffsetTreeAndNest(OpenOffset::OneSide, stacked, true, params);
        ASSERT_TRUE(grown) << static_cast<int>(grown.status());
        EXPECT_FALSE(BO_OutlinesCross(*grown));
    }
}

TEST(FillOffset, AHoleThatBreaksThroughOpensTheInset) {
    const REGLIST frame = Frame({0, 0, 10, 10}, {0.5, 4, 4, 6});
    const OffsetParams params{0.5, 1e-4, Left, Mitre};
    const REGLIST inset = *BO_OffsetForFill(OpenOffset::Outline, frame, false, params);
    ASSERT_EQ(inset.size(), 1u);
    EXPECT_TRUE(inset.front().children.empty());
    EXPECT_NEAR(FilledArea(inset), 81 - 4 * 3, 1e-9);
    EXPECT_NEAR(FilledArea(*BO_OffsetForFill(OpenOffset::Outline, frame, true, params)), 121 - 2.5, 1e-9);
}

GeosShape Offset(const GeosShape& shape, double distance, const Box& box,
                 GeosShape::Join join = GeosShape::Join::Round) {
    const auto buffered = [&](const GeosShape& what, double by) {
        return what.buffered(by, join, GeosShape::Cap::Round, kMitreLimit);
    };
    if (distance >= 0)
        return buffered(shape, distance);
    const Box room = box.grown(1 - distance);
    const std::vector<Point> corners{room.bottomLeft(), room.bottomRight(), room.topRight(), room.topLeft(),
                                     room.bottomLeft()};
    return shape.minus(buffered(GeosShape::polygon(corners).minus(shape), -distance));
}

/// Coarser than the source's flattening, since the edges' sweep costs most of the test's time, but far
/// within its tolerance.
constexpr double kSweptFlatness = 5e-5;

/// A round cap takes this many segments to a quarter circle, and so lies within its circle by
/// 1 - cos(pi / 64), 1.2e-3 of its radius.
constexpr int kCapQuarterSegments = 16;

/// The letter is flattened this coarsely for its edges' strips, in inches: each strip costs a union, and
/// the comparison's margin is five times as wide.
constexpr double kStripFlatness = 2e-4;

void ExpectRoundOffset(const std::vector<Outline>& letter, double distance) {
    SCOPED_TRACE("distance " + std::to_string(distance));
    const GeoResult<REGLIST> result =
        BO_OffsetUnited(OpenOffset::Outline, RegionsByDirection(letter), {distance, 1e-4});
    ASSERT_TRUE(result) << static_cast<int>(result.status());
    EXPECT_LT(WorstMiss(*result, ShapeOf(letter), distance), 0.001);
    // GEOS's buffer of a whole letter, which simplifies its input by a hundredth of the distance first,
    // has been seen to reach 2.8% of the distance too far. The round joins lie within their circles by
    // 3e-4 of the distance, and the strips' caps by 1.2e-3.
    constexpr double kRoundingShare = 1.5e-3;
    const double margin = 0.001 + std::abs(distance) * kRoundingShare;
    EXPECT_TRUE(SameShape(ShapeOf(*result),
                          SweptBySegments(letter, distance, kStripFlatness, kCapQuarterSegments), margin));
}

TEST(RegionOffset, LettersAgreeWithGeos) {
    for (const double size : {4.0, 5.5})
        for (const char letter : std::string("B8e@S"))
            for (const double distance : {0.05, 0.25, -0.05, -0.25})
                ExpectRoundOffset(LetterOutlines(GlyphFont::DejaVuSans, static_cast<char32_t>(letter), size),
                                  distance);
}

TEST(RegionOffset, AStemThatRunsIntoASerifsCurvesGrowsAsItsEdgesSweep) {
    // The outer side of the W's right stem turns sharply into the curves under its serif, whose radii are
    // below the larger distances, and GEOS's buffer of the finely flattened letter fills that corner in.
    const std::vector<Outline> letter =
        LetterOutlines(LoadGlyph(LetterFont("NimbusMonoPS-BoldItalic"), U'W', 1.146486, {2.5, 0.9}));
    for (const double distance : {0.0326, 0.0651, 0.1303, 0.2})
        ExpectRoundOffset(letter, distance);
}

TEST(RegionOffset, SeededLettersAgreeWithGeos) {
    ForSeeds(20, [](std::mt19937& random) {
        const double size = std::exp(Uniform(random, -0.7, 3));
        const double share =
            random() % 2 ? std::exp(Uniform(random, -6, -0.5)) : -Uniform(random, 0.002, 0.08);
        ExpectRoundOffset(RandomLetter(random, size, {Uniform(random, 0, 200), 30}), size * share);
    });
}

/// The serif fonts that tests draw letters from, on whose serifs letters such as 'M' and 'n' stand in line.
const std::vector<std::filesystem::path>& SerifFonts() {
    static const std::vector<std::filesystem::path> fonts = [] {
        constexpr std::array kSerifFamilies{"Serif",   "Roman",    "C059",       "P052",
                                            "Bookman", "FreeMono", "NimbusMono", "LiberationMono"};
        std::vector<std::filesystem::path> found;
        std::ranges::copy_if(LetterFonts(), std::back_inserter(found), [&](const auto& font) {
            const std::string name = font.stem().string();
            return std::ranges::any_of(
                kSerifFamilies, [&](const char* family) { return name.find(family) != std::string::npos; });
        });
        return found;
    }();
    return fonts;
}

/// A map that leaves outlines all but where they were: turned up to 1e-4 rad about the middle of `box`, or
/// moved up to 1e-3 in. `spread` is how far, at most, it moves a point of the box.
struct NearMove {
    Affine map;
    double spread = 0;
};

NearMove RandomNearMove(std::mt19937& random, const Box& box) {
    const auto logUniform = [&](double low, double high) {
        return std::exp(Uniform(random, std::log(low), std::log(high)));
    };
    if (random() % 2) {
        const double turn = (random() % 2 ? 1 : -1) * logUniform(1e-7, 1e-4);
        return {Affine::rotation(turn, box.centre()), std::abs(turn) * std::hypot(box.width(), box.height())};
    }
    const double distance = logUniform(1e-6, 1e-3);
    return {Affine::translation(Direction(Uniform(random, 0, kTwoPi)) * distance), distance};
}

std::vector<Outline> Moved(const std::vector<Outline>& outlines, const Affine& map) {
    std::vector<Outline> moved;
    for (const Outline& outline : outlines)
        moved.push_back(outline.transformed(map));
    return moved;
}

TEST(RegionOffset, SeededSerifLettersAndNearCopiesOffsetAsTheirEdgesSweep) {
    // Serifs in line offset into runs along each other, and a near copy's runs lie along them again.
    // GEOS's own buffer simplifies its input by a share of the distance, which at a few tenths of a letter
    // can fill in a letter's waist further out than the distance, so the area comes from what the edges of
    // the outlines, flattened, sweep. A corner between curves goes round whatever the join, and a mitre
    // follows the curves' tangents, which the flattened outlines only come near, so a bevelled or mitred
    // offset is judged by bounds: grown, it holds what the edges sweep with bevels and lies within what
    // they sweep with round joins, to the mitre limit for a mitre; shrunk, the other way round.
    ForSeeds(20, [](std::mt19937& random) {
        constexpr std::u32string_view kLetters = U"MNHmnu";
        const std::filesystem::path& font = SerifFonts()[random() % SerifFonts().size()];
        const char32_t character = kLetters[random() % kLetters.size()];
        const double size = std::exp(Uniform(random, std::log(0.05), std::log(5.0)));
        const std::vector<Outline> letter = LetterOutlines(LoadGlyph(font, character, size, {1, 1}));
        std::vector<std::vector<Outline>> objects;
        objects.reserve(2);
        objects.push_back(letter);
        if (random() % 3 != 0)
            objects.push_back(Moved(letter, RandomNearMove(random, BoxOf(letter)).map));
        const double distance = size * Uniform(random, 0.01, 0.3) * (random() % 3 == 0 ? -1 : 1);
        const JoinStyle join = std::array{Round, Mitre, Bevel}[random() % 3];
        SCOPED_TRACE(testing::Message() << "'" << static_cast<char>(character) << "' of " << font.stem()
                                        << ", size " << size << ", " << objects.size() << " copies, distance "
                                        << distance << ", join " << static_cast<int>(join));

        std::vector<Outline> outlines;
        GeosShape least;
        GeosShape most;
        for (const std::vector<Outline>& object : objects) {
            std::ranges::copy(object, std::back_inserter(outlines));
            std::vector<Polyline> rings;
            for (const Outline& outline : object)
                rings.push_back(outline.flattened(kSweptFlatness));
            const GeosShape shape = ShapeOf(object);
            const auto offset = [&](const GeosShape& swept) {
                return distance > 0 ? shape.united(swept) : shape.minus(swept);
            };
            const GeosShape narrow = offset(Swept(rings, -distance, join == Round ? Round : Bevel));
            const GeosShape wide = offset(Swept(rings, -distance * (join == Mitre ? kMitreLimit : 1), Round));
            least = least.united(distance > 0 ? narrow : wide);
            most = most.united(distance > 0 ? wide : narrow);
        }
        const GeoResult<REGLIST> result = BO_OffsetTreeAndNest(
            OpenOffset::OneSide, RegionsByDirection(outlines), true, {distance, 1e-4, Right, join});
        ASSERT_TRUE(result) << static_cast<int>(result.status());
        // The curves become lines and arcs within 1e-4 in and cubics again within as much; the round joins
        // lie within their circles by 3e-4 of the distance. A bevel or a mitre follows the tangents of the
        // arcs at its corner, which a curve's do not quite share, and a mitre carries them up to
        // `kMitreLimit` distances: as in the comparisons with GEOS, a hundredth of the distance is allowed.
        constexpr double kCurveTolerances = 3e-4;
        constexpr double kJoinsOff = 3e-4;
        constexpr double kCornersOff = 1e-2;
        const double margin =
            kCurveTolerances + std::abs(distance) * (join == Round ? kJoinsOff : kCornersOff);
        const GeosShape actual = ShapeOf(*result);
        EXPECT_TRUE(SameShape(actual.united(least), actual, margin));
        EXPECT_TRUE(SameShape(actual.intersected(most), actual, margin));
    });
}

/// A comb with teeth above and below its spine, whose lengths of one or two steps of the grid leave many of
/// their ends in line. Counter-clockwise, on a grid of step 1.
std::vector<Point> RandomComb(std::mt19937& random) {
    const auto whole = [&](int low, int high) {
        return static_cast<double>(low + random() % (high - low + 1));
    };
    const int teeth = static_cast<int>(whole(3, 7));
    // The x of each tooth's sides, the same above and below; a tooth is left out on either side at times.
    std::vector<double> sides;
    for (double x = 0; std::ssize(sides) < 2 * teeth; x += whole(1, 3))
        sides.push_back(x);
    const double spineBottom = 0;
    const double spineTop = whole(1, 2);
    std::vector<Point> corners;
    for (int tooth = 0; tooth < teeth; ++tooth)
        if (const double length = whole(0, 2); length > 0)
            corners.insert(corners.end(), {{sides[2 * tooth], spineBottom},
                                           {sides[2 * tooth], spineBottom - length},
                                           {sides[2 * tooth + 1], spineBottom - length},
                                           {sides[2 * tooth + 1], spineBottom}});
    const double right = sides.back() + whole(0, 2);
    corners.insert(corners.end(), {{right, spineBottom}, {right, spineTop}});
    for (int tooth = teeth - 1; tooth >= 0; --tooth)
        if (const double length = whole(0, 2); length > 0)
            corners.insert(corners.end(), {{sides[2 * tooth + 1], spineTop},
                                           {sides[2 * tooth + 1], spineTop + length},
                                           {sides[2 * tooth], spineTop + length},
                                           {sides[2 * tooth], spineTop}});
    corners.push_back({sides.front() - whole(0, 2), spineTop});
    corners.push_back({corners.back().x, spineBottom});
    // A spine that ends flush with a tooth's side leaves a corner twice.
    corners.erase(std::ranges::unique(corners).begin(), corners.end());
    if (corners.back() == corners.front())
        corners.pop_back();
    return corners;
}

/// Whether a polygon holds a point, by the even-odd rule.
bool Holds(std::span<const Point> corners, Point point) {
    bool inside = false;
    for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++)
        if ((corners[i].y > point.y) != (corners[j].y > point.y) &&
            point.x < corners[j].x + (point.y - corners[j].y) * (corners[i].x - corners[j].x) /
                                         (corners[i].y - corners[j].y))
            inside = !inside;
    return inside;
}

/// The area of the mitred offset of a polygon whose corners all lie on a grid of step 1 and are all square,
/// grown by `reach` steps or shrunk by `-reach`: what a square of that half side round a point meets, or
/// lies within. The plane is cut at the grid's lines and at `reach` from them, and each cell is in or out
/// as the square round its middle is. Pieces of at most `leftOut`, in steps squared, are left out.
double SquareOffsetArea(std::span<const Point> corners, double reach, double leftOut) {
    Box box;
    for (const Point corner : corners)
        box.add(corner);
    const double margin = std::ceil(std::abs(reach)) + 1;
    std::vector<double> xs;
    std::vector<double> ys;
    for (double x = box.left - margin; x <= box.right + margin; ++x)
        xs.insert(xs.end(), {x, x - reach, x + reach});
    for (double y = box.bottom - margin; y <= box.top + margin; ++y)
        ys.insert(ys.end(), {y, y - reach, y + reach});
    for (std::vector<double>* cuts : {&xs, &ys}) {
        std::ranges::sort(*cuts);
        cuts->erase(std::ranges::unique(*cuts).begin(), cuts->end());
    }
    // Whether the unit square of the grid with this bottom left corner is the polygon's.
    const auto solid = [&](double x, double y) { return Holds(corners, {x + 0.5, y + 0.5}); };
    const double half = std::abs(reach);
    const auto inOffset = [&](Point middle) {
        const double left = std::floor(middle.x - half);
        const double bottom = std::floor(middle.y - half);
        for (double x = left; x < middle.x + half; ++x)
            for (double y = bottom; y < middle.y + half; ++y)
                if (solid(x, y) == (reach > 0))
                    return reach > 0;
        return reach < 0;
    };
    const std::size_t columns = xs.size() - 1;
    const std::size_t rows = ys.size() - 1;
    std::vector<char> in(columns * rows);
    for (std::size_t column = 0; column < columns; ++column)
        for (std::size_t row = 0; row < rows; ++row)
            in[column * rows + row] =
                inOffset({(xs[column] + xs[column + 1]) / 2, (ys[row] + ys[row + 1]) / 2});
    // Each piece by itself, cells that share a side being one piece.
    double area = 0;
    std::vector<char> seen(in.size());
    for (std::size_t first = 0; first < in.size(); ++first) {
        if (!in[first] || seen[first])
            continue;
        double piece = 0;
        std::vector<std::size_t> todo{first};
        seen[first] = 1;
        while (!todo.empty()) {
            const std::size_t cell = todo.back();
            todo.pop_back();
            const std::size_t column = cell / rows;
            const std::size_t row = cell % rows;
            piece += (xs[column + 1] - xs[column]) * (ys[row + 1] - ys[row]);
            const auto visit = [&](std::size_t next) {
                if (in[next] && !seen[next]) {
                    seen[next] = 1;
                    todo.push_back(next);
                }
            };
            if (column > 0)
                visit(cell - rows);
            if (column + 1 < columns)
                visit(cell + rows);
            if (row > 0)
                visit(cell - 1);
            if (row + 1 < rows)
                visit(cell + 1);
        }
        if (piece > leftOut)
            area += piece;
    }
    return area;
}

TEST(RegionOffset, SeededCombsWithTeethInLineOffsetAsASquareSweepsThem) {
    // The teeth's mitred ends run along each other, nearly in line when the comb is turned a little, and a
    // near copy's run along them again. GEOS, whether it buffers the comb or unites what its edges sweep,
    // has been seen to leave a hole or lose a strip where the pieces run together, so the area comes from
    // the comb on its grid, where every corner is square and a mitred offset is what a square sweeps.
    ForSeeds(150, [](std::mt19937& random) {
        const double unit = std::exp(Uniform(random, std::log(0.003), std::log(0.3)));
        const std::vector<Point> grid = RandomComb(random);
        std::vector<Point> comb(grid.size());
        std::ranges::transform(grid, comb.begin(), [&](Point corner) { return corner * unit; });
        Box box;
        for (const Point corner : comb)
            box.add(corner);
        std::vector<Outline> outlines;
        outlines.push_back(Outline::polygon(comb));
        // How far apart the copies lie, at most.
        double spread = 0;
        if (random() % 3 != 0) {
            const NearMove turn = RandomNearMove(random, box);
            outlines.front() = outlines.front().transformed(turn.map);
            spread = turn.spread;
        }
        const bool withCopy = random() % 2;
        if (withCopy) {
            const NearMove copy = RandomNearMove(random, box);
            outlines.push_back(Outline::polygon(comb).transformed(copy.map));
            spread += copy.spread;
        }
        const double distance = unit * Uniform(random, 0.2, 4) * (random() % 3 == 0 ? -1 : 1);
        SCOPED_TRACE(testing::Message()
                     << "unit " << unit << ", " << outlines.size() << " copies, distance " << distance);

        const GeoResult<REGLIST> result = BO_OffsetTreeAndNest(
            OpenOffset::OneSide, RegionsByDirection(outlines), true, {distance, 1e-4, Right, Mitre});
        ASSERT_TRUE(result) << static_cast<int>(result.status());
        // The offset leaves out loops of no more than a share of the source's area, or than a negligible one.
        constexpr double kLeftOutShare = 5e-6;
        double area2 = 0;  // Twice the comb's area, by the shoelace.
        for (std::size_t i = 0; i < comb.size(); ++i)
            area2 += Cross(comb[i], comb[(i + 1) % comb.size()]);
        const double leftOut = std::max(kNegligibleArea, kLeftOutShare * std::abs(area2) / 2);
        const double exact = SquareOffsetArea(grid, distance / unit, leftOut / (unit * unit)) * unit * unit;
        // An offset that had to be tried again a little further out, by at least a third of its 2e-5 in
        // grain, would be off by that times the perimeter. A copy adds slivers no wider than it lies apart.
        constexpr double kFarBelowARetry = 1e-6;
        double perimeter = 8 * std::abs(distance);
        for (std::size_t i = 0; i < comb.size(); ++i)
            perimeter += Distance(comb[i], comb[(i + 1) % comb.size()]);
        const double area = FilledArea(*result);
        EXPECT_GT(area, exact - kFarBelowARetry * perimeter);
        EXPECT_LT(area, exact + (kFarBelowARetry + (withCopy ? spread : 0)) * perimeter);
    });
}

TEST(FillOffset, SeededLettersShrinkAsGeosBuffersThemInwards) {
    // The holes of a letter grow into its solids by themselves, and must be united with them.
    ForSeeds(20, [](std::mt19937& random) {
        const double size = std::exp(Uniform(random, -0.7, 3));
        const double distance = size * Uniform(random, 0.002, 0.08);
        const std::vector<Outline> letter = RandomLetter(random, size, {Uniform(random, 0, 200), 30});
        const GeoResult<REGLIST> inset =
            BO_OffsetForFill(OpenOffset::Outline, RegionsByDirection(letter), false, {distance, 1e-4, Left});
        ASSERT_TRUE(inset) << static_cast<int>(inset.status());
        const GeosShape source = ShapeOf(letter);
        EXPECT_LT(WorstMiss(*inset, source, -distance), 0.001);
        const double margin = 0.001 + distance / 100;
        EXPECT_TRUE(SameShape(ShapeOf(*inset), Offset(source, -distance, BoxOf(letter)), margin));
    });
}

TEST(RegionOffset, SeededGridPolygonsAgreeWithTheAreaThatTheirEdgesSweep) {
    ForSeeds(150, [](std::mt19937& random) {
        // A skyline on a coarse grid, so that offset edges coincide and corners meet.
        std::vector<Point> points{{0, 0}, {8, 0}};
        for (double x = 8; x >= 0; --x)
            for (unsigned steps = 1 + random() % 2; steps > 0; --steps) {
                const Point next{x, static_cast<double>(1 + random() % 5)};
                if (next != points.back() && (next.x > 0 || steps == 1) && (next.x < 8 || points.size() == 2))
                    points.push_back(next);
            }
        points.push_back(points.front());
        const double distance = 0.25 * static_cast<double>(1 + random() % 6);
        const JoinStyle join = random() % 2 ? Mitre : Bevel;
        const GeosShape source = GeosShape::polygon(points);
        for (const OffsetSide side : {Right, Left}) {
            const GeoResult<REGLIST> result =
                BO_OffsetRegion(PolylineRegion(points), {distance, 1e-4, side, join});
            ASSERT_TRUE(result);
            const GeosShape expected = side == Right ? source.united(Swept(points, -distance, join))
                                                     : source.minus(Swept(points, distance, join));
            const bool gated = side == Left && join == Bevel && result->empty();  // Whatever bevels spare.
            EXPECT_NEAR(FilledArea(*result), gated ? 0 : expected.area(), 2e-3);
        }
    });
}

TEST(RegionOffset, SeededScribblesThatRetraceThemselvesAgreeWithGeos) {
    ForSeeds(60, [](std::mt19937& random) {
        std::vector<Point> points{{-1, 0}};
        while (points.size() < 10)
            if (const Point next{static_cast<double>(random() % 4), static_cast<double>(random() % 3)};
                next != points.back())
                points.push_back(next);
        const double distance = 0.125 * static_cast<double>(1 + random() % 8);
        GeosShape expected;
        for (std::size_t i = 0; i + 1 < points.size(); ++i)
            expected =
                expected.united(GeosShape::polyline(std::span(points).subspan(i, 2)).buffered(distance));
        const GeoResult<REGLIST> result = BO_OffsetRegionOutline(PolylineRegion(points), {distance, 1e-4});
        ASSERT_TRUE(result);
        EXPECT_NEAR(FilledArea(*result), expected.area(), 3e-3);
    });
}

/// A triangle in the corner of a square, its upright side turned out of the square's by `lean` at the top:
/// by less than the coincidence distance no crossing is found and the square holds it, but where the hair
/// outside covers more than the negligible area (half an inch times the lean) it is material beside it.
TEST(ProtrudingChildren, ASideTurnedOutByAHairStandsBesideWhereItCoversArea) {
    struct Case {
        double lean;
        bool beside;
    };
    for (const auto& [lean, beside] : {Case{0, false}, Case{2e-7, false}, Case{2e-5, true}}) {
        SCOPED_TRACE(lean);
        REGLIST tree;
        ListAppend(tree, PolylineRegion({{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}));
        ListAppend(tree, PolylineRegion({{0, 0}, {1, 0}, {-lean, 1}, {0, 0}}));
        BO_NestRegions(NestMode::MayCross, tree);
        ASSERT_EQ(tree.size(), 1);
        BO_LiftProtrudingChildren(tree, kTouchSlack, true);
        EXPECT_EQ(tree.size(), beside ? 2 : 1);
    }
}

/// The same triangle in the corner of a rectangle that sticks out of a larger square round both, so that the
/// two lie side by side: lifted out of the rectangle, the triangle lies in the square, and hangs below it
/// rather than beside both, where it would be filled as an outline of its own.
TEST(ProtrudingChildren, OneLiftedHangsBelowAnotherOutlineThatHoldsIt) {
    struct Case {
        double lean;
        double holderArea;
    };
    for (const auto& [lean, holderArea] : {Case{0, 3}, Case{2e-5, 9}}) {
        SCOPED_TRACE(lean);
        REGLIST tree;
        ListAppend(tree, PolylineRegion({{-1, -1}, {2, -1}, {2, 2}, {-1, 2}, {-1, -1}}));
        ListAppend(tree, PolylineRegion({{0, 0}, {3, 0}, {3, 1}, {0, 1}, {0, 0}}));
        ListAppend(tree, PolylineRegion({{0, 0}, {1, 0}, {-lean, 1}, {0, 0}}));
        BO_NestRegions(NestMode::MayCross, tree);
        ASSERT_EQ(tree.size(), 2);
        BO_LiftProtrudingChildren(tree, kTouchSlack, true);
        ASSERT_EQ(tree.size(), 2);
        const auto holder =
            std::ranges::find_if(tree, [](const RegionNode& region) { return !region.children.empty(); });
        ASSERT_NE(holder, tree.end());
        EXPECT_NEAR(std::abs(holder->area), holderArea, 1e-9);
        ASSERT_EQ(holder->children.size(), 1);
        EXPECT_NEAR(std::abs(holder->children.front().area), 0.5, 1e-9);
    }
}

}  // namespace
}  // namespace tavrix::test
