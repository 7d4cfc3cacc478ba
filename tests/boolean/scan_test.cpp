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
