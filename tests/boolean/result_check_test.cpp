#include "boolean/combine/result_check.h"

#include <algorithm>
#include <sstream>
#include <string>

#include "boolean/boolean_checks.h"
#include "boolean/combine/even_odd.h"
#include "tavcore/shapes.h"

namespace tavrix::test {
namespace {

REGLIST Flat(const std::vector<Outline>& outlines) {
    REGLIST regions;
    for (const Outline& outline : outlines)
        if (std::optional<RegionNode> region = BO_Link2reg(outline))
            ListAppend(regions, std::move(*region));
    return regions;
}

std::string Text(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

Outline Polygon(std::vector<Point> corners) {
    return Outline::polygon(corners);
}

TEST(ResultCheck, OutlinesCrossOnlyWherePassingThroughEachOther) {
    struct Case {
        const char* name;
        std::vector<Outline> outlines;
        bool cross;
    };
    const Outline square = Outline::of(Box{0, 0, 2, 2});
    const std::vector<Case> cases{
        {"overlapping squares", {square, Outline::of(Box{1, 1, 3, 3})}, true},
        {"squares touching at a corner", {square, Outline::of(Box{2, 2, 3, 3})}, false},
        {"squares sharing a side", {square, Outline::of(Box{2, 0, 4, 2})}, false},
        {"a square inside another", {square, Outline::of(Box{0.5, 0.5, 1.5, 1.5})}, false},
        {"a hole touching its outline from inside",
         {square, Polygon({{1, 0}, {1.5, 1}, {0.5, 1}}).reversed()},
         false},
        {"a bow tie", {Polygon({{0, 0}, {2, 2}, {2, 0}, {0, 2}})}, true},
        {"an outline through a corner of another", {square, Polygon({{1, 3}, {3, 1}, {3, 3}})}, false},
        {"an outline crossing at a corner of another",
         {square, Polygon({{1, 3}, {3, 1}, {4, 4}}).reversed()},
         false},
        {"a side crossing at a corner of another", {square, Polygon({{1, 1}, {3, 3}, {3, 1}})}, true},
        {"stacked copies of a square", {square, square, square}, false},
        {"stacked copies crossed by another", {square, square, Outline::of(Box{1, 1, 3, 3}), square}, true},
        {"stacked copies of a bow tie",
         {Polygon({{0, 0}, {2, 2}, {2, 0}, {0, 2}}), Polygon({{0, 0}, {2, 2}, {2, 0}, {0, 2}})},
         true},
        {"a square and its reversed copy", {square, square.reversed()}, false},
    };
    for (const auto& [name, outlines, cross] : cases)
        EXPECT_EQ(BO_OutlinesCross(Flat(outlines)), cross) << name;
}

/// Corners given in whole units of `unit` inches.
Outline PolygonIn(double unit, std::vector<Point> corners) {
    for (Point& corner : corners)
        corner = corner * unit;
    return Outline::polygon(corners);
}

/// Loops of a few ten-thousandths of an inch that touch themselves at one corner, passed twice, as the
/// even-odd resolution of near copies leaves them: a side leaves that corner straight on from one that
/// arrives by the other pass, or comes from another such corner close by. The truth comes from the corners
/// themselves: no two sides cross, and at the corner passed twice the ways of each pass lie side by side.
/// Reversing the stretch between the two passes makes each pass lie across the other.
TEST(ResultCheck, AnOutlineTouchingItselfAtACornerDoesNotCross) {
    struct Case {
        const char* name;
        Outline outline;
        bool cross;
    };
    constexpr double kMicro = 1e-6;
    const std::vector<Point> straightOn{{394, 266}, {535, 276}, {341, 419}, {186, 407}, {312, 306},
                                        {7, 393},   {186, 407}, {126, 576}, {-51, 356}};
    const std::vector<Point> besideAnother{{394, 266}, {535, 276}, {341, 419}, {186, 407},
                                           {312, 306}, {116, 402}, {7, 393},   {-10, 463},
                                           {116, 402}, {186, 407}, {126, 576}, {-151, 381}};
    // Here the sides that arrive at the corner by its two passes lie on one line exactly.
    const std::vector<Point> alongALine{{16318, 100869}, {12506, 89774}, {12210, 86419}, {12199, 88881},
                                        {12506, 89774},  {10126, 91222}, {7570, 75410},  {10300, 82599},
                                        {6931, 71457},   {7570, 75410},  {6299, 69366},  {8748, 65014}};
    const auto reversedBetween = [](std::vector<Point> corners, std::size_t first, std::size_t last) {
        std::reverse(corners.begin() + static_cast<std::ptrdiff_t>(first),
                     corners.begin() + static_cast<std::ptrdiff_t>(last));
        return corners;
    };
    const std::vector<Case> cases{
        {"a side leaving straight on", PolygonIn(kMicro, straightOn), false},
        {"a short side from another such corner", PolygonIn(kMicro, besideAnother), false},
        {"sides arriving along one line", PolygonIn(1e-7, alongALine), false},
        {"a side leaving straight on, passed across", PolygonIn(kMicro, reversedBetween(straightOn, 4, 6)),
         true},
        {"a short side from another such corner, passed across",
         PolygonIn(kMicro, reversedBetween(besideAnother, 4, 9)), true},
    };
    for (const auto& [name, outline, cross] : cases)
        EXPECT_EQ(BO_OutlinesCross(Flat({outline})), cross) << name;
}

/// Outlines that meet at a shallow angle or along a stretch, as a hair's nudge leaves them. Each pair is
/// built so that the truth is plain arithmetic: the second outline crosses the first's bottom side where
/// it leaves that line on both sides by more than the crossing depth.
TEST(ResultCheck, ShallowMeetingsCrossWhereTheyLeaveToOppositeSides) {
    struct Case {
        std::string name;
        std::vector<Outline> outlines;
        bool cross;
    };
    constexpr double kDeep = 1.25 * kCrossingDepth;
    constexpr double kShallow = 0.25 * kCrossingDepth;
    std::vector<Case> cases;
    // A lid along y = 0 over a lens whose top rises from -peak at its ends to +peak in its middle, at an
    // angle of about `angle`: long enough that a peak above the depth is reached at so shallow an angle.
    for (const double angle : {1e-2, 1e-4, 1e-6, 1e-7}) {
        const double half = std::max(1.0, kDeep / angle);
        const Outline lid = Outline::of(Box{-1, 0, 2 * half + 1, 1});
        const auto lens = [&](double peak, bool curved) {
            Outline outline({2 * half, -peak});
            if (curved) {
                // A cubic whose controls stand at (4 peak - peak) / 3 peaks at t = 1/2, where it reaches
                // (3 control - peak) / 4 = peak.
                const double control = 5 * peak / 3;
                outline.curveTo({4 * half / 3, control}, {2 * half / 3, control}, {0, -peak});
            } else {
                outline.lineTo({half, peak}).lineTo({0, -peak});
            }
            return outline.lineTo({0, -1}).lineTo({2 * half, -1}).close();
        };
        const std::string at = " at " + Text(angle) + " rad";
        for (const bool curved : {false, true}) {
            const std::string kind = curved ? "a cubic" : "lines";
            cases.push_back(
                {kind + " crossing deeper than the depth" + at, {lid, lens(angle * half, curved)}, true});
            cases.push_back({kind + " crossing shallower than the depth" + at,
                             {lid, lens(std::min(kShallow, angle * half / 4), curved)},
                             false});
            cases.push_back({kind + " touching at a point" + at, {lid, lens(0, curved)}, false});
        }
        // Meeting at a corner: the second arrives along the lid from below and leaves up into it, then
        // comes down onto it and leaves along it below, or comes back down where it came from.
        const double rise = angle;
        cases.push_back(
            {"corners arriving along and leaving across" + at,
             {lid, Polygon({{0, -1}, {0, -rise}, {1, 0}, {1, 1}, {2, 1}, {2, 0}, {3, -rise}, {3, -1}})},
             true});
        cases.push_back({"a corner arriving along and leaving back" + at,
                         {lid, Polygon({{0, -1}, {0, -rise}, {1, 0}, {2, -1}})},
                         false});
    }
    // Running along the lid for a stretch, moved or turned by a hair.
    for (const double hair : {0.0, 1e-9, 1e-7, kShallow}) {
        const Outline lid = Outline::of(Box{0, 0, 4, 2});
        const std::string by = " by " + Text(hair) + " in";
        const auto moved = [&](std::vector<Point> corners, bool turned) {
            // Turned about (2, 0), a corner moves by at most 2 hair.
            for (Point& corner : corners)
                corner =
                    turned ? Point{corner.x, corner.y + (corner.x - 2) * hair / 2} : corner + Point{0, hair};
            return Polygon(corners);
        };
        for (const bool turned : {false, true}) {
            const std::string how = turned ? " turned" : " moved";
            cases.push_back({"a stretch left to the side it came from" + how + by,
                             {lid, moved({{1, -1}, {1, 0}, {3, 0}, {3, -1}}, turned)},
                             false});
            cases.push_back(
                {"stretches left to the other side" + how + by,
                 {lid, moved({{1, -1}, {1, 0}, {2, 0}, {2, 1}, {2.5, 1}, {2.5, 0}, {3, 0}, {3, -1}}, turned)},
                 true});
        }
    }
    // A box whose top is a chord of a circle, cutting it by a sagitta at an angle of the root of twice the
    // sagitta over the radius.
    for (const double radius : {1.0, 100.0}) {
        const Outline circle = Outline({radius, 0})
                                   .arcTo(Arc{{0, 0}, radius, 0, std::numbers::pi})
                                   .arcTo(Arc{{0, 0}, radius, std::numbers::pi, std::numbers::pi})
                                   .close();
        const auto chord = [&](double sagitta) {
            return Outline::of(Box{-2 * radius, -3 * radius, 2 * radius, -radius + sagitta});
        };
        const std::string of = " of a circle of radius " + Text(radius);
        cases.push_back({"a chord deeper than the depth" + of, {circle, chord(kDeep)}, true});
        cases.push_back({"a chord deep" + of, {circle, chord(1e-3)}, true});
        cases.push_back({"a chord shallower than the depth" + of, {circle, chord(kShallow)}, false});
        cases.push_back({"a tangent" + of, {circle, chord(0)}, false});
        cases.push_back({"a line a hair off" + of, {circle, chord(-1e-7)}, false});
    }
    // Two slivers left by a turned copy, whose tips cross at a wide angle: each tip lies beyond the other's
    // sides, by 1.3e-5 and 6.3e-6 in, more than the depth.
    cases.push_back({"sliver tips crossing just short of their corners",
                     {Polygon({{13.1080807683, 31.8288005936},
                               {16.0278588562, 18.4323162732},
                               {13.1081137666, 31.8288130127}}),
                      Polygon({{23.370265714, 31.8288171059},
                               {16.0278474134, 18.4323085521},
                               {23.3702987124, 31.8288130127}})},
                     true});
    // Turned and moved as a whole, no side changes, and lines at every slope meet.
    std::mt19937 random(19);
    std::uniform_real_distribution<double> turn(0, 2 * std::numbers::pi);
    std::uniform_real_distribution<double> shift(-10, 10);
    for (const auto& [name, outlines, cross] : cases) {
        EXPECT_EQ(BO_OutlinesCross(Flat(outlines)), cross) << name;
        const Affine map = Affine::rotation(turn(random), {shift(random), shift(random)});
        std::vector<Outline> moved;
        for (const Outline& outline : outlines)
            moved.push_back(outline.transformed(map));
        EXPECT_EQ(BO_OutlinesCross(Flat(moved)), cross) << name << ", turned";
    }
}

/// Loops of one result that meet at a vertex where one of them folds back on itself: the tip of a thin
/// spike between a curve and its near copy, 2e-4 in apart at its mouth, and the corner of a sliver
/// between two stems, whose foot arrives along the spike's line and whose side leaves upwards. Taken from
/// the exclude common of a 0.1 in letter and a copy turned by a hair. A point beside the spike lies nearer
/// one of its sides than the other by less than a millionth of an inch, and only the nearer tells the side.
TEST(ResultCheck, LoopsMeetingWhereOneFoldsBackCrossOnlyWherePassingThrough) {
    const Point tip{0.0730128132982, 0.0112114621547};
    const Outline spike =
        Outline({0.08359375, 0.018798828125})
            .curveTo({0.0810930151596, 0.0150477258644}, {0.077566036259, 0.0124995786708}, tip)
            .curveTo({0.0776677612148, 0.0124809934047}, {0.0812647664232, 0.0150200559047},
                     {0.0838038289232, 0.0188286496547})
            .lineTo({0.08359375, 0.018798828125})
            .close();
    const auto sliver = [&](Point move) {
        const Point foot = Point{0.072802734375, 0.011181640625} + move;
        const Point corner = tip + move;
        return Outline(corner)
            .lineTo(Point{0.0730128132982, 0.0474419309047} + move)
            .lineTo(Point{0.072802734375, 0.047412109375} + move)
            .lineTo(foot)
            .curveTo(Point{0.0728730017509, 0.0112008044548} + move,
                     Point{0.0729430280587, 0.0111917197612} + move, corner)
            .close();
    };
    // Below the sliver's foot, 6 degrees off it.
    const Outline wedge = Polygon({tip, tip + Point{-0.001, -0.001}, tip + Point{-0.001, -0.0004}});
    struct Case {
        const char* name;
        std::vector<Outline> outlines;
        bool cross;
    };
    const std::vector<Case> cases{
        {"a sliver's corner at a spike's tip", {spike, sliver({})}, false},
        {"a sliver's corner and a wedge's tip at a spike's tip", {spike, sliver({}), wedge}, false},
        // Moved 0.005 in along the spike, the sliver's side cuts across it where it is about 8e-5 in wide.
        {"a sliver's side across a spike", {spike, sliver({0.005, 0})}, true},
    };
    // Loops that only touch share no area, as GEOS measures it; the crossing ones here share 1.7e-8 sq in.
    constexpr double kSharedArea = 1e-12;
    std::mt19937 random(551);
    std::uniform_real_distribution<double> turn(0, 2 * std::numbers::pi);
    for (const auto& [name, outlines, cross] : cases) {
        double shared = 0;
        for (std::size_t a = 0; a < outlines.size(); ++a)
            for (std::size_t b = a + 1; b < outlines.size(); ++b)
                shared += ShapeOf({outlines[a]}).intersected(ShapeOf({outlines[b]})).area();
        EXPECT_EQ(shared > kSharedArea, cross) << name << ": GEOS finds " << shared << " sq in shared";
        EXPECT_EQ(BO_OutlinesCross(Flat(outlines)), cross) << name;
        const Affine map = Affine::rotation(turn(random), tip);
        std::vector<Outline> turned;
        for (const Outline& outline : outlines)
            turned.push_back(outline.transformed(map));
        EXPECT_EQ(BO_OutlinesCross(Flat(turned)), cross) << name << ", turned";
    }
}

TEST(ResultCheck, ASliversTipPokingThroughASideCrosses) {
    // Seen in what an exclusion of near copies left: a sliver 4.4e-5 in wide at its foot runs along an
    // outline's side from their shared corner, and its tip pokes through the curve that follows the side's
    // far corner. Where the curve passes, the sliver is far narrower than the crossing depth, so the curve
    // leaves it to one side both ways; but the tip lies deeper than that beyond the curve.
    const Point corner{1.3179284481182052, 1.3386688646354132};
    const Point tip{1.4030965287229558, 1.4110243078803204};
    const Outline outline = Outline(corner)
                                .lineTo({1.4030735422277023, 1.4110158780351449})
                                .curveTo({1.4998828671001254, 1.3808567949614572},
                                         {1.6014382219062642, 1.2269256098153858}, {1.6760307995124419, 1})
                                .lineTo({1.7, 1.55})
                                .lineTo({1.3179284481182052, 1.5386908278344362})
                                .close();
    const Outline sliver = Polygon({corner, {1.3179284481182052, 1.338624941292991}, tip});
    const GeosShape inside = ShapeOf({outline});
    ASSERT_EQ(inside.distance(tip), 0);
    ASSERT_GT(inside.boundary().distance(tip), kCrossingDepth);
    ASSERT_GT(inside.distance(Lerp(corner, tip, 0.5)), kCrossingDepth / 2);
    EXPECT_TRUE(BO_OutlinesCross(Flat({outline, sliver})));
    EXPECT_TRUE(BO_OutlinesCross(Flat({sliver, outline})));
    EXPECT_TRUE(BO_OutlinesCross(Flat({outline.reversed(), sliver})));
}

TEST(ResultCheck, AreaBoundsOfAUnionCommonAndDifference) {
    constexpr double kSlack = 1e-9;
    const std::vector<double> parts{4, 3};
    // Two parts of 4 and 3 square inches unite to between 4 and 7, meet in at most 3, and 4 less 3 is at
    // least 1.
    EXPECT_EQ(BO_CheckUnionArea(parts, 6, kSlack), GEO_OK);
    EXPECT_EQ(BO_CheckUnionArea(parts, 3.5, kSlack), GEO_UNVERIFIED);
    EXPECT_EQ(BO_CheckUnionArea(parts, 7.5, kSlack), GEO_UNVERIFIED);
    EXPECT_EQ(BO_CheckUnionArea(parts, 0, kSlack), GEO_UNVERIFIED);
    // A hole of 3 left at the top may take that much from the 4.
    EXPECT_EQ(BO_CheckUnionArea(std::vector<double>{4, -3}, 1, kSlack), GEO_OK);
    EXPECT_EQ(BO_CheckCommonArea(4, 3, 3, kSlack), GEO_OK);
    EXPECT_EQ(BO_CheckCommonArea(4, 3, 3.5, kSlack), GEO_UNVERIFIED);
    EXPECT_EQ(BO_CheckDifferenceArea(4, 3, 1, kSlack), GEO_OK);
    EXPECT_EQ(BO_CheckDifferenceArea(4, 3, 0.5, kSlack), GEO_UNVERIFIED);
    EXPECT_EQ(BO_CheckDifferenceArea(4, 3, 4.5, kSlack), GEO_UNVERIFIED);
    EXPECT_EQ(BO_CheckAreaSum(4, 3, 6, 1, kSlack), GEO_OK);
    EXPECT_EQ(BO_CheckAreaSum(4, 3, 6, 0, kSlack), GEO_UNVERIFIED);
}

TEST(EvenOdd, OutlinesAreResolvedAsThePainterFillsThem) {
    struct Case {
        const char* name;
        std::vector<Outline> outlines;
        double area;  ///< Worked out by hand.
        std::size_t outlinesLeft;
    };
    const Outline square = Outline::of(Box{0, 0, 2, 2});
    const auto nudged = [](const Outline& outline) {
        return outline.transformed(Affine::translation(Point{0.6, 0.8} * 1e-6));
    };
    const Outline circle = OutlineOf(EllipseRecord{{1, 1}, 1, 1});
    const Outline ellipse = OutlineOf(EllipseRecord{{1, 1}, 0.43, 0.27, 3.65});
    const Affine swollen = Affine::scaling(1 + 1e-7, 1 + 1e-7, {1, 1});
    const std::vector<Case> cases{
        // Two triangles of 1 on either side of the crossing at (1, 1).
        {"a bow tie", {Polygon({{0, 0}, {2, 2}, {2, 0}, {0, 2}})}, 2, 2},
        {"an outline laid twice", {square, square}, 0, 0},
        {"a square inside another, both one way", {square, Outline::of(Box{0.5, 0.5, 1.5, 1.5})}, 3, 2},
        // 4 + 4 less twice the common square of 1, in two L-shaped pieces that touch at (1, 2) and (2, 1).
        {"overlapping squares", {square, Outline::of(Box{1, 1, 3, 3})}, 6, 2},
        // Copies a hair from the first all the way round: what lies between them is a sliver of about
        // 8e-6 sq in at most, which the coincidence takes as nothing, however the copy runs.
        {"a copy moved 1e-6 in", {square, nudged(square)}, 0, 0},
        {"a copy moved 1e-6 in, the other way round", {square, nudged(square).reversed()}, 0, 0},
        {"a circle and a copy 1e-7 in larger", {circle, circle.transformed(swollen)}, 0, 0},
        // Up to about 8e-6 in apart, and crossing at so shallow an angle that the crossings go unfound.
        {"an ellipse and a copy turned 1e-5 rad about a point inside it, near its end",
         {ellipse, ellipse.transformed(Affine::rotation(1e-5, {0.6, 1}))},
         0,
         0},
    };
    for (const auto& [name, outlines, area, outlinesLeft] : cases) {
        REGLIST regions = Flat(outlines);
        EXPECT_EQ(BO_NeedsEvenOdd(regions), std::string(name) != "a square inside another, both one way")
            << name;
        const GeoResult<REGLIST> resolved = BO_ResolveEvenOdd(std::move(regions));
        ASSERT_TRUE(resolved) << name;
        EXPECT_NEAR(FilledArea(*resolved), area, 1e-9) << name;
        EXPECT_EQ(CountRegions(*resolved), outlinesLeft) << name;
        EXPECT_FALSE(BO_OutlinesCross(*resolved)) << name;
        EXPECT_TRUE(Matches(ShapeOf(*resolved), ShapeOf(outlines), std::max(area, 1.0))) << name;
    }
}

}  // namespace
}  // namespace tavrix::test
