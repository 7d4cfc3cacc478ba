#include <map>

#include "boolean/boolean_checks.h"
#include "boolean/cut/scan_hits.h"

namespace tavrix::test {
namespace {

/// Scan lines half an inch apart over a box 2 inches high: y = 1, 0.5 (run right to left), 0, -0.5 (right
/// to left) and -1.
constexpr ScanParams kHalfInch{.scanMode = ScanParams::Mode::FixedPitch, .fixedPitch = 0.5};

std::map<double, std::vector<const CutHitNode*>> HitsByHeight(const Ring<CutHitNode>& hits) {
    std::map<double, std::vector<const CutHitNode*>> lines;
    for (const CutHitNode& hit : hits)
        lines[hit.point().y].push_back(&hit);
    return lines;
}

std::vector<double> LineHeights(const PathRecord& path) {
    std::vector<double> heights;
    for (std::size_t index = 0; index < path.size(); index += 2)
        heights.push_back(path[index].start().y);
    return heights;
}

TEST(ScanPath, LinesSitCentredInTheBox) {
    using enum ScanParams::Mode;
    struct Case {
        ScanParams params;
        std::vector<double> heights;
    };
    const Box box{0, -1, 3, 1};
    for (const auto& [params, heights] :
         {Case{kHalfInch, {1, 0.5, 0, -0.5, -1}},
          Case{{.scanMode = FixedPitch, .fixedPitch = 0.75}, {0.75, 0, -0.75}},
          Case{{.scanMode = Overlap, .halfWidth = 0.5, .overlap = 0.25}, {0.75, 0, -0.75}},
          Case{{.scanMode = LineCount, .lineCount = 3}, {0.5, 0, -0.5, -1}}}) {
        const GeoResult<PathRecord> path = BO_BuildScanPath(params, box);
        ASSERT_TRUE(path);
        const std::vector<double> actual = LineHeights(*path);
        ASSERT_EQ(actual.size(), heights.size());
        for (std::size_t line = 0; line < heights.size(); ++line) {
            EXPECT_NEAR(actual[line], heights[line], 1e-6);
            // Each line reaches an inch beyond the box, right to left on every other one.
            const Element& element = (*path)[2 * line];
            EXPECT_EQ(element.start().x, line % 2 ? 4 : -1);
            EXPECT_EQ(element.end().x, line % 2 ? -1 : 4);
        }
    }
    EXPECT_TRUE(BO_BuildScanPath({.scanMode = Overlap, .halfWidth = 2, .overlap = 1}, box)->empty());
    EXPECT_EQ(BO_BuildScanPath({.scanMode = FixedPitch, .fixedPitch = 0}, box).status(), GEO_BADARG);
    EXPECT_EQ(BO_BuildScanPath({.scanMode = LineCount, .lineCount = 0}, box).status(), GEO_BADARG);
}

TEST(ScanHits, StepsOnAScanLineKeepTheirCrossingWhicheverWayTheLineRuns) {
    // A block whose left side steps in along y = 0.5 or y = 0, and the same mirrored.
    for (const double step : {0.5, 0.0}) {
        for (const double mirror : {1.0, -1.0}) {
            SCOPED_TRACE(testing::Message() << step << " " << mirror);
            std::vector<Point> corners{{-1, -1}, {2, -1}, {2, 1}, {-2, 1}, {-2, step}, {-1, step}};
            for (Point& corner : corners)
                corner.x *= mirror;
            REGLIST regions = RegionsOf({Outline::polygon(corners)});
            const GeoResult<Ring<CutHitNode>> hits = BO_RegionScanHits(kHalfInch, regions.front());
            ASSERT_TRUE(hits);
            for (const auto& [height, line] : HitsByHeight(*hits)) {
                SCOPED_TRACE(height);
                if (std::abs(height) == 1)
                    continue;  // Along the top and bottom edges.
                ASSERT_EQ(line.size(), 2u);
                EXPECT_NE(line[0]->entering, line[1]->entering);
            }
            EXPECT_EQ(HitsByHeight(*hits).count(step), 1u);
        }
    }
}

TEST(ScanHits, PairsBoundTheMaterialWhereAnOutlineFoldsBackOverItself) {
    // A block, and a bar from its side to a tail that hangs from the bar's far end. The tail's sides cross
    // at about y = 0.63, as an inset's sides may where it is thinner than its tolerance, so that below that
    // a scan line meets them as a way out before a way in.
    const Outline folded = Outline::polygon(std::vector<Point>{
        {0, 0}, {1, 0}, {1, 0.8}, {2, 0.8}, {2.004, 0.4}, {2.001, 0.4}, {2.003, 1}, {0, 1}, {0, 0}});
    REGLIST regions = RegionsOf({folded});
    const GeosShape shape = ShapeOf({folded});
    const GeoResult<Ring<CutHitNode>> hits =
        BO_RegionScanHits({.scanMode = ScanParams::Mode::FixedPitch, .fixedPitch = 0.05}, regions.front());
    ASSERT_TRUE(hits);
    int folds = 0;
    for (const auto& [height, line] : HitsByHeight(*hits)) {
        SCOPED_TRACE(height);
        folds += height > 0.4 && height < 0.6;
        ASSERT_EQ(line.size() % 2, 0u);
        // Each way in, and the way out after it, bound a stretch of material; between that and the next
        // way in lies the outside, however far the tail's lobe that runs backwards reaches.
        for (std::size_t index = 0; index < line.size(); ++index) {
            EXPECT_EQ(line[index]->entering, index % 2 == 0) << line[index]->point().x;
            if (index + 1 < line.size()) {
                const Point middle = (line[index]->point() + line[index + 1]->point()) / 2;
                EXPECT_EQ(shape.distance(middle) == 0, index % 2 == 0) << middle.x;
            }
        }
    }
    EXPECT_GE(folds, 3);
}

TEST(ScanHits, SeededLettersGiveWaysInAndOutByTurns) {
    ForSeeds(100, [](std::mt19937& random) {
        REGLIST regions = RegionsOf(RandomLetter(random, 2));
        const ScanParams params{.scanMode = ScanParams::Mode::FixedPitch,
                                .fixedPitch = Uniform(random, 0.01, 0.1)};
        for (const RegionNode& region : regions) {
            const GeoResult<Ring<CutHitNode>> hits = BO_RegionScanHits(params, region);
            ASSERT_TRUE(hits);
            for (const auto& [height, line] : HitsByHeight(*hits)) {
                ASSERT_EQ(line.size() % 2, 0u) << height;
                for (std::size_t index = 1; index < line.size(); ++index)
                    EXPECT_NE(line[index - 1]->entering, line[index]->entering) << height;
            }
        }
    });
}

}  // namespace
}  // namespace tavrix::test
