/*
 * Checks path editing, boxes, lengths, vector and angle helpers, evaluation, cutting and joining,
 * frames and status messages, mostly against values worked out by hand. The cutting test relies on
 * an invariant instead: a closed path cut at two places and joined again must enclose the same
 * area. Several cases sit on limits where an operation must refuse, fall back or treat two nearly
 * equal values as one.
 */
#include "fixtures.h"
#include "geometry/angles.h"
#include "geometry/evaluate.h"
#include "geometry/measure.h"
#include "geometry/sub_path.h"
#include "geometry/transform.h"
#include "support/drawing.h"

namespace tavrix::test {
namespace {

TEST(Path, KeepsItsJointsAndItsBoxThroughEdits) {
    PathRecord path = Through({{0, 0}, {9, 0}, {1, 1}, {0, 1}});
    // Replacing an element moves its neighbours' ends: element 0 now stops at (2, 0) and element 2
    // starts at (2, 1).
    path.replace(1, Line{{2, 0}, {2, 1}});
    EXPECT_EQ(path, Through({{0, 0}, {2, 0}, {2, 1}, {0, 1}}));
    path.setLastPoint({kNaN, 0});
    EXPECT_TRUE(BZ_PathInvalid(path));
    path.setLastPoint({0, 0});
    EXPECT_FALSE(BZ_PathInvalid(path));

    // The long form lets an element keep its own start, so the appended line leaves a gap after
    // (0, 0). Going back to the short form closes it by moving that start to the previous end.
    short2long(path);
    path.append(Line{{5, 5}, {6, 5}});
    EXPECT_EQ(path.back().start(), (Point{5, 5}));
    long2short(path);
    EXPECT_EQ(path.back().start(), (Point{0, 0}));
}

// An arc's box holds every point of the arc and reaches no further: it takes the circle's extreme along an
// axis exactly where the arc passes it, also where an end lies on the axis, either way round.
TEST(Path, AnArcsBoxFitsItInEitherSense) {
    for (const double startDegrees : {0.0, 30.0, 90.0, 135.0, 180.0, 269.0, 300.0})
        for (const double sweepDegrees : {0.0, 10.0, 90.0, 100.0, 180.0, 270.0, 359.0, 360.0}) {
            for (const double sense : {1.0, -1.0}) {
                const Arc arc{{3, -2}, 1.5, DegToRad(startDegrees), sense * DegToRad(sweepDegrees)};
                const Box box = Element(ArcElement::of(arc)).box();
                Box traced;
                // For a full circle the steps are 0.1 degrees, so the trace misses an extreme by
                // at most 1.5 * (1 - cos(0.05 degrees)) = 5.7e-7, inside the 1e-6 allowed.
                for (int step = 0; step <= 3600; ++step)
                    traced.add(arc.at(step / 3600.0));
                EXPECT_THAT(box.bottomLeft(), IsNear(traced.bottomLeft(), 1e-6))
                    << startDegrees << " " << sense * sweepDegrees;
                EXPECT_THAT(box.topRight(), IsNear(traced.topRight(), 1e-6))
                    << startDegrees << " " << sense * sweepDegrees;
            }
        }
}

TEST(CubicChordBound, TakesShareOfTheFartherControl) {
    // Controls 1 and 2 from the chord: 4/9 of 2 on one side, 3/4 of 2 on opposite sides or on the chord.
    EXPECT_NEAR(BZ_CubicChordBound({{3, 0}, {2, 1}, {1, 2}, {0, 0}}), 8.0 / 9.0, 1e-12);
    EXPECT_NEAR(BZ_CubicChordBound({{3, 0}, {2, 1}, {1, -2}, {0, 0}}), 1.5, 1e-12);
    EXPECT_NEAR(BZ_CubicChordBound({{0, 0}, {1, 0}, {2, 2}, {3, 0}}), 1.5, 1e-12);
}

TEST(Path, MeasuresLengthsAndCountsRoundItsSeam) {
    const PathRecord square = Through({{0, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}});
    const auto length = [&](std::size_t a, double tA, std::size_t b, double tB) {
        return *BZ_LengthBetween(square, PathPosition::on(square, a, tA), PathPosition::on(square, b, tB));
    };
    EXPECT_EQ(length(1, 0.25, 1, 0.75), 1);
    // Backwards on one element means round the seam: 8 - 1 = 7. Start and end of the closed path
    // are one place, so the distance between them below is 0 and not 8.
    EXPECT_EQ(length(1, 0.75, 1, 0.25), 7);
    EXPECT_EQ(length(3, 0.5, 0, 0.5), 2);
    EXPECT_EQ(length(0, 0, 3, 1), 0);
    EXPECT_EQ(*BZ_CountElements(square, Wrap::Allowed, 3, 1), 3u);
    EXPECT_EQ(BZ_CountElements(square, Wrap::Refused, 3, 1).status(), GEO_BADARG);
    // The expected length is an estimate, 0.42 of the control polygon plus 0.58 of the chord: 0.42
    // * 1.7377 + 0.58 * 1.4142 = 1.5501. The tag's bow, with a polygon of 4 and a chord of 2,
    // follows the same rule.
    EXPECT_NEAR(BZ_BezierLength(kQuarterCircle), 1.5501, 1e-4);
    EXPECT_NEAR(BZ_PathLength(Tag()), 8 + kPi + 0.42 * 4 + 0.58 * 2, 1e-12);
    EXPECT_EQ(BZ_PathSideOfLine({{0, 0}, {1, 0}}, square), LineSide::Left);
}

TEST(Vectors, TinyLengthsAreNone) {
    EXPECT_EQ(BZ_Distptpt({0, 0}, {1e-7, 0}), 0);
    EXPECT_DOUBLE_EQ(BZ_Distptpt({0, 0}, {1e-6, 0}), 1e-6);
    EXPECT_FALSE(BZ_Normalize({1e-7, 0}));
    EXPECT_EQ(BZ_PtOnSegment({{0, 0}, {1, 0}}, {1.00001, 0}, 1e-6), 1);
    EXPECT_EQ(BZ_VecsParallel({1, 0}, {-3, 0.01}), DirectionRelation::Opposite);
    EXPECT_EQ(BZ_LineLineRelation({{0, 0}, {1, 1}}, {{2, 2}, {3, 3}}).kind, LineRelationKind::Collinear);
}

TEST(Angles, ReduceAnyInputAndFollowWideSweeps) {
    EXPECT_EQ(BZ_AngleReduce(-kTwoPi), 0);
    EXPECT_DOUBLE_EQ(BZ_AngleReduce(7), 7 - kTwoPi);
    EXPECT_TRUE(std::isnan(BZ_AngleReduce(std::numeric_limits<double>::infinity())));
    EXPECT_DOUBLE_EQ(BZ_AngleBetween({0, 1}, {1, 0}), -kHalfPi);
    for (double sense : {1, -1}) {
        const auto sector = [&](double degrees) {
            return BZ_AngleSector(0, sense * DegToRad(270), sense * DegToRad(degrees));
        };
        // The arc covers 270 degrees, and an angle in the gap goes to the nearer end: 300 is 30
        // past the end, 330 is 30 short of the start. The clockwise arc mirrors this.
        EXPECT_EQ(sector(30), ArcSector::OnArc);
        EXPECT_EQ(sector(300), ArcSector::BeyondEnd);
        EXPECT_EQ(sector(330), ArcSector::BeforeStart);
    }
    EXPECT_EQ(BZ_ArcParamOfAngle(1, 0, 1), 0);
}

TEST(Evaluation, FindsADirectionWhereTheTangentVanishes) {
    const Cubic standing{{0, 0}, {0, 0}, {3, 4}, {3, 4}};
    EXPECT_THAT(*BZ_EvalCurve(standing, 0, EvalOrder::Tangent), IsAt(0.6, 0.8));
    EXPECT_THAT(*BZ_EvalCurve(standing, 1, EvalOrder::Tangent), IsAt(0.6, 0.8));
    // The true derivative is zero here, as the last two controls coincide; what comes back is 3 *
    // (3, 4), taken from the nearest control that differs.
    EXPECT_THAT(*BZ_CurveDerivative(standing, 1), IsAt(9, 12));

    const PathRecord path = Through({{0, 0}, {1, 0}, {1, 0}, {1, 1}, {1, 1}});
    // Element 1 is a single point and borrows its direction: at 0.2 from the element after it, (0,
    // 1), and at 0.7 from the one before, (1, 0). Element 3 is a point too but has no successor,
    // so 0.2 gives HF_NOTHING there.
    EXPECT_THAT(*BZ_EvalPath(path, 1, 0.2, EvalOrder::Tangent), IsAt(0, 1));
    EXPECT_THAT(*BZ_EvalPath(path, 1, 0.7, EvalOrder::Tangent), IsAt(1, 0));
    EXPECT_EQ(BZ_EvalPath(path, 3, 0.2, EvalOrder::Tangent).status(), HF_NOTHING);
    EXPECT_EQ(BZ_EvalPath(path, 4, 0, EvalOrder::Tangent).status(), GEO_BADARG);
    EXPECT_EQ(BZ_EvalPath(path, 0, kNaN, EvalOrder::Tangent).status(), GEO_BADARG);

    const Arc clockwise{{0, 0}, 2, kHalfPi, -kHalfPi};
    // A parameter 0.00005 past the end is still accepted, 0.0002 past it is not.
    EXPECT_THAT(*BZ_EvalArc(clockwise, 1.00005, EvalOrder::Tangent), IsAt(0, -1));
    EXPECT_EQ(BZ_EvalArc(clockwise, 1.0002, EvalOrder::Tangent).status(), GEO_BADARG);
}

TEST(Evaluation, ACornerHasTwoDirectionsAlsoAtTheSeam) {
    const PathRecord closed = Through({{0, 0}, {1, 0}, {0, 1}, {0, 0}});
    const PathRecord open = Through({{0, 0}, {1, 0}, {0, 1}});
    for (const PathPosition& seam : {PathPosition::startOf(closed), PathPosition::endOf(closed)}) {
        EXPECT_THAT(*BZ_TangentAt(closed, seam, TangentMode::Incoming), IsAt(0, -1));
        EXPECT_THAT(*BZ_TangentAt(closed, seam, TangentMode::Outgoing), IsAt(1, 0));
    }
    // Nothing comes in at the start of an open path, so the outgoing direction stands in.
    EXPECT_THAT(*BZ_TangentAt(open, PathPosition::startOf(open), TangentMode::Incoming), IsAt(1, 0));
}

TEST(SubPath, CuttingAnywhereAndRejoiningKeepsTheArea) {
    for (PathForm form : {PathForm::Short, PathForm::Long}) {
        const PathRecord tag(Tag().elements(), form);
        std::vector<PathPosition> cuts;
        for (std::size_t element = 0; element < tag.size(); ++element)
            for (double t : {0.0, 0.00005, 0.3, 0.8, 1.0})
                cuts.push_back(PathPosition::on(tag, element, t));
        for (const PathPosition& a : cuts) {
            const PathRecord restarted = *BZ_RestartPathAt(tag, a);
            EXPECT_THAT(restarted.firstPoint(), IsNear(a.point, 1e-12));
            EXPECT_NEAR(EnclosedArea(restarted), kTagArea, 1e-9);
            for (const PathPosition& b : cuts) {
                // Between coinciding places a sub-path is a point and not the loop, so the two
                // parts would not make up the whole.
                if (PointsMeet(a.point, b.point))
                    continue;
                const GeoResult<PathRecord> whole = BZ_JoinPaths(*BZ_SubPath(tag, Wrap::Allowed, a, b),
                                                                 *BZ_SubPath(tag, Wrap::Allowed, b, a));
                ASSERT_TRUE(whole);
                EXPECT_EQ(whole->form(), form);
                // Each of the two cuts splits at most one element in two.
                EXPECT_LE(whole->size(), tag.size() + 2);
                EXPECT_NEAR(EnclosedArea(*whole), kTagArea, 1e-9);
            }
        }
    }
}

TEST(SubPath, EmptyWholeAndImpossibleRanges) {
    const PathRecord tag = Tag();
    const PathPosition start = PathPosition::startOf(tag);
    const PathPosition end = PathPosition::endOf(tag);
    const PathPosition middle = PathPosition::on(tag, 1, 0.5);
    EXPECT_EQ(*BZ_SubPath(tag, Wrap::Refused, start, end), tag);
    EXPECT_EQ(*BZ_SubPath(tag, Wrap::Allowed, middle, middle), BZ_PointPath(middle.point, ElementKind::Arc));
    EXPECT_TRUE(BZ_PathDegenerate(*BZ_SubPath(tag, Wrap::Allowed, end, start)));
    EXPECT_EQ(BZ_SubPath(tag, Wrap::Refused, middle, start).status(), GEO_BADARG);
    EXPECT_EQ(BZ_SubPath({}, Wrap::Allowed, start, start).status(), GEO_BADARG);
    EXPECT_EQ(BZ_SplitPathAt(tag, {9, 0, {}}).status(), GEO_BADARG);
    EXPECT_EQ(BZ_SplitPathAt(tag, start)->second, tag);

    const PathRecord gapped({Line{{0, 0}, {1, 0}}, Line{{2, 0}, {3, 0}}}, PathForm::Long);
    EXPECT_TRUE(BZ_SubPath(gapped, Wrap::Refused, {0, 1, {1, 0}}, {1, 0, {2, 0}})->empty());

    PathRecord line = BZ_LinePath({-1, 0}, {1e-6, 0});
    EXPECT_EQ(BZ_JoinPaths(line, tag).status(), GEO_BADARG);
    EXPECT_EQ(BZ_AppendPath(line, tag), GEO_BADARG);
    EXPECT_EQ(*BZ_JoinPaths({}, tag), tag);
    PathRecord twice = tag;
    // The path is its own source here, so appending must not go on to read the elements it has
    // just added; two rounds enclose twice the area.
    EXPECT_EQ(BZ_AppendPath(twice, twice), GEO_OK);
    EXPECT_NEAR(EnclosedArea(twice), 2 * kTagArea, 1e-9);
}

TEST(Frames, TurnArcsAndHolesAndBringThemBack) {
    REGLIST regions;
    RegionNode& outer = ListAppend(regions, RegionNode{});
    RegionNode& hole = ListAppend(outer.children, RegionNode{.area = -kTagArea});
    ListAppend(outer.loops, LoopNode{.path = Through({{-9, -9}, {9, -9}, {0, 9}, {-9, -9}})});
    const PathRecord& tag = ListAppend(hole.loops, LoopNode{.path = Tag()}).path;

    const WorkFrame frame{{4, 1}, BZ_RotationMatrix(kHalfPi), 2};
    ASSERT_EQ(BO_TransformRegions(FrameMode::IntoFrame, frame, regions), GEO_OK);
    // World point (5, 1) is (1, 0) from the frame's origin; turned back by 90 degrees that is (0,
    // -1), and scaled by 2 it is (0, -2).
    EXPECT_THAT(tag[1].at(0.5), IsAt(0, -2));
    EXPECT_THAT(hole.box.bottomLeft(), IsAt(-2, -2));
    // The stored area is scaled too, by 2 * 2 = 4, and stays negative for the hole although its
    // loop runs counter-clockwise.
    EXPECT_NEAR(EnclosedArea(tag), -hole.area, 1e-9);

    ASSERT_EQ(BO_TransformRegions(FrameMode::ToWorld, frame, regions), GEO_OK);
    EXPECT_THAT(tag[1].at(0.5), IsAt(5, 1));
    EXPECT_NEAR(hole.area, -kTagArea, 1e-12);
    EXPECT_EQ(BZ_ToWorld({.scale = 0}, {}).status(), GEO_NONE);

    const WorkFrame3D space{{1, 2, 3}, {{{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}}, 2};
    // (2, 4, 6) less the origin is (1, 2, 3); the rows pick y, z and x, giving (2, 3, 1), which
    // doubles to (4, 6, 2).
    EXPECT_EQ(BZ_ToFrame3D(space, {2, 4, 6}), (Point3D{4, 6, 2}));
    EXPECT_EQ(*BZ_ToWorld3D(space, {4, 6, 2}), (Point3D{2, 4, 6}));
}

TEST(Status, OnlyFailuresReachTheUser) {
    RecordingUser user;
    for (GeoStatus status : {GEO_OK, BO_UNTOUCHED, GEO_ABORT, GEO_EMPTY, HF_NOTHING, GEO_NONE})
        BZ_ReportStatus(status);
    // The reports are not handed the recorder, so it has to exist before the first of them. A
    // wrong count must end the test here, since the lines below index the messages.
    ASSERT_EQ(user.messages.size(), 3u);
    EXPECT_EQ(user.messages[0], user.messages[1]);
    EXPECT_NE(user.messages[1], user.messages[2]);
}

}  // namespace
}  // namespace tavrix::test
