// Outlines whose pieces touch at a corner, as the lobes of a self-crossing outline do, through the real
// program: where the answer is plain, a command gives it, GEOS's for the exact shapes, and does not refuse.
#include <cmath>
#include <numbers>

#include "drive/drive_test.h"
#include "support/region_checks.h"
#include "tavcore/colors.h"
#include "tavcore/objects.h"
#include "tavcore/selection.h"
#include "tavcore/shapes.h"

namespace tavrix::test {
namespace {

/// The mean distance between a result and GEOS's, in inches: their symmetric difference over the length
/// of the outlines.
constexpr double kMeanDistance = 2e-4;

constexpr int kBlack = 1;

Outline Polygon(std::vector<Point> corners) {
    return Outline::polygon(std::move(corners));
}

/// The star {points/step} round (3, 3), 2 inches out: each of `points` corners on the circle joined to the
/// `step`-th after it.
Outline Star(int points, int step, double turn = 0) {
    std::vector<Point> corners;
    for (int i = 0; i < points; ++i) {
        const double angle = turn + 2 * std::numbers::pi * i * step / points;
        corners.push_back({3 + 2 * std::cos(angle), 3 + 2 * std::sin(angle)});
    }
    return Polygon(std::move(corners));
}

class TouchingPieces : public DriveTest {
protected:
    void add(std::vector<Outline> outlines) {
        ASSERT_TRUE(
            Valid(CreatePathsObj(DrawLayerOf(GetColorHandle(kBlack)), std::move(outlines), Pattern::Filled)));
    }
};

TEST_F(TouchingPieces, WeldAndTrappingKeepAnIslandThatTouchesItsHole) {
    // The frame (0,0)-(4,4) with the hole (1,1)-(3,3) and, in the hole, a triangle that touches its outline
    // at a corner; and stars, whose lobes touch at corners round the hole that their middle leaves.
    const Outline frame = Outline::of(Box{0, 0, 4, 4});
    const Outline hole = Outline::of(Box{1, 1, 3, 3});
    const Outline bar = Outline::of(Box{3.5, -1, 5, 5});
    // A frame round the stars, which are 4 inches across at (3, 3), so that their lobes lie in its hole.
    const Outline wide = Outline::of(Box{-1, -1, 7, 7});
    const Outline wideHole = Outline::of(Box{0, 0, 6, 6});
    struct Shapes {
        const char* name;
        std::vector<Outline> first, second;
    };
    const std::vector<Shapes> shapes = {
        {"a triangle touching the hole's side",
         {frame, hole, Polygon({{1, 2}, {2.5, 1.5}, {2.5, 2.5}})},
         {bar}},
        {"a triangle touching the hole's corner",
         {frame, hole, Polygon({{1, 1}, {2, 1.5}, {1.5, 2}})},
         {bar}},
        {"a star {9/2}, lobes touching and a bar through four",
         {Star(9, 2)},
         {Outline::of(Box{3.2, 0, 6, 6})}},
        {"a star {9/2} in a frame round it", {Star(9, 2)}, {wide, wideHole}},
        {"a star {7/2} turned, in a frame, and a bar through both", {Star(7, 2, 0.3), bar}, {wide, wideHole}},
        {"a star {11/3} in a frame", {Star(11, 3)}, {wide, wideHole}},
    };
    // Both unite what each colour covers first; a knockout of one colour then leaves just that.
    struct Command {
        CommandId id;
        Reply reply;
    };
    constexpr const char* kKnockout = "2";
    const Command commands[] = {
        {CommandId::Weld, {}},
        {CommandId::Trapping, {{{"type", kKnockout}, {"wholeDrawing", "0"}, {"allColours", "1"}}}},
    };
    for (const Command& command : commands)
        for (const Shapes& c : shapes) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(static_cast<int>(command.id));
            ASSERT_TRUE(newDrawing(24, 12));
            add(c.first);
            add(c.second);
            const GeosShape expected = ShapeOf(c.first).united(ShapeOf(c.second));
            ASSERT_TRUE(select({0, 1}));
            if (!this->command(command.id, command.reply)) {
                ADD_FAILURE() << "refused: " << (messages().empty() ? "" : messages().back());
                continue;
            }
            const std::vector<Outline> outlines = AllOutlines();
            double length = 0;
            for (const Outline& outline : outlines)
                length += LengthOf(outline);
            ASSERT_GT(length, 0);
            EXPECT_LT(ShapeOf(outlines).xored(expected).area() / length, kMeanDistance);
        }
}

}  // namespace
}  // namespace tavrix::test
