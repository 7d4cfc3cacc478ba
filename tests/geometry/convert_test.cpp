#include "fixtures.h"
#include "geometry/convert/arc_fit.h"
#include "geometry/convert/arcs_to_curves.h"
#include "geometry/convert/curves_to_arcs.h"
#include "geometry/convert/flatten.h"
#include "geometry/convert/merge_arc_line.h"
#include "geometry/convert/near_parts.h"
#include "geometry/nearest.h"
#include "support/paths.h"
#include "support/region_checks.h"

namespace tavrix::test {
namespace {

double Deviation(const PathRecord& a, const PathRecord& b) {
    return GeosShape::polyline(FinePolyline(a, 1e-4))
        .hausdorffDistance(GeosShape::polyline(FinePolyline(b, 1e-4)));
}

/// What a merge, checked at a few points of each element, may miss between them, in inches at a
/// tolerance of 0.001.
constexpr double kBetweenChecks = 5e-5;

/// One letter for each element: Line, Cubic or Arc.
std::string Kinds(const PathRecord& path) {
    std::string kinds;
    for (const Element& element : path)
        kinds += "LCA"[static_cast<int>(element.kind())];
    return kinds;
}

/// To arcs and back, checking the shape after each step.
PathRecord RoundTrip(const PathRecord& drawn) {
    PathRecord path = drawn;
    EXPECT_EQ(BZ_CurvesToArcs(0.001, path), GEO_OK);
    EXPECT_THAT(Kinds(path), testing::Not(testing::HasSubstr("C")));
    EXPECT_LT(Deviation(path, drawn), 0.005);
    EXPECT_EQ(BZ_ArcsToCurves(0.001, path), GEO_OK);
    EXPECT_THAT(Kinds(path), testing::Not(testing::HasSubstr("A")));
    EXPECT_LT(Deviation(path, drawn), 0.01);
    EXPECT_EQ(path.firstPoint(), drawn.firstPoint());
    EXPECT_EQ(path.lastPoint(), drawn.lastPoint());
    return path;
}

TEST(Conversion, LettersSurviveTheWayToArcsAndBack) {
    for (GlyphFont font : kGlyphFonts)
        for (char32_t letter : std::u32string_view(U"Sg&"))
            for (const PathRecord& contour : GlyphPaths(LoadGlyph(font, letter, 10)))
                EXPECT_LE(RoundTrip(contour).size(), 4 * contour.size());
}

TEST(Conversion, LoopsCuspsAndWavesSurviveToo) {
    EXPECT_NEAR(EnclosedArea(RoundTrip({Cubic{{0, 0}, {3, 2}, {-3, 2}, {0, 0}}})), 1.8, 0.02);
    RoundTrip({Cubic{{0, 0}, {3, 1}, {3, -1}, {1, 0}}});
    RoundTrip({Cubic{{0, 0}, {2, 2}, {0, 2}, {2, 0}}});
    RoundTrip({Cubic{{0, 0}, {4, 0}, {4, 0}, {1, 0}}});
    RoundTrip(Tag());
}

TEST(CurvesToArcs, SimpleCurvesBecomeOneElement) {
    PathRecord quarter{kQuarterCircle};
    ASSERT_EQ(BZ_CurvesToArcs(0.001, quarter), GEO_OK);
    ASSERT_EQ(Kinds(quarter), "A");
    EXPECT_THAT(quarter[0].arc()->centre, IsAt(0, 0, 1e-3));
    EXPECT_NEAR(quarter[0].arc()->sweep, kHalfPi, 1e-3);

    PathRecord straight{LineAsCubic({{0.1, 0.2}, {3.3, 7.7}})};
    ASSERT_EQ(BZ_CurvesToArcs(0.001, straight), GEO_OK);
    EXPECT_EQ(Kinds(straight), "L");

    EXPECT_EQ(BZ_ArcThrough3Pts({0, 0}, {1, 1e-5}, {2, 0}).status(), GEO_COLLINEAR);
    EXPECT_EQ(BZ_ArcThrough3Pts({0, 0}, {0, 0}, {2, 0}).status(), HF_NOTHING);
}

TEST(CurvesToArcs, ALongCurveThatAllButFollowsAQuarterCircleStaysWithinTheToleranceNearItsEnds) {
    // Nine inches across, as a quarter of a large letter's bowl: an arc through its ends and middle passed
    // the checks at its quarters, yet lay 0.0016 in from it near an end.
    const Cubic bowl{{8.65, 8.65}, {8.65, 3.85}, {4.8, 0}, {0, 0}};
    constexpr double kTolerance = 4e-4;
    PathRecord path{bowl};
    ASSERT_EQ(BZ_CurvesToArcs(kTolerance, path), GEO_OK);
    double worst = 0;
    for (int i = 1; i < 256; ++i)
        worst = std::max(worst, BZ_NearestOnPath(bowl.at(i / 256.0), path)->distance);
    EXPECT_LE(worst, kTolerance) << Kinds(path);
}

TEST(Conversion, AFailureLeavesThePathAlone) {
    const PathRecord vast{Affine::scaling(1e200, 1e200)(kQuarterCircle)};
    PathRecord path = vast;
    EXPECT_EQ(BZ_CurvesToArcs(0.001, path), GEO_FULL);
    EXPECT_EQ(BZ_MergeArcLine(0.001, path), GEO_BADCODE);
    EXPECT_EQ(BZ_ArcsToCurves(0.001, path), GEO_BADCODE);
    EXPECT_EQ(path, vast);

    PathRecord gapped({Line{{0, 0}, {1, 0}}, Line{{2, 0}, {3, 0}}}, PathForm::Long);
    EXPECT_EQ(BZ_MergeArcLine(0.001, gapped), GEO_BADARG);
    EXPECT_EQ(gapped.size(), 2u);

    const PathRecord offsetPieces({Line{{0, 0}, {1, 0}}, kQuarterCircle, ArcInDegrees({}, 2, 0, 90)},
                                  PathForm::Long);
    for (GeoStatus (*convert)(double, PathRecord&) : {BZ_CurvesToArcs, BZ_ArcsToCurves}) {
        PathRecord path = offsetPieces;
        EXPECT_EQ(convert(0.001, path), GEO_BADARG);
        EXPECT_EQ(path, offsetPieces);
    }
}

TEST(Merging, JoinsOnlyWhatOneElementCanReplace) {
    const auto arc = [](double start, double sweep) { return ArcInDegrees({}, 1, start, sweep); };
    const std::vector<std::pair<PathRecord, std::string>> cases{
        {Through({{0, 0}, {1, 0}, {2, 0}, {3, 0}}), "L"},
        {Through({{0, 0}, {0.001, 0}, {0.002, 0.000176}}), "LL"},
        {Through({{0, 0}, {1, 0}, {1, 0}, {1, 1}}), "LL"},
        {Through({{1, 0}, {2, 0}, {1, 2}, {0, 0}, {1, 0}}), "LLLL"},
        {{arc(0, 80), arc(80, 80)}, "A"},
        {{arc(0, -80), arc(-80, -80)}, "A"},
        {{arc(0, 85), arc(85, 85)}, "AA"},
        {{Line{{1, -0.01}, {1, 0}}, arc(0, 45)}, "A"},
        {{Line{{1, -1}, {1, 0}}, arc(0, 0.01)}, "L"},
        {{Line{{1, -1}, {1, 0}}, arc(0, 1e-7), Line{{1, 0}, {2, 0}}}, "LL"},
        {{Line{{1, -1}, {1, 0}}, arc(0, 360)}, "LA"},
    };
    for (const auto& [drawn, kinds] : cases) {
        PathRecord path = drawn;
        EXPECT_EQ(BZ_MergeArcLine(0.001, path), GEO_OK);
        EXPECT_EQ(Kinds(path), kinds) << Kinds(drawn);
        EXPECT_LT(Deviation(path, drawn), 0.001 + kBetweenChecks);
    }
}

TEST(Merging, StaysWithinItsToleranceOfTheElementsThatItReplaces) {
    // Pass after pass merges what earlier passes made, so their errors must count against each other.
    constexpr double kTolerance = 0.001;
    const auto polyline = [](int count, auto place) {
        std::vector<Point> points;
        for (int i = 0; i <= count; ++i)
            points.push_back(place(static_cast<double>(i) / count));
        return PathRecord::polyline(points);
    };
    const std::vector<std::pair<const char*, PathRecord>> cases{
        {"a circle of 2 in", polyline(720, [](double u) { return Direction(2 * kPi * u) * 2; })},
        {"a wave", polyline(600,
                            [](double u) {
                                return Point{6 * u, 0.3 * std::sin(4 * kPi * u)};
                            })},
        {"a spiral", polyline(900, [](double u) { return Direction(6 * kPi * u) * (0.5 + u); })},
        {"fine arcs of a wave", PathRecord(*BZ_CubicToArcs(Cubic{{0, 0}, {3, 2}, {3, -2}, {6, 0}}, 1e-7))},
        {"fine arcs of a bow", PathRecord(*BZ_CubicToArcs(Cubic{{0, 0}, {1, 3}, {5, 3}, {6, 0}}, 1e-7))},
    };
    for (const auto& [name, drawn] : cases) {
        PathRecord path = drawn;
        ASSERT_EQ(BZ_MergeArcLine(kTolerance, path), GEO_OK) << name;
        EXPECT_LT(path.size(), drawn.size() / 2) << name;
        EXPECT_LE(Deviation(path, drawn), kTolerance + kBetweenChecks) << name;
    }
}

TEST(NearParts, FindsWhereAnOutlineComesNearItselfButNotItsOwnCorners) {
    // Closed outlines at a reach of 0.002 in, with neighbours 0.02 in along an outline left alone. The
    // expected marks are the elements that a user sees run within that reach of another part.
    constexpr double kReach = 0.002;
    constexpr double kAlong = 0.02;
    const auto lens = [](double width) {
        // Two arcs that meet at sharp tips 1 in apart and bulge by `width` / 2 to either side.
        const double half = width / 2;
        const double radius = (0.25 + half * half) / (2 * half);
        const double sweep = 2 * std::asin(0.5 / radius);
        const Arc upper{{0.5, half - radius}, radius, kPi / 2 + sweep / 2, -sweep};
        const Arc lower{{0.5, radius - half}, radius, -kPi / 2 + sweep / 2, -sweep};
        return PathRecord{ArcElement::between({0, 0}, upper, {1, 0}),
                          ArcElement::between({1, 0}, lower, {0, 0})};
    };
    const struct {
        const char* name;
        PathRecord path;
        std::vector<bool> near;
    } cases[]{
        // A rectangle of 2 by 1 in with a slit 0.8 in deep down from the middle of its top: its sides, and
        // the top's two halves that end at its mouth.
        {"a slit 0.001 in wide",
         Through({{0, 0},
                  {2, 0},
                  {2, 1},
                  {1.0005, 1},
                  {1.0005, 0.2},
                  {0.9995, 0.2},
                  {0.9995, 1},
                  {0, 1},
                  {0, 0}}),
         {false, false, true, true, false, true, true, false}},
        {"a slit 0.003 in wide",
         Through({{0, 0},
                  {2, 0},
                  {2, 1},
                  {1.0015, 1},
                  {1.0015, 0.2},
                  {0.9985, 0.2},
                  {0.9985, 1},
                  {0, 1},
                  {0, 0}}),
         std::vector<bool>(8, false)},
        {"a sharp triangle of 10 degrees",
         Through({{0, 0}, {1, 0}, Direction(DegToRad(10)), {0, 0}}),
         {false, false, false}},
        {"a needle of 0.1 degrees",
         Through({{0, 0}, {1, 0}, Direction(DegToRad(0.1)), {0, 0}}),
         {true, false, true}},
        {"a lens 0.0005 in wide", lens(0.0005), {true, true}},
        {"a lens 0.05 in wide", lens(0.05), {false, false}},
    };
    for (const auto& [name, path, near] : cases) {
        const PathRecord* paths[]{&path};
        EXPECT_EQ(BZ_NearParts(paths, kReach, kAlong).front(), near) << name;
    }

    // Two outlines, one above the other, are near each other where they pass within the reach, as the
    // sides that end at the corners 0.001 in apart do.
    const PathRecord below = Through({{0, 0}, {3, 0}, {3, 1}, {0, 1}, {0, 0}});
    const PathRecord above = Through({{0, 1.001}, {1, 1.001}, {1, 2}, {0, 2}, {0, 1.001}});
    const PathRecord* both[]{&below, &above};
    EXPECT_EQ(BZ_NearParts(both, kReach, kAlong),
              (std::vector<std::vector<bool>>{{false, false, true, true}, {true, true, false, true}}));
}

TEST(PinnedElements, StayAsTheyAreWhileTheirNeighboursAreMergedAndFitted) {
    // Eight arcs of 10 degrees round one circle, which merge into one arc and fit one cubic.
    std::vector<Element> arcs;
    for (int step = 0; step < 8; ++step)
        arcs.push_back(ArcInDegrees({}, 1, 10 * step, 10));
    const PathRecord drawn(arcs);
    PathRecord whole = drawn;
    ASSERT_EQ(BZ_MergeArcLine(0.001, whole), GEO_OK);
    ASSERT_EQ(Kinds(whole), "A");

    std::vector<bool> pinned(8, false);
    pinned[3] = true;
    PathRecord merged = drawn;
    ASSERT_EQ(BZ_MergeArcLineExcept(0.001, merged, pinned), GEO_OK);
    EXPECT_EQ(Kinds(merged), "AAA");
    EXPECT_EQ(pinned, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(merged[1], drawn[3]);

    PathRecord fitted = merged;
    ASSERT_EQ(BZ_ArcsToCurvesExcept(0.001, fitted, pinned), GEO_OK);
    EXPECT_EQ(Kinds(fitted), "CCC");
    EXPECT_EQ(fitted[1], BZ_ElementToCubics(drawn[3]).front());

    std::vector<bool> wrongCount(2, false);
    EXPECT_EQ(BZ_MergeArcLineExcept(0.001, merged, wrongCount), GEO_BADARG);
    EXPECT_EQ(BZ_ArcsToCurvesExcept(0.001, merged, wrongCount), GEO_BADARG);
}

TEST(ArcsToCurves, TheCubicsOfLettersStayWithinTheTolerance) {
    // Lines and arcs of letters at sizes from a few inches to a few feet, fitted at the shares of a
    // thousandth that the contour gives the fit; measured finely, not at the fit's own probes, between which
    // a cubic may stray by up to a fifth of the tolerance.
    constexpr double kFineFlatness = 1e-5;
    constexpr double kBetweenProbes = 1.2;
    for (GlyphFont font : kGlyphFonts)
        for (const double size : {3.0, 9.0, 40.0})
            for (char32_t letter : std::u32string_view(U"9SgB"))
                for (const PathRecord& contour : GlyphPaths(LoadGlyph(font, letter, size))) {
                    PathRecord arcs = contour;
                    ASSERT_EQ(BZ_CurvesToArcs(0.0004, arcs), GEO_OK);
                    for (const double tolerance : {0.0003, 0.001}) {
                        PathRecord fitted = arcs;
                        ASSERT_EQ(BZ_ArcsToCurves(tolerance, fitted), GEO_OK);
                        const double deviation =
                            GeosShape::polyline(FinePolyline(fitted, kFineFlatness))
                                .hausdorffDistance(GeosShape::polyline(FinePolyline(arcs, kFineFlatness)));
                        EXPECT_LE(deviation, kBetweenProbes * tolerance + 2 * kFineFlatness)
                            << size << " in, at " << tolerance;
                    }
                }
}

TEST(ArcsToCurves, ABendNearTheEndOfALongRunIsNotCutAcross) {
    // A short line, a gentle arc and a slight kink, then a line six to a thousand times as long, in either
    // order: as a contour's ring leaves the corner of a serif. Measured at points spread by its parameter,
    // or only from the cubic to the run, one cubic for the whole run cut the bend by over five times its
    // tolerance, unseen.
    constexpr double kTolerance = 0.00028;
    constexpr double kFineFlatness = 1e-6;
    constexpr double kBetweenProbes = 1.2;
    ForSeeds(300, [&](std::mt19937& random) {
        const double sense = random() % 2 ? 1 : -1;
        const double heading = Uniform(random, 0, 2 * std::numbers::pi);
        const double turn = sense * Uniform(random, 2, 15);
        const double kink = (random() % 2 ? 1 : -1) * Uniform(random, 0, 12);
        const double radius = Uniform(random, 0.01, 0.5);
        const Point start{1, 1};
        const Point bendStart = start + Direction(heading) * Uniform(random, 0.003, 0.05);
        const double side = sense * kHalfPi;
        const Point centre = bendStart + Direction(heading + side) * radius;
        const ArcElement bend = ArcInDegrees(centre, radius, RadToDeg(heading - side), turn);
        const Point far = bend.end + Direction(heading + DegToRad(turn + kink)) * Uniform(random, 0.3, 3);
        const PathRecord run = random() % 2
                                   ? PathRecord{Line{start, bendStart}, bend, Line{bend.end, far}}
                                   : PathRecord{Line{far, bend.end}, bend.reversed(), Line{bendStart, start}};
        PathRecord fitted = run;
        ASSERT_EQ(BZ_ArcsToCurves(kTolerance, fitted), GEO_OK);
        const double deviation =
            GeosShape::polyline(FinePolyline(fitted, kFineFlatness))
                .hausdorffDistance(GeosShape::polyline(FinePolyline(run, kFineFlatness)));
        EXPECT_LE(deviation, kBetweenProbes * kTolerance + 2 * kFineFlatness) << Kinds(fitted);
    });
}

TEST(ArcsToCurves, FitsGentleRunsAndKeepsCorners) {
    std::vector<Point> points;
    for (int degrees = 0; degrees <= 60; degrees += 3)
        points.push_back(Direction(DegToRad(degrees)));
    points.insert(points.end(), {Point{}, Point{0.5, 0}, Point{1, 0}});
    REGLIST regions;
    RegionNode& region = ListAppend(regions, RegionNode{});
    const PathRecord& path = ListAppend(region.loops, LoopNode{.path = PathRecord::polyline(points)}).path;
    ASSERT_EQ(BO_ArcsToCurves(0.005, regions), GEO_OK);
    EXPECT_EQ(Kinds(path), "CLLL");
}

TEST(ArcsToCurves, AnArcOnItsOwnKeepsItsStoredEnds) {
    // Ends that the angles miss by rounding, as a cut or an offset leaves them.
    const Arc turn{{0, 0}, 1, 0.3, 2.5};
    const ArcElement arc =
        ArcElement::between(turn.at(0) + Point{1e-9, 0}, turn, turn.at(1) + Point{0, -1e-9});
    PathRecord path{Line{{2, -1}, arc.start}, arc, Line{arc.end, {-2, -2}}};
    ASSERT_EQ(BZ_ArcsToCurves(0.001, path), GEO_OK);
    ASSERT_EQ(Kinds(path), "LCCCCL");
    EXPECT_EQ(path[1].start(), arc.start);
    EXPECT_EQ(path[4].end(), arc.end);
}

TEST(Flattening, ReportsPointsOfTheCurveWithRisingParameters) {
    const std::vector<FlatPoint> points = *BZ_FlattenCurve(kQuarterCircle, {.tolerance = 0.001});
    EXPECT_EQ(points.front().point, kQuarterCircle.start);
    EXPECT_EQ(points.back().point, kQuarterCircle.end);
    for (std::size_t i = 1; i < points.size(); ++i) {
        EXPECT_GT(points[i].t, points[i - 1].t);
        EXPECT_THAT(points[i].point, IsNear(kQuarterCircle.at(points[i].t), 1e-12));
        EXPECT_NEAR(Length(Midpoint(points[i - 1].point, points[i].point)), 1, 0.002);
    }
    EXPECT_GT(BZ_FlattenCurve(kQuarterCircle, {.tolerance = 100})->size(), 2u);
    EXPECT_EQ(BZ_FlattenCurve(LineAsCubic({{0.1, 0.2}, {3.3, 7.7}}), {.tolerance = 0.001})->size(), 2u);
    EXPECT_EQ(BZ_FlattenCurve(kQuarterCircle, {1, FlatnessMode::Size, FlattenMethod::HalveOnce})->size(), 3u);
    EXPECT_TRUE(BZ_FlattenCurve(kQuarterCircle, {1, FlatnessMode::Size, FlattenMethod::WholeOnly})->empty());
}

/// How far the curve strays between two of its flattened points: from their chord's line, and from the chord.
struct Stray {
    double fromLine = 0;
    double fromChord = 0;
};

Stray StrayOfPiece(const Cubic& curve, const FlatPoint& from, const FlatPoint& to) {
    constexpr int kSamples = 64;
    const Line chord{from.point, to.point};
    const Point along = (to.point - from.point) / Distance(from.point, to.point);
    Stray stray;
    for (int sample = 1; sample < kSamples; ++sample) {
        const Point point = curve.at(from.t + (to.t - from.t) * sample / kSamples);
        stray.fromLine = std::max(stray.fromLine, std::abs(Cross(along, point - from.point)));
        stray.fromChord = std::max(stray.fromChord, NearestPointOnSegment(chord, point).distance);
    }
    return stray;
}

TEST(Flattening, KeepsEveryPieceNearItsChordsLineButNotNearTheChord) {
    constexpr double kTolerance = 0.01;
    // A piece whose controls lie on one side is judged by 4/9 of the farther control's distance,
    // where the curve can come 3/4 of it from the line.
    constexpr double kWorstShortfall = (3.0 / 4.0) / (4.0 / 9.0);
    double worstFromLine = 0;
    for (double x1 = -1.5; x1 <= 2.5; x1 += 0.25)
        for (double y1 = -1; y1 <= 1; y1 += 0.25)
            for (double x2 = -1.5; x2 <= 2.5; x2 += 0.5)
                for (double y2 = -1; y2 <= 1; y2 += 0.5) {
                    const Cubic curve{{0, 0}, {x1, y1}, {x2, y2}, {1, 0}};
                    const std::vector<FlatPoint> points = *BZ_FlattenCurve(curve, {.tolerance = kTolerance});
                    for (std::size_t i = 1; i < points.size(); ++i)
                        worstFromLine =
                            std::max(worstFromLine, StrayOfPiece(curve, points[i - 1], points[i]).fromLine);
                }
    EXPECT_LE(worstFromLine, kWorstShortfall * kTolerance);
    EXPECT_GT(worstFromLine, kTolerance);

    // The first half of this curve runs back behind its start and returns close to the same line,
    // so it passes as flat, far from its chord.
    const Cubic backwards{{0, 0}, {-1.5, -0.25}, {-0.5, 0}, {1, 0}};
    const std::vector<FlatPoint> points = *BZ_FlattenCurve(backwards, {.tolerance = kTolerance});
    ASSERT_GE(points.size(), 2u);
    ASSERT_EQ(points[1].t, 0.5);
    const Stray stray = StrayOfPiece(backwards, points[0], points[1]);
    EXPECT_LE(stray.fromLine, kTolerance);
    EXPECT_GT(stray.fromChord, 10 * kTolerance);

    // Controls on the chord's line give one segment however far beyond its ends they lie.
    const Cubic retracing{{0, 0}, {-1.5, 0}, {2.5, 0}, {1, 0}};
    EXPECT_EQ(BZ_FlattenCurve(retracing, {.tolerance = kTolerance})->size(), 2u);
}

TEST(Flattening, ReachesHolesKeepsArcsAndRefusesNoTolerance) {
    REGLIST regions;
    RegionNode& hole = ListAppend(ListAppend(regions, RegionNode{}).children, RegionNode{});
    const PathRecord& path = ListAppend(hole.loops, LoopNode{.path = Tag()}).path;
    EXPECT_EQ(BO_FlattenRegionTree({0, FlatnessMode::Size}, regions), GEO_BADARG);
    ASSERT_EQ(BO_FlattenRegionTree({1.5, FlatnessMode::Size}, regions), GEO_OK);
    EXPECT_EQ(Kinds(path), "LLLALLLLL");
    EXPECT_EQ(path[3], Tag()[1]);
}

}  // namespace
}  // namespace tavrix::test
