// Near copies, hair spikes and self-crossing outlines through the real program: a combining command
// either gives GEOS's answer for the exact shapes or says that it could not and leaves the drawing alone.
#include "drive/drive_test.h"
#include "support/region_checks.h"
#include "tavcore/affine.h"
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
constexpr int kRed = 2;

Outline Polygon(std::initializer_list<Point> corners) {
    return Outline::polygon(std::vector<Point>(corners));
}

Outline Turned(const Outline& outline, Point about, double radians) {
    return outline.transformed(Affine::rotation(radians, about));
}

/// The square (2,2)-(4,4) and a spike 1e-6 inch wide at its far end that runs out through its corner.
const Outline kSquare = Outline::of(Box{2, 2, 4, 4});
const Outline kSpike = Polygon({{3.9, 3.9}, {6, 6.000001}, {3.900001, 3.9}});
/// Two triangles that meet at (2,1): the lobes of 2 square inches each.
const Outline kBowTie = Polygon({{0, 0}, {4, 2}, {4, 0}, {0, 2}});
const Outline kBar = Outline::of(Box{1.5, -1, 2.5, 3});

struct Case {
    const char* name;
    CommandId command;
    std::vector<Outline> first, second;
    /// GEOS's answer for the exact shapes, of the first and second colours' shapes.
    GeosShape (*oracle)(const GeosShape&, const GeosShape&);
};

GeosShape Union(const GeosShape& a, const GeosShape& b) {
    return a.united(b);
}
GeosShape Minus(const GeosShape& a, const GeosShape& b) {
    return a.minus(b);
}
GeosShape Common(const GeosShape& a, const GeosShape& b) {
    return a.intersected(b);
}
GeosShape Xor(const GeosShape& a, const GeosShape& b) {
    return a.xored(b);
}

class SoundResults : public DriveTest {
protected:
    EntityHandle add(int colour, std::vector<Outline> outlines) {
        return CreatePathsObj(DrawLayerOf(GetColorHandle(colour)), std::move(outlines), Pattern::Filled);
    }

    /// Either the right shape, or a message and the drawing as it was.
    void expectRightOrUntouched(const GeosShape& expected, const std::vector<RecordState>& before,
                                bool carriedOut, std::size_t messagesBefore) {
        if (!carriedOut) {
            EXPECT_EQ(StoreState(), before);
            EXPECT_GT(messages().size(), messagesBefore) << "refused without a word";
            return;
        }
        const std::vector<Outline> outlines = AllOutlines();
        ASSERT_FALSE(outlines.empty()) << "the sources went and nothing was written";
        double length = 0;
        for (const Outline& outline : outlines)
            length += LengthOf(outline);
        EXPECT_LT(ShapeOf(outlines).xored(expected).area() / length, kMeanDistance);
    }
};

TEST_F(SoundResults, NearCopiesSpikesAndBowTiesAreRightOrRefused) {
    const Outline turned = Turned(kSquare, {3, 3}, 1e-5);
    const Outline circle = OutlineOf(EllipseRecord{{3, 3}, 1, 1});
    const Outline raised = circle.transformed(Affine::translation({0, 1e-3}));
    const std::vector<Case> cases = {
        {"weld a square and a hair spike", CommandId::Weld, {kSquare}, {kSpike}, Union},
        {"cut a hair spike out of a square", CommandId::CutOut, {kSquare}, {kSpike}, Minus},
        {"exclude a hair spike from a square", CommandId::ExcludeCommon, {kSquare}, {kSpike}, Xor},
        {"common of a square and a turned copy", CommandId::Common, {kSquare}, {turned}, Common},
        {"weld a square and a turned copy", CommandId::Weld, {kSquare}, {turned}, Union},
        {"weld a circle and a copy moved up 1e-3", CommandId::Weld, {circle}, {raised}, Union},
        {"weld a bow tie and a bar", CommandId::Weld, {kBowTie}, {kBar}, Union},
        {"cut a bar out of a bow tie", CommandId::CutOut, {kBowTie}, {kBar}, Minus},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(newDrawing(24, 12));
        add(kBlack, c.first);
        add(kBlack, c.second);
        const GeosShape expected = c.oracle(ShapeOf(c.first), ShapeOf(c.second));
        ASSERT_TRUE(select({0, 1}));
        const auto before = StoreState();
        const std::size_t messagesBefore = messages().size();
        expectRightOrUntouched(expected, before, command(c.command), messagesBefore);
    }
}

TEST_F(SoundResults, MaskingTwoObjectsOfOneColourGivesOneObjectForEach) {
    add(kBlack, {Outline::of(Box{0, 0, 2, 2})});
    add(kBlack, {Outline::of(Box{1, 1, 3, 3})});
    ASSERT_TRUE(select({0, 1}));
    ASSERT_TRUE(command(CommandId::Mask));
    // The second loses what the first covers (4 - 1), and the first keeps only that (1).
    std::vector<double> areas;
    for (const EntityHandle object : AllObjects())
        areas.push_back(AreaOf(object));
    std::ranges::sort(areas);
    ASSERT_EQ(areas.size(), 2u);
    EXPECT_NEAR(areas[0], 1, 1e-9);
    EXPECT_NEAR(areas[1], 3, 1e-9);
}

TEST_F(SoundResults, SeparatingIdenticalOrNearCopiesGivesOneOutlineToCut) {
    // A copy nudged by 1e-4 in both ways leaves L-shaped strips far too thin to cut; the square and its
    // copy then cover 2 * 4 less the (2 - 1e-4) squared that they share.
    struct Case {
        Outline copy;
        double area;
    };
    for (const auto& [copy, area] :
         {Case{kSquare, 4}, Case{kSquare.reversed(), 4}, Case{Turned(kSquare, {3, 3}, 1e-7), 4},
          Case{kSquare.transformed(Affine::translation({1e-4, 1e-4})), 8 - (2 - 1e-4) * (2 - 1e-4)}}) {
        ASSERT_TRUE(newDrawing(24, 12));
        add(kRed, {kSquare});
        add(kRed, {copy});
        add(kRed, {Outline::of(Box{10, 2, 11, 3})});
        ASSERT_TRUE(select({0, 1, 2}));
        ASSERT_TRUE(command(CommandId::Separate));
        const std::vector<Outline> outlines = AllOutlines();
        ASSERT_EQ(outlines.size(), 2u);
        EXPECT_NEAR(ShapeOf(outlines).area(), area + 1, 1e-6);
    }
}

TEST_F(SoundResults, TheKnifeKeepsAllOfABowTieOrRefuses) {
    // A bow tie of two lobes of 4 square inches each, cut upright through its left lobe.
    const Outline bowTie = Polygon({{0, 0}, {4, 2}, {4, 0}, {0, 2}}).transformed(Affine::scaling(1, 2));
    add(kBlack, {bowTie});
    ASSERT_TRUE(select({0}));
    const auto before = StoreState();
    const std::size_t messagesBefore = messages().size();
    const bool carriedOut = command(CommandId::Knife) && drag({1, -1}, {1, 5});
    const GeosShape pieces = ShapeOf(AllOutlines());
    if (StoreState() == before) {
        EXPECT_GT(messages().size(), messagesBefore) << "refused without a word";
        return;
    }
    EXPECT_TRUE(carriedOut);
    EXPECT_NEAR(pieces.area(), ShapeOf({bowTie}).area(), 1e-6);
    EXPECT_EQ(AllObjects().size(), 3u);
}

}  // namespace
}  // namespace tavrix::test
