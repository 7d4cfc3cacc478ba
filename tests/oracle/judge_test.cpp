// The judge itself: which outlines cross, which runs are refusals, and the exact offsets that it judges by.
// Every shape here is drawn by hand, comes from a font or is a generated case.

#include "oracle/judge.h"

#include <algorithm>
#include <random>
#include <string_view>

#include <gmock/gmock.h>

#include "oracle/checks.h"
#include "oracle/kept.h"
#include "oracle/values.h"
#include "support/region_checks.h"
#include "tavcore/maths.h"
#include "tavcore/messages.h"

namespace tavrix::test::oracle {
namespace {

DumpedOutline Closed(Polyline points) {
    points.push_back(points.front());
    return {true, std::move(points)};
}

DumpedOutline Square(double left, double bottom, double side) {
    return Closed(
        {{left, bottom}, {left + side, bottom}, {left + side, bottom + side}, {left, bottom + side}});
}

struct CrossingCase {
    const char* story;
    Drawing drawing;
    std::size_t crossings;
};

TEST(FindCrossings, CountsOnlyOutlinesThatPassThroughEachOther) {
    const std::vector<CrossingCase> cases{
        {"two squares that overlap", {{"", {Square(0, 0, 2), Square(1, 1, 2)}}}, 2},
        {"a figure eight", {{"", {Closed({{0, 0}, {2, 2}, {2, 0}, {0, 2}})}}}, 1},
        {"the same squares as objects of their own", {{"", {Square(0, 0, 2)}}, {"", {Square(1, 1, 2)}}}, 0},
        {"squares side by side, sharing a side", {{"", {Square(0, 0, 1), Square(1, 0, 1)}}}, 0},
        {"squares that meet at a corner", {{"", {Square(0, 0, 1), Square(1, 1, 1)}}}, 0},
        {"a square whose corner touches another's side",
         {{"", {Square(0, 0, 2), Closed({{2, 1}, {3, 0}, {3, 2}})}}},
         0},
        {"a hole inside its outline", {{"", {Square(0, 0, 3), Square(1, 1, 1)}}}, 0},
        {"a corner 1e-10 in past a side: touching",
         {{"", {Square(0, 0, 2), Closed({{2 - 1e-10, 1}, {3, 0}, {3, 2}})}}},
         0},
        {"a corner 1e-5 in past a side: crossing",
         {{"", {Square(0, 0, 2), Closed({{2 - 1e-5, 1}, {3, 0}, {3, 2}})}}},
         2},
        {"a sliver 1e-6 in wide beside a square",
         {{"", {Square(0, 0, 2), Closed({{2, 0}, {4, 0}, {4, 1e-6}})}}},
         0},
    };
    for (const auto& [story, drawing, crossings] : cases)
        EXPECT_EQ(FindCrossings(drawing).count, crossings) << story;
}

TEST(Judge, TellsARefusalFromAWrongResult) {
    const Drawing before{{"Black", {Square(0, 0, 2)}}, {"Black", {Square(1, 1, 2)}}};
    const Drawing welded{
        {"Black", {Closed({{0, 0}, {2, 0}, {2, 1}, {3, 1}, {3, 3}, {1, 3}, {1, 2}, {0, 2}})}}};
    const Expectation weld{.length = 16, .shape = FilledShape(welded)};

    EXPECT_EQ(Judge({.ok = true, .before = before, .after = welded}, weld).verdict, Verdict::Right);
    EXPECT_EQ(Judge({.ok = false, .before = before, .after = before}, weld).verdict, Verdict::Refused);
    EXPECT_EQ(Judge({.ok = true, .messages = {"No."}, .before = before, .after = before}, weld).verdict,
              Verdict::Refused);
    // A refusal whose reason is untrue, where GEOS leaves the weld.
    const std::string nothingLeft = TextOf(EditError::NothingLeft);
    EXPECT_EQ(
        Judge({.ok = false, .messages = {nothingLeft}, .before = before, .after = before}, weld).verdict,
        Verdict::Wrong);
    const Expectation empty{.length = 16, .shape = GeosShape()};
    EXPECT_EQ(
        Judge({.ok = false, .messages = {nothingLeft}, .before = before, .after = before}, empty).verdict,
        Verdict::Refused);
    // Both sources gone and nothing written, with "ok".
    EXPECT_EQ(Judge({.ok = true, .before = before, .after = {}}, weld).verdict, Verdict::Wrong);
    // A failure that changed the drawing all the same.
    EXPECT_EQ(Judge({.ok = false, .before = before, .after = welded}, weld).verdict, Verdict::Wrong);
    // The two squares in one object: even-odd, their overlap is a hole.
    const Drawing unwelded{{"Black", {Square(0, 0, 2), Square(1, 1, 2)}}};
    EXPECT_EQ(Judge({.ok = true, .before = before, .after = unwelded}, weld).verdict, Verdict::Wrong);
}

TEST(Judge, CallsOutlinesCutTwiceOnlyWhereTheyKeepTogetherAllTheWayRound) {
    const Drawing before{{"Black", {Square(0, 0, 2)}}, {"Black", {Square(0, 0, 2)}}};
    const Expectation separated{
        .length = 16, .shape = FilledShape({{"Black", {Square(0, 0, 2)}}}), .noCoincidentOutlines = true};
    const auto verdict = [&](std::vector<DumpedOutline> outlines) {
        return Judge({.ok = true, .before = before, .after = {{"Black", std::move(outlines)}}}, separated)
            .verdict;
    };
    EXPECT_EQ(verdict({Square(0, 0, 2)}), Verdict::Right);
    // The same square twice, and once more 1e-4 in over: the cutter goes round it twice.
    EXPECT_EQ(verdict({Square(0, 0, 2), Square(0, 0, 2), Square(0, 0, 2)}), Verdict::Wrong);
    EXPECT_EQ(verdict({Square(0, 0, 2), Square(1e-4, 0, 2)}), Verdict::Wrong);
    // A square with a hole 0.002 in across in which lies a piece that shares three of its sides: they part
    // by 0.0008 in, so they are two outlines, though on average they lie close.
    const Drawing holed{{"Black", {Square(0, 0, 2), Square(1, 1, 0.002)}}};
    const Expectation pieces{
        .length = 8, .shape = FilledShape({{"Black", {Square(0, 0, 2)}}}), .noCoincidentOutlines = true};
    EXPECT_EQ(Judge({.ok = true,
                     .before = holed,
                     .after = {{"Black",
                                {Square(0, 0, 2), Square(1, 1, 0.002),
                                 Closed({{1, 1}, {1.0012, 1}, {1.0012, 1.002}, {1, 1.002}})}}}},
                    pieces)
                  .verdict,
              Verdict::Right);
}

struct OptionalCase {
    const char* story;
    Drawing result;
    bool mayBeLeftOut;
    Verdict verdict;
};

TEST(Judge, LetsARingThatTheToleranceMayCloseUpBeLeftOut) {
    // A square of side 0.0712 shrunk by 0.035: a speck 0.0012 in across, which a ring 0.001 in off its
    // distance may miss. On the speck's own perimeter, leaving it out is a mean distance of 0.0003 in.
    const Drawing before{{"Black", {Square(0, 0, 0.0712)}}};
    const DumpedOutline speck = Square(0.035, 0.035, 0.0012);
    const DumpedOutline aside = Square(0.045, 0.035, 0.0012);
    const std::vector<OptionalCase> cases{
        {"the speck left out", {}, true, Verdict::Right},
        {"the speck written", {{"Black", {speck}}}, true, Verdict::Right},
        {"a speck 0.01 in aside", {{"Black", {aside}}}, true, Verdict::Wrong},
        {"the speck and another object", {{"Black", {speck}}, {"Black", {aside}}}, true, Verdict::Wrong},
        {"a speck that must be there, left out", {}, false, Verdict::Wrong},
    };
    for (const auto& [story, result, mayBeLeftOut, verdict] : cases) {
        const GeosShape shape = FilledShape(Drawing{{"Black", {speck}}});
        Expectation ring{.length = 4 * 0.0012};
        (mayBeLeftOut ? ring.optionalObjects : ring.objects).push_back(shape);
        EXPECT_EQ(Judge({.ok = true, .before = before, .after = result}, ring).verdict, verdict) << story;
    }
}

struct LastPlaceCase {
    const char* story;
    DumpedOutline result;
    DumpedOutline expected;
    Verdict verdict;
};

// Pieces that a knife and a stroke gave, against GEOS's own: the same triangles but for a unit or two in
// the last place of some coordinates. GEOS's quick overlays found no overlap between them.
TEST(Judge, CallsATriangleRightThatDiffersOnlyInTheLastPlace) {
    const DumpedOutline knifed = Closed({{1.9860129828451001, 1.59623440707312},
                                         {0.99576077184351575, 1.5962344070731203},
                                         {0.84373636796130647, 0.92179597925458745}});
    const DumpedOutline knifedByGeos = Closed({{0.99576077184351575, 1.59623440707312003},
                                               {1.98601298284509986, 1.59623440707312003},
                                               {0.84373636796130647, 0.92179597925458745}});
    const DumpedOutline stroked = Closed({{2.038736125275455, 5.5178640310523521},
                                          {1.9999112565607904, 1.3249129948181206},
                                          {1.5755222222506196, 3.4154393748581011}});
    const DumpedOutline strokedByGeos = Closed({{1.99991125656079038, 1.32491299481812042},
                                                {2.03873612527545500, 5.51786403105235213},
                                                {1.57552222225061911, 3.41543937485810067}});
    DumpedOutline shifted = stroked;
    for (Point& point : shifted.points)
        point.x += 0.01;
    const std::vector<LastPlaceCase> cases{
        {"a piece below a knife's cut", knifed, knifedByGeos, Verdict::Right},
        {"a hole of a stroke's band", stroked, strokedByGeos, Verdict::Right},
        {"the hole 0.01 in aside", shifted, strokedByGeos, Verdict::Wrong},
    };
    // About the triangles' perimeter, in inches: 0.01 in aside is a mean distance of 0.008 in.
    constexpr double kLength = 10;
    for (const auto& [story, result, expected, verdict] : cases) {
        const Drawing drawn{{"Black", {result}}};
        const GeosShape shape = FilledShape(Drawing{{"Black", {expected}}});
        EXPECT_EQ(Judge({.ok = true, .after = drawn}, {.length = kLength, .shape = shape}).verdict, verdict)
            << story;
    }
}

TEST(Judge, WantsEveryPartOfAnOffsetTheDistanceAway) {
    // A square of side 2 grown by 0.5: round corners of radius 0.5 about its corners, here of 16 chords.
    const GeosShape square = FilledShape(Drawing{{"Black", {Square(0, 0, 2)}}});
    const auto grown = [](bool chordAcrossFirstCorner) {
        Polyline points;
        const std::array<Point, 4> corners{Point{2, 0}, Point{2, 2}, Point{0, 2}, Point{0, 0}};
        for (std::size_t corner = 0; corner < corners.size(); ++corner)
            for (int k = 0; k <= 16; ++k) {
                if (chordAcrossFirstCorner && corner == 0 && k > 0 && k < 16)
                    continue;
                const double angle = kPi / 2 * (static_cast<double>(corner) - 1 + k / 16.0);
                points.push_back(corners[corner] + Point{std::cos(angle), std::sin(angle)} * 0.5);
            }
        return Closed(points);
    };
    const Expectation offset{.length = 8 + kPi, .offset = Expectation::Offset{square.boundary(), 0.5, 0.001}};
    const auto verdict = [&](const DumpedOutline& ring) {
        return Judge({.ok = true, .before = {{"Black", {Square(0, 0, 2)}}}, .after = {{"Black", {ring}}}},
                     offset)
            .verdict;
    };
    EXPECT_EQ(verdict(grown(false)), Verdict::Right);
    // Every vertex still lies 0.5 from the square, but the chord across the corner passes 0.35 from it.
    EXPECT_EQ(verdict(grown(true)), Verdict::Wrong);
}

struct SweptCase {
    const char* story;
    double distance;
};

TEST(Oracle, GrowsAndShrinksALetterAsItsEdgesSweep) {
    // Flattened as finely as the oracle reads outlines, the W's stem runs into its serif's curves at a sharp
    // inner corner, which GEOS's buffer of the whole letter fills in by 0.0098 sq in at 0.13 in.
    const std::vector<SweptCase> cases{
        {"grown past the serif's curves", 0.1302508},
        {"grown less, as GEOS's buffer has it right", 0.0651},
        {"shrunk", -0.03},
    };
    constexpr double kFlatness = 2e-6;
    constexpr int kQuarterSegments = 64;
    const std::vector<Outline> letter =
        LetterOutlines(LoadGlyph(LetterFont("NimbusMonoPS-BoldItalic"), U'W', 1.146486));
    std::vector<Polyline> rings;
    for (const Outline& outline : letter)
        rings.push_back(outline.flattened(kFlatness));
    const GeosShape area = GeosShape::evenOdd(rings);
    for (const auto& [story, distance] : cases) {
        const GeosShape exact = SweptBySegments(letter, distance, kFlatness, kQuarterSegments);
        EXPECT_LT(area.sweptRound(distance).xored(exact).area(), 1e-5) << story;
    }
}

TEST(Oracle, ShrinksALetterAndItsNearCopyNoNearerTheEdgesThanTheDistance) {
    // Two letters and a copy of both scaled 1.0001 about a point far off: their sides lie a band 1e-4 in
    // wide apart, which GEOS's buffer strays from. What was made again from the edges near a stray side took
    // in a place 0.033 in from an edge that lay beyond them, shrunk by 0.044 in.
    constexpr double kSize = 1.112577;
    constexpr double kDistance = 0.04403751;
    constexpr double kFlatness = 2e-6;
    std::vector<Outline> pair = LetterOutlines(LoadGlyph(LetterFont("FreeMonoOblique"), U'K', kSize, {1, 1}));
    for (Outline& outline :
         LetterOutlines(LoadGlyph(LetterFont("FreeSansBold"), U'q', kSize, {1.5037527, 0.7568615})))
        pair.push_back(std::move(outline));
    const Affine near = Affine::scaling(1.0001, 1.0001)
                            .then(Affine::rotation(-7.983978e-05, {1.349001, 1.625471}))
                            .then(Affine::translation({6.5e-7, 1.45e-6}));
    std::vector<GeosShape> areas;
    for (const Outline& outline : pair) {
        areas.push_back(GeosShape::polygon(outline.flattened(kFlatness)));
        areas.push_back(GeosShape::polygon(outline.transformed(near).flattened(kFlatness)));
    }
    const GeosShape area = GeosShape::collection(areas).unaryUnion();
    const GeosShape shrunk = area.sweptRound(-kDistance);
    const std::vector<double> reach = area.boundary().distances(shrunk.vertices());
    EXPECT_GT(std::ranges::min(reach), kDistance - 1e-4);
    EXPECT_NEAR(shrunk.area(), area.buffered(-kDistance).area(), 1e-5);
}

TEST(Oracle, ShrinksALongSideRunningOnFromAFineCurveTheDistanceAllAlong) {
    // A 6 in side of a letter that runs on from a finely flattened curve: shrunk by 0.09 in, GEOS's buffer
    // takes the side's far end 0.0018 in too deep, and so does its buffer of the edges, which had been what
    // a side made again was measured against.
    constexpr double kDistance = 0.0896683;
    const std::vector<Point> corners{
        {10.7643179, 5.330630124},  {10.7637497, 5.329909291},  {10.76323954, 5.329203878},
        {10.76278784, 5.328513883}, {10.76239502, 5.327839307}, {10.76206148, 5.32718015},
        {10.76178765, 5.326536412}, {10.76157395, 5.325908093}, {10.76142078, 5.325295193},
        {10.76132858, 5.324697711}, {10.76129775, 5.324115649}, {4.781791085, 1.713590683},
        {2.655391019, 2.070277145}, {1.499535254, 3.982621782}, {2.084540249, 6.180337365},
        {2.897219157, 6.665321783}, {2.897219157, 9.276030284}, {2.897218285, 9.283693661},
        {2.89721567, 9.291341344},  {2.89721131, 9.298973331}};
    const GeosShape exact = SweptBySegments({Outline::polygon(corners)}, -kDistance, 1e-3, 64);
    EXPECT_LT(GeosShape::polygon(corners).sweptRound(-kDistance).xored(exact).area(), 1e-5);
}

TEST(Oracle, GrowsAnAreaKeepingAHoleThatGeosLosesAmongOtherParts) {
    // Seed 17000168 of the overlapping letters: an I and an n in one object, filled even-odd, and a Q. A
    // piece of the n inside the Q is a hole of it when enclosed outlines are holes. Grown by 0.0333 in,
    // GEOS's buffer of the whole drops that hole, 0.45 by 0.25 in, though buffered alone it shrinks to
    // 0.049 sq in; so does its erosion of what lies round the area, which had been the check on that.
    const GeneratedCase made = ReadKept(KeptFolder() / "overlap-in-object-contour-17000168.json").made;
    std::vector<GeosShape> objects;
    for (const std::vector<Outline>& object : made.objects) {
        std::vector<Polyline> rings;
        for (const Outline& outline : object)
            rings.push_back(outline.flattened(2e-6));
        objects.push_back(GeosShape::evenOdd(rings));
    }
    const auto byArea = [](const GeosShape& a, const GeosShape& b) { return a.area() < b.area(); };
    std::ranges::sort(objects, byArea);
    const GeosShape& letters = objects.front();
    const GeosShape& q = objects.back();
    std::vector<GeosShape> enclosed;
    for (const GeosShape& part : letters.parts())
        if (part.minus(q).area() == 0)
            enclosed.push_back(part);
    ASSERT_EQ(enclosed.size(), 1u);
    const GeosShape& hole = enclosed.front();
    constexpr double kDistance = 0.0332690361;
    const GeosShape grown = letters.united(q).minus(hole).sweptRound(kDistance);
    EXPECT_NEAR(grown.intersected(hole).area(), hole.area() - hole.buffered(-kDistance).area(), 1e-6);
}

TEST(Oracle, GrowsAFinelyFlattenedLetterNoFartherThanTheDistanceWhateverItsCorners) {
    // Seed 1000006 of the flattened copies: a d and a copy of it flattened to 4.5e-7 in. Grown by 0.042 in,
    // GEOS's buffer of the copy fills in the sharp notch between the stem and the bowl, 5.5e-4 sq in of it
    // 0.0496 in from the edges, with round corners or bevelled; the letter flattened as the oracle reads it
    // buffers soundly.
    const GeneratedCase made = ReadKept(KeptFolder() / "flattened-copy-stroke-1000006.json").made;
    ASSERT_EQ(made.objects.size(), 2u);
    const auto area = [](const std::vector<Outline>& object) {
        std::vector<Polyline> rings;
        for (const Outline& outline : object)
            rings.push_back(outline.flattened(2e-6));
        return GeosShape::evenOdd(rings);
    };
    const GeosShape copy = area(made.objects[0]);
    const GeosShape letter = area(made.objects[1]);
    constexpr double kDistance = 0.0420359;
    using Growth = GeosShape (GeosShape::*)(double) const;
    const std::vector<std::pair<GeosShape::Join, Growth>> growths{
        {GeosShape::Join::Round, &GeosShape::sweptRound},
        {GeosShape::Join::Bevel, &GeosShape::sweptBevelled},
    };
    for (const auto& [join, growth] : growths) {
        const GeosShape grown = (copy.*growth)(kDistance);
        const int story = static_cast<int>(join);
        EXPECT_LT(std::ranges::max(copy.boundary().distances(grown.vertices())), kDistance + 1e-5) << story;
        EXPECT_LT(grown.xored(letter.buffered(kDistance, join)).area(), 1e-5) << story;
    }
}

TEST(Oracle, PaintsARingBridgedToItsHolesByTheEvenOddRule) {
    // One ring round a 10 in square, out and back along a bridge from (5, 0) to the tip of a triangular
    // hole, and along another from there to a square hole above it, which passes through the triangle.
    // Each bridge is run twice, so the rule paints the square less its two holes, and the sliver between
    // the triangle's side and the second bridge is material.
    const Point from{5, 0};
    const Point tip{4.9, 1};
    const Point above{5.1, 7};
    const Polyline ring{{0, 0}, from,   tip,    {7, 6}, {3, 6}, tip,     from,     above,   {4, 7},
                        {4, 9}, {6, 9}, {6, 7}, above,  from,   {10, 0}, {10, 10}, {0, 10}, {0, 0}};
    const GeosShape area = GeosShape::polygon(ring);
    EXPECT_NEAR(area.area(), 100 - 10 - 4, 1e-9);
    EXPECT_EQ(area.distance({4.98, 1.1}), 0);
    EXPECT_GT(area.distance({5, 5}), 0.5);
}

TEST(Oracle, TakesAreasTouchingRoundAPocketNarrowerThanTheCoincidenceDistanceForOne) {
    // A square below, a square to the left and a triangle beyond the long side of a right triangle whose
    // short sides are `width`, each touching the others only at its corners: the pocket between them is
    // that triangle, and with it filled they are one area of 3 widths, as their own areas add up to.
    const auto touchingRound = [](double width) {
        return std::vector<Polyline>{{{0, 0}, {width, 0}, {width, -1}, {0, -1}, {0, 0}},
                                     {{0, 0}, {0, width}, {-1, width}, {-1, 0}, {0, 0}},
                                     {{width, 0}, {1, 1}, {0, width}, {width, 0}}};
    };
    struct PocketCase {
        const char* story;
        std::vector<Polyline> rings;
        /// The area with its narrow pockets filled, or none where they are wider.
        std::optional<double> filled;
    };
    const std::vector<PocketCase> cases{
        {"areas round a pocket 2e-5 in wide", touchingRound(2e-5), 6e-5},
        {"areas round a pocket 1e-3 in wide", touchingRound(1e-3), std::nullopt},
        {"squares that meet at a corner",
         {{{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}, {{1, 1}, {2, 1}, {2, 2}, {1, 2}, {1, 1}}},
         std::nullopt},
        {"a square with a slit 1e-5 in wide for a hole",
         {{{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}},
          {{0.2, 0.5}, {0.8, 0.5}, {0.8, 0.50001}, {0.2, 0.50001}, {0.2, 0.5}}},
         1},
    };
    const Box box{-2, -2, 3, 3};
    for (const auto& [story, rings, filled] : cases) {
        const std::optional<GeosShape> closed = WithoutSlitPockets(GeosShape::evenOdd(rings), box);
        ASSERT_EQ(closed.has_value(), filled.has_value()) << story;
        if (!closed)
            continue;
        EXPECT_EQ(closed->partCount(), 1) << story;
        EXPECT_EQ(closed->outlines().size(), 1u) << story;
        EXPECT_NEAR(closed->area(), *filled, 1e-12) << story;
    }
}

TEST(Oracle, FillsTheTinyHolesOfAnAreaThatTheProgramMayTakeForNoneByTheirWidth) {
    // A square inch with holes, each with its area over its length: a crumb, a triangle 2e-4 in wide and
    // 1e-4 in high (1e-8 sq in over 4.83e-4 in, 2.07e-5 in); a square 3e-4 in across (7.5e-5 in); a pinhole
    // 9e-4 in across (8.1e-7 sq in, 2.25e-4 in); and a hole a tenth of an inch across, which is not tiny.
    const auto square = [](double left, double bottom, double side) {
        return Polyline{{left, bottom},
                        {left + side, bottom},
                        {left + side, bottom + side},
                        {left, bottom + side},
                        {left, bottom}};
    };
    const Polyline outer = square(0, 0, 1);
    const Polyline crumb{{0.2, 0.2}, {0.2002, 0.2}, {0.2001, 0.2001}, {0.2, 0.2}};
    const Polyline wider = square(0.4, 0.4, 3e-4);
    const Polyline pinhole = square(0.6, 0.6, 9e-4);
    const Polyline large = square(0.8, 0.1, 0.1);
    constexpr double kWider = 9e-8;
    constexpr double kPinhole = 8.1e-7;
    constexpr double kLarge = 0.01;
    struct TinyHoleCase {
        const char* story;
        std::vector<Polyline> rings;
        /// What each reading fills, in order.
        std::vector<double> areas;
    };
    const std::vector<TinyHoleCase> cases{
        {"a crumb beside a pinhole and a large hole",
         {outer, crumb, pinhole, large},
         {1 - kPinhole - kLarge, 1 - kLarge}},
        {"crumbs of each width beside a pinhole",
         {outer, crumb, wider, pinhole},
         {1 - kWider - kPinhole, 1 - kPinhole, 1}},
        {"a pinhole alone", {outer, pinhole}, {1}},
        {"a large hole alone", {outer, large}, {}},
        {"a speck beside the square, which is no hole", {outer, square(2, 2, 1e-4)}, {}},
    };
    for (const auto& [story, rings, areas] : cases) {
        const std::vector<GeosShape> readings = WithoutTinyHoles(GeosShape::evenOdd(rings));
        ASSERT_EQ(readings.size(), areas.size()) << story;
        for (std::size_t k = 0; k < areas.size(); ++k)
            EXPECT_NEAR(readings[k].area(), areas[k], 1e-12) << story << ", " << k;
    }
}

TEST(Oracle, HoldsAPieceThatPokesOutOfAnotherByNextToNothingAsItsHoleUnlessItIsAHair) {
    // A piece of one object laid over a square of 1 in of another, its left side `out` outside the
    // square's left side: from `out` to `right` across and `height` high.
    const auto piece = [](double out, double right, double height) {
        return Polyline{{-out, 0.5}, {right, 0.5}, {right, 0.5 + height}, {-out, 0.5 + height}, {-out, 0.5}};
    };
    struct PokingCase {
        const char* story;
        Polyline piece;
        /// What the plain reading fills: the square, less the piece where the square holds it.
        double filled;
    };
    // The first covers 2e-7 sq in outside, below what the program takes for no crossing, though that is
    // 2.4% of it; the hair covers as much, a fifth of it; the last 1.5e-6 sq in.
    const std::vector<PokingCase> cases{
        {"a piece 4.1e-3 by 2e-3 in, 1e-4 in out", piece(1e-4, 4e-3, 2e-3), 1 - 4e-3 * 2e-3},
        {"a hair 2.5e-4 by 4e-3 in, 5e-5 in out", piece(5e-5, 2e-4, 4e-3), 1 + 5e-5 * 4e-3},
        {"a piece 4.3e-3 by 5e-3 in, 3e-4 in out", piece(3e-4, 4e-3, 5e-3), 1 + 3e-4 * 5e-3},
    };
    for (const auto& [story, poking, filled] : cases) {
        const Polyline square{{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}};
        ExactInput input;
        for (const Polyline& ring : {square, poking}) {
            input.objects.push_back({{ring}, {}, GeosShape::polygon(ring)});
            input.length += LengthOf(ring);
            for (const Point point : ring)
                input.box.add(point);
        }
        const std::vector<GeosShape> sources = ContourSources(input);
        ASSERT_FALSE(sources.empty()) << story;
        EXPECT_NEAR(sources.front().area(), filled, 1e-12) << story;
    }
}

}  // namespace
}  // namespace tavrix::test::oracle
