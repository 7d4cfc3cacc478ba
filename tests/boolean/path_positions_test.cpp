/*
 * These tests pin down how a position on a path, given as an element index and a parameter t from
 * 0 to 1, relates to the joints between elements. One group asks whether the path is smooth at a
 * position, the other takes the short piece of path leading away from or up to it. Small
 * hand-built paths feed tables of cases, so expected points and lengths can be checked by hand.
 * Closed paths also exercise the wrap between last and first element, while separate checks cover
 * the status codes for input that gives no answer.
 */
#include "boolean/hatch/path_positions.h"

#include <gtest/gtest.h>

#include "geometry/measure.h"
#include "tavcore/maths.h"

namespace tavrix::test {
namespace {

/// The unit square, counter-clockwise from the origin: bottom, right, top, left.
PathRecord Square() {
    // Five points make four sides: the repeated origin supplies the left side as element 3 and
    // closes the path, which the seam cases rely on.
    const std::vector<Point> corners{{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}};
    return PathRecord::polyline(corners);
}

/// A running track: along the bottom, round the right end, back along the top, round the left end.
/// Every joint is smooth.
PathRecord Track() {
    // The last two arc values are start angle and sweep. The right end starts at -90 degrees, at
    // (2, 0), and sweeps 180 degrees to (2, 2), where the top line begins; the left end runs from
    // (0, 2) back to the origin in the same way.
    return PathRecord{Line{{0, 0}, {2, 0}}, ArcElement::of(Arc{{2, 1}, 1, -kPi / 2, kPi}),
                      Line{{2, 2}, {0, 2}}, ArcElement::of(Arc{{0, 1}, 1, kPi / 2, kPi})};
}

LoopNode LoopOf(PathRecord path) {
    LoopNode loop;
    loop.path = std::move(path);
    return loop;
}

TEST(SmoothAtPosition, CornersAndSmoothJointsWrappingRoundTheSeam) {
    const LoopNode square = LoopOf(Square());
    const LoopNode track = LoopOf(Track());
    // A line that doubles back on itself, and one that runs on into a cubic along its tangent.
    const LoopNode reversal = LoopOf(PathRecord{Line{{0, 0}, {1, 0}}, Line{{1, 0}, {0.5, 0}}});
    // The cubic's first control arm, (1, 0) to (2, 0), continues the line's direction although its
    // chord climbs at 45 degrees, so the case passes only if the tangent at the joint is what
    // counts.
    const LoopNode intoCurve =
        LoopOf(PathRecord{Line{{0, 0}, {1, 0}}, Cubic{{1, 0}, {2, 0}, {3, 1}, {3, 2}}});
    // Straight on, then a corner: only the neighbour on the right side of the position decides.
    const LoopNode runThenTurn =
        LoopOf(PathRecord{Line{{0, 0}, {1, 0}}, Line{{1, 0}, {2, 0}}, Line{{2, 0}, {2, 1}}});
    struct Case {
        const char* what;
        // Held by reference, so the loops must be named locals that outlive the table.
        const LoopNode& loop;
        std::size_t element;
        double t;
        bool smooth;
    };
    // The table brackets the reach of a joint: t = 0.992 is still judged by the corner ahead,
    // whereas 0.985 counts as inside the element. Tangents that are parallel but opposed also
    // count as smooth, as the doubling-back case expects.
    for (const auto& [what, loop, element, t, smooth] : {
             Case{"inside an element", square, 1, 0.5, true},
             Case{"just beyond the joint's reach", square, 0, 0.985, true},
             Case{"at a corner, seen from its end", square, 0, 1, false},
             Case{"near a corner's end", square, 0, 0.995, false},
             Case{"at a corner, seen from its start", square, 2, 0, false},
             Case{"at the first element's start", square, 0, 0.005, false},
             Case{"at the last element's end", square, 3, 1, false},
             Case{"round the seam of a smooth path", track, 0, 0, true},
             Case{"from the last element over the seam", track, 3, 1, true},
             Case{"from a line into an arc", track, 0, 1, true},
             Case{"from an arc into a line", track, 2, 0, true},
             Case{"doubling back", reversal, 0, 1, true},
             Case{"along a curve's tangent", intoCurve, 1, 0, true},
             Case{"straight on from behind", runThenTurn, 1, 0.008, true},
             Case{"a corner ahead", runThenTurn, 1, 0.992, false},
         }) {
        SCOPED_TRACE(what);
        const GeoResult<bool> result = BZ_SmoothAtPosition(&loop, element, t);
        // A failed assertion leaves the whole test, so the result is never dereferenced without a
        // value.
        ASSERT_TRUE(result) << static_cast<int>(result.status());
        EXPECT_EQ(*result, smooth);
    }
    // A null loop and a loop whose path has no elements give the same status.
    EXPECT_EQ(BZ_SmoothAtPosition(nullptr, 0, 0.5).status(), GEO_EMPTY);
    const LoopNode empty;
    EXPECT_EQ(BZ_SmoothAtPosition(&empty, 0, 0.5).status(), GEO_EMPTY);
}

TEST(PieceNearPosition, ReachesATenthIntoTheElementAheadOrBehind) {
    const PathRecord square = Square();
    // A square whose first corner has a second joint of no length.
    const PathRecord stutter{Line{{0, 0}, {1, 0}}, Line{{1, 0}, {1, 0}}, Line{{1, 0}, {1, 1}},
                             Line{{1, 1}, {0, 1}}, Line{{0, 1}, {0, 0}}};
    using enum TangentMode;
    struct Case {
        const char* what;
        const PathRecord& path;
        PathPosition at;
        TangentMode mode;
        std::size_t endElement;
        Point end;
        double length;
    };
    // Sides have length 1, so a step in t equals a distance. Going forwards, the piece stops at t
    // = 0.1 of its own element if that still lies ahead, otherwise at 0.1 of the next: from t =
    // 0.5 that is 0.5 + 0.1 = 0.6, from t = 0.05 only 0.05. Going backwards mirrors this with 0.9.
    for (const auto& [what, path, at, mode, endElement, end, length] : {
             Case{"forwards over a corner", square, {0, 1, {1, 0}}, Outgoing, 1, {1, 0.1}, 0.1},
             Case{"forwards over the seam", square, {3, 1, {0, 0}}, Outgoing, 0, {0.1, 0}, 0.1},
             Case{"backwards over the seam", square, {0, 0, {0, 0}}, Incoming, 3, {0, 0.1}, 0.1},
             Case{"backwards over a corner", square, {2, 0, {1, 1}}, Incoming, 1, {1, 0.9}, 0.1},
             Case{"forwards within its element", square, {0, 0.05, {0.05, 0}}, Outgoing, 0, {0.1, 0}, 0.05},
             Case{"backwards within its element", square, {1, 0.95, {1, 0.95}}, Incoming, 1, {1, 0.9}, 0.05},
             Case{"forwards from the middle", square, {1, 0.5, {1, 0.5}}, Outgoing, 2, {0.9, 1}, 0.6},
             Case{"backwards from the middle", square, {1, 0.5, {1, 0.5}}, Incoming, 0, {0.9, 0}, 0.6},
             Case{"over an element of no length", stutter, {0, 1, {1, 0}}, Outgoing, 2, {1, 0.1}, 0.1},
             Case{"back over an element of no length", stutter, {2, 0, {1, 0}}, Incoming, 0, {0.9, 0}, 0.1},
         }) {
        SCOPED_TRACE(what);
        const GeoResult<NearPiece> piece = BZ_PieceNearPosition(path, at, mode);
        ASSERT_TRUE(piece) << static_cast<int>(piece.status());
        EXPECT_EQ(piece->end.element, endElement);
        EXPECT_DOUBLE_EQ(piece->end.t, mode == Outgoing ? 0.1 : 0.9);
        EXPECT_NEAR(Distance(piece->end.point, end), 0, 1e-12);
        // The piece runs in the path's own direction in both modes, so an incoming piece finishes
        // at the position instead of starting there.
        const Point from = mode == Outgoing ? at.point : end;
        const Point to = mode == Outgoing ? end : at.point;
        EXPECT_NEAR(Distance(piece->path.firstPoint(), from), 0, 1e-12);
        EXPECT_NEAR(Distance(piece->path.lastPoint(), to), 0, 1e-12);
        // Matching ends alone would also accept a shortcut across a corner; the length shows that
        // the piece follows the path.
        EXPECT_NEAR(BZ_PathLength(piece->path), length, 1e-9);
    }
}

TEST(PieceNearPosition, FollowsNoOpenPathPastItsEndsAndNeedsAPath) {
    // The first corner is not repeated, so this path has two elements and no seam to wrap over.
    const std::vector<Point> corners{{0, 0}, {1, 0}, {1, 1}};
    const PathRecord open = PathRecord::polyline(corners);
    EXPECT_EQ(BZ_PieceNearPosition(open, {1, 1, {1, 1}}, TangentMode::Outgoing).status(), GEO_BADARG);
    EXPECT_EQ(BZ_PieceNearPosition(open, {0, 0, {0, 0}}, TangentMode::Incoming).status(), GEO_BADARG);
    // The joint between the two elements still works, which ties the refusals above to the open
    // ends.
    EXPECT_TRUE(BZ_PieceNearPosition(open, {0, 1, {1, 0}}, TangentMode::Outgoing));
    EXPECT_EQ(BZ_PieceNearPosition(PathRecord(), {}, TangentMode::Outgoing).status(), GEO_EMPTY);
    // A path of no extent offers no element to reach into.
    const PathRecord dot = BZ_PointPath({1, 1}, ElementKind::Line);
    EXPECT_EQ(BZ_PieceNearPosition(dot, {0, 0, {1, 1}}, TangentMode::Outgoing).status(), HF_NOTHING);
}

}  // namespace
}  // namespace tavrix::test
