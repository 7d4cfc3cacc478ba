#include "offset/distort/apply.h"
#include "offset/distort/envelope_presets.h"
#include "offset/distort/mappings.h"
#include "offset/offset_checks.h"
#include "support/drawing.h"
#include "support/oracle_geos.h"
#include "tavcore/maths.h"

namespace tavrix::test {
namespace {

const Box kBox{0, 0, 4, 1};
const DsQuadRecord kIdentity{{Point{0, 0}, Point{1, 0}, Point{1, 1}, Point{0, 1}}};

void ExpectPoint(const GeoResult<Point>& actual, Point expected, double tolerance = 1e-12) {
    ASSERT_TRUE(actual) << static_cast<int>(actual.status());
    EXPECT_NEAR(actual->x, expected.x, tolerance);
    EXPECT_NEAR(actual->y, expected.y, tolerance);
}

/// The outline through a distortion, every line first made cubics, each refined to `tolerance`. A line is
/// cut in `cuts` first, so that no cubic's image needs more pieces than it may have.
Outline Distorted(const Outline& outline, const Distortion& distortion, const Box& box, double tolerance,
                  int cuts = 1) {
    std::vector<Cubic> sources;
    for (const Segment& segment : outline.segments()) {
        if (const Line* line = std::get_if<Line>(&segment)) {
            for (int cut = 0; cut < cuts; ++cut)
                sources.push_back(LineToCubicThirds({line->at(static_cast<double>(cut) / cuts),
                                                     line->at(static_cast<double>(cut + 1) / cuts)}));
        } else {
            sources.push_back(std::get<Cubic>(segment));
        }
    }
    std::vector<Cubic> pieces;
    for (const Cubic& curve : sources) {
        const GeoResult<std::vector<Cubic>> image = DistortCubic(curve, 0.5, tolerance, distortion, box);
        EXPECT_EQ(image.status(), GEO_OK);
        if (image)
            pieces.insert(pieces.end(), image->begin(), image->end());
    }
    Outline result(pieces.front().start);
    for (const Cubic& piece : pieces)
        result.curveTo(piece.control1, piece.control2, piece.end);
    return result.close();
}

TEST(Distortion, AnArcBendsABoxIntoHalfARing) {
    const DsArcRecord arc{.centre = {0.5, 0}, .r1 = 2, .r2 = 3, .start = 0, .sweep = 0.5};
    ExpectPoint(DS_Arc({2, 0}, arc, kBox), {2, 2});
    ExpectPoint(DS_Arc({0, 1}, arc, kBox), {-1, 0});
    const Outline ring = Distorted(Outline::of(kBox), arc, kBox, 1e-4, 4);
    // Half of the ring between radii 2 and 3.
    EXPECT_NEAR(std::abs(ring.signedArea()), kPi * (9 - 4) / 2, 1e-3);
    for (const Point point : ring.flattened(1e-5)) {
        const double radius = Distance(point, {2, 0});
        EXPECT_TRUE(std::abs(point.y) < 1e-9 || (radius > 2 - 2e-4 && radius < 3 + 2e-4))
            << point.x << " " << point.y;
    }
}

TEST(Distortion, NeutralRecordsLeavePointsAlone) {
    DsPerspPlaneRecord rectangle{.corners = kIdentity.corners};
    ASSERT_EQ(InitPerspective(rectangle), GEO_OK);
    EXPECT_EQ(rectangle.flags, 0u);
    for (const Point point : {Point{0, 0}, Point{1.5, 0.25}, Point{4, 1}, Point{3.9, 0.01}}) {
        ExpectPoint(DS_Quadril(point, kIdentity, kBox), point);
        ExpectPoint(DS_Side(point, DsSideRecord{}, kBox), point);
        ExpectPoint(DS_PerspPlane(point, rectangle, kBox), point);
    }
}

TEST(Distortion, ABentBottomRisesAtItsBreak) {
    const DsSideRecord bent{.sides = kBottomSide, .breaks = {0, 0, 0, 0.5}, .amounts = {0, 0, 0, 0.2}};
    ExpectPoint(DS_Side({2, 0}, bent, kBox), {2, 0.2});
    ExpectPoint(DS_Side({0, 0}, bent, kBox), {0, 0});
    ExpectPoint(DS_Side({4, 0}, bent, kBox), {4, 0});
    ExpectPoint(DS_Side({1, 0}, bent, kBox), {1, 0.1});
    // A segment across the break keeps it as a corner.
    const GeoResult<std::vector<Point>> line = DistortLine({{0, 0}, {4, 0}}, bent, kBox);
    ASSERT_TRUE(line);
    ASSERT_EQ(line->size(), 3u);
    EXPECT_NEAR((*line)[1].y, 0.2, 1e-12);
    EXPECT_EQ(DistortLine({{0, 0}, {4, 0}}, kIdentity, kBox)->size(), 2u);
}

TEST(Distortion, FlatBoxesAndParallelRaysAreRefused) {
    const Box flat{0, 0, 4, 0};
    EXPECT_FALSE(DS_Arc({1, 0}, DsArcRecord{}, flat));
    EXPECT_FALSE(DS_Quadril({1, 0}, kIdentity, flat));
    EXPECT_FALSE(DS_Sphere({1, 0}, DsSphereRecord{}, flat));
    EXPECT_FALSE(DS_Cylinder({1, 0}, 1, ViewParams{}, flat));
    EXPECT_FALSE(DS_Corner({1, 0}, DsCornerRecord{}, flat));
    EXPECT_FALSE(DS_Corner({1, 0}, DsCornerRecord{.split = 1}, kBox));
    // The eye at the picture's own depth sees along it.
    EXPECT_EQ(Project_Cylind(1, 1, 2, {0, 0}, 2).status(), GEO_BADARG);
    ExpectPoint(Project_Cylind(1, 1, 1, {0, 0}, 2), {2, 2});
}

TEST(Distortion, ProjectionsScaleByTheirDepth) {
    // The corner of two walls at the middle: points on it come forward, those at the sides stay.
    const DsCornerRecord corner{.eye = {0.5, 0.5}, .depth = 4, .split = 0.5};
    ExpectPoint(DS_Corner({0, 0}, corner, kBox), {0, 0});
    // At the corner g is 2 and the depth 16, so the point moves away from the eye by 16/14.
    ExpectPoint(DS_Corner({2, 1}, corner, kBox), Point{2, 0.5} + Point{0, 0.5} * (16.0 / 14.0));
    // With the corner at the left side the whole box goes onto the right-hand wall: its left edge comes
    // forward as the middle did, and its right edge stays.
    const DsCornerRecord leftCorner{.eye = {0.5, 0.5}, .depth = 4, .split = 0};
    ExpectPoint(DS_Corner({0, 1}, leftCorner, kBox), Point{2, 0.5} + Point{0, 0.5} * (16.0 / 14.0));
    ExpectPoint(DS_Corner({4, 1}, leftCorner, kBox), {4, 1});
    // A sphere's middle maps to its centre's level and its top edge to its top.
    const DsSphereRecord sphere{.centre = {5, 5}, .radius = 2, .spanH = kPi / 2, .spanV = kPi / 2};
    ExpectPoint(DS_Sphere({2, 0.5}, sphere, kBox), {5, 5});
    // The identity view leaves a point at depth 0 where it is.
    const ViewMatrix identity = SetMatrix(0, 0, 0, 0, 0, 0);
    ExpectPoint(DS_3DViewing(1, 0.5, 0, ViewParams{{0.5, 0.5}, 3}, identity, kBox), {1, 0.5});
    // A quarter turn about z takes x to y.
    const ViewMatrix turn = SetMatrix(0, 0, kPi / 2, 0, 0, 0);
    EXPECT_NEAR(turn[0][1], 1, 1e-12);
    EXPECT_NEAR(turn[1][0], -1, 1e-12);
}

TEST(Distortion, PerspectiveStaysFiniteBeyondItsNearSide) {
    DsPerspPlaneRecord tilted{.corners = {Point{0, 0}, Point{1, 0.25}, Point{1, 0.75}, Point{0, 1}}};
    ASSERT_EQ(InitPerspective(tilted), GEO_OK);
    EXPECT_EQ(tilted.flags, static_cast<unsigned>(DsPerspPlaneRecord::kLeftLonger));
    EXPECT_EQ(tilted.strength, 0.5);
    for (const double x : {-1.0, 0.0, 2.0, 4.0, 5.0}) {
        const GeoResult<Point> mapped = DS_PerspPlane({x, 0.5}, tilted, kBox);
        ASSERT_TRUE(mapped);
        EXPECT_TRUE(std::isfinite(mapped->x) && std::isfinite(mapped->y)) << x;
    }
    // The corners stay on the quadrilateral.
    ExpectPoint(DS_PerspPlane({4, 1}, tilted, kBox), {4, 0.75});
    DsPerspPlaneRecord weak = tilted;
    weak.strength = 0;
    EXPECT_EQ(InitPerspective(weak), GeoStatus::HF_NOTHING);
}

TEST(Distortion, SideCurvesAndTheirRoots) {
    EXPECT_EQ(LineMap(1, 5, 1, 2, 4), 3);
    EXPECT_EQ(LineMap(0, 1, 2, 0, 4), 2);
    // A straight span meets a line at once.
    const CubicPolynomial straight = BezierToPolynomial(LineToCubicThirds({{0, 0}, {3, 3}}));
    const auto root = FastCubicLineRoot(straight, 1, 0, -1, 1e-4);
    ASSERT_TRUE(root && *root);
    EXPECT_NEAR((*root)->y, 1, 1e-12);

    // A bottom bent as an arch through (0.5, -0.3) by its control points at height -0.4.
    DsSdCurveRecord patch{.sides = kBottomSide};
    patch.curves = {std::vector<Point>{{0, 0}, {0.25, -0.4}, {0.75, -0.4}, {1, 0}},
                    {{1, 0}, {1, 1}},
                    {{0, 1}, {1, 1}},
                    {{0, 0}, {0, 1}}};
    ExpectPoint(DS_SideCurve({2, 0}, patch, kBox), {2, -0.3}, 1e-9);
    ExpectPoint(DS_SideCurve({0, 1}, patch, kBox), {0, 1}, 1e-9);
    // Positions past the ends of a side curve take its ends; a curve of no span is refused.
    ExpectPoint(CurvePt(patch.curves[0], false, 1, 1.5), {1, 0}, 1e-4);
    ExpectPoint(CurvePt(patch.curves[0], true, 1, -0.5), {0, 0});
    EXPECT_FALSE(CurvePt(std::vector<Point>{{0, 0}, {1, 0}}, true, 1, 0.5));
    // An upright span never meets an upright line, and the search says so with -7.
    const std::vector<Point> upright{{0, 0}, {0, 1}, {0, 2}, {0, 3}};
    EXPECT_EQ(FastCubicLineRoot(BezierToPolynomial({upright[0], upright[1], upright[2], upright[3]}), 1, 0,
                                -1, 1e-4)
                  .status(),
              static_cast<GeoStatus>(-7));
    EXPECT_EQ(CurvePt(upright, false, 1, 0.5).status(), static_cast<GeoStatus>(-7));

    // A cleared side runs straight to its second point, but the corner term takes its last. At (0.5, 0) in
    // the box: B = (0.5, 0), L = (0, 0), R = (1, 0) and the corner term (0, 0) + 0.5 ((7, 7) - (0, 0)), so
    // the point is (0.5, 0) + 0.5 (0, 0) + 0.5 (1, 0) - (3.5, 3.5) = (-2.5, -3.5), which the 4 by 1 box makes
    // (-10, -3.5).
    DsSdCurveRecord cleared{.sides = 0};
    cleared.curves = {
        std::vector<Point>{{0, 0}, {1, 0}, {7, 7}}, {{1, 0}, {1, 1}}, {{0, 1}, {1, 1}}, {{0, 0}, {0, 1}}};
    ExpectPoint(DS_SideCurve({2, 0}, cleared, kBox), {-10, -3.5}, 1e-9);
    RecordingUser user;
    EXPECT_EQ(DistortPoint({5, 0}, patch, kBox).status(), GEO_BADARG);
    EXPECT_EQ(user.messages.size(), 1u);
}

TEST(Distortion, CubicsAreSplitOnlyWhereTheImageStrays) {
    const GeoResult<std::vector<Cubic>> same =
        DistortCubic(LineToCubicThirds({{0, 0}, {4, 1}}), 0.5, 1e-6, kIdentity, kBox);
    ASSERT_TRUE(same);
    EXPECT_EQ(same->size(), 1u);
    const DsSphereRecord sphere{.centre = {5, 5}, .radius = 2, .spanH = kPi, .spanV = kPi / 2};
    const auto bent = DistortCubic(LineToCubicThirds({{0, 0.5}, {4, 0.5}}), 0.5, 1e-4, sphere, kBox);
    ASSERT_TRUE(bent);
    EXPECT_GT(bent->size(), 1u);
    for (std::size_t i = 1; i < bent->size(); ++i)
        EXPECT_EQ((*bent)[i].start, (*bent)[i - 1].end);
}

TEST(Distortion, ACubicsImageHasAtMostSixtySixPieces) {
    // Across the middle of the sphere's box the line maps onto the line y = 5, x = 5 - 2 cos(pi x / 4),
    // which the image of its thirds, 3, 4, 6 and 7, meets at its middle but misses at a quarter. So it is
    // split there, and its first quarter, which so fine a tolerance would cut into millions, takes all of
    // the pieces: the rest stays one piece, through the mapped thirds of the line from x = 1 to 4.
    const DsSphereRecord sphere{.centre = {5, 5}, .radius = 2, .spanH = kPi, .spanV = kPi};
    const Line line{{0, 0.5}, {4, 0.5}};
    const auto image = DistortCubic(LineToCubicThirds(line), 0.5, 1e-12, sphere, kBox);
    ASSERT_TRUE(image);
    EXPECT_EQ(image.status(), GEO_UNREFINED);
    ASSERT_EQ(image->size(), 66u);
    for (std::size_t i = 1; i < image->size(); ++i)
        EXPECT_EQ((*image)[i].start, (*image)[i - 1].end);
    const double root2 = std::sqrt(2.0);
    const Cubic& last = image->back();
    const std::array<Point, 4> expected{{{5 - root2, 5}, {5, 5}, {5 + root2, 5}, {7, 5}}};
    const std::array<Point, 4> actual{last.start, last.control1, last.control2, last.end};
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(Distance(actual[i], expected[i]), 0, 1e-12) << i;

    // Where fewer pieces do, the tolerance is met and all is refined.
    const auto coarse = DistortCubic(LineToCubicThirds(line), 0.5, 1e-3, sphere, kBox);
    ASSERT_TRUE(coarse);
    EXPECT_EQ(coarse.status(), GEO_OK);
    EXPECT_LT(coarse->size(), 66u);
}

TEST(Distortion, SmallKinksAreSmoothedEvenAcrossTheSeam) {
    struct Case {
        double back;   ///< Direction from the joint to the incoming control, degrees.
        double ahead;  ///< Direction from the outgoing control to the joint.
        bool smoothed;
    };
    for (const auto [back, ahead, smoothed] :
         {Case{0, 10, true}, Case{179, -179, true}, Case{-175, 178, true}, Case{0, 30, false},
          Case{90, 90, false}}) {
        SCOPED_TRACE(back);
        const Point joint{1, 1};
        const Point before = joint + Direction(back * kPi / 180);
        const auto [incoming, outgoing] =
            SmoothJoint(before, joint, joint - Direction(ahead * kPi / 180) * 2);
        if (smoothed) {
            // The controls now lie on one line through the joint, at their old distances.
            EXPECT_NEAR(Cross(incoming - joint, outgoing - joint), 0, 1e-12);
            EXPECT_NEAR(Distance(outgoing, joint), 2, 1e-12);
            EXPECT_NEAR(Distance(incoming, joint), 1, 1e-12);
        } else {
            EXPECT_EQ(incoming, before);
        }
    }
}

TEST(Distortion, EnvelopePresets) {
    const Box box{0, 0, 6, 3};
    EnvelopeGrid grid = InitEnvelopeGrid(box);
    EXPECT_EQ(grid[12], (Point{6, 3}));
    EXPECT_EQ(grid[3], (Point{3, 1.5}));
    for (const int untouched : {9, 24})
        EXPECT_FALSE(EnvelopePreset(box, untouched)) << untouched;
    const std::optional<PresetEnvelope> all = EnvelopePreset(box, 23);
    ASSERT_TRUE(all);
    EXPECT_EQ(all->sides, 15u);
    EXPECT_EQ(all->grid[7], (Point{6.5, 0.5}));
    EXPECT_EQ(all->grid[17], (Point{2, 4.5}));
    const std::optional<PresetEnvelope> top = EnvelopePreset(box, 13);
    ASSERT_TRUE(top);
    EXPECT_EQ(top->sides, static_cast<unsigned>(kTopSide));
    EXPECT_NEAR(top->grid[13].y, 3 + 0.8 * 3, 1e-12);
}

}  // namespace
}  // namespace tavrix::test
