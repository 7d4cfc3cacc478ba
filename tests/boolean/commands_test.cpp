#include "boolean/boolean_checks.h"
#include "boolean/commands/merge.h"
#include "boolean/commands/path_direction.h"
#include "support/drawing.h"
#include "tavcore/colors.h"
#include "tavcore/document.h"
#include "tavcore/edit_bracket.h"
#include "tavcore/groups.h"
#include "tavcore/maths.h"
#include "tavcore/objects.h"
#include "tavcore/selection.h"
#include "tavcore/shapes.h"

namespace tavrix::test {
namespace {

constexpr int kFirst = 1;
constexpr int kSecond = 2;

class MergeCommands : public testing::Test {
protected:
    MergeCommands() { StartDocument(); }

    static EntityHandle layer(int colour) { return DrawLayerOf(GetColorHandle(colour)); }

    static EntityHandle pick(int colour, std::vector<Outline> outlines, Pattern pattern = Pattern::Filled) {
        const EntityHandle object = CreatePathsObj(layer(colour), std::move(outlines), pattern);
        AddToSelection(object);
        return object;
    }
    static EntityHandle pick(int colour, const Box& box) { return pick(colour, {Outline::of(box)}); }

    static std::vector<Outline> outlinesIn(int colour) {
        std::vector<Outline> outlines;
        for (const EntityHandle object : MembersOf(layer(colour)))
            ForEachOutline(object, [&](const Outline& outline) { outlines.push_back(outline); });
        return outlines;
    }
    static double areaIn(int colour) { return ShapeOf(outlinesIn(colour)).area(); }

    static bool run(MergeKind kind, MergeParamBlock params = {}) {
        StoreParams(params, CommandOf(kind));
        ToolEventRecord event;
        HF_MergeObjects(event, kind);
        return event.status == ToolStatus::Done;
    }

    RecordingUser user_;
};

TEST_F(MergeCommands, RectanglesGiveOneUndoableResultInEitherDirection) {
    struct Case {
        MergeKind kind;
        Box b;
        double first, second;
    };
    for (const auto& [kind, b, first, second] :
         {Case{MergeKind::Weld, {1, 1, 3, 3}, 3, 4}, Case{MergeKind::CutOut, {1, 1, 3, 3}, 3, 0},
          Case{MergeKind::Common, {1, 1, 3, 3}, 1, 0}, Case{MergeKind::ExclusiveOr, {1, 1, 3, 3}, 6, 0},
          Case{MergeKind::Mask, {1, 1, 3, 3}, 1, 3}, Case{MergeKind::Weld, {1, 0, 3, 2}, 2, 4},
          Case{MergeKind::CutOut, {1, 0, 3, 2}, 2, 0}, Case{MergeKind::Common, {1, 0, 3, 2}, 2, 0},
          Case{MergeKind::CutOut, {2, 0, 4, 2}, 4, 0}, Case{MergeKind::Common, {2, 0, 4, 2}, 0, 0},
          Case{MergeKind::Weld, {0, 0, 2, 2}, 0, 4}, Case{MergeKind::CutOut, {0, 0, 2, 2}, 0, 0},
          Case{MergeKind::Common, {0, 0, 2, 2}, 4, 0}}) {
        for (const bool reversed : {false, true}) {
            SCOPED_TRACE(testing::Message() << static_cast<int>(kind) << " " << b.left << "," << b.bottom);
            StartDocument();
            pick(kFirst, Box{0, 0, 2, 2});
            // Common and exclusive or want one colour.
            const bool oneColour = kind == MergeKind::Common || kind == MergeKind::ExclusiveOr;
            pick(oneColour ? kFirst : kSecond, {reversed ? Outline::of(b).reversed() : Outline::of(b)});
            const auto before = StoreState();
            ASSERT_TRUE(run(kind));
            // Weld and masking keep each colour in its layer (weld unites within a colour only); the others
            // put the result in the first object's colour.
            if (kind == MergeKind::Weld) {
                EXPECT_NEAR(areaIn(kFirst) + areaIn(kSecond), 4 + 4, 1e-9);
            } else {
                EXPECT_NEAR(areaIn(kFirst), first, 1e-9);
                EXPECT_NEAR(areaIn(kSecond), second, 1e-9);
            }
            EXPECT_EQ(SelectionCount(), 0u);
            ASSERT_TRUE(Undo());
            EXPECT_EQ(StoreState(), before);
        }
    }
}

TEST_F(MergeCommands, WeldOfOneColourUnitesAndDropsTheSources) {
    for (const Box b : {Box{1, 1, 3, 3}, Box{1, 0, 3, 2}, Box{2, 0, 4, 2}, Box{0, 0, 2, 2}}) {
        StartDocument();
        pick(kFirst, Box{0, 0, 2, 2});
        pick(kFirst, b);
        ASSERT_TRUE(run(MergeKind::Weld));
        EXPECT_NEAR(areaIn(kFirst),
                    ShapeOf({Outline::of(Box{0, 0, 2, 2})}).united(ShapeOf({Outline::of(b)})).area(), 1e-9);
        EXPECT_EQ(AllObjects().size(), 1u);
        // Identical shapes weld to one copy.
        EXPECT_EQ(outlinesIn(kFirst).size(), 1u);
    }
}

TEST_F(MergeCommands, SeparationAndMaskingGiveTheirPieces) {
    pick(kFirst, Box{0, 0, 2, 2});
    pick(kFirst, Box{1, 1, 3, 3});
    ASSERT_TRUE(run(MergeKind::Separate));
    std::vector<double> areas;
    for (const Outline& outline : outlinesIn(kFirst))
        areas.push_back(std::abs(outline.signedArea()));
    std::ranges::sort(areas);
    EXPECT_EQ(areas, (std::vector<double>{1, 7}));

    // Masking: the second object loses what the first covers, and the first keeps only that.
    StartDocument();
    pick(kFirst, Box{0, 0, 2, 2});
    pick(kSecond, Box{1, 1, 3, 3});
    ASSERT_TRUE(run(MergeKind::Mask));
    EXPECT_NEAR(areaIn(kFirst), 1, 1e-9);
    EXPECT_NEAR(areaIn(kSecond), 3, 1e-9);
    EXPECT_TRUE(LoadMergeParams(MergeKind::Mask).fOrient);
}

TEST_F(MergeCommands, CutOutOfAnIslandInAHole) {
    pick(kFirst, {Outline::of(Box{0, 0, 10, 10}), Outline::of(Box{2, 2, 8, 8}).reversed(),
                  Outline::of(Box{4, 4, 6, 6})});
    pick(kSecond, Box{5, 5, 7, 7});
    ASSERT_TRUE(run(MergeKind::CutOut));
    EXPECT_NEAR(areaIn(kFirst), 67, 1e-9);
    EXPECT_TRUE(outlinesIn(kSecond).empty());
}

TEST_F(MergeCommands, ArcNodesAreWeldedAsCurves) {
    Outline rounded({0, 0});
    // A half disc of radius 1 on a 2 by 1 block.
    rounded.lineTo({2, 0}).lineTo({2, 1}).arcTo(Arc{{1, 1}, 1, 0, kPi}).close();
    ASSERT_TRUE(rounded.hasArcs());
    const double area = std::abs(rounded.signedArea());
    pick(kFirst, {rounded});
    pick(kFirst, Box{1.5, -1, 3, 0.5});
    ASSERT_TRUE(run(MergeKind::Weld));
    EXPECT_NEAR(areaIn(kFirst), area + 1.5 * 1.5 - 0.5 * 0.5, 1e-3);
    EXPECT_EQ(AllObjects().size(), 1u);
}

TEST_F(MergeCommands, AFailureLeavesTheDrawingAsItWas) {
    // A colour of nothing but open paths cannot be welded.
    pick(kFirst, Box{0, 0, 2, 2});
    pick(kSecond, {Outline({0, 0}).lineTo({3, 3})}, Pattern::Hollow);
    auto before = StoreState();
    EXPECT_FALSE(run(MergeKind::Weld));
    EXPECT_EQ(StoreState(), before);
    EXPECT_FALSE(user_.messages.empty());

    // Stopped by the user.
    StartDocument();
    pick(kFirst, Box{0, 0, 2, 2});
    pick(kFirst, Box{1, 1, 3, 3});
    before = StoreState();
    user_.stops = true;
    EXPECT_FALSE(run(MergeKind::Weld));
    EXPECT_EQ(StoreState(), before);
}

TEST_F(MergeCommands, CommonWantsOneColourUnlessOneIsChosen) {
    pick(kFirst, Box{0, 0, 2, 2});
    pick(kSecond, Box{1, 1, 3, 3});
    const auto before = StoreState();
    EXPECT_FALSE(run(MergeKind::Common));
    EXPECT_EQ(StoreState(), before);
    EXPECT_EQ(user_.messages.size(), 1u);
    MergeParamBlock chosen{.fColorMode = MergeParamBlock::ColorMode::Chosen, .fColorIndex = kSecond};
    ASSERT_TRUE(run(MergeKind::Common, chosen));
    EXPECT_NEAR(areaIn(kSecond), 1, 1e-9);
    EXPECT_TRUE(outlinesIn(kFirst).empty());
}

TEST_F(MergeCommands, CutOutCanKeepTheSecondObject) {
    pick(kFirst, Box{0, 0, 4, 4});
    pick(kSecond, Box{1, 1, 2, 2});
    ASSERT_TRUE(run(MergeKind::CutOut, {.fKeepSecond = true}));
    EXPECT_NEAR(areaIn(kFirst), 15, 1e-9);
    EXPECT_NEAR(areaIn(kSecond), 1, 1e-9);
}

TEST_F(MergeCommands, PairCommandsWantTwoObjects) {
    pick(kFirst, Box{0, 0, 2, 2});
    const auto before = StoreState();
    for (const MergeKind kind :
         {MergeKind::CutOut, MergeKind::Common, MergeKind::ExclusiveOr, MergeKind::Mask})
        EXPECT_FALSE(run(kind));
    EXPECT_EQ(StoreState(), before);
    EXPECT_TRUE(user_.messages.empty());
}

TEST_F(MergeCommands, SeededLettersAgreeWithGeos) {
    struct Kind {
        MergeKind kind;
        GeosShape (GeosShape::*oracle)(const GeosShape&) const;
    };
    const Kind kinds[] = {{MergeKind::CutOut, &GeosShape::minus},
                          {MergeKind::Common, &GeosShape::intersected},
                          {MergeKind::ExclusiveOr, &GeosShape::xored}};
    ForSeeds(30, [&](std::mt19937& random) {
        const std::vector<Outline> a = RandomLetter(random, 3);
        const std::vector<Outline> b =
            RandomLetter(random, 3, {Uniform(random, -1, 1), Uniform(random, -1, 1)});
        const GeosShape shapeA = ShapeOf(a), shapeB = ShapeOf(b);
        for (const auto& [kind, oracle] : kinds) {
            StartDocument();
            pick(kFirst, a);
            pick(kind == MergeKind::CutOut ? kSecond : kFirst, b);
            ASSERT_TRUE(run(kind)) << static_cast<int>(kind);
            EXPECT_TRUE(
                Matches(ShapeOf(outlinesIn(kFirst)), (shapeA.*oracle)(shapeB), shapeA.area() + shapeB.area()))
                << static_cast<int>(kind);
        }
        StartDocument();
        pick(kFirst, a);
        pick(kFirst, b);
        ASSERT_TRUE(run(MergeKind::Weld));
        EXPECT_TRUE(
            Matches(ShapeOf(outlinesIn(kFirst)), shapeA.united(shapeB), shapeA.area() + shapeB.area()));
    });
}

}  // namespace
}  // namespace tavrix::test
