#include "drive/drive_test.h"
#include "offset/offset_checks.h"
#include "platform/files.h"
#include "support/cutter.h"
#include "support/drawing.h"
#include "support/oracle_geos.h"
#include "tavcore/colors.h"
#include "tavcore/maths.h"
#include "tavcore/objects.h"
#include "tavcore/plot.h"

namespace tavrix::test {
namespace {

/// The offset commands as a user reaches them, through the Effects menu and their dialogs.
class OffsetMenus : public DriveTest {
protected:
    static EntityHandle layer(int colour) { return DrawLayerOf(GetColorHandle(colour)); }

    static void add(int colour, std::vector<Outline> outlines) {
        ASSERT_TRUE(Valid(CreatePathsObj(layer(colour), std::move(outlines), Pattern::Filled)));
    }

    static std::vector<Outline> outlinesIn(int colour) { return OutlinesOnLayer(layer(colour)); }
    static double areaIn(int colour) { return ShapeOf(outlinesIn(colour)).area(); }

    bool selectAll() { return command(CommandId::SelectAll); }

    static Outline openLine() { return Outline({0, -1}).lineTo({2, -1}); }
    static Outline circle(double radius) { return OutlineOf(EllipseRecord{{}, radius, radius}); }
};

constexpr int kCurrent = 0;
constexpr int kFirst = 1;
constexpr int kSecond = 2;

TEST_F(OffsetMenus, TrappingOfEachTypeIsOneUndo) {
    add(kFirst, {Outline::of(Box{0, 0, 4, 4})});
    add(kSecond, {Outline::of(Box{1, 1, 3, 3})});
    add(kFirst, {openLine()});
    const auto before = StoreState();
    struct Case {
        const char* type;
        double first;
        double second;
    };
    for (const auto& [type, first, second] : {Case{"2", 12, 4}, Case{"0", 12.76, 4}, Case{"1", 12, 4.8314}}) {
        SCOPED_TRACE(type);
        ASSERT_TRUE(selectAll());
        ASSERT_TRUE(command(CommandId::Trapping, {{{"type", type}, {"width", "0.1"}}}));
        EXPECT_NEAR(areaIn(kFirst), first, 1e-3);
        EXPECT_NEAR(areaIn(kSecond), second, 1e-3);
        EXPECT_EQ(std::ranges::count(outlinesIn(kFirst), openLine()), 1);
        ASSERT_TRUE(command(CommandId::Undo));
        EXPECT_EQ(StoreState(), before);
    }
}

TEST_F(OffsetMenus, StrokeContourAndShadowEachAddTheirShapeAndUndoAsOne) {
    add(kFirst, {Outline::of(Box{0, 0, 2, 2})});
    const auto before = StoreState();
    struct Case {
        CommandId command;
        Reply reply;
        double area;  ///< Of what the current colour, which takes the results, holds afterwards.
    };
    const std::vector<Case> cases{
        // A band 0.2 wide round the square's edge of 8.
        {CommandId::Stroke, {{{"width", "0.2"}}}, 1.6},
        // A ring 0.1 wide round the square, with round corners.
        {CommandId::Contour, {{{"d1", "0.1"}}}, 0.8 + kPi / 100},
        // The square grown by 0.1 and moved by (0.5, 0.5), less the square: 2.2 squared less 1.6 squared.
        {CommandId::DropShadow, {{{"dx", "0.5"}, {"dy", "0.5"}, {"depth", "0.1"}, {"colour", "0"}}}, 2.28},
    };
    for (const auto& [id, reply, area] : cases) {
        SCOPED_TRACE(static_cast<int>(id));
        ASSERT_TRUE(selectAll());
        ASSERT_TRUE(command(id, reply));
        EXPECT_NEAR(areaIn(kCurrent), area, 2e-3);
        ASSERT_TRUE(command(CommandId::Undo));
        EXPECT_EQ(StoreState(), before);
    }
}

TEST_F(OffsetMenus, FillPlotHatchesWithinTheShape) {
    add(kFirst, {Outline::of(Box{1, 1, 3, 2})});
    ASSERT_TRUE(plot(scratch / "fill.hpgl", CommandId::FillPlot));
    const std::optional<Bytes> hpgl = ReadWholeFile(scratch / "fill.hpgl");
    ASSERT_TRUE(hpgl);
    const std::vector<Stroke> strokes = StrokesByHp2xx(std::string(hpgl->begin(), hpgl->end()));
    // The plain pen of 0.02 inch hatches at 0.01: 99 level strokes of the inset's 1.985 inch, the 98 turns
    // between them, and the outline of 6. Each stroke ends on a whole plotter unit.
    EXPECT_NEAR(InchesCut(strokes), 99 * 1.985 + 98 * 0.01 + 6, 100 / kPlotterUnitsPerInch);
    const Box box = BoxOfStrokes(strokes);
    EXPECT_NEAR(box.width(), 2 * kPlotterUnitsPerInch, 1);
    EXPECT_NEAR(box.height(), kPlotterUnitsPerInch, 1);
}

}  // namespace
}  // namespace tavrix::test
