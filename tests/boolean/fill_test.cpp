#include <array>
#include <numbers>

#include "boolean/boolean_checks.h"
#include "boolean/hatch/fill_path.h"
#include "boolean/hatch/hatch_strokes.h"
#include "boolean/hatch/outline_strokes.h"
#include "boolean/hatch/region_order.h"
#include "boolean/regions/region.h"
#include "support/drawing.h"
#include "support/oracle_geos.h"
#include "support/region_checks.h"
#include "tavcore/colors.h"
#include "tavcore/document.h"
#include "tavcore/maths.h"
#include "tavcore/objects.h"

namespace tavrix::test {
namespace {

/// Records what a pen draws: each run with the pen down as a polyline, its curves finely sampled.
class RecordingPen final : public PenOutput {
public:
    std::vector<std::vector<Point>> strokes;
    std::vector<std::vector<Point>> lines;  ///< The ends of the straight pieces of each run.
    int failAfter = -1;

    bool moveTo(Point to) override {
        at_ = to;
        down_ = false;
        return count();
    }
    bool lineTo(Point to) override {
        penDown();
        strokes.back().push_back(to);
        lines.back().push_back(to);
        at_ = to;
        return count();
    }
    bool curveTo(const Cubic& curve) override {
        penDown();
        constexpr int kSamples = 64;
        for (int step = 1; step <= kSamples; ++step)
            strokes.back().push_back(curve.at(static_cast<double>(step) / kSamples));
        lines.back().push_back(curve.end);
        at_ = curve.end;
        return count();
    }

private:
    void penDown() {
        if (!down_) {
            strokes.push_back({at_});
            lines.push_back({at_});
        }
        down_ = true;
    }
    bool count() { return failAfter < 0 || failAfter-- > 0; }

    Point at_;
    bool down_ = false;
};

class Fill : public testing::Test {
protected:
    Fill() { StartDocument(); }

    static EntityHandle add(std::vector<Outline> outlines) {
        return CreatePathsObj(CurrentLayer(), std::move(outlines), Pattern::Filled);
    }

    RecordingUser user_;
};

Outline Staircase() {
    const std::vector<Point> corners{{0, 0}, {3, 0}, {3, 1}, {2, 1}, {2, 2}, {1, 2}, {1, 3}, {0, 3}, {0, 0}};
    return Outline::polygon(corners);
}

Outline Circle(double radius) {
    return OutlineOf(EllipseRecord{{}, radius, radius});
}

TEST_F(Fill, ARectangleIsOneZigZagThenItsOutline) {
    const EntityHandle box = add({Outline::of(Box{0, 0, 2, 1})});
    RecordingPen pen;
    ASSERT_EQ(BO_FillObject(box, 0.1, 0, pen), GEO_OK);
    ASSERT_EQ(pen.lines.size(), 2u);

    // The pen's edge keeps a quarter of its width inside; strokes lie half a width apart.
    const std::vector<Point>& zigzag = pen.lines[0];
    std::vector<Line> level;
    for (std::size_t index = 1; index < zigzag.size(); ++index)
        if (zigzag[index].y == zigzag[index - 1].y)
            level.push_back({zigzag[index - 1], zigzag[index]});
    ASSERT_EQ(level.size(), 19u);
    for (std::size_t index = 0; index < level.size(); ++index) {
        SCOPED_TRACE(index);
        EXPECT_NEAR(Distance(level[index].start, level[index].end), 1.925, 1e-9);
        EXPECT_NEAR(level[index].start.y, 0.95 - 0.05 * static_cast<double>(index), 1e-6);
        EXPECT_NEAR(std::min(level[index].start.x, level[index].end.x), 0.0375, 1e-9);
    }
    EXPECT_EQ(zigzag.size(), 2 * level.size());

    const GeosShape outline = GeosShape::polyline(pen.strokes[1]);
    EXPECT_NEAR(outline.length(), 6, 1e-9);
    EXPECT_NEAR(outline.hausdorffDistance(
                    GeosShape::polygon(Outline::of(Box{0, 0, 2, 1}).flattened(1e-6)).boundary()),
                0, 1e-9);
}

TEST_F(Fill, AQuarterTurnHatchesUpright) {
    const EntityHandle box = add({Outline::of(Box{0, 0, 1, 2})});
    RecordingPen pen;
    ASSERT_EQ(BO_FillObject(box, 0.1, std::numbers::pi / 2, pen), GEO_OK);
    ASSERT_EQ(pen.lines.size(), 2u);
    int upright = 0;
    const std::vector<Point>& zigzag = pen.lines[0];
    for (std::size_t index = 1; index < zigzag.size(); ++index)
        if (std::abs(zigzag[index].x - zigzag[index - 1].x) < 1e-9 &&
            std::abs(std::abs(zigzag[index].y - zigzag[index - 1].y) - 1.925) < 1e-6)
            ++upright;
    EXPECT_EQ(upright, 19);
}

TEST_F(Fill, NoStrokeLeavesTheShape) {
    struct Case {
        const char* name;
        std::vector<Outline> outlines;
        double angle;
        double width = 0.1;
    };
    const std::vector<Case> cases{
        {"ring", {Circle(1), Circle(0.5).reversed()}, 0},
        {"ring at an angle", {Circle(1), Circle(0.5).reversed()}, 0.4},
        {"staircase", {Staircase()}, 0},
        {"staircase at an angle", {Staircase()}, 2.2},
        {"letter", LetterOutlines(GlyphFont::DejaVuSans, U'B', 3), 0.3},
        // Its inset crosses itself over a sliver where a hairline meets a stem, and a scan line that has
        // lost the sliver's hits is led along the outline to a way out of the material.
        {"script capital with a thin pen", LetterOutlines(GlyphFont::Chancery, U'H', 0.690847, {4, 4}), 0,
         0.02},
    };
    for (const auto& [name, outlines, angle, width] : cases) {
        SCOPED_TRACE(name);
        const GeosShape shape = ShapeOf(outlines);
        const EntityHandle object = add(outlines);
        RecordingPen pen;
        ASSERT_EQ(BO_FillObject(object, width, angle, pen), GEO_OK);
        // The oracle's outline is flattened, so a point on a true curve may lie that far outside it.
        const GeosShape reach = shape.buffered(2 * kOracleFlatness);
        GeosShape inked;
        for (const std::vector<Point>& stroke : pen.strokes) {
            ASSERT_GE(stroke.size(), 2u);
            const GeosShape line = GeosShape::polyline(stroke);
            const GeosShape outside = line.minus(reach);
            ASSERT_EQ(outside.length(), 0)
                << "such as at " << outside.pointOn().x << ", " << outside.pointOn().y;
            inked = inked.united(line.buffered(width / 2));
        }
        // Strokes half a width apart leave nothing of the area bare but specks in corners too sharp for the
        // pen, a tenth of its square in all.
        EXPECT_LT(shape.minus(inked).area(), 0.1 * width * width);
    }
}

TEST_F(Fill, SeededLettersAreCoveredWithoutAStrokeOutside) {
    ForSeeds(12, [&](std::mt19937& random) {
        const std::vector<Outline> letter = RandomLetter(random, Uniform(random, 1, 4));
        const double width = Uniform(random, 0.02, 0.15);
        const double angle = Uniform(random, -3, 3);
        const GeosShape shape = ShapeOf(letter);
        RecordingPen pen;
        ASSERT_EQ(BO_FillObject(add(letter), width, angle, pen), GEO_OK);
        GeosShape inked;
        for (const std::vector<Point>& stroke : pen.strokes) {
            for (const Point point : stroke)
                ASSERT_LT(shape.distance(point), 2 * kOracleFlatness) << point.x << ", " << point.y;
            inked = inked.united(GeosShape::polyline(stroke).buffered(width / 2));
        }
        // The strokes cover the letter but for corners too sharp for the pen, and the middle of a stem
        // that is too narrow to hatch, so that its outline alone is drawn: up to a quarter of a pen wide.
        // Beyond that only specks of a thirtieth of the pen across are left.
        EXPECT_LT(shape.minus(inked).buffered(-width / 8).area(), 1e-3 * width * width);
    });
}

TEST_F(Fill, OpenPathsAreDrawnAndCountAsDone) {
    const EntityHandle object = add({Outline({0, 0}).lineTo({2, 0}).lineTo({2, 1})});
    RecordingPen pen;
    EXPECT_EQ(BO_FillObject(object, 0.1, 0, pen), GEO_OK);
    ASSERT_EQ(pen.lines.size(), 1u);
    EXPECT_EQ(pen.lines[0], (std::vector<Point>{{0, 0}, {2, 0}, {2, 1}}));
}

TEST_F(Fill, AFailingPenFailsTheFill) {
    const EntityHandle box = add({Outline::of(Box{0, 0, 2, 1})});
    for (const int after : {0, 1, 5, 40}) {
        RecordingPen pen;
        pen.failAfter = after;
        EXPECT_EQ(BO_FillObject(box, 0.1, 0, pen), GEO_NONE) << after;
    }
    RecordingPen pen;
    EXPECT_EQ(BO_FillObject(box, 0, 0, pen), GEO_BADARG);
}

TEST(HatchRegion, NoLevelStrokeCrossesADipThatAScanLineMeetsTwice) {
    // The bottom side bulges up 0.3 in, so that a scan line just below its top meets it twice on one
    // curve, with nothing but outside between the two hits.
    const Outline bulge = std::move(Outline({0, 0})
                                        .curveTo({4.0 / 3, 0.4}, {8.0 / 3, 0.4}, {4, 0})
                                        .lineTo({4, 2})
                                        .lineTo({0, 2})
                                        .close());
    REGLIST regions = RegionsOf({bulge});
    ASSERT_EQ(regions.size(), 1u);
    std::vector<Ring<LoopNode>> kept;
    ASSERT_EQ(BO_HatchRegion({.kept = &kept}, BO_InitHatchParams(0, 0.1), std::move(regions.front())),
              GEO_OK);

    // A chord between two scan lines may cut across the bulge by up to a pen's width, which the inset of a
    // fill keeps off the edge; a stroke along a scan line never leaves the material.
    const GeosShape reach = ShapeOf({bulge}).buffered(2 * kOracleFlatness);
    int level = 0;
    for (const Ring<LoopNode>& stroke : kept)
        for (const LoopNode& loop : stroke)
            for (const Element& element : loop.path)
                if (const Line* line = element.line(); line && line->start.y == line->end.y) {
                    ++level;
                    EXPECT_EQ(GeosShape::polyline(std::array{line->start, line->end}).minus(reach).length(),
                              0)
                        << line->start.x << ", " << line->start.y << " to " << line->end.x;
                }
    EXPECT_GT(level, 30);
}

TEST(FillCollect, StrokesAreKeptAndTheOutlineStartsHalfWayAlongItsFirstSide) {
    REGLIST tree = ListOf(BO_RectRegion(Box{0, 0, 2, 1}));
    const HatchParams params = BO_InitHatchParams(0, 0.1);
    std::vector<Ring<LoopNode>> kept;
    ASSERT_EQ(BO_FillRegions({.kept = &kept}, tree, params), GEO_OK);
    ASSERT_EQ(kept.size(), 2u);
    // The zig-zag, then the outline from the middle of the bottom side round to it again.
    EXPECT_TRUE(PointsNear(kept[0].front().path.firstPoint(), {0.0375, 0.95}, 1e-6));
    const PathRecord& outline = kept[1].front().path;
    EXPECT_EQ(outline.firstPoint(), (Point{1, 0}));
    EXPECT_EQ(outline.lastPoint(), (Point{1, 0}));
    EXPECT_EQ(outline.size(), 5u);
}

TEST(LeadArcs, EnterAndLeaveTangentiallyOnTheirSideAndShrinkBesideANeighbour) {
    HatchParams params = BO_InitHatchParams(0, 0.1);
    params.leadArcs = true;
    params.arcRadius = params.arcRise = 0.2;
    struct Case {
        double gap;   ///< To a neighbour below the square's bottom side, where the arcs go.
        double rise;  ///< Of the arcs, or 0 for none.
    };
    // The rise halves until the arcs fit, but not below one and a half half widths.
    for (const auto [gap, rise] : {Case{1, 0.2}, Case{0.15, 0.1}, Case{0.09, 0.075}, Case{0.05, 0}}) {
        SCOPED_TRACE(gap);
        REGLIST tree = ListOf(BO_RectRegion(Box{0, 0, 2, 1}));
        ListAppend(tree, BO_RectRegion(Box{0, -gap - 1, 2, -gap}));
        const GeoResult<Ring<LoopNode>> stroke =
            BO_OutlineStroke(params, tree.front().loops.front(), tree, LeadSide::Right);
        ASSERT_TRUE(stroke);
        ASSERT_EQ(stroke->size(), rise > 0 ? 3u : 1u);
        if (rise == 0)
            continue;
        const PathRecord& in = stroke->front().path;
        const PathRecord& out = stroke->back().path;
        EXPECT_TRUE(PointsNear(in.lastPoint(), {1, 0}, 1e-9));
        EXPECT_TRUE(PointsNear(out.firstPoint(), {1, 0}, 1e-9));
        // Both run along the bottom side, which goes right, where they meet it.
        const Cubic& arrival = *in.back().cubic();
        const Cubic& departure = *out.front().cubic();
        EXPECT_NEAR(Normalized(arrival.end - arrival.control2).x, 1, 1e-9);
        EXPECT_NEAR(Normalized(departure.control1 - departure.start).x, 1, 1e-9);
        double deepest = 0;
        for (const PathRecord* arc : {&in, &out})
            for (const Element& element : *arc)
                for (const double t : {0.0, 0.5, 1.0}) {
                    EXPECT_LE(element.at(t).y, 1e-9);
                    deepest = std::min(deepest, element.at(t).y);
                }
        EXPECT_NEAR(-deepest, rise, 1e-6);
    }
}

TEST(RegionOrder, AlongTheLongerSideAndUpEachColumn) {
    REGLIST regions;
    for (const Box& box : {Box{4, 0, 5, 1}, Box{0, 2, 1, 3}, Box{0, 0, 1, 1}, Box{2, 0, 3, 1}})
        ListAppend(regions, BO_RectRegion(box));
    ASSERT_EQ(BO_OrderRegions(regions), GEO_OK);
    std::vector<Point> order;
    for (const RegionNode& region : regions)
        order.push_back(region.box.bottomLeft());
    EXPECT_EQ(order, (std::vector<Point>{{0, 0}, {0, 2}, {2, 0}, {4, 0}}));
    REGLIST none;
    EXPECT_EQ(BO_OrderRegions(none), GEO_NONE);
}

TEST(RegionOrder, ByTheCentresOfTheBoxesFromLeftToRight) {
    // Centres at x = 2, 1.5, 3.25 and 2 again: the tie keeps its order, and the widest box is no matter.
    REGLIST regions;
    for (const Box& box : {Box{0, 0, 4, 1}, Box{1, 0, 2, 5}, Box{3, 0, 3.5, 1}, Box{-1, 3, 5, 4}})
        ListAppend(regions, BO_RectRegion(box));
    BO_SortRegionsByX(regions);
    std::vector<Point> order;
    for (const RegionNode& region : regions)
        order.push_back(region.box.bottomLeft());
    EXPECT_EQ(order, (std::vector<Point>{{1, 0}, {0, 0}, {-1, 3}, {3, 0}}));
    REGLIST none;
    BO_SortRegionsByX(none);
    EXPECT_TRUE(none.empty());
}

}  // namespace
}  // namespace tavrix::test
