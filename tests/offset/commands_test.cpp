#include "boolean/combine/arrangement.h"
#include "boolean/combine/result_check.h"
#include "boolean/commands/merge.h"
#include "boolean/commands/read_regions.h"
#include "boolean/shadow/drop_shadow.h"
#include "offset/commands/contour.h"
#include "offset/commands/stroke.h"
#include "offset/commands/trapping.h"
#include "offset/offset_checks.h"
#include "offset/tracing/raw_outline.h"
#include "support/drawing.h"
#include "support/lettering.h"
#include "tavcore/colors.h"
#include "tavcore/document.h"
#include "tavcore/edit_bracket.h"
#include "tavcore/maths.h"
#include "tavcore/progress.h"
#include "tavcore/selection.h"
#include "tavcore/text_objects.h"

namespace tavrix::test {
namespace {

/// Colour 0 is the current one, and takes the contours, strokes and shadows.
constexpr int kResult = 0;
constexpr int kLower = 1;
constexpr int kUpper = 2;
constexpr int kTop = 3;

/// How often the outlines, flattened finely, cross each other or themselves: segments whose ends lie on
/// either side of each other, farther than `depth` from its line.
int ProperCrossings(const std::vector<Outline>& outlines, double depth = 0) {
    constexpr double kFlatness = 1e-7;
    struct Segment {
        Point from;
        Point to;
    };
    std::vector<Segment> segments;
    for (const Outline& outline : outlines) {
        const std::vector<Point> points = outline.flattened(kFlatness);
        for (std::size_t i = 1; i < points.size(); ++i)
            segments.push_back({points[i - 1], points[i]});
    }
    const auto side = [&](const Segment& line, Point point) {
        const double off = Cross(line.to - line.from, point - line.from) / Distance(line.from, line.to);
        return off > depth ? 1 : off < -depth ? -1 : 0;
    };
    int crossings = 0;
    for (std::size_t i = 0; i < segments.size(); ++i)
        for (std::size_t j = i + 1; j < segments.size(); ++j) {
            const Segment& a = segments[i];
            const Segment& b = segments[j];
            crossings += side(a, b.from) * side(a, b.to) < 0 && side(b, a.from) * side(b, a.to) < 0;
        }
    return crossings;
}

/// Where shrinking `area` by `depth` with mitred corners may cut deeper than GEOS's mitres say: at each
/// corner, the points that a mitre makes there on either side, grown by `margin` and by a few degrees of
/// their reach. GEOS mitres a flattened curve along the chord next to the corner, and arcs follow a cubic's
/// direction only to a few degrees; a sharp corner's mitre reaches several depths, which multiplies that.
/// A corner is where the outline turns over a short stretch either side of a vertex, so that two corners a
/// hair apart, as where one letter's outline all but meets the other's, count as the one that they become
/// when taken as meeting: two mitre short, one long. Corners whose mitre reaches no further than a round
/// join, within the margin, are left out.
GeosShape MitrePoints(const GeosShape& area, double depth, double margin) {
    // Inches either side of a vertex: wider than the gap at which outlines are taken as meeting.
    constexpr double kStretch = 2e-4;
    // Radians by which the direction of a side at a corner may be out.
    constexpr double kDirectionSlack = 0.05;
    // Of the depth: the two sides of the corner all but run back along each other.
    constexpr double kTurnsBack = 1e-3;
    // Coarse round growth, widened to hold the exact one.
    constexpr int kQuarterSegments = 4;
    const double widened = 1 / std::cos(kPi / (4 * kQuarterSegments));
    std::vector<GeosShape> points;
    for (const Polyline& chain : area.chains()) {
        // An outline repeats its first vertex.
        const auto count = static_cast<std::ptrdiff_t>(chain.size()) - 1;
        if (count < 3)
            continue;
        const auto vertex = [&](std::ptrdiff_t i) {
            return chain[static_cast<std::size_t>((i % count + count) % count)];
        };
        for (std::ptrdiff_t i = 0; i < count; ++i) {
            const Point corner = vertex(i);
            std::ptrdiff_t back = i - 1;
            std::ptrdiff_t ahead = i + 1;
            while (Distance(vertex(back), corner) < kStretch && back > i - count)
                --back;
            while (Distance(vertex(ahead), corner) < kStretch && ahead < i + count)
                ++ahead;
            const Point in = Normalized(corner - vertex(back));
            const Point out = Normalized(vertex(ahead) - corner);
            const double halfTurn = std::abs(std::atan2(Cross(in, out), Dot(in, out))) / 2;
            // Past its limit a mitre is bevelled, and reaches less far.
            const double reach = depth / std::max(std::cos(halfTurn), 1 / kMitreLimit);
            if (reach <= depth + margin)
                continue;
            const double grown = margin + kDirectionSlack * reach;
            for (const double side : {depth, -depth}) {
                const Point before = corner + LeftNormal(in) * side;
                const Point after = corner + LeftNormal(out) * side;
                const Point middle = Midpoint(before, after);
                if (Distance(middle, corner) < kTurnsBack * depth) {
                    // The mitre may point anywhere round the corner.
                    points.push_back(GeosShape::polyline(std::vector{before, after})
                                         .roundBuffer((reach + grown) * widened, kQuarterSegments));
                    continue;
                }
                const Point tip = corner + Normalized(middle - corner) * reach;
                points.push_back(GeosShape::polygon(std::vector{corner, before, tip, after})
                                     .roundBuffer(grown * widened, kQuarterSegments));
            }
        }
    }
    return GeosShape::collection(points).unaryUnion();
}

class OffsetCommands : public testing::Test {
protected:
    OffsetCommands() { StartDocument(); }

    static EntityHandle layer(int colour) { return DrawLayerOf(GetColorHandle(colour)); }

    static void pick(int colour, std::vector<Outline> outlines) {
        AddToSelection(CreatePathsObj(layer(colour), std::move(outlines), Pattern::Filled));
    }
    static void pick(int colour, const Box& box) { pick(colour, {Outline::of(box)}); }

    static std::vector<Outline> outlinesIn(int colour) { return OutlinesOnLayer(layer(colour)); }
    static GeosShape shapeIn(int colour) { return ShapeOf(outlinesIn(colour)); }
    static double areaIn(int colour) { return shapeIn(colour).area(); }

    template <class Params>
    static bool run(int (&handler)(ToolEventRecord&), const Params& params) {
        StoreParams(params);
        ToolEventRecord event;
        handler(event);
        return event.status == ToolStatus::Done;
    }

    static Outline circle(double radius) { return OutlineOf(EllipseRecord{{}, radius, radius}); }
    static Outline openLine() { return Outline({0, -1}).lineTo({2, -1}); }

    static void expectRadius(const Outline& outline, double radius, double tolerance) {
        for (const Point point : outline.flattened(1e-4))
            ASSERT_NEAR(Length(point), radius, tolerance);
    }

    /// One ring round the selection, which goes, is what `source` fills grown by the distance, its nodes
    /// that far from the source's edge within the contour's tolerance.
    static void expectOneRingOf(const GeosShape& source, double distance, RingMode mode = RingMode::Outward) {
        constexpr double kTolerance = 1e-3;
        ASSERT_TRUE(run(HF_Contour,
                        MultiContourOptions{
                            .d1 = distance, .ringsAlone = true, .keepOriginals = false, .ringMode = mode}));
        const double grown = mode == RingMode::Inward ? -distance : distance;
        EXPECT_TRUE(SameShape(shapeIn(kResult), source.buffered(grown), kTolerance, 1e-6));
        double worst = 0;
        for (const Outline& outline : outlinesIn(kResult))
            for (const Point point : outline.flattened(1e-5))
                worst = std::max(worst, std::abs(source.boundary().distance(point) - distance));
        EXPECT_LE(worst, kTolerance);
    }

    RecordingUser user_;
};

using Trapping = OffsetCommands;
using Stroke = OffsetCommands;
using Contour = OffsetCommands;
using DropShadow = OffsetCommands;

TEST_F(Trapping, EachTypeKeepsOpenPathsAndIsOneUndo) {
    struct Case {
        TrapType type;
        double lower;
        double upper;
    };
    pick(kUpper, Box{1, 1, 3, 3});
    pick(kLower, Box{0, 0, 4, 4});
    pick(kLower, {openLine()});
    const auto before = StoreState();
    for (const auto [type, lower, upper] :
         {Case{TrapType::Knockout, 12, 4}, Case{TrapType::CutBack, 12.76, 4},
          Case{TrapType::Spread, 12, 4.8314}}) {
        ASSERT_TRUE(run(HF_Trapping, TrapParams{.type = type, .width = 0.1}));
        EXPECT_NEAR(areaIn(kLower), lower, 1e-3);
        EXPECT_NEAR(areaIn(kUpper), upper, 1e-3);
        EXPECT_EQ(std::ranges::count(outlinesIn(kLower), openLine()), 1);
        EXPECT_EQ(AllObjects().size(), 2u);
        ASSERT_TRUE(Undo());
        EXPECT_EQ(StoreState(), before);
    }
}

TEST_F(Trapping, AStopChangesNothingWhateverTheType) {
    pick(kLower, Box{0, 0, 4, 2});
    pick(kUpper, Box{2, -1, 6, 3});
    const auto before = StoreState();
    user_.stops = true;
    for (const TrapType type : {TrapType::CutBack, TrapType::Spread, TrapType::Knockout}) {
        SetSelection(AllObjects());
        EXPECT_FALSE(run(HF_Trapping, TrapParams{.type = type, .width = 0.1})) << static_cast<int>(type);
        EXPECT_EQ(StoreState(), before);
    }
}

TEST_F(Trapping, BandsAreChamferedWhereTheOutlinesCrossWithEitherEngine) {
    for (const TrapEngine engine : {TrapEngine::RegionOffset, TrapEngine::ArcOffset}) {
        for (const TrapType type : {TrapType::CutBack, TrapType::Spread}) {
            StartDocument();
            pick(kLower, Box{0, 0, 4, 2});
            pick(kUpper, Box{2, -1, 6, 3});
            TrapParams params{.type = type, .width = 0.1};
            ASSERT_EQ(BO_TrapCommand(params, engine), GEO_OK);
            // A strip of 2 by 0.1, less two corners of 0.005.
            EXPECT_NEAR(areaIn(kLower), type == TrapType::CutBack ? 4.19 : 4, 1e-4);
            EXPECT_NEAR(areaIn(kUpper), type == TrapType::Spread ? 16.19 : 16, 1e-4);
        }
    }
}

TEST_F(Trapping, SpreadGoesOnPastAColourThatIsWhollyCovered) {
    pick(kLower, Box{2, 2, 3, 3});
    pick(kUpper, Box{0, 0, 6, 6});
    pick(kTop, Box{1, 1, 5, 5});
    ASSERT_TRUE(run(HF_Trapping, TrapParams{.type = TrapType::Spread, .width = 0.1}));
    EXPECT_EQ(areaIn(kLower), 0);
    EXPECT_NEAR(areaIn(kUpper), 20, 1e-4);
    EXPECT_NEAR(areaIn(kTop), 16 + 16 * 0.105 + kPi * 0.105 * 0.105, 1e-3);
}

TEST_F(Trapping, TwoColoursLeaveTheOthersAloneAndMustBeTwo) {
    pick(kLower, Box{0, 0, 4, 4});
    pick(kUpper, Box{1, 1, 3, 3});
    pick(kTop, Box{3, 0, 5, 4});
    const auto before = StoreState();
    TrapParams params{.allColours = false, .colourA = kTop, .wholeDrawing = true, .width = 0};
    for (const int bad : {kTop, 999}) {
        params.colourB = bad;
        EXPECT_FALSE(run(HF_Trapping, params));
        EXPECT_EQ(StoreState(), before);
    }
    EXPECT_EQ(user_.messages.size(), 2u);

    params.colourB = kLower;
    ASSERT_TRUE(run(HF_Trapping, params));
    EXPECT_EQ(LoadParams<TrapParams>().type, TrapType::Knockout);
    EXPECT_NEAR(areaIn(kTop), 4, 1e-6);
    EXPECT_NEAR(areaIn(kLower), 16, 1e-6);
    EXPECT_TRUE(IsPathObj(ObjPtr(layer(kUpper))->first));
}

TEST_F(Trapping, WeldAndMaskTrapInTheirDistancePass) {
    struct Case {
        MergeKind kind;
        std::array<int, 2> pickOrder;
        double lower;
        double upper;
    };
    for (const auto& [kind, pickOrder, lower, upper] : {Case{MergeKind::Weld, {kLower, kUpper}, 4.19, 16},
                                                        Case{MergeKind::Mask, {kUpper, kLower}, 4, 4.19}}) {
        StartDocument();
        for (const int colour : pickOrder)
            pick(colour, colour == kLower ? Box{0, 0, 4, 2} : Box{2, -1, 6, 3});
        StoreParams(MergeParamBlock{.fDistance = 0.1, .fDistancePass = true}, CommandOf(kind));
        ToolEventRecord event;
        HF_MergeObjects(event, kind);
        EXPECT_NEAR(areaIn(kLower), lower, 1e-4);
        EXPECT_NEAR(areaIn(kUpper), upper, 1e-4);
    }
}

TEST_F(Trapping, SeededLettersOverlapByNoMoreThanTheWidthAndShowTheSameColours) {
    ForSeeds(130, [](std::mt19937& random) {
        StartDocument();
        for (const int colour : {kLower, kUpper, kTop})
            pick(colour, RandomLetter(random, 6, {Uniform(random, 0, 1.5), Uniform(random, 0, 1)}));
        const GeosShape lower = shapeIn(kLower), upper = shapeIn(kUpper), top = shapeIn(kTop);
        const TrapParams params{.type = random() % 2 ? TrapType::CutBack : TrapType::Spread,
                                .width = Uniform(random, 0.01, 0.1)};
        ASSERT_TRUE(run(HF_Trapping, params)) << static_cast<int>(params.type);

        const GeosShape all = shapeIn(kLower).united(shapeIn(kUpper)).united(shapeIn(kTop));
        EXPECT_TRUE(SameShape(all, lower.united(upper).united(top), 0.001));
        if (params.type == TrapType::CutBack) {
            EXPECT_TRUE(SameShape(shapeIn(kUpper).minus(top), upper.minus(top), 0.001));
            EXPECT_LT(shapeIn(kUpper).minus(upper.minus(top).buffered(params.width + 0.002)).area(), 1e-4);
        } else {
            EXPECT_TRUE(SameShape(shapeIn(kLower), lower.minus(upper).minus(top), 0.001));
            EXPECT_LT(shapeIn(kTop).minus(top.buffered(1.1 * params.width + 0.002)).area(), 1e-4);
        }
    });
}

TEST_F(Trapping, AChamferCutsOffOnlyTheEndOfItsBand) {
    // In these letters a ray from one crossing meets the outline again only after it has run round a
    // counter of the upper colour; cutting there would bare much of what shows of the middle colour.
    std::mt19937 random(120);
    for (const int colour : {kLower, kUpper, kTop})
        pick(colour, RandomLetter(random, 6, {Uniform(random, 0, 1.5), Uniform(random, 0, 1)}));
    const GeosShape upper = shapeIn(kUpper), top = shapeIn(kTop);
    ASSERT_TRUE(run(HF_Trapping, TrapParams{.type = TrapType::CutBack, .width = 0.0957}));
    EXPECT_TRUE(SameShape(shapeIn(kUpper).minus(top), upper.minus(top), 0.001));
    EXPECT_LT(shapeIn(kUpper).minus(upper).area(), 1e-4);
}

TEST_F(Trapping, AChamferLeavesWhatACounterOfTheUpperColourBares) {
    // A strip of the lower colour runs up out from under the upper one, whose counter bares a little of it
    // within a trap width of where the strip's right edge leaves the upper colour: a counter across that
    // edge, or wholly within the corner that a chamfer there would cut off. The left corner, with no
    // counter near it, keeps its chamfer.
    for (const Box counter : {Box{0.98, 1.93, 1.03, 1.97}, Box{0.97, 1.91, 0.99, 1.93}}) {
        for (const TrapEngine engine : {TrapEngine::RegionOffset, TrapEngine::ArcOffset}) {
            SCOPED_TRACE(testing::Message()
                         << "counter from x " << counter.left << ", engine " << static_cast<int>(engine));
            StartDocument();
            pick(kLower, Box{0, 0, 1, 3});
            pick(kUpper, {Outline::of(Box{-1, -1, 3, 2}), Outline::of(counter)});
            const GeosShape lower = shapeIn(kLower), upper = shapeIn(kUpper);
            TrapParams params{.type = TrapType::CutBack, .width = 0.1};
            ASSERT_EQ(BO_TrapCommand(params, engine), GEO_OK);
            EXPECT_TRUE(SameShape(shapeIn(kLower).minus(upper), lower.minus(upper), 0.001));
            EXPECT_GT(shapeIn(kLower).distance({0.02, 1.92}), 0);
        }
    }
}

TEST_F(Stroke, BandsHaveTheRightAreaAndNoFalseCuts) {
    struct Case {
        std::vector<Outline> source;
        double area;
        std::size_t outlines;
    };
    const Outline square = Outline::of(Box{0, 0, 2, 2});
    const auto inset = [](double by) { return Outline::of(Box{0, 0, 2, 2}.grown(-by)); };
    for (const auto& [source, area, outlines] :
         {Case{{square}, 1.6, 2}, Case{{square.reversed()}, 1.6, 2},
          Case{{Outline::of(Box{0, 0, 0.1, 2})}, 0.66, 1}, Case{{openLine()}, 0.4, 1},
          Case{{square, inset(0.05)}, 2.2 * 2.2 - 1.7 * 1.7, 2},
          Case{{square, inset(0.3), inset(0.6)}, 0.8 * (2 + 1.4 + 0.8), 6},
          Case{{square, Outline({0.5, 1}).lineTo({1.5, 1})}, 1.8, 3}}) {
        StartDocument();
        pick(kLower, source);
        ASSERT_EQ(BO_StrokeSelection({.width = 0.2}), GEO_OK);
        EXPECT_NEAR(areaIn(kResult), area, 1e-6);
        EXPECT_EQ(outlinesIn(kResult).size(), outlines) << area;
        EXPECT_EQ(outlinesIn(kLower).size(), source.size());
    }
}

TEST_F(Stroke, SmallShapesKeepEveryLoopOfTheirBand) {
    // The dot of a small 'i', a small 'o' as a square with a square hole, and short open strokes, stroked
    // 0.01 inch wide: every loop of the band holds far less than a thousandth of a square inch. An open
    // path's band is cut off square at its ends and mitred at its corner, so it holds its length times
    // the width.
    constexpr double kWidth = 0.01;
    struct Case {
        std::vector<Outline> source;
        double area;
        std::size_t outlines;
    };
    const Outline dot = Outline::of(Box{0, 0, 0.02, 0.02});
    const Outline ring = Outline::of(Box{0, 0, 0.06, 0.06});
    const Outline hole = Outline::of(Box{0.02, 0.02, 0.04, 0.04});
    for (const auto& [source, area, outlines] :
         {Case{{dot}, 0.03 * 0.03 - 0.01 * 0.01, 2},
          Case{{ring, hole}, 0.07 * 0.07 - (0.05 * 0.05 - 0.03 * 0.03) - 0.01 * 0.01, 4},
          Case{{Outline({0, 0}).lineTo({0.02, 0})}, 0.02 * kWidth, 1},
          Case{{Outline({0, 0}).lineTo({0.02, 0}).lineTo({0.02, 0.02})}, 0.04 * kWidth, 1}}) {
        StartDocument();
        pick(kLower, source);
        ASSERT_EQ(BO_StrokeSelection({.width = kWidth}), GEO_OK);
        EXPECT_NEAR(areaIn(kResult), area, 1e-8);
        EXPECT_EQ(outlinesIn(kResult).size(), outlines) << area;
    }
}

TEST_F(Stroke, ASquareWithAHairSpikeGetsItsBand) {
    ForSeeds(40, [](std::mt19937& random) {
        // The square (0,0)-(2,2) with a spike out of its top right corner, 3e-7 to 3e-6 inch wide there.
        const double angle = Uniform(random, 0.1, kPi / 2 - 0.1);
        const double width = Uniform(random, 3e-7, 3e-6);
        const Point corner{2, 2};
        const Point tip = corner + Point{std::cos(angle), std::sin(angle)};
        const Outline spiked = Outline::polygon(std::vector<Point>{
            {0, 0}, {2, 0}, corner - Point{0, width}, tip, corner - Point{width, 0}, {0, 2}});
        // Or as an object of its own, from inside the square out through its corner; or across the corner,
        // both its ends outside the square, where nothing but the hair itself holds their bevelled growth.
        const Point root = corner - (tip - corner) * 0.1;
        const Point crossing = corner - Point{0.15, 0.15};
        const Point across = Point{std::cos(angle + kPi / 2), std::sin(angle + kPi / 2)} * 0.5;
        enum class Hair { OfTheOutline, OutOfTheSquare, AcrossTheCorner };
        const auto hair = static_cast<Hair>(random() % 3);
        const auto [from, to] = hair == Hair::AcrossTheCorner
                                    ? std::pair{crossing - across, crossing + across}
                                    : std::pair{root, tip};
        const Outline spike = Outline::polygon(std::vector<Point>{from, to, from + Point{width, 0}});
        StartDocument();
        const bool apart = hair != Hair::OfTheOutline;
        if (apart) {
            pick(kLower, Box{0, 0, 2, 2});
            pick(kLower, {spike});
        } else {
            pick(kLower, {random() % 2 ? spiked : spiked.reversed()});
        }
        const auto before = StoreState();
        const GeoStatus status = BO_StrokeSelection({.width = 0.2});
        if (apart && status == GEO_UNVERIFIED) {
            // The objects are united first, and a union that is not sound is refused.
            EXPECT_EQ(StoreState(), before);
            return;
        }
        ASSERT_EQ(status, GEO_OK);
        // The band runs round the square and the spike as GEOS paints them: it holds what lies within the
        // half width of their edge, bevelled, and no more than the spike's, which the mitre limit keeps
        // short.
        const GeosShape painted =
            ShapeOf({Outline::of(Box{0, 0, 2, 2})}).united(ShapeOf({apart ? spike : spiked}));
        const GeosShape band = shapeIn(kResult);
        const GeosShape edge = painted.buffered(0.1, GeosShape::Join::Bevel).minus(painted.buffered(-0.1));
        EXPECT_LT(edge.minus(band).area(), 1e-4);
        // The union takes a corner of the hair within its coincidence distance of a side of the square as
        // lying on that side, and runs the side through it: an end 1.6e-5 inch above the top side tilts the
        // side up to it, and the band along it with it. So the band lies within the mitred half width of the
        // outlines as they are written back, and those stray from the square no further than a sound union.
        const GeosShape spikeReach = GeosShape::polyline(std::vector<Point>{apart ? from : corner, to})
                                         .buffered(0.1 * (kMitreLimit + 1));
        const auto bandRound = [](const GeosShape& shape, double slack) {
            return shape.buffered(0.1 + slack, GeosShape::Join::Mitre).minus(shape.buffered(-0.1 - slack));
        };
        const GeosShape square = ShapeOf({Outline::of(Box{0, 0, 2, 2})});
        EXPECT_LT(band.minus(bandRound(shapeIn(kLower), 0)).minus(spikeReach).area(), 1e-6);
        EXPECT_LT(band.minus(bandRound(square, kWideCoincidentDistance)).minus(spikeReach).area(), 1e-6);
    });
}

TEST_F(Stroke, AGapOrHoleThatTheUnionShutsGetsItsBand) {
    // A square in the square hole of a frame. Each side of the hole lies on the square's side, or beyond it
    // by a few millionths of an inch, which the union snaps shut, or by more, up to the stroke's width. The
    // square may have a notch in its right side, a pocket too small for the union to keep where that side
    // touches the frame. GEOS, on the exact outlines, bares slits and pocket, and the band must run along
    // their sides as it runs along every edge of what is painted: half the width to either side, no more.
    constexpr Point kCorner{2, 2};
    ForSeeds(24, [&](std::mt19937& random) {
        const auto logUniform = [&](double low, double high) {
            return std::exp(Uniform(random, std::log(low), std::log(high)));
        };
        const double half = Uniform(random, 0.005, 0.05);
        const auto gap = [&] {
            switch (random() % 3) {
            case 0: return 0.0;
            case 1: return logUniform(2e-6, 2.5e-5);
            default: return logUniform(2.5e-5, 2 * half);
            }
        };
        const double left = gap(), right = gap(), bottom = gap(), top = gap();
        const double notch = random() % 2 ? logUniform(5e-5, 3e-4) : 0.0;
        SCOPED_TRACE(testing::Message() << "gaps " << left << " " << right << " " << bottom << " " << top
                                        << ", notch " << notch << ", half width " << half);
        std::vector<Point> square{{0, 0}, {1, 0}, {1, 0.5 - notch}, {1 - notch, 0.5}, {1, 0.5 + notch},
                                  {1, 1}, {0, 1}};
        if (notch == 0)
            square.erase(square.begin() + 2, square.begin() + 5);
        const auto placed = Affine::translation(kCorner);
        const std::vector<Outline> frame{
            Outline::of(Box{-0.5, -0.5, 1.5, 1.5}).transformed(placed),
            Outline::of(Box{-left, -bottom, 1 + right, 1 + top}).transformed(placed)};
        const Outline inner = Outline::polygon(square).transformed(placed);
        StartDocument();
        pick(kLower, {inner});
        pick(kLower, frame);
        ASSERT_EQ(BO_StrokeSelection({.width = 2 * half}), GEO_OK);

        const GeosShape painted = ShapeOf({inner}).united(ShapeOf(frame));
        std::vector<GeosShape> edges;
        for (const GeosShape& outline : painted.boundary().parts())
            edges.push_back(outline.buffered(half, GeosShape::Join::Bevel));
        const GeosShape nearEdge = GeosShape::collection(edges).unaryUnion();
        const GeosShape least = painted.buffered(half, GeosShape::Join::Bevel).minus(painted.minus(nearEdge));
        // Where the union shuts a slit or the mouth of the pocket and keeps what it meets, it leaves a sharp
        // corner that GEOS does not see, whose mitre may reach the limit: at the pocket and at the corners
        // of the hole.
        std::vector<GeosShape> spread{painted.buffered(half, GeosShape::Join::Mitre)
                                          .minus(painted.buffered(-half, GeosShape::Join::Mitre))};
        const auto mitreReach = [&](const Box& box) {
            const Outline around = Outline::of(box.grown(kWideCoincidentDistance)).transformed(placed);
            spread.push_back(ShapeOf({around}).buffered(kMitreLimit * half));
        };
        if (notch > 0)
            mitreReach(Box{1 - notch, 0.5 - notch, 1, 0.5 + notch});
        for (const double x : {-left, 1 + right})
            for (const double y : {-bottom, 1 + top})
                mitreReach(Box{x, y, x, y});
        const GeosShape most = GeosShape::collection(spread).unaryUnion();
        // A ten-thousandth of an inch of mean distance over the 16 inches of outline; the band along one
        // side of a slit, or over a seam, is at least half the width times an inch.
        constexpr double kSlack = 16 * 1e-4;
        const GeosShape band = shapeIn(kResult);
        EXPECT_LT(least.minus(band).area(), kSlack);
        EXPECT_LT(band.minus(most).area(), kSlack);
    });
}

TEST_F(Stroke, AMitreReachesNoFurtherThanItsLimitFromTheCorner) {
    // A long thin triangle whose apex, at the origin, points down the x axis. A mitred apex reaches
    // h / sin(apex / 2) beyond it; where that is past the limit, the bevel joins the sides' offsets,
    // which reach h sin(apex / 2).
    constexpr double kHalf = 0.05;
    constexpr double kLength = 4;
    const double limitAngle = 2 * std::asin(1 / kMitreLimit);  // 23.07 degrees
    struct Case {
        const char* name;
        double apex;
        double reach;
    };
    const auto mitre = [](double apex) { return kHalf / std::sin(apex / 2); };
    const auto bevel = [](double apex) { return kHalf * std::sin(apex / 2); };
    const Case cases[] = {
        {"a right angle is mitred", kPi / 2, mitre(kPi / 2)},
        {"just inside the limit is mitred", limitAngle + DegToRad(0.3), mitre(limitAngle + DegToRad(0.3))},
        // Within 5 distances of the bevel's ends, but not of the corner.
        {"just past the limit is bevelled", limitAngle - DegToRad(0.3), bevel(limitAngle - DegToRad(0.3))},
        {"a hair is bevelled", DegToRad(0.01), bevel(DegToRad(0.01))},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        StartDocument();
        const Point side{kLength, kLength * std::tan(test.apex / 2)};
        pick(kLower, {Outline::polygon(std::vector<Point>{{0, 0}, side, {side.x, -side.y}})});
        ASSERT_EQ(BO_StrokeSelection({.width = 2 * kHalf}), GEO_OK);
        EXPECT_NEAR(-BoxOf(outlinesIn(kResult)).left, test.reach, 1e-4);
    }
}

TEST_F(Stroke, NoOutlineOfTheBandCrossesAnother) {
    // Within the bowl of this 'G', the inner offset passes the sharp corner at its spur a few ten-thousandths
    // of an inch away, nearer than the band's curves may stray from its lines and arcs.
    for (const double width : {0.017614683194893989, 0.076369039104290368}) {
        StartDocument();
        pick(kLower, LetterOutlines(GlyphFont::DejaVuSerifBold, 'G', 0.3));
        ASSERT_EQ(BO_StrokeSelection({.width = width}), GEO_OK);
        EXPECT_EQ(ProperCrossings(outlinesIn(kResult)), 0) << width;
    }
}

TEST_F(Stroke, AWideBandHoldsTheBevelledGrowthOfItsLetter) {
    // A band a tenth of an inch wide: its cubics must not cut into what GEOS grows by the half width, by more
    // than a ten-thousandth of an inch over the length of the outlines.
    constexpr double kWidth = 0.1;
    constexpr double kMeanShortfall = 1e-4;
    for (const auto& [font, letter] :
         {std::pair{GlyphFont::DejaVuSans, 'G'}, std::pair{GlyphFont::NimbusRoman, 'S'},
          std::pair{GlyphFont::Chancery, 'e'}}) {
        StartDocument();
        const std::vector<Outline> outlines = LetterOutlines(font, letter, 1);
        pick(kLower, outlines);
        ASSERT_EQ(BO_StrokeSelection({.width = kWidth}), GEO_OK);
        const GeosShape grown = ShapeOf(outlines).buffered(kWidth / 2, GeosShape::Join::Bevel);
        double length = 0;
        for (const Outline& outline : outlines)
            length += LengthOf(outline);
        EXPECT_LT(grown.minus(shapeIn(kResult).united(shapeIn(kLower))).area() / length, kMeanShortfall)
            << letter;
    }
}

TEST_F(Stroke, ACircleGetsTwoCircles) {
    pick(kLower, {circle(1)});
    ASSERT_EQ(BO_StrokeSelection({.width = 0.2}), GEO_OK);
    ASSERT_EQ(outlinesIn(kResult).size(), 2u);
    for (const Outline& outline : outlinesIn(kResult))
        expectRadius(outline, outline.counterClockwise() ? 1.1 : 0.9, 0.01);
}

TEST_F(Stroke, AStopChangesNothing) {
    // Many outlines, offset on all the cores at once, and stacked copies among them.
    for (int i = 0; i < 64; ++i)
        pick(kLower, Box{i % 8 * 1.5, i / 8 % 4 * 1.5, i % 8 * 1.5 + 1, i / 8 % 4 * 1.5 + 1});
    const auto before = StoreState();
    user_.stops = true;
    {
        const BusyIndicator busy("Stroking");
        EXPECT_EQ(BO_StrokeSelection({.width = 0.2}), GEO_ABORT);
    }
    EXPECT_EQ(StoreState(), before);
    user_.stops = false;
    ASSERT_EQ(BO_StrokeSelection({.width = 0.2}), GEO_OK);
    // Each stack of two squares strokes as one square: a band 0.2 wide round a square of side 1.
    EXPECT_NEAR(areaIn(kResult), 32 * (1.2 * 1.2 - 0.8 * 0.8), 1e-6);
}

TEST_F(Stroke, ACircleAndANearCopyGetABandThatFollowsThem) {
    // Their union is a circle built of many short pieces; a cubic fitted over a short piece and a long one
    // after it used to swing some hundredths of an inch off the band. Every point of the band lies within
    // the half width, the copy's move and the band's fit of the circle's own offsets.
    constexpr double kSlack = 1e-3;
    struct Case {
        double radius;
        Point moved;
        double width;
    };
    const double along = DegToRad(267.9791);
    for (const auto& [radius, moved, width] :
         {Case{3.480377, Point{std::cos(along), std::sin(along)} * 0.0006157152, 0.021076294211636742}}) {
        StartDocument();
        const Outline round = OutlineOf(EllipseRecord{{1 + radius, 1 + radius}, radius, radius});
        pick(kLower, {round});
        pick(kLower, {round.transformed(Affine::translation(moved)).reversed()});
        ASSERT_EQ(BO_StrokeSelection({.width = width}), GEO_OK);
        for (const Outline& outline : outlinesIn(kResult))
            for (const Point point : outline.flattened(1e-4))
                ASSERT_NEAR(std::abs(Length(point - Point{1 + radius, 1 + radius}) - radius), width / 2,
                            kSlack)
                    << radius;
    }
}

TEST_F(Stroke, TheColourMetFirstGivesWayAndHiddenLayersAreLeftOut) {
    pick(kLower, {Outline::of(Box{0, 0, 2, 2}).reversed()});
    pick(kLower, {Outline::of(Box{1, 0, 3, 2}).reversed()});
    pick(kUpper, Box{2, 0, 4, 2});
    pick(kTop, Box{0, 0, 9, 9});
    SetLayerStatus(GetColorHandle(kTop), LayerStatus::Hidden);
    ASSERT_EQ(BO_StrokeSelection({StrokeParams::Scope::VisibleLayers, 0.2}), GEO_OK);
    EXPECT_NEAR(areaIn(kLower), 4, 1e-6);
    EXPECT_NEAR(areaIn(kUpper), 4, 1e-6);
    EXPECT_NEAR(areaIn(kResult), 4.2 * 2.2 - 2 * 1.8 * 1.8, 1e-6);
}

TEST_F(Stroke, SeededLettersAreCoveredUpToHalfTheWidth) {
    ForSeeds(10, [](std::mt19937& random) {
        StartDocument();
        for (const int colour : {kLower, kUpper})
            pick(colour, RandomLetter(random, 6, {Uniform(random, 0, 3), 0}));
        const double half = Uniform(random, 0.02, 0.3);
        ASSERT_EQ(BO_StrokeSelection({.width = 2 * half}), GEO_OK);
        const GeosShape band = shapeIn(kResult);
        const auto nearEdges = [](double distance) {
            const auto ring = [&](const GeosShape& shape) {
                return shape.buffered(distance).minus(shape.buffered(-distance));
            };
            return ring(shapeIn(kLower)).united(ring(shapeIn(kUpper)));
        };
        // Bevels leave a little of the round buffer bare, and mitres reach at most 5.1 half widths.
        const GeosShape round = nearEdges(half);
        EXPECT_LT(round.minus(band).area(), 0.1 * round.area());
        EXPECT_LT(band.minus(round).area(), 0.3 * round.area());
        EXPECT_LT(band.minus(nearEdges(5.2 * half)).area(), 0.002);
    });
}

TEST_F(Contour, BandsFollowEachOther) {
    pick(kLower, {circle(1)});
    ASSERT_TRUE(run(HF_Contour, MultiContourOptions{.d1 = -0.1, .d2 = 0.05, .ringCount = 2}));
    EXPECT_EQ(AllObjects().size(), 3u);
    const std::vector<Outline> outlines = outlinesIn(kResult);
    ASSERT_EQ(outlines.size(), 4u);
    const std::array radii{1.15, 1.1, 1.3, 1.25};
    for (std::size_t i = 0; i < radii.size(); ++i) {
        expectRadius(outlines[i], radii[i], 0.002);
        EXPECT_EQ(outlines[i].counterClockwise(), i % 2 == 0);
    }
    EXPECT_EQ(LoadParams<MultiContourOptions>().d1, 0.1);
}

TEST_F(Contour, OptionsShapeTheRingOfAFrame) {
    using Options = MultiContourOptions;
    constexpr JoinStyle kMitre = JoinStyle::Mitre;
    const std::vector<std::pair<Options, double>> cases{
        {{.d1 = 0.5, .join = kMitre}, (49 - 36) + (4 - 1)},
        {{.d1 = 0.5, .join = kMitre, .ringsAlone = true}, 49 - 1},
        {{.d1 = 0.5, .join = kMitre, .nestFirst = false, .ringsAlone = true}, 49},
        {{.d1 = 0.5, .join = kMitre, .splitOpen = false, .nestFirst = false, .ringsAlone = true}, 49 - 9},
        {{.d1 = 0.5, .join = kMitre, .ringsAlone = true, .ringMode = RingMode::Inward}, 25 - 9},
        {{.d1 = 1.5, .join = kMitre, .ringsAlone = true, .ringMode = RingMode::Inward}, 0},
        {{.d1 = 0.5, .join = kMitre, .ringMode = RingMode::OutwardWithoutHoles}, 49 - 36},
        {{.d1 = 10, .join = kMitre, .scaleBySize = true, .ringsAlone = true}, 7.2 * 7.2 - 0.8 * 0.8},
        {{.d1 = 0, .d2 = 0.5, .join = kMitre, .keepOriginals = false}, (49 - 36) + (4 - 1)}};
    for (const auto& [options, area] : cases) {
        StartDocument();
        pick(kLower, Box{0, 0, 6, 6});
        pick(kLower, Box{2, 2, 4, 4});
        ASSERT_TRUE(run(HF_Contour, options));
        EXPECT_NEAR(areaIn(kResult), area, 1e-6);
        EXPECT_EQ(outlinesIn(kLower).size(), options.keepOriginals ? 2u : 0u);
    }
    // Rings that shrink to nothing would leave nothing in place of objects that go: the contour says so.
    StartDocument();
    pick(kLower, Box{0, 0, 6, 6});
    pick(kLower, Box{2, 2, 4, 4});
    const auto before = StoreState();
    EXPECT_FALSE(run(HF_Contour, Options{.d1 = 1.5,
                                         .join = kMitre,
                                         .ringsAlone = true,
                                         .keepOriginals = false,
                                         .ringMode = RingMode::Inward}));
    EXPECT_EQ(StoreState(), before);
    EXPECT_THAT(user_.messages, testing::Contains(testing::HasSubstr("Nothing would be left")));
}

TEST_F(Contour, AFlatSelectionHasNoSizeAndAStopChangesNothing) {
    pick(kLower, {openLine()});
    const auto before = StoreState();
    EXPECT_FALSE(run(HF_Contour, MultiContourOptions{.scaleBySize = true, .keepOriginals = false}));
    ASSERT_FALSE(user_.messages.empty());
    EXPECT_EQ(user_.messages.front(), "An outline has a part too small or too flat to work on.");

    AddToSelection(AllObjects().front());
    user_.stops = true;
    EXPECT_FALSE(run(HF_Contour, MultiContourOptions{.ringCount = 50, .keepOriginals = false}));
    EXPECT_EQ(StoreState(), before);

    // Many outlines are offset on all the cores at once, and they stop too.
    StartDocument();
    for (int i = 0; i < 64; ++i)
        pick(kLower, Box{i % 8 * 1.5, i / 8 * 1.5, i % 8 * 1.5 + 1, i / 8 * 1.5 + 1});
    const auto squares = StoreState();
    const MultiContourOptions rings{.d1 = 0.1, .ringsAlone = true, .keepOriginals = false};
    EXPECT_FALSE(run(HF_Contour, rings));
    EXPECT_EQ(StoreState(), squares);
    user_.stops = false;
    SetSelection(AllObjects());
    ASSERT_TRUE(run(HF_Contour, rings));
    EXPECT_NEAR(areaIn(kResult), 64 * (1.2 * 1.2 - 0.1 * 0.1 * (4 - std::numbers::pi)), 1e-3);
}

TEST_F(Contour, ALoneRingIsNestedBySize) {
    // The small square is picked first, but the ring round the large one leads.
    pick(kLower, Box{0, 0, 1, 1});
    pick(kLower, Box{3, 0, 6, 3});
    ASSERT_TRUE(run(HF_Contour, MultiContourOptions{.d1 = 0.1, .ringsAlone = true}));
    const std::vector<Outline> ring = outlinesIn(kResult);
    ASSERT_EQ(ring.size(), 2u);
    EXPECT_NEAR(ring[0].box().width(), 3.2, 1e-6);
    EXPECT_NEAR(ring[1].box().width(), 1.2, 1e-6);
}

/// Whether two segments of flattened outlines cross, not counting those that only meet at an end.
bool SegmentsCross(Point a, Point b, Point c, Point d) {
    const auto side = [](Point from, Point to, Point point) { return Cross(to - from, point - from); };
    return side(a, b, c) * side(a, b, d) < 0 && side(c, d, a) * side(c, d, b) < 0;
}

/// The crossings among the segments of the outlines, flattened as a cutter or the screen flattens them.
int CrossingsWhenFlattened(const std::vector<Outline>& outlines, double flatness) {
    struct Segment {
        Point from;
        Point to;
    };
    std::vector<Segment> segments;
    for (const Outline& outline : outlines) {
        const Polyline points = outline.flattened(flatness);
        for (std::size_t i = 1; i < points.size(); ++i)
            segments.push_back({points[i - 1], points[i]});
    }
    std::ranges::sort(segments, {}, [](const Segment& s) { return std::min(s.from.x, s.to.x); });
    int crossings = 0;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const double right = std::max(segments[i].from.x, segments[i].to.x);
        for (std::size_t j = i + 1;
             j < segments.size() && std::min(segments[j].from.x, segments[j].to.x) <= right; ++j)
            crossings += SegmentsCross(segments[i].from, segments[i].to, segments[j].from, segments[j].to);
    }
    return crossings;
}

TEST_F(Contour, ARingWhoseTurnsAllButMeetKeepsThemApart) {
    // An open spiral of lines with turns 0.2 in apart, contoured nearly half way to the next turn: the
    // offsets of neighbouring turns leave slivers a few ten-thousandths wide between them, which the merging
    // and the fit must neither close nor cross, not even once the curves are flattened for a screen.
    constexpr double kSpacing = 0.2;
    constexpr int kPointsPerTurn = 36;
    constexpr int kPoints = 152;
    constexpr double kStart = -2.8160428;
    std::vector<Point> points;
    for (int i = 0; i < kPoints; ++i) {
        const double angle = 2 * kPi * i / kPointsPerTurn;
        points.push_back(Point{2.0434416, 2.0434416} +
                         Direction(kStart + angle) * (kSpacing * (1 + angle / (2 * kPi))));
    }
    pick(kLower, {Outline::polyline(points)});
    ASSERT_TRUE(run(HF_Contour, MultiContourOptions{.d1 = 0.0996636, .ringsAlone = true}));
    EXPECT_EQ(CrossingsWhenFlattened(outlinesIn(kResult), 1e-4), 0);
}

TEST_F(Contour, RingsRoundSeededWordsAgreeWithGeos) {
    ForSeeds(8, [](std::mt19937& random) {
        StartDocument();
        GeosShape word;
        for (double x = 0; x < 8;) {
            const std::vector<Outline> letter = RandomLetter(random, 3);
            std::vector<Outline> placed;
            for (const Outline& outline : letter)
                placed.push_back(outline.transformed(Affine::translation({x - BoxOf(letter).left, 0})));
            x = BoxOf(placed).right + Uniform(random, 0.01, 0.3);
            word = word.united(ShapeOf(placed));
            pick(kLower, placed);
        }
        const double step = Uniform(random, 0.02, 0.3);
        ASSERT_TRUE(run(HF_Contour, MultiContourOptions{.d1 = step, .ringCount = 3, .ringsAlone = true}));
        EXPECT_TRUE(SameShape(ShapeOf(ObjOutlines(ObjPtr(layer(kResult))->last)), word.buffered(3 * step),
                              0.01 + 0.03 * step, 0.001));
    });
}

TEST_F(Contour, RingsAtSmallDistancesKeepTheirDistanceWithinTheTolerance) {
    ForSeeds(40, [](std::mt19937& random) {
        StartDocument();
        // A sharp triangle or a letter, as the sign shop's small outlines are.
        const bool triangle = random() % 2;
        const std::vector<Outline> source = triangle
                                                ? std::vector<Outline>{Outline::polygon(std::vector<Point>{
                                                      {5, 5},
                                                      {Uniform(random, 5.5, 7), 5},
                                                      {Uniform(random, 4, 6), Uniform(random, 6, 7.5)}})}
                                                : RandomLetter(random, Uniform(random, 0.5, 4), {5, 5});
        pick(kLower, source);
        const double distance = std::exp(Uniform(random, std::log(0.005), std::log(0.05)));
        // A bevel between curves leans with the directions of the lines and arcs that stand in for them,
        // which may turn a little, so only straight sides are bevelled here.
        const JoinStyle join = triangle && random() % 2 ? JoinStyle::Bevel : JoinStyle::Round;
        ASSERT_TRUE(run(HF_Contour, MultiContourOptions{.d1 = distance, .join = join, .ringsAlone = true}));
        // The program's own tolerance for the distance: a fifth of it, but no more than a thousandth.
        const double tolerance = std::clamp(0.2 * distance, 1e-4, 1e-3);
        const GeosShape exact = ShapeOf(source)
                                    .buffered(distance, join == JoinStyle::Round ? GeosShape::Join::Round
                                                                                 : GeosShape::Join::Bevel)
                                    .boundary();
        double worst = 0;
        for (const Outline& outline : outlinesIn(kResult))
            for (const Point point : outline.flattened(1e-5))
                worst = std::max(worst, exact.distance(point));
        EXPECT_LE(worst, tolerance) << "distance " << distance << " join " << static_cast<int>(join);
    });
}

TEST_F(Contour, TheFortiethRingLiesFortyDistancesOutWithinTheTolerance) {
    // Each ring lies one distance beyond the one before, so ring k lies k distances from the letter. Made
    // each from the ring before, as merged for writing or even as exactly offset, the rings strayed a little
    // further each time, and by the fortieth a thousandth of an inch.
    struct Case {
        GlyphFont font;
        char32_t letter;
        double size;
        double distance;
    };
    constexpr int kRings = 40;
    for (const auto [font, letter, size, distance] : {Case{GlyphFont::Chancery, 's', 1.666, 0.02218},
                                                      Case{GlyphFont::NimbusRoman, '&', 1.903, 0.01956}}) {
        StartDocument();
        const std::vector<Outline> source = LetterOutlines(font, letter, size, {5, 5});
        pick(kLower, source);
        ASSERT_TRUE(
            run(HF_Contour, MultiContourOptions{.d1 = distance, .ringCount = kRings, .ringsAlone = true}));
        const double tolerance = 0.001;
        const GeosShape edges = ShapeOf(source).boundary();
        int ring = 0;
        for (const EntityHandle object : MembersOf(layer(kResult))) {
            ++ring;
            double worst = 0;
            for (const Outline& outline : ObjOutlines(object))
                for (const Point point : outline.flattened(1e-4))
                    worst = std::max(worst, std::abs(edges.distance(point) - ring * distance));
            EXPECT_LE(worst, tolerance) << static_cast<char>(letter) << " ring " << ring;
        }
        EXPECT_EQ(ring, kRings);
    }
}

TEST_F(Contour, AHairSpikeThroughACircleIsOffsetWhereItSticksOut) {
    // Spikes a millionth of an inch wide through a circle's side. The one whose box lies within the circle's
    // covers less than a millionth of a square inch outside it, yet sticks out 0.035 in: its ring goes round
    // that end like any other, and an inward ring leaves it out instead of growing a hole round it.
    const Point centre{1.328246314386475, 1.328246314386475};
    constexpr double kRadius = 0.3282463143864749;
    const Outline circle = OutlineOf(EllipseRecord{centre, kRadius, kRadius});
    const Outline reachingOut = Outline::polygon(std::vector<Point>{{1.1983561322947922, 1.5001983122069673},
                                                                    {0.6322054042271061, 2.197272618812766},
                                                                    {1.1983526459010074, 1.500195480637543}});
    const Outline reachingIn = Outline::polygon(std::vector<Point>{{1.5394929049978603, 1.6229622794693856},
                                                                   {1.2444984961772314, 1.0444151329106313},
                                                                   {1.5394939629597206, 1.6229617400258145}});
    const GeosShape source = ShapeOf({circle}).united(ShapeOf({reachingOut})).united(ShapeOf({reachingIn}));
    constexpr double kDistance = 0.01053218;
    constexpr double kTolerance = 1e-3;
    for (const RingMode mode : {RingMode::Outward, RingMode::Inward}) {
        StartDocument();
        pick(kLower, {reachingOut});
        pick(kLower, {circle});
        pick(kLower, {reachingIn});
        ASSERT_TRUE(run(HF_Contour,
                        MultiContourOptions{
                            .d1 = kDistance, .ringsAlone = true, .keepOriginals = false, .ringMode = mode}));
        const bool outward = mode == RingMode::Outward;
        const GeosShape ring = shapeIn(kResult);
        // Inward, the thin ends outside the circle shrink to nothing and the ring is the circle's.
        const GeosShape expected =
            outward ? source.buffered(kDistance) : ShapeOf({circle}).buffered(-kDistance);
        EXPECT_TRUE(SameShape(ring, expected, kTolerance, 1e-6)) << (outward ? "outward" : "inward");
        const GeosShape edge = (outward ? source : ShapeOf({circle})).boundary();
        double worst = 0;
        for (const Outline& outline : outlinesIn(kResult))
            for (const Point point : outline.flattened(1e-5))
                worst = std::max(worst, std::abs(edge.distance(point) - kDistance));
        EXPECT_LE(worst, kTolerance) << (outward ? "outward" : "inward");
    }
}

TEST_F(Contour, AHairFromTheMaterialIntoAHoleIsOffsetInTheHole) {
    // A hair a millionth of an inch wide from a frame's side into its hole, where it ends: every node lies
    // within the frame's outline, and it covers next to nothing outside its material, so it was taken for
    // a hole of the frame, and the ring left out the band round its end in the hole.
    // With a second hair across the whole hole, a slit hole that crosses the frame's, the ring grows from
    // what they fill together, and the union tidied the first hair away.
    const std::vector<Outline> frame{Outline::of(Box{1, 1, 2, 2}), Outline::of(Box{1.25, 1.25, 1.75, 1.75})};
    const Outline hair = Outline::polygon(std::vector<Point>{{1.1, 1.5}, {1.1, 1.500001}, {1.55, 1.5000005}});
    const Outline across =
        Outline::polygon(std::vector<Point>{{1.1, 1.6}, {1.1, 1.600001}, {1.9, 1.6000005}});
    const GeosShape source = ShapeOf(frame).united(ShapeOf({hair}));
    constexpr double kDistance = 0.0125;
    for (const bool crossed : {false, true}) {
        StartDocument();
        pick(kLower, frame);
        pick(kLower, {hair});
        if (crossed)
            pick(kLower, {across});
        expectOneRingOf(source, kDistance);
    }
}

TEST_F(Contour, AHoleNarrowerThanTheToleranceWidensInward) {
    // A hole 0.04 in long and 1.5e-4 in wide, of two curves that bow apart, as where two stacked letters'
    // sides part: converted into lines and arcs within the share of the 0.001 in tolerance that a contour at
    // 0.02 in takes, each curve became their common chord, and the hole offset to nothing, so the inward
    // ring ran through where it leaves a band round the hole.
    constexpr double kControl = 1e-4;
    Outline hole({0.4, 0.5});
    hole.curveTo({0.4, 0.5 + kControl}, {0.44, 0.5 + kControl}, {0.44, 0.5})
        .curveTo({0.44, 0.5 - kControl}, {0.4, 0.5 - kControl}, {0.4, 0.5})
        .close();
    const std::vector<Outline> frame{Outline::of(Box{0, 0, 1, 1}), hole};
    pick(kLower, frame);
    expectOneRingOf(ShapeOf(frame), 0.02, RingMode::Inward);
}

TEST_F(Contour, AHairAcrossAGapOfALetterGrowsWhereItCrossesTheGap) {
    // A hair a millionth of an inch wide from one arm of a U to the other, every node within the arms: it
    // covers less than a millionth of a square inch outside the U, so it was taken for a hole of it, and
    // the ring left out the band round it across the gap. The narrow slot lies between two eighths of the
    // hair's long side, as a letter's notch can, where the hair runs past its corner.
    struct Gap {
        double left;
        double right;
    };
    for (const Gap gap : {Gap{1, 2}, Gap{1.2, 1.45}}) {
        StartDocument();
        const Outline u = Outline::polygon(std::vector<Point>{
            {0, 0}, {3, 0}, {3, 2}, {gap.right, 2}, {gap.right, 1}, {gap.left, 1}, {gap.left, 2}, {0, 2}});
        const Outline hair =
            Outline::polygon(std::vector<Point>{{0.1, 1.5}, {0.15, 1.5}, {2.9, 1.5000005}, {0.1, 1.500001}});
        constexpr double kDistance = 0.05;
        pick(kLower, {u});
        pick(kLower, {hair});
        expectOneRingOf(ShapeOf({u}).united(ShapeOf({hair})), kDistance);
    }
}

TEST_F(Contour, HolesOfStackedOutlinesThatCrossShrinkAsTheEmptyAreaTheyLeaveTogether) {
    // Two frames stacked, and a bar inside both that crosses their holes and so is a hole itself: where two
    // of the three holes overlap, the windings leave the area empty. Each hole shrunk by itself, the empty
    // area kept square notches where the holes' edges cross, nodes farther than the distance from any edge
    // of it; grown as a whole, its notches are round.
    const std::vector<Outline> first{Outline::of(Box{0, 0, 10, 10}), Outline::of(Box{2, 2, 6, 8})};
    const std::vector<Outline> second{Outline::of(Box{0.5, 0.5, 10.4, 10.4}), Outline::of(Box{4, 2, 8, 8})};
    const Outline bar = Outline::of(Box{3, 4, 7, 6});
    const GeosShape empty =
        ShapeOf({first[1]})
            .intersected(ShapeOf({second[1]}))
            .united(ShapeOf({bar}).intersected(ShapeOf({first[1]}).united(ShapeOf({second[1]}))));
    const GeosShape source = ShapeOf({first[0]}).united(ShapeOf({second[0]})).minus(empty);
    constexpr double kDistance = 0.3;
    pick(kLower, first);
    pick(kLower, second);
    pick(kLower, {bar});
    expectOneRingOf(source, kDistance);
}

TEST_F(Contour, InwardOutlinesThatOverlapShrinkAsWhatTheyFillTogether) {
    // Two bars that overlap by less than twice the distance, and a bar over a frame's side: each shrunk by
    // itself leaves a gap along the overlap that the area they fill has not.
    const Outline low = Outline::of(Box{0, 0, 2, 1});
    const Outline high = Outline::of(Box{0, 0.9, 2, 2});
    const std::vector<Outline> frame{Outline::of(Box{0, 0, 4, 4}), Outline::of(Box{1, 1, 3, 3})};
    const Outline bar = Outline::of(Box{3.5, 1.5, 6, 2.5});
    constexpr double kDistance = 0.3;
    pick(kLower, {low});
    pick(kLower, {high});
    expectOneRingOf(ShapeOf({low}).united(ShapeOf({high})), kDistance, RingMode::Inward);
    StartDocument();
    pick(kLower, frame);
    pick(kLower, {bar});
    expectOneRingOf(ShapeOf(frame).united(ShapeOf({bar})), kDistance, RingMode::Inward);
}

TEST_F(Contour, HolesThatShareAStretchOfOutlineGrowAsTheEmptyAreaTheyLeaveTogether) {
    // Outlines enclosed by a square are holes in it. One in its corner shares two of its sides, a notch that
    // the square grown by itself would close; two side by side share a side, and each shrunk by itself
    // leaves a wall between them.
    const Outline square = Outline::of(Box{0, 0, 4, 4});
    const Outline corner = Outline::of(Box{0, 3, 1, 4});
    const Outline left = Outline::of(Box{1.5, 1, 2.5, 2});
    const Outline right = Outline::of(Box{2.5, 1, 3, 2});
    constexpr double kDistance = 0.1;
    pick(kLower, {square});
    pick(kLower, {corner});
    expectOneRingOf(ShapeOf({square}).minus(ShapeOf({corner})), kDistance);
    StartDocument();
    pick(kLower, {square});
    pick(kLower, {left});
    pick(kLower, {right});
    expectOneRingOf(ShapeOf({square}).minus(ShapeOf({left}).united(ShapeOf({right}))), kDistance);
}

TEST_F(Contour, ANearCopyOverAnOutlineIsNoHoleOfIt) {
    // A square, and a frame, each with a copy turned a millionth of a radian or moved a millionth of an inch,
    // which lies within the coincidence distance of it all the way round, or scaled by 1.00004 about a
    // corner, which holds the square but for a band up to 8e-4 in wide. Nested by containment the copy was
    // taken for a hole, and the frame's copy of the hole for an island in it: the contour came back as a
    // band round the square's edge, and the frame's with a band round its hole.
    const std::vector<Outline> square{Outline::of(Box{1, 1, 21, 21})};
    const std::vector<Outline> frame{Outline::of(Box{1, 1, 2, 2}), Outline::of(Box{1.25, 1.25, 1.75, 1.75})};
    struct Case {
        const std::vector<Outline>& shape;
        Affine near;
    };
    const std::array cases{Case{square, Affine::rotation(1.6e-6, {11, 11})},
                           Case{frame, Affine::translation({5.5e-7, -1.24e-6})},
                           Case{square, Affine::scaling(1.00004, 1.00004, {1, 1})}};
    constexpr double kDistance = 0.02;
    for (const auto& [shape, near] : cases)
        for (const RingMode mode : {RingMode::Outward, RingMode::Inward}) {
            StartDocument();
            std::vector<Outline> copy;
            for (const Outline& outline : shape)
                copy.push_back(outline.transformed(near));
            pick(kLower, shape);
            pick(kLower, copy);
            ASSERT_TRUE(
                run(HF_Contour,
                    MultiContourOptions{
                        .d1 = kDistance, .ringsAlone = true, .keepOriginals = false, .ringMode = mode}));
            const double distance = mode == RingMode::Outward ? kDistance : -kDistance;
            EXPECT_TRUE(SameShape(shapeIn(kResult), ShapeOf(shape).united(ShapeOf(copy)).buffered(distance),
                                  1e-4, 1e-5))
                << shape.size() << " outlines " << (mode == RingMode::Outward ? "outward" : "inward");
        }
}

TEST_F(Contour, OutlinesWrittenWithTheRingAreWhatTheSelectionFills) {
    // Two squares that overlap, a square with a copy turned a millionth of a radian, and an ellipse and a
    // letter with copies flattened into chords that touch their curves: written with the ring as one object,
    // their outlines crossed each other, nested as an island in a hole, or were left as they were where the
    // ring grew from what they fill together, which it touches where the chords meet the curves; and the
    // object filled what it should not. It holds the ring and the outlines of what they fill together: the
    // letter's copy is a hole of it by containment, and leaves slivers.
    const auto flattened = [](const std::vector<Outline>& outlines, double flatness) {
        std::vector<Outline> chords;
        for (const Outline& outline : outlines)
            chords.push_back(Outline::polygon(outline.flattened(flatness)));
        return chords;
    };
    const std::vector<Outline> square{Outline::of(Box{1, 1, 2, 2})};
    const std::vector<Outline> ellipse{OutlineOf(EllipseRecord{{1.5, 1.5}, 0.2085655, 0.1624289, 0.6666464})};
    const std::vector<Outline> zero =
        LetterOutlines(LoadGlyph(LetterFont("NimbusMonoPS-Bold"), '0', 4.392621, {1, 1}));
    struct Case {
        std::vector<Outline> first;
        std::vector<Outline> second;
        bool copyIsAHole;
    };
    const std::array cases{Case{square, {Outline::of(Box{1.5, 1.5, 2.5, 2.5})}, false},
                           Case{square, {square[0].transformed(Affine::rotation(1e-6, {1.5, 1.5}))}, false},
                           Case{ellipse, flattened(ellipse, 7.266e-4), false},
                           Case{zero, flattened(zero, 0.001863207), true}};
    constexpr double kDistance = 0.0391024;
    // Far below the tolerance to which the ring and the outlines are fitted.
    constexpr double kCrossingDepth = 1e-7;
    for (const auto& [first, second, copyIsAHole] : cases) {
        StartDocument();
        pick(kLower, first);
        pick(kLower, second);
        ASSERT_TRUE(run(HF_Contour, MultiContourOptions{.d1 = kDistance}));
        const std::vector<Outline> written = outlinesIn(kResult);
        EXPECT_EQ(ProperCrossings(written, kCrossingDepth), 0);
        std::vector<Outline> both = first;
        both.insert(both.end(), second.begin(), second.end());
        const GeosShape selection = copyIsAHole ? ShapeOf(both) : ShapeOf(first).united(ShapeOf(second));
        // Within the contour's tolerance, which the curves' rings take.
        EXPECT_TRUE(SameShape(ShapeOf(written), selection.buffered(kDistance).minus(selection), 1e-3, 1e-6));
        EXPECT_EQ(outlinesIn(kLower).size(), both.size()) << "the selection stays";
    }
}

TEST_F(Contour, AnObjectWhoseOwnOutlinesCrossIsWrittenWithTheRingAsWhatItFills) {
    // The crossings among one object's outlines are looked for as it is read, all but a text's: a text
    // whose letters overlap, alone or far from a square, is still written as what it fills, its outlines
    // crossing neither each other nor the ring's.
    CharBuffer characters;
    for (const char32_t code : std::u32string_view(U"BOAB"))
        characters.push_back({code, {.height = 2, .kerning = -0.8}});
    const auto cross = [](const std::vector<Outline>& outlines) {
        REGLIST regions;
        for (const Outline& outline : outlines)
            if (std::optional<RegionNode> region = BO_Link2reg(outline))
                ListAppend(regions, std::move(*region));
        return BO_OutlinesCross(regions);
    };
    constexpr double kDistance = 0.05;
    for (const bool withSquare : {false, true}) {
        StartDocument();
        const EntityHandle text = CreateTextObj({}, characters, layer(kLower));
        ASSERT_TRUE(Valid(text));
        ASSERT_TRUE(cross(ObjOutlines(text))) << "the letters overlap";
        AddToSelection(text);
        if (withSquare)
            pick(kLower, Box{20, 20, 21, 21});
        ASSERT_TRUE(run(HF_Contour, MultiContourOptions{.d1 = kDistance}));
        const std::vector<Outline> written = outlinesIn(kResult);
        EXPECT_GT(written.size(), 1u);
        EXPECT_FALSE(cross(written)) << (withSquare ? "beside a square" : "alone");
    }
}

TEST_F(Contour, AStraightRingSquaresTheEndOfAHair) {
    // A hair a ten-thousandth of an inch wide out of a square's side, its end too short to offset on its own:
    // the end turns by two right angles, which mitre within the limit or are bevelled each, as the exact
    // outline has them, and not bevelled once across the hair's tip.
    constexpr double kWidth = 1e-4;
    constexpr double kDistance = 0.02;
    const Outline square = Outline::of(Box{1, 1, 2, 2});
    const Point from{1.5, 1.5};
    const Point along = Direction(0.3);
    const Point across = LeftNormal(along) * kWidth;
    const Outline hair =
        Outline::polygon(std::vector<Point>{from, from + along, from + along + across, from + across});
    for (const JoinStyle join : {JoinStyle::Round, JoinStyle::Mitre, JoinStyle::Bevel}) {
        StartDocument();
        pick(kLower, {square});
        pick(kLower, {hair});
        ASSERT_TRUE(run(
            HF_Contour,
            MultiContourOptions{.d1 = kDistance, .join = join, .ringsAlone = true, .keepOriginals = false}));
        const bool mitred = join == JoinStyle::Mitre;
        const GeosShape expected = ShapeOf({square})
                                       .united(ShapeOf({hair}))
                                       .buffered(kDistance, join == JoinStyle::Round ? GeosShape::Join::Round
                                                            : mitred                 ? GeosShape::Join::Mitre
                                                                     : GeosShape::Join::Bevel);
        EXPECT_TRUE(SameShape(shapeIn(kResult), expected, 1e-4, 1e-6)) << static_cast<int>(join);
    }
}

TEST_F(Contour, AMitredRingHoldsTheBevelledFootOfAHairFarNarrowerThanTheTolerance) {
    // A hair spike a quarter of a millionth of an inch wide at its foot, from beside a square through its
    // corner. Its foot is two right angles, whose bevels the mitred ring must hold; cut off straight through
    // the foot, the ring went nearer the hair than the distance where the square's ring crossed that cut.
    constexpr double kDistance = 0.03;
    constexpr double kFoot = 2.4e-7;
    const Outline square = Outline::of(Box{1, 1, 2, 2});
    const Point corner{1, 1};
    const Point foot{0.95, 0.9};
    const Point along = Normalized(corner - foot);
    const Point half = LeftNormal(along) * (kFoot / 2);
    const Outline hair = Outline::polygon(std::vector<Point>{foot - half, corner + along * 1.5, foot + half});
    StartDocument();
    pick(kLower, {square});
    pick(kLower, {hair});
    ASSERT_TRUE(
        run(HF_Contour,
            MultiContourOptions{
                .d1 = kDistance, .join = JoinStyle::Mitre, .ringsAlone = true, .keepOriginals = false}));
    const GeosShape source = ShapeOf({square}).united(ShapeOf({hair}));
    const GeosShape ring = shapeIn(kResult);
    EXPECT_LT(source.buffered(kDistance, GeosShape::Join::Bevel).minus(ring).area(), 1e-6);
    EXPECT_LT(ring.minus(source.buffered(kMitreLimit * kDistance)).area(), 1e-9);
}

TEST_F(DropShadow, EachTypeOfASquareHasItsArea) {
    const double push = 0.1 / std::sqrt(2.0);
    const double detached = 4 - 1.5 * 1.5;
    const std::array areas{2.28, 6.28, 2.59, 1.95, detached, 6.79};
    pick(kLower, Box{0, 0, 2, 2});
    const auto before = StoreState();
    for (std::size_t type = 1; type <= areas.size(); ++type) {
        ASSERT_TRUE(run(HF_DropShadow, DropShadowParams{0.5, 0.5, static_cast<ShadowType>(type), -0.1}));
        EXPECT_NEAR(areaIn(kResult), areas[type - 1], 1e-6) << type;
        if (static_cast<ShadowType>(type) == ShadowType::Detached) {
            EXPECT_NEAR(BoxOf(outlinesIn(kResult)).top, 2.5 + push, 1e-9);
        }
        ASSERT_TRUE(Undo());
        EXPECT_EQ(StoreState(), before);
    }
    EXPECT_EQ(LoadParams<DropShadowParams>().depth, 0.1);
}

TEST_F(DropShadow, BandsReplaceTheObjectsButKeepTheirOpenPaths) {
    pick(kLower, {Outline::of(Box{0, 0, 2, 2}), openLine()});
    ASSERT_TRUE(run(HF_DropShadow, DropShadowParams{0.5, 0.5, ShadowType::BandWithObjects, 0.1, 0.1}));
    EXPECT_NEAR(areaIn(kLower), 4 - 1.8 * 1.8, 1e-6);
    EXPECT_NEAR(areaIn(kResult), 1.95 - (2 * 2 - 1.7 * 1.7), 1e-6);
    EXPECT_EQ(std::ranges::count(outlinesIn(kLower), openLine()), 1);
    EXPECT_EQ(AllObjects().size(), 2u);
}

TEST_F(DropShadow, BadParametersChangeNothing) {
    pick(kLower, Box{0, 0, 2, 2});
    const auto before = StoreState();
    EXPECT_FALSE(run(HF_DropShadow, DropShadowParams{.dx = 5e-6, .dy = 0}));
    EXPECT_TRUE(user_.messages.empty());
    for (const DropShadowParams& params :
         {DropShadowParams{.type = ShadowType{9}}, DropShadowParams{.colour = -3}}) {
        AddToSelection(AllObjects().front());
        EXPECT_FALSE(run(HF_DropShadow, params));
    }
    EXPECT_EQ(StoreState(), before);
}

TEST_F(DropShadow, AStopChangesNothingWhateverTheType) {
    pick(kLower, Box{0, 0, 2, 2});
    pick(kLower, Box{1, 1, 3, 3});
    const auto before = StoreState();
    user_.stops = true;
    for (int type = 1; type <= 8; ++type) {
        SetSelection(AllObjects());
        EXPECT_FALSE(run(HF_DropShadow, DropShadowParams{0.5, 0.5, static_cast<ShadowType>(type), 0.1, 0.1}))
            << type;
        EXPECT_EQ(StoreState(), before);
    }
}

TEST_F(DropShadow, SeededLettersGetEveryTypeOfShadow) {
    ForSeeds(16, [](std::mt19937& random) {
        StartDocument();
        const std::vector<Outline> letter = RandomLetter(random, 4);
        pick(kLower, letter);
        // Round numbers, as a user types them, make edges coincide.
        const auto step = [&](unsigned count) { return 0.05 * static_cast<double>(random() % count); };
        const DropShadowParams params{step(5) + 0.05, -step(5), static_cast<ShadowType>(1 + random() % 8),
                                      step(3)};
        ASSERT_TRUE(run(HF_DropShadow, params)) << static_cast<int>(params.type);

        std::vector<Outline> shifted;
        for (const Outline& outline : letter)
            shifted.push_back(outline.transformed(Affine::translation({params.dx, params.dy})));
        const GeosShape visible = ShapeOf(shifted).minus(ShapeOf(letter));
        if (params.type <= ShadowType::Tucked || params.type == ShadowType::Outlined)
            EXPECT_TRUE(SameShape(visible.minus(shapeIn(kResult)), {}, 0.001));
        else
            EXPECT_TRUE(SameShape(shapeIn(kResult).intersected(ShapeOf(letter)), {}, 0.001));
    });
}

TEST_F(DropShadow, ATuckedShadowLeavesNothingWithinOverlappingLetters) {
    ForSeeds(60, [](std::mt19937& random) {
        StartDocument();
        const std::vector<Outline> first = RandomLetter(random, 2, {1, 1});
        const std::vector<Outline> second = RandomLetter(random, 2, {1 + Uniform(random, 0.3, 1), 1});
        pick(kLower, first);
        pick(kLower, second);
        const double depth = Uniform(random, 0.02, 0.1);
        ASSERT_TRUE(run(HF_DropShadow, DropShadowParams{0.1, -0.1, ShadowType::Tucked, depth}));
        // Where the letters overlap, deeper than the depth within both, nothing of the shadow can be seen or
        // cut. The letters are shrunk with mitred corners, as the shadow's edge is, and where the mitres
        // reach cannot be told so finely.
        constexpr double kMargin = 0.001;
        const GeosShape letters = ShapeOf(first).united(ShapeOf(second));
        const GeosShape overlap = ShapeOf(first).intersected(ShapeOf(second));
        const GeosShape deepWithin =
            letters.buffered(-depth - kMargin, GeosShape::Join::Mitre, GeosShape::Cap::Flat, kMitreLimit)
                .minus(MitrePoints(letters, depth, kMargin));
        EXPECT_TRUE(SameShape(shapeIn(kResult).intersected(deepWithin).intersected(overlap), {}, 0.001));
    });
}

TEST_F(DropShadow, AHairSpikeCastsAShadowNoLongerThanItsMitreLimit) {
    ForSeeds(40, [](std::mt19937& random) {
        StartDocument();
        // The square (2,2)-(4,4) with a spike out of its top right corner, 3e-7 to 3e-6 inch wide there.
        const double angle = Uniform(random, 0.1, kPi / 2 - 0.1);
        const double width = Uniform(random, 3e-7, 3e-6);
        const Point corner{4, 4};
        const Point tip = corner + Point{std::cos(angle), std::sin(angle)} * 2;
        const Outline spiked = Outline::polygon(std::vector<Point>{
            {2, 2}, {4, 2}, corner - Point{0, width}, tip, corner - Point{width, 0}, {2, 4}});
        pick(kLower, {spiked});
        const auto type = static_cast<ShadowType>(1 + random() % 8);
        const double depth = Uniform(random, 0.01, 0.2);
        const DropShadowParams params{0.2, -0.2, type, depth, 0.05};
        const auto before = StoreState();
        if (!run(HF_DropShadow, params)) {
            // A shadow that reaches too far is refused, but this one has no cause to.
            ADD_FAILURE() << "type " << static_cast<int>(type);
            EXPECT_EQ(StoreState(), before);
            return;
        }
        // The tip mitres out at most `kMitreLimit` depths from its corner, then moves.
        const double reach = kMitreLimit * depth + 1e-3;
        const Box box = BoxOf(outlinesIn(kResult));
        EXPECT_LE(box.right, std::max(tip.x, 4.0) + params.dx + depth + reach) << static_cast<int>(type);
        EXPECT_LE(box.top, std::max(tip.y, 4.0) + reach) << static_cast<int>(type);
    });
}

}  // namespace
}  // namespace tavrix::test
