/*
 * Checks the points, kinds of contact and parameters reported where two lines, cubics or arcs
 * meet, and how a line or curve lies to a box. The hit tests build elements whose meeting points
 * follow from algebra or symmetry, pass them to the general BZ_ElementHits or to a call for one
 * pair of shapes, and compare the ElementHits that come back. In those, tA is a parameter on the
 * first argument and tB on the second, so the order of the arguments matters.
 */
#include "geometry/hits/element_hits.h"

#include <random>

#include "fixtures.h"
#include "geometry/hits/box_tests.h"
#include "tavcore/curve_maths.h"

namespace tavrix::test {
namespace {

using testing::DoubleNear;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pointwise;

// Keeps the order and any repeats of the hits, so ElementsAre on the result checks sequence and
// count too.
std::vector<Point> Points(const ElementHits& found) {
    std::vector<Point> points;
    for (const ElementHit& hit : found.hits)
        points.push_back(hit.point);
    return points;
}

TEST(SegmentHits, CrossSnapAndOverlap) {
    const Line level{{0, 0}, {4, 0}};
    struct Case {
        Line other;
        HitKind kind;
        std::vector<Point> points;
    };
    // An end 5e-7 off the line is a crossing at that end itself, not at its foot on the line,
    // while 5e-6 off is a miss. The line from x = 6 back to 3 overlaps from 3 to 4, listed in the
    // direction of `level`.
    for (const auto& [other, kind, points] : std::vector<Case>{
             {{{1, -1}, {1, 3}}, HitKind::Crossing, {{1, 0}}},
             {{{1, 5e-7}, {1, 3}}, HitKind::Crossing, {{1, 5e-7}}},
             {{{1, 5e-6}, {1, 3}}, HitKind::None, {}},
             {{{2, 0}, {2, 0}}, HitKind::Crossing, {{2, 0}}},
             {{{6, 0}, {3, 0}}, HitKind::Overlap, {{3, 0}, {4, 0}}},
             {{{1, 0}, {2, 0}}, HitKind::Overlap, {{1, 0}, {2, 0}}},
             {{{0, 1}, {4, 1}}, HitKind::None, {}},
         }) {
        const ElementHits found = BZ_ElementHits(level, other);
        EXPECT_EQ(found.kind, kind);
        EXPECT_EQ(Points(found), points);
        for (const ElementHit& hit : found.hits)
            EXPECT_THAT(other.at(hit.tB), IsNear(level.at(hit.tA), 1e-6));
    }
    EXPECT_THAT(BZ_SegSegHits(level, level, Overlaps::Ignored, 1e-6).hits, IsEmpty());
}

TEST(LineCubicHits, KeepsCrossingsThatLieCloseTogether) {
    // Here x = 3t and y = 120 (t - 0.45)(t - 0.5)(t - 0.55), so the crossings are at x = 1.35, 1.5
    // and 1.65. Only BZ_LineCurveHits is expected to list them in order along the line.
    const Cubic wave{{0, -14.85}, {1, 15.05}, {2, -15.05}, {3, 14.85}};
    EXPECT_THAT(Points(BZ_ElementHits(wave, Line{{0, 0}, {3, 0}})),
                ElementsAre(IsAt(1.65, 0), IsAt(1.35, 0), IsAt(1.5, 0)));
    EXPECT_THAT(Points(BZ_LineCurveHits({{0, 0}, {3, 0}}, wave, 1e-6)),
                ElementsAre(IsAt(1.35, 0), IsAt(1.5, 0), IsAt(1.65, 0)));
    EXPECT_THAT(BZ_ElementHits(wave, Line{{0, 0}, {1, 0}}).hits, IsEmpty());
    EXPECT_THAT(Points(BZ_ElementHits(wave, Line{{1.5, -1e-6}, {1.5, 1e-6}})), ElementsAre(IsAt(1.5, 0)));
}

TEST(LineCubicHits, IsExactOnALargeCurveThatIsNearlyAParabola) {
    // The cubic term of y is -0.003 beside a square term of about -600, so a root formula that
    // divides by the leading coefficient would lose digits here.
    const Cubic arch{{0, 0}, {100, 200}, {200, 200.001}, {300, 0}};
    const ElementHits found = BZ_ElementHits(Line{{-10, 60}, {310, 60}}, arch);
    ASSERT_EQ(found.hits.size(), 2u);
    for (const ElementHit& hit : found.hits)
        EXPECT_NEAR(arch.at(hit.tB).y, 60, 1e-11);
}

TEST(LineCubicHits, TangentsAndDegenerateInput) {
    const Line level{{-1, 0}, {4, 0}};
    const Cubic parabola{{0, 3}, {1, -1}, {2, -1}, {3, 3}};
    const Cubic trueCubic{{0, 3}, {1, 0}, {2, -3}, {3, 6}};  // y = 3 (2t - 1)^2 (t + 1)
    EXPECT_THAT(Points(BZ_ElementHits(parabola, level)), ElementsAre(IsAt(1.5, 0)));
    // This curve also touches the line at t = 0.5, but unlike the parabola's touch it is expected
    // to give no hit.
    EXPECT_THAT(BZ_ElementHits(trueCubic, level).hits, IsEmpty());
    EXPECT_THAT(Points(BZ_ElementHits(kQuarterCircle, Line{{-1, 1}, {1, 1}})), ElementsAre(IsAt(0, 1)));
    EXPECT_EQ(BZ_ElementHits(Element::point(ElementKind::Cubic, {}), level).kind, HitKind::Degenerate);

    // Here x = 1 + 3t^2 + 2t^3, so x = 4 falls near t = 0.81, not at the 0.6 that an even pace
    // from 1 to 6 would give.
    const Cubic straight{{1, 0}, {1, 0}, {2, 0}, {6, 0}};
    const ElementHits along = BZ_ElementHits(straight, level);
    EXPECT_EQ(along.kind, HitKind::Overlap);
    ASSERT_THAT(Points(along), ElementsAre(IsAt(1, 0), IsAt(4, 0)));
    EXPECT_THAT(straight.at(along.hits[1].tA), IsAt(4, 0));
}

TEST(CurveHits, FindsAllNineCrossings) {
    // With x = 2t - 1 this is y = 4x^3 - 3x, and swapping the axes gives x = 4y^3 - 3y. Two cubics
    // can cross at nine points at most, and these do: x = 0.809017 gives y = -0.309017, which
    // gives x back.
    const Cubic wave{{-1, -1}, {-1.0 / 3, 5}, {1.0 / 3, -5}, {1, 1}};
    const Cubic swapped = Affine{{0, 1}, {1, 0}}(wave);
    std::vector<double> xs;
    for (Point point : Points(BZ_ElementHits(wave, swapped)))
        xs.push_back(point.x);
    EXPECT_THAT(xs, Pointwise(DoubleNear(1e-6), {-1.0, -0.809017, -0.707107, -0.309017, 0.0, 0.309017,
                                                 0.707107, 0.809017, 1.0}));

    const ElementHits same = BZ_ElementHits(wave, wave.reversed());
    EXPECT_EQ(same.kind, HitKind::Coincident);
    EXPECT_EQ(same.hits.front().tB, 1);
}

TEST(CurveHits, ASharedStretchGivesItsEnds) {
    const Cubic& curve = kQuarterCircle;
    // The first curve covers 0 to 0.7 of the quarter circle, so 1.0 to 0.6 shares 0.6 to 0.7. The
    // ends come in the first curve's direction even where the second runs backwards.
    for (const auto& [from, to] : {std::pair(0.3, 1.0), {0.0, 0.4}, {0.5, 0.2}, {1.0, 0.6}}) {
        const ElementHits found =
            BZ_ElementHits(BezierBetween(curve, 0, 0.7), BezierBetween(curve, from, to));
        EXPECT_EQ(found.kind, HitKind::Overlap);
        EXPECT_THAT(Points(found), ElementsAre(IsNear(curve.at(std::min(from, to)), 1e-9),
                                               IsNear(curve.at(std::min(0.7, std::max(from, to))), 1e-9)));
    }
    // Pieces that only meet end to end share one point, not a stretch.
    const auto [first, second] = SplitBezierAt(curve, 0.4);
    EXPECT_THAT(Points(BZ_ElementHits(first, second)), ElementsAre(first.end));
}

TEST(CurveHits, AnEndThatLiesOnTheOtherCurveIsFoundOnce) {
    std::mt19937 random(3);
    std::uniform_real_distribution<double> unit(0.05, 0.95);
    for (int trial = 0; trial < 200; ++trial) {
        const Point foot = kQuarterCircle.at(unit(random));
        // The stem starts on the arc and heads for the centre, so its start is the one meeting
        // point, which must not count both as an end and as a crossing.
        const Point inward = -foot * (0.05 * unit(random));
        const Cubic stem{foot, foot + inward, foot + inward + LeftNormal(inward), foot + inward * 2};
        EXPECT_THAT(Points(BZ_ElementHits(kQuarterCircle, stem)), ElementsAre(IsNear(foot, 1e-9)));
    }
}

TEST(CurveHits, CurvesThatTouchDoSoOnce) {
    for (double t : {0.21, 0.5, 0.77}) {
        const Point touch = kQuarterCircle.at(t);
        // Scaling about the touch keeps the tangent there: 0.5 puts a smaller curve on the same
        // side, -1 one on the opposite side.
        for (double scale : {0.5, -1.0}) {
            const ElementHits found =
                BZ_ElementHits(kQuarterCircle, Affine::scaling(scale, scale, touch)(kQuarterCircle));
            EXPECT_EQ(found.kind, HitKind::Crossing);
            EXPECT_THAT(Points(found), ElementsAre(IsNear(touch, 1e-6)));
        }
    }
}

TEST(CurveHits, CloseCrossingsOnALongRayStayApart) {
    // The two crossings are about 0.046 apart on a ray of 100, less than a two-thousandth of its
    // length.
    const Cubic hairpin{{50, -1}, {50, 2}, {50.05, 2}, {50.05, -1}};
    EXPECT_EQ(BZ_LineCurveHits({{0, 0}, {100, 0}}, hairpin, 1e-6).hits.size(), 2u);
}

TEST(CurveHits, FollowsAStraightCurvePastItsOwnEnd) {
    // x climbs past 3 before it returns to 1, so a plain segment between the ends would miss x =
    // 2.
    const Cubic overshooting{{0, 0}, {4, 0}, {4, 0}, {1, 0}};
    const ElementHits found = BZ_LineCurveHits({{2, -1}, {2, 1}}, overshooting, 1e-6);
    ASSERT_FALSE(found.hits.empty());
    EXPECT_THAT(overshooting.at(found.hits.front().tB), IsAt(2, 0));
}

TEST(CurveHits, BadInputGivesAStatus) {
    EXPECT_EQ(BZ_CurveCurveHits(kQuarterCircle, {{0, 0}, {kNaN, 0}, {1, 1}, {2, 2}}, 1e-6).status,
              GEO_BADARG);
    const ElementHits speck = BZ_LineCurveHits({{5, 5}, {5, 5}}, kQuarterCircle, 1e-6);
    EXPECT_EQ(speck.kind, HitKind::Degenerate);
    EXPECT_EQ(speck.status, GEO_NONE);
    // At 1e200 the square of a coordinate overflows a double.
    for (double scale : {1e12, 1e200}) {
        const Cubic huge = Affine::scaling(scale, scale)(kQuarterCircle);
        EXPECT_EQ(BZ_LineCurveHits({{0, 0}, {scale, scale}}, huge, 0).status, GEO_OK);
    }
    EXPECT_EQ(BZ_ElementHits(kQuarterCircle, ArcInDegrees({}, 1, 0, 90)).status, GEO_BADCODE);
}

TEST(ArcHits, LinesAgainstWideArcsTangentsAndEnds) {
    const ArcElement wide = ArcInDegrees({}, 1, 0, 270);
    const ElementHits found = BZ_ElementHits(wide, Line{{0, 0.5}, {2, 0.5}});
    ASSERT_THAT(Points(found), ElementsAre(IsAt(0.866025, 0.5, 1e-6)));
    // The hit is at 30 degrees of a sweep of 270.
    EXPECT_NEAR(found.hits[0].tA, 1.0 / 9, 1e-12);

    // A touch on an arc is listed as two equal hits.
    EXPECT_THAT(Points(BZ_LineArcHits({{-2, 1}, {2, 1}}, wide)), ElementsAre(IsAt(0, 1), IsAt(0, 1)));
    // The circle's other crossing, (0.6, -0.8), lies beyond the arc's end at 270 degrees.
    EXPECT_THAT(Points(BZ_LineArcHits({{0.6, -2}, {0.6, 2}}, wide)), ElementsAre(IsAt(0.6, 0.8)));
    EXPECT_THAT(Points(BZ_LineArcHits({{0, 0}, {0.6, 0.8}}, wide)), ElementsAre(IsAt(0.6, 0.8)));
    // Ending 1e-10 short is a miss here; there is no snap as for two segments.
    EXPECT_THAT(BZ_LineArcHits({{0, 0}, {0, 1 - 1e-10}}, wide).hits, IsEmpty());
}

TEST(ArcHits, ACrossingAtAJointIsNeverLost) {
    // Rounding could put the joint just outside both arcs, so each whole degree is tried and both
    // arcs must report it.
    for (int degrees = 1; degrees < 360; ++degrees) {
        const ArcElement before = ArcInDegrees({3.3, 7.1}, 2.7, degrees - 40, 40);
        const ArcElement after = ArcInDegrees({3.3, 7.1}, 2.7, degrees, 40);
        const Line spoke{before.centre, Lerp(before.centre, before.end, 1.5)};
        EXPECT_EQ(BZ_LineArcHits(spoke, before).hits.size() + BZ_LineArcHits(spoke, after).hits.size(), 2u);
    }
}

TEST(ArcHits, ArcsOfTwoCirclesAndOfOne) {
    const ArcElement upper = ArcInDegrees({}, 5, 0, 180);
    EXPECT_THAT(Points(BZ_ArcArcHits(upper, ArcInDegrees({6, 0}, 5, 270, -180))), ElementsAre(IsAt(3, 4)));
    EXPECT_THAT(Points(BZ_ArcArcHits(upper, ArcInDegrees({0, 7}, 2, 180, 180))),
                ElementsAre(IsAt(0, 5), IsAt(0, 5)));
    EXPECT_EQ(BZ_ArcArcHits(upper, ArcInDegrees({}, 4, 0, 180)).kind, HitKind::None);
    EXPECT_EQ(BZ_ArcArcHits(upper, ArcInDegrees({}, 5, 200, 90)).kind, HitKind::None);
    EXPECT_EQ(BZ_ArcArcHits(upper, upper.reversed()).kind, HitKind::Coincident);

    struct Case {
        double start;
        double sweep;
        Point first;
        Point second;
    };
    // The ends of `upper` come first, then those of the other arc, so 180 degrees precedes 90 in
    // the first case. Arcs that share only their two ends still count as an overlap.
    for (const auto& [start, sweep, first, second] :
         {Case{90, 180, {-5, 0}, {0, 5}}, Case{0, 90, {5, 0}, {0, 5}}, Case{180, 180, {5, 0}, {-5, 0}}}) {
        const ElementHits found = BZ_ArcArcHits(upper, ArcInDegrees({}, 5, start, sweep));
        EXPECT_EQ(found.kind, HitKind::Overlap);
        EXPECT_THAT(Points(found), ElementsAre(IsNear(first, 1e-9), IsNear(second, 1e-9)));
    }
}

TEST(BoxTests, SayHowACurveMeetsTheBox) {
    const Box box = AssigAM2DBox({0, 0}, {1, 1});
    EXPECT_EQ(BZ_LNboxintersected(box, {{-1, 0.5}, {2, 0.5}}), BoxContact::Crosses);
    EXPECT_EQ(BZ_LNboxintersected(box, {{0.5, 0.5}, {2, 2}}), BoxContact::StartInside);
    // Running along an edge does not count as entering the box.
    EXPECT_EQ(BZ_LNboxintersected(box, {{-1, 0}, {2, 0}}), BoxContact::Apart);
    EXPECT_EQ(BZ_LNboxintersected(box, {{-1, 0.5}, {0.5, 2}}), BoxContact::Apart);

    // It starts above the box, goes round it, and dips in through the bottom edge only.
    const Cubic roundTheBack{{-0.6, 1.1}, {-0.6, -3}, {0.7, 2.4}, {0.7, -1}};
    EXPECT_EQ(BZ_CVboxintersected(box, roundTheBack), BoxContact::Crosses);
    // The curve's ends lie on the box's edges and still count as inside.
    EXPECT_EQ(BZ_CVboxintersected(box, kQuarterCircle), BoxContact::BothInside);
    // The box's far corner is 0.85 from the origin, so the curve passes outside it although their
    // bounds overlap.
    EXPECT_EQ(BZ_CVboxintersected({0.1, 0.1, 0.6, 0.6}, kQuarterCircle), BoxContact::Apart);

    // Both ends are outside; only the crest at (0.5, 0.03) enters, and the sweep reaches it after
    // passing a full turn, at 5/2 pi.
    EXPECT_TRUE(BZ_ARCboxintersected(box, {{0.5, -2}, 2.03, kPi - 0.2, kPi + 2.5}));
    EXPECT_FALSE(BZ_ARCboxintersected(box, {{0.5, 0.5}, 2, 0, kTwoPi}));
}

}  // namespace
}  // namespace tavrix::test
