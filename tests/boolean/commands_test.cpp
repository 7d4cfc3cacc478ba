/*
 * Runs the merge, path direction and knife commands on small drawings and compares what they leave
 * with areas worked out by hand or by GEOS. A test starts a document, draws and selects objects by
 * colour, runs a command on that selection, then reads the outlines back from the colour's layer.
 * The document, the selection and the stored command settings are reached through free functions
 * rather than passed around, so a loop has to start a new document for its next case. Refusals are
 * checked by comparing snapshots of the state from before and after, and by the messages the
 * recording user collected.
 */
#include <functional>

#include "boolean/boolean_checks.h"
#include "boolean/combine/even_odd.h"
#include "boolean/commands/knife_command.h"
#include "boolean/commands/merge.h"
#include "boolean/commands/path_direction.h"
#include "support/drawing.h"
#include "tavcore/colors.h"
#include "tavcore/document.h"
#include "tavcore/edit_bracket.h"
#include "tavcore/groups.h"
#include "tavcore/maths.h"
#include "tavcore/messages.h"
#include "tavcore/objects.h"
#include "tavcore/selection.h"
#include "tavcore/shapes.h"
#include "tavcore/text_objects.h"

namespace tavrix::test {
namespace {

// Colour indices for the first and the second operand. As layers are looked up by colour, giving
// the operands different colours lets a test read what became of them separately.
constexpr int kFirst = 1;
constexpr int kSecond = 2;

// Fixture whose helpers work on the current document. They are static, so captureless lambdas
// inside the tests can call them too.
class MergeCommands : public testing::Test {
protected:
    // Members are constructed before this body runs, so user_ exists by the time the first
    // document is started.
    MergeCommands() { StartDocument(); }

    static EntityHandle layer(int colour) { return DrawLayerOf(GetColorHandle(colour)); }

    // Creates a path object and adds it to the selection at once. The order of the calls therefore
    // settles which object is the first operand and which the second; cutting out and masking give
    // different results when the two are swapped.
    static EntityHandle pick(int colour, std::vector<Outline> outlines, Pattern pattern = Pattern::Filled) {
        const EntityHandle object = CreatePathsObj(layer(colour), std::move(outlines), pattern);
        AddToSelection(object);
        return object;
    }
    static EntityHandle pick(int colour, const Box& box) { return pick(colour, {Outline::of(box)}); }

    // Reads the layer and not an object handle, because a merge replaces its sources and their
    // handles may no longer exist. Whatever else lies on that layer is counted as well.
    static std::vector<Outline> outlinesIn(int colour) { return OutlinesOnLayer(layer(colour)); }
    static double areaIn(int colour) { return ShapeOf(outlinesIn(colour)).area(); }

    // True when the command reports Done. HF_MergeObjects takes no settings, so they are stored
    // under the command's own key first; storing the default block when a test gives none also
    // wipes out what an earlier run left there.
    static bool run(MergeKind kind, MergeParamBlock params = {}) {
        StoreParams(params, CommandOf(kind));
        ToolEventRecord event;
        HF_MergeObjects(event, kind);
        return event.status == ToolStatus::Done;
    }

    // Collects the messages shown to the user and, once stops is set, plays a user who interrupts
    // the command. It belongs to the fixture and not to the document, so a test that counts
    // messages after an earlier run clears them itself.
    RecordingUser user_;
};

// Squares that overlap at a corner, share edge lines, touch along one edge or coincide, each
// merged with the second square running in both directions. The expected areas are the same for
// both, so with default settings a lone outline's direction must not decide whether it is solid.
TEST_F(MergeCommands, RectanglesGiveOneUndoableResultInEitherDirection) {
    struct Case {
        MergeKind kind;
        Box b;
        double first, second;
    };
    // The first square covers 4. With {1,1,3,3} the overlap is 1, so cutting out leaves 4 - 1 = 3
    // and exclusive or 4 + 4 - 2 = 6. With {1,0,3,2} the overlap is 2, with {2,0,4,2} it is a
    // shared edge of no area, and with the identical square it is all 4.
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
            // Taken after the objects are drawn and selected, so that a single Undo has to bring
            // back exactly this state. A merge that recorded its deletions and its result as
            // separate steps would fail here.
            const auto before = StoreState();
            ASSERT_TRUE(run(kind));
            // Weld and masking keep each colour in its layer (weld unites within a colour only); the others
            // put the result in the first object's colour.
            if (kind == MergeKind::Weld) {
                // The colours differ, so nothing is united across them and both squares keep their
                // full 4, wherever they overlap.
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

// Both squares share a colour here, so they do unite: the areas are 7, 6, 8 and 4 in the order of
// the loop. One outline must remain even for {2,0,4,2}, which meets the first square along x = 2
// only, so the shared edge has to vanish.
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

// Separation splits overlapping shapes into pieces that no longer overlap; masking divides the
// overlap between two colours.
TEST_F(MergeCommands, SeparationAndMaskingGiveTheirPieces) {
    pick(kFirst, Box{0, 0, 2, 2});
    pick(kFirst, Box{1, 1, 3, 3});
    ASSERT_TRUE(run(MergeKind::Separate));
    std::vector<double> areas;
    // The sign of an area tells the direction a piece runs in, which does not matter here, and the
    // pieces may come in any order. Hence the absolute values and the sort before the comparison.
    for (const Outline& outline : outlinesIn(kFirst))
        areas.push_back(std::abs(outline.signedArea()));
    std::ranges::sort(areas);
    // The two L-shaped pieces and the square where they overlap.
    EXPECT_EQ(areas, (std::vector<double>{1, 3, 3}));

    // Masking: the second object loses what the first covers, and the first keeps only that.
    StartDocument();
    pick(kFirst, Box{0, 0, 2, 2});
    pick(kSecond, Box{1, 1, 3, 3});
    ASSERT_TRUE(run(MergeKind::Mask));
    EXPECT_NEAR(areaIn(kFirst), 1, 1e-9);
    EXPECT_NEAR(areaIn(kSecond), 3, 1e-9);
    // Masking ran with the default block, and loading its settings afterwards must still show
    // fOrient switched on.
    EXPECT_TRUE(LoadMergeParams(MergeKind::Mask).fOrient);
}

TEST_F(MergeCommands, AnObjectHoldingACopyOfItsOutlineANudgeAwayPaintsNextToNothing) {
    // As imported artwork that holds a path twice, the second nudged by 1e-6 in: between the two lies a
    // sliver of at most 8e-6 sq in, so the weld with another square is that square, of 4 sq in.
    const Outline square = Outline::of(Box{0, 0, 2, 2});
    // The nudge has length 1e-6, as (0.6, 0.8) is a unit vector. The copies overlap in 4 - 2.8e-6,
    // so what just one of them covers is 2 * 2.8e-6 = 5.6e-6, which the tolerance of 1e-5 below
    // leaves room for.
    pick(kFirst, {square, square.transformed(Affine::translation(Point{0.6, 0.8} * 1e-6))});
    pick(kFirst, Box{1, 1, 3, 3});
    ASSERT_TRUE(run(MergeKind::Weld));
    EXPECT_NEAR(areaIn(kFirst), 4, 1e-5);
}

// The frame with its island covers 100 - 36 + 4 = 68. The cutter overlaps the island in the unit
// square (5,5)-(6,6), and the rest of it lies in the hole, where there is nothing to remove, so 67
// is left. The cutter itself goes, as keeping it was not asked for.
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
    // Guards the premise: if the outline held no arc, the weld below would test straight edges
    // alone.
    ASSERT_TRUE(rounded.hasArcs());
    const double area = std::abs(rounded.signedArea());
    pick(kFirst, {rounded});
    // The box stays below y = 0.5 and the arc starts at y = 1, so the half disc must come through
    // untouched. The block and half disc cover 2 + pi/2, the box adds 2.25, and their overlap is
    // 0.5 by 0.5.
    pick(kFirst, Box{1.5, -1, 3, 0.5});
    ASSERT_TRUE(run(MergeKind::Weld));
    EXPECT_NEAR(areaIn(kFirst), area + 1.5 * 1.5 - 0.5 * 0.5, 1e-3);
    EXPECT_EQ(AllObjects().size(), 1u);
}

// Two ways to fail: a colour that cannot be welded, and an interruption. Both must leave the state
// equal to the snapshot, and they differ in the number of messages.
TEST_F(MergeCommands, AFailureLeavesTheDrawingAsItWas) {
    // A colour of nothing but open paths cannot be welded.
    pick(kFirst, Box{0, 0, 2, 2});
    // The first colour could be welded on its own, yet the whole command is refused, so no colour
    // may be changed before all of them are known to work.
    pick(kSecond, {Outline({0, 0}).lineTo({3, 3})}, Pattern::Hollow);
    auto before = StoreState();
    EXPECT_FALSE(run(MergeKind::Weld));
    EXPECT_EQ(StoreState(), before);
    // The reason, then the notice that the command failed.
    EXPECT_EQ(user_.messages.size(), 2u);

    // Stopped by the user.
    StartDocument();
    pick(kFirst, Box{0, 0, 2, 2});
    pick(kFirst, Box{1, 1, 3, 3});
    before = StoreState();
    // Set after the drawing is prepared, so that the interruption falls into the weld and not into
    // the drawing of its operands.
    user_.stops = true;
    user_.messages.clear();
    EXPECT_FALSE(run(MergeKind::Weld));
    EXPECT_EQ(StoreState(), before);
    EXPECT_EQ(user_.messages.size(), 1u);
}

/// Near copies of circles, squares and boxes, each turned, scaled and moved by a hair, some with a ring
/// cut inside them thinner than a few snapping distances, stacked as one compound far from the origin: at
/// every snapping distance the arrangement of their crossings contradicts itself.
std::vector<Outline> UnresolvableStack() {
    enum class Shape { Circle, Square, Box };
    struct Copy {
        Shape shape;
        double turn, scale;
        Point move;
        bool reversed;
        double ring;  ///< How far inside the copy a reversed copy of it runs; 0 for none.
    };
    std::vector<Outline> outlines;
    for (const auto& [shape, turn, scale, move, reversed, ring] : {
             Copy{Shape::Square,
                  1.2184303461774685e-06,
                  1.000094773569254,
                  {-91.258556852547542, 149.67422012240809},
                  false,
                  1.8482077796244178e-05},
             Copy{Shape::Box,
                  1.5370176235704671e-06,
                  0.99990869320944709,
                  {-91.258637076204678, 149.67424941207761},
                  false,
                  4.3541464284896392e-05},
             Copy{Shape::Box,
                  2.6740982612777488e-06,
                  0.99995344410986819,
                  {-91.258609772824954, 149.67424054560331},
                  false,
                  0},
             Copy{Shape::Box,
                  8.4595712805086639e-06,
                  1.0000487854520888,
                  {-91.258646711384827, 149.67417754705988},
                  false,
                  1.1498326167310534e-05},
             Copy{Shape::Circle,
                  -9.4035110038212036e-06,
                  1.0000544809272451,
                  {-91.258632942201601, 149.67423925687626},
                  false,
                  0.00021678381887026629},
             Copy{Shape::Square,
                  -2.0562582218731598e-05,
                  0.99991959811262865,
                  {-91.258630489302263, 149.67421448364613},
                  true,
                  0.00020788472194882438},
             Copy{Shape::Box,
                  9.3867947323479438e-06,
                  1.0000820290710819,
                  {-91.258584786564612, 149.67421024954717},
                  false,
                  3.3909315862661835e-05},
             Copy{Shape::Circle,
                  -0.00019330385340133929,
                  0.99991070020018158,
                  {-91.258638196144318, 149.67421491613985},
                  true,
                  0},
             Copy{Shape::Box,
                  -0.00010139085750599562,
                  0.99997092525104136,
                  {-91.258579484253133, 149.67422617045577},
                  false,
                  6.398144614096225e-05},
             Copy{Shape::Box,
                  -4.2088161503995139e-06,
                  0.99991905614281174,
                  {-91.258627715446636, 149.67423824253663},
                  true,
                  0.00020137131809995251},
             Copy{Shape::Square,
                  -9.2474925573761009e-05,
                  0.99998992665201802,
                  {-91.25856558545668, 149.67423626284537},
                  true,
                  3.7192994076504095e-05},
             Copy{Shape::Box,
                  5.6942432518410069e-05,
                  1.0000099090340306,
                  {-91.258612121696217, 149.67421722890938},
                  false,
                  0.00010438807074571631},
             Copy{Shape::Square,
                  9.8165051166861923e-07,
                  1.000060194240656,
                  {-91.258608402433197, 149.67416220693721},
                  true,
                  0},
             Copy{Shape::Circle,
                  7.080549652460489e-06,
                  0.99998505420864914,
                  {-91.258573196653742, 149.67419351958108},
                  true,
                  1.1717735790051718e-05},
             Copy{Shape::Box,
                  -0.00019943193264273176,
                  1.0000604801257327,
                  {-91.258649371521273, 149.67419812301009},
                  true,
                  0.00024053576378367292},
             Copy{Shape::Circle,
                  -5.91248967444593e-06,
                  0.99993948514376785,
                  {-91.258560757673152, 149.67424015642288},
                  false,
                  5.0977487881090416e-05},
             Copy{Shape::Circle,
                  7.8777097524603784e-05,
                  0.99999244858862935,
                  {-91.258609286196574, 149.67421832876741},
                  false,
                  5.8485567158053716e-05},
         }) {
        // The three shapes share parts of their edges' lines or come close to one another, but do
        // not coincide: the square starts at the origin, the box is centred on (0, 0.25) and the
        // circle has radius 0.5.
        const Outline base = shape == Shape::Circle   ? OutlineOf(EllipseRecord{{0, 0}, 0.5, 0.5})
                             : shape == Shape::Square ? Outline::of(Box{0, 0, 1, 1})
                                                      : Outline::of(Box{-0.5, -0.25, 0.5, 0.75});
        // The move comes last because the turn and the scaling are about points close to the base
        // shape. Turning by 2e-4 after the move, about 175 away from (0.2, 0.1), would swing the
        // copy by some 0.035 instead of a hair.
        const Affine map = Affine::rotation(turn, {0.2, 0.1})
                               .then(Affine::scaling(scale, scale, {0.1, 0.3}))
                               .then(Affine::translation(move));
        const Outline copy = base.transformed(map);
        outlines.push_back(reversed ? copy.reversed() : copy);
        // The ring is shrunk in base coordinates and then mapped like its copy, so it follows the
        // same turn and move. Shrinking about (0.25, 0.25) by 2 * ring gives an uneven gap: the
        // square's right edge, 0.75 away, moves in by 1.5 * ring, its left edge, 0.25 away, by 0.5
        // * ring. The ring runs against the base shape whatever the copy's own direction.
        if (ring > 0) {
            const double shrink = 1 - 2 * ring;
            outlines.push_back(
                base.transformed(Affine::scaling(shrink, shrink, {0.25, 0.25}).then(map)).reversed());
        }
    }
    return outlines;
}

// The knife, weld, cut out and mask must all refuse the compound before changing anything.
TEST_F(MergeCommands, ACompoundWhoseCrossingsCannotBeWorkedOutIsRefusedAndLeftAsItWas) {
    // What such a compound paints is not known, so nothing cut or combined from it could be right. Should
    // the engine come to resolve it, this fixture needs replacing by one it still cannot.
    ASSERT_FALSE(BO_ResolveEvenOdd(RegionsOf(UnresolvableStack())));
    // The knife is called differently from the merges, so std::function hides the lambdas'
    // distinct types behind one signature.
    struct Case {
        const char* name;
        std::function<bool()> run;
    };
    for (const auto& [name, command] : {
             Case{"knife",
                  [] {
                      ToolEventRecord event;
                      // The stack lies around (-91.26, 149.67), and its shapes reach above and
                      // below y = 149.9, so this level cut from x = -93 to -89 runs right across
                      // it.
                      BO_KnifeCutSelection(event, {{-93, 149.9}, {-89, 149.9}});
                      return event.status == ToolStatus::Done;
                  }},
             Case{"weld", [] { return run(MergeKind::Weld); }},
             Case{"cut out", [] { return run(MergeKind::CutOut); }},
             Case{"mask", [] { return run(MergeKind::Mask); }},
         }) {
        SCOPED_TRACE(name);
        StartDocument();
        user_.messages.clear();
        pick(kFirst, UnresolvableStack());
        // Overlaps the stack's squares near their upper right corner, at about (-90.26, 150.67),
        // so the pair commands have a real overlap to work on. In its own colour it is an ordinary
        // square, and the weld must still refuse because of the other colour.
        pick(kSecond, Box{-90.75, 150.25, -89.25, 151.75});
        const auto before = StoreState();
        EXPECT_FALSE(command());
        EXPECT_EQ(StoreState(), before);
        ASSERT_FALSE(user_.messages.empty());
        // The reason has to come first; a more general notice may follow it, so the number of
        // messages is not checked.
        EXPECT_EQ(user_.messages.front(), TextOf(EditError::CrossingsUnresolved));
    }
}

// Two colours leave it open where the overlap should go, so the command is refused unless the
// settings name a colour. The second run works on the objects picked at the start, which shows
// that the refusal kept the selection too.
TEST_F(MergeCommands, CommonWantsOneColourUnlessOneIsChosen) {
    pick(kFirst, Box{0, 0, 2, 2});
    pick(kSecond, Box{1, 1, 3, 3});
    const auto before = StoreState();
    EXPECT_FALSE(run(MergeKind::Common));
    EXPECT_EQ(StoreState(), before);
    EXPECT_EQ(user_.messages.size(), 1u);
    MergeParamBlock chosen{.fColorMode = MergeParamBlock::ColorMode::Chosen, .fColorIndex = kSecond};
    ASSERT_TRUE(run(MergeKind::Common, chosen));
    // The overlap (1,1)-(2,2) covers 1 and lands in the chosen colour. Both sources are gone: the
    // second would otherwise still fill 4 in that layer.
    EXPECT_NEAR(areaIn(kSecond), 1, 1e-9);
    EXPECT_TRUE(outlinesIn(kFirst).empty());
}

TEST_F(MergeCommands, CutOutCanKeepTheSecondObject) {
    pick(kFirst, Box{0, 0, 4, 4});
    pick(kSecond, Box{1, 1, 2, 2});
    // The cut is the same as without the setting, 16 - 1 = 15, but the cutter stays in its own
    // layer.
    ASSERT_TRUE(run(MergeKind::CutOut, {.fKeepSecond = true}));
    EXPECT_NEAR(areaIn(kFirst), 15, 1e-9);
    EXPECT_NEAR(areaIn(kSecond), 1, 1e-9);
}

TEST_F(MergeCommands, ColoursOfTheResults) {
    // Weld to a chosen colour makes one object of all.
    pick(kFirst, Box{0, 0, 2, 2});
    pick(kSecond, Box{1, 1, 3, 3});
    // Colour 3 belongs to neither source, so the area found there can come only from the result.
    // With a colour chosen, the weld unites across colours: 4 + 4 - 1 = 7.
    ASSERT_TRUE(run(MergeKind::Weld, {.fColorMode = MergeParamBlock::ColorMode::Chosen, .fColorIndex = 3}));
    EXPECT_NEAR(areaIn(3), 7, 1e-9);
    EXPECT_EQ(AllObjects().size(), 1u);

    // Separation wants one colour.
    StartDocument();
    pick(kFirst, Box{0, 0, 2, 2});
    pick(kSecond, Box{1, 1, 3, 3});
    const auto before = StoreState();
    EXPECT_FALSE(run(MergeKind::Separate));
    EXPECT_EQ(StoreState(), before);
    EXPECT_EQ(user_.messages.size(), 1u);
}

// With a single object selected these commands do nothing and stay silent, unlike the refusals
// elsewhere, which leave a message. Weld and separation are not in the list, since they also run
// on a single selected entry.
TEST_F(MergeCommands, PairCommandsWantTwoObjects) {
    pick(kFirst, Box{0, 0, 2, 2});
    const auto before = StoreState();
    for (const MergeKind kind :
         {MergeKind::CutOut, MergeKind::Common, MergeKind::ExclusiveOr, MergeKind::Mask})
        EXPECT_FALSE(run(kind));
    EXPECT_EQ(StoreState(), before);
    EXPECT_TRUE(user_.messages.empty());
}

// Checks random letters against GEOS, which computes the same operation independently. Letters
// bring holes and shapes that the squares above do not have.
TEST_F(MergeCommands, SeededLettersAgreeWithGeos) {
    struct Kind {
        MergeKind kind;
        // A pointer to the member function of GeosShape that does the same operation, called below
        // on the first shape with the second as its argument.
        GeosShape (GeosShape::*oracle)(const GeosShape&) const;
    };
    const Kind kinds[] = {{MergeKind::CutOut, &GeosShape::minus},
                          {MergeKind::Common, &GeosShape::intersected},
                          {MergeKind::ExclusiveOr, &GeosShape::xored}};
    ForSeeds(30, [&](std::mt19937& random) {
        const std::vector<Outline> a = RandomLetter(random, 3);
        // The braces fix the order in which the two offsets are drawn, x before y, so a seed gives
        // the same pair of letters with any compiler that shares the library's random functions.
        // Offsets of at most 1 in either direction keep many pairs overlapping.
        const std::vector<Outline> b =
            RandomLetter(random, 3, {Uniform(random, -1, 1), Uniform(random, -1, 1)});
        const GeosShape shapeA = ShapeOf(a), shapeB = ShapeOf(b);
        for (const auto& [kind, oracle] : kinds) {
            StartDocument();
            pick(kFirst, a);
            // Cutting out uses two colours, so that the first layer holds nothing but the result.
            // Common and exclusive or need one colour, or they would be refused.
            pick(kind == MergeKind::CutOut ? kSecond : kFirst, b);
            ASSERT_TRUE(run(kind)) << static_cast<int>(kind);
            EXPECT_TRUE(
                Matches(ShapeOf(outlinesIn(kFirst)), (shapeA.*oracle)(shapeB), shapeA.area() + shapeB.area()))
                << static_cast<int>(kind);
        }
        StartDocument();
        pick(kFirst, a);
        pick(kFirst, b);
        // Letters run as solids and holes should, so holes found by size do as well.
        const bool bySize = random() % 2;
        ASSERT_TRUE(run(MergeKind::Weld, {.fOrient = !bySize}));
        EXPECT_TRUE(
            Matches(ShapeOf(outlinesIn(kFirst)), shapeA.united(shapeB), shapeA.area() + shapeB.area()))
            << bySize;

        // Masking: the second loses what the first covers, and the first keeps only that.
        StartDocument();
        pick(kFirst, a);
        pick(kSecond, b);
        ASSERT_TRUE(run(MergeKind::Mask));
        EXPECT_TRUE(Matches(ShapeOf(outlinesIn(kFirst)), shapeA.intersected(shapeB), shapeA.area()));
        EXPECT_TRUE(Matches(ShapeOf(outlinesIn(kSecond)), shapeB.minus(shapeA), shapeB.area()));
    });
}

// The figure straddles x = 2, where the group's two boxes meet. Were just one box taken as the
// second operand, the figure would keep 2 instead of 4; with both, the group loses the 4 from its
// 16 and keeps 12.
TEST_F(MergeCommands, MaskingTakesAGroupAsOneOperand) {
    const EntityHandle figure = pick(kFirst, Box{1, 1, 3, 3});
    // Picking also selects, so the figure has to leave the selection before Group, or it would
    // become a member. Afterwards it is added before the group, which makes it the first operand.
    ClearSelection();
    pick(kSecond, Box{0, 0, 2, 4});
    pick(kSecond, Box{2, 0, 4, 4});
    ASSERT_TRUE(Group());
    const std::vector<EntityHandle> group = SelectionEntries();
    ClearSelection();
    AddToSelection(figure);
    AddToSelection(group.front());
    ASSERT_TRUE(run(MergeKind::Mask));
    EXPECT_NEAR(areaIn(kFirst), 4, 1e-9);
    EXPECT_NEAR(areaIn(kSecond), 12, 1e-9);
    EXPECT_EQ(AllObjects().size(), 2u);
}

TEST_F(MergeCommands, AGroupIsWeldedAndGoesAsAWhole) {
    pick(kFirst, Box{0, 0, 2, 2});
    pick(kFirst, Box{1, 1, 3, 3});
    ASSERT_TRUE(Group());
    // A group appears in the selection as one entry, and this handle is kept to check that the
    // group itself disappears with its members.
    const EntityHandle group = SelectionEntries().front();
    ASSERT_TRUE(run(MergeKind::Weld));
    EXPECT_FALSE(ObjExists(group));
    ASSERT_EQ(AllObjects().size(), 1u);
    EXPECT_NEAR(areaIn(kFirst), 7, 1e-9);
    // One Undo must restore the group under its old handle together with both members, not just
    // the two squares.
    ASSERT_TRUE(Undo());
    EXPECT_TRUE(ObjExists(group));
    EXPECT_EQ(GroupMembers(group).size(), 2u);
}

// Here the open line shares its colour with closed outlines, so the weld goes ahead and carries
// the line along into the one resulting object. It must come out equal to the line put in, and it
// adds nothing to the filled area of 7.
TEST_F(MergeCommands, WeldKeepsOpenPathsBesideTheOutline) {
    pick(kFirst, Box{0, 0, 2, 2});
    pick(kFirst, Box{1, 1, 3, 3});
    const Outline line = Outline({0, 5}).lineTo({3, 5});
    pick(kFirst, {line}, Pattern::Hollow);
    ASSERT_TRUE(run(MergeKind::Weld));
    ASSERT_EQ(AllObjects().size(), 1u);
    EXPECT_NEAR(areaIn(kFirst), 7, 1e-9);
    EXPECT_EQ(std::ranges::count(outlinesIn(kFirst), line), 1);
}

TEST_F(MergeCommands, SeparationLeavesASingleOutlineAsItIs) {
    pick(kFirst, Box{0, 0, 2, 2});
    ASSERT_TRUE(run(MergeKind::Separate));
    ASSERT_EQ(outlinesIn(kFirst).size(), 1u);
    EXPECT_NEAR(std::abs(outlinesIn(kFirst).front().signedArea()), 4, 1e-9);

    // A figure eight is painted as its two lobes, the triangles on either side of its crossing at (1, 1).
    StartDocument();
    // The lobes run in opposite directions, so their signed areas cancel to 0 over the whole path.
    // Measured one by one, each is a triangle of base 2 and height 1, which gives 1.
    pick(kFirst, {Outline::polygon(std::vector<Point>{{0, 0}, {2, 2}, {2, 0}, {0, 2}})});
    ASSERT_TRUE(run(MergeKind::Separate));
    ASSERT_EQ(outlinesIn(kFirst).size(), 2u);
    for (const Outline& lobe : outlinesIn(kFirst))
        EXPECT_NEAR(std::abs(lobe.signedArea()), 1, 1e-9);
}

TEST_F(MergeCommands, OutcomesThatMayLookOdd) {
    // Results are hollow; common of objects that do not meet leaves nothing of them.
    pick(kFirst, Box{0, 0, 1, 1});
    pick(kFirst, Box{2, 0, 3, 1});
    // Finding nothing in common still counts as Done: the sources are removed and no empty object
    // takes their place.
    ASSERT_TRUE(run(MergeKind::Common));
    EXPECT_TRUE(AllObjects().empty());

    StartDocument();
    pick(kFirst, Box{0, 0, 2, 2});
    pick(kFirst, Box{1, 1, 3, 3});
    ASSERT_TRUE(run(MergeKind::Weld));
    ASSERT_EQ(AllObjects().size(), 1u);
    // The sources were picked with the default pattern, Filled, so the hollow pattern comes from
    // the weld and not from them.
    EXPECT_EQ(ObjPtr(AllObjects().front())->pattern, Pattern::Hollow);

    // Without holes found by nesting, an outline that runs clockwise is a hole, and two of them that cross
    // weld to nothing.
    StartDocument();
    pick(kFirst, {Outline::of(Box{0, 0, 2, 2}).reversed()});
    pick(kFirst, {Outline::of(Box{1, 1, 3, 3}).reversed()});
    // Done is expected although nothing is painted. Run with the default settings, the same two
    // squares would be taken as solids, as the reversed squares in the rectangle cases are.
    ASSERT_TRUE(run(MergeKind::Weld, {.fOrient = false}));
    EXPECT_NEAR(areaIn(kFirst), 0, 1e-9);
}

TEST_F(MergeCommands, AnOutlineWhoseEndsAllButMeetIsClosed) {
    Outline square({0, 0});
    // The outline is not closed by a call; its last point stops 1e-7 short of the first. The gap
    // changes the area by a triangle of 0.5 * 2 * 1e-7 = 1e-7, well within the tolerance of 1e-6
    // below.
    square.lineTo({2, 0}).lineTo({2, 2}).lineTo({0, 2}).lineTo({1e-7, 0});
    pick(kFirst, {square});
    pick(kFirst, Box{1, 1, 3, 3});
    ASSERT_TRUE(run(MergeKind::Weld));
    EXPECT_NEAR(areaIn(kFirst), 7, 1e-6);
}

TEST_F(MergeCommands, OpenPathsOfTheSecondObjectGoInCutOutAndMasking) {
    // At y = 5 the line lies clear of both squares, which end at y = 3. If it is missing
    // afterwards, it went because of the rule for open paths and not because a shape covered it.
    const Outline line = Outline({0, 5}).lineTo({3, 5});
    for (const MergeKind kind : {MergeKind::CutOut, MergeKind::Mask, MergeKind::ExclusiveOr}) {
        StartDocument();
        pick(kFirst, Box{0, 0, 2, 2});
        const int second = kind == MergeKind::ExclusiveOr ? kFirst : kSecond;
        pick(second, {Outline::of(Box{1, 1, 3, 3}), line});
        ASSERT_TRUE(run(kind));
        // Both layers are searched, so the count does not depend on which colour the line might
        // have ended up in.
        std::vector<Outline> all = outlinesIn(kFirst);
        for (const Outline& outline : outlinesIn(kSecond))
            all.push_back(outline);
        EXPECT_EQ(std::ranges::count(all, line), kind == MergeKind::ExclusiveOr ? 1 : 0);
    }
}

TEST_F(MergeCommands, TextIsWeldedLetterByLetter) {
    CharBuffer characters;
    for (const char32_t code : std::u32string_view(U"ROB"))
        characters.push_back({code, {.height = 2}});
    const EntityHandle text = CreateTextObj({}, characters, layer(kFirst));
    ASSERT_TRUE(Valid(text));
    // The outlines and the box have to be read before the weld, which removes the text object. The
    // expected shape is built from these copies.
    const GeosShape letters = ShapeOf(ObjOutlines(text));
    const Box box = GetObjBox(text);
    AddToSelection(text);
    // The bar runs from a third to half of the text's height and 0.5 past either end, so it
    // crosses all three letters and joins them into one shape, covering parts of their counters on
    // the way.
    const Box bar{box.left - 0.5, box.bottom + box.height() / 3, box.right + 0.5,
                  box.bottom + box.height() / 2};
    pick(kFirst, bar);
    ASSERT_TRUE(run(MergeKind::Weld));
    const GeosShape expected = letters.united(ShapeOf({Outline::of(bar)}));
    EXPECT_TRUE(Matches(ShapeOf(outlinesIn(kFirst)), expected, expected.area()));
    EXPECT_EQ(AllObjects().size(), 1u);
}

TEST_F(MergeCommands, OverlappingLettersOfATextKeepTheirOwnCounters) {
    CharBuffer characters;
    // The negative kerning pulls the letters over one another. A counter may then be partly
    // covered by a neighbour's stroke, and that part must be filled while the rest stays open.
    for (const char32_t code : std::u32string_view(U"BOAB"))
        characters.push_back({code, {.height = 2, .kerning = -0.8}});
    const EntityHandle text = CreateTextObj({}, characters, layer(kFirst));
    ASSERT_TRUE(Valid(text));
    // Each counter belongs to the smallest outer outline that holds it.
    std::vector<Outline> outers, counters;
    for (const Outline& outline : ObjOutlines(text))
        (outline.counterClockwise() ? outers : counters).push_back(outline);
    std::vector<GeosShape> letters;
    // Filled in the order of outers, so that an index found in one list is valid in the other.
    for (const Outline& outer : outers)
        letters.push_back(ShapeOf({outer}));
    for (const Outline& counter : counters) {
        const GeosShape hole = ShapeOf({counter});
        std::optional<std::size_t> holder;
        // A letter holds the counter if their overlap is the counter's whole area, give or take
        // 1e-9 for rounding. Sizes are compared on the untouched outers and not on letters,
        // because a B has already lost its first counter there when its second comes up.
        for (std::size_t letter = 0; letter < outers.size(); ++letter)
            if (ShapeOf({outers[letter]}).intersected(hole).area() > hole.area() - 1e-9 &&
                (!holder || ShapeOf({outers[letter]}).area() < ShapeOf({outers[*holder]}).area()))
                holder = letter;
        ASSERT_TRUE(holder);
        letters[*holder] = letters[*holder].minus(hole);
    }
    GeosShape expected;
    double sum = 0;
    for (const GeosShape& letter : letters) {
        // Counters were taken out letter by letter, before this union. Subtracting them from the
        // finished union instead would also cut through neighbouring strokes that cover them.
        expected = expected.united(letter);
        sum += letter.area();
    }
    ASSERT_GT(sum, expected.area() + 0.1);  // The letters do overlap.

    AddToSelection(text);
    ASSERT_TRUE(run(MergeKind::Weld));
    EXPECT_TRUE(Matches(ShapeOf(outlinesIn(kFirst)), expected, expected.area()));
}

// Goes through refusals whose reasons differ, with the slivers as first operand, as second
// operand, alone in their colour and alone in the selection, so that the specific reason is
// reported whichever operand causes it.
TEST_F(MergeCommands, ARefusalSaysWhatTheUserCanChangeAndLeavesTheDrawingAsItWas) {
    // A square and a copy of it a nudge away, in one object: even-odd, they fill a sliver of 8e-6 sq in.
    const Outline square = Outline::of(Box{0, 0, 2, 2});
    const std::vector<Outline> slivers{square,
                                       square.transformed(Affine::translation(Point{0.6, 0.8} * 1e-6))};
    const std::vector<Outline> other{Outline::of(Box{1, 1, 3, 3})};
    // A frame of 16 - 4 = 12 whose hole is exactly the square in other, which the last case relies
    // on.
    const std::vector<Outline> ring{Outline::of(Box{0, 0, 4, 4}), Outline::of(Box{1, 1, 3, 3}).reversed()};
    const std::string onlySlivers = TextOf(EditError::OnlySlivers);
    const std::string pieceInHole = TextOf(EditError::PieceInHole);
    struct Case {
        const char* story;
        MergeKind kind;
        // The colour and outlines of the objects, picked in this order, so the first entry is the
        // first operand.
        std::vector<std::pair<int, std::vector<Outline>>> objects;
        std::string reason;
    };
    const Case cases[] = {
        {"cut out of slivers", MergeKind::CutOut, {{kFirst, slivers}, {kSecond, other}}, onlySlivers},
        {"cut out by slivers", MergeKind::CutOut, {{kFirst, other}, {kSecond, slivers}}, onlySlivers},
        {"common with slivers", MergeKind::Common, {{kFirst, slivers}, {kFirst, other}}, onlySlivers},
        {"exclude common with slivers",
         MergeKind::ExclusiveOr,
         {{kFirst, other}, {kFirst, slivers}},
         onlySlivers},
        {"mask by slivers", MergeKind::Mask, {{kFirst, slivers}, {kSecond, other}}, onlySlivers},
        {"mask of slivers", MergeKind::Mask, {{kFirst, other}, {kSecond, slivers}}, onlySlivers},
        {"weld of slivers alone in their colour",
         MergeKind::Weld,
         {{kFirst, slivers}, {kSecond, other}},
         onlySlivers},
        {"separation of slivers", MergeKind::Separate, {{kFirst, slivers}}, onlySlivers},
        // A square a ten-thousandth of an inch inside the ring's hole runs along it all the way round.
        {"separation of a piece that fills another's hole",
         MergeKind::Separate,
         {{kFirst, ring}, {kFirst, {Outline::of(Box{1.0001, 1.0001, 2.9999, 2.9999})}}},
         pieceInHole},
        // Filling the hole exactly, the square's outline is the hole's, which the loops can show only once.
        {"separation of a piece that fills another's hole exactly",
         MergeKind::Separate,
         {{kFirst, ring}, {kFirst, other}},
         pieceInHole},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.story);
        StartDocument();
        for (const auto& [colour, outlines] : c.objects)
            pick(colour, outlines);
        const auto before = StoreState();
        // Cleared right before the command, so that the first message found afterwards is the
        // command's own.
        user_.messages.clear();
        EXPECT_FALSE(run(c.kind));
        EXPECT_EQ(StoreState(), before);
        ASSERT_FALSE(user_.messages.empty());
        EXPECT_EQ(user_.messages.front(), c.reason);
    }

    // An object of open paths alone has no closed outline at all, and is told so.
    StartDocument();
    pick(kFirst, {Outline({0, 0}).lineTo({3, 3})}, Pattern::Hollow);
    pick(kSecond, Box{1, 1, 3, 3});
    user_.messages.clear();
    EXPECT_FALSE(run(MergeKind::CutOut));
    ASSERT_FALSE(user_.messages.empty());
    // An open path and a closed outline that encloses next to nothing get different reasons, since
    // the user has to mend different things.
    EXPECT_EQ(user_.messages.front(), TextOf(EditError::BadArgument));
}

using PathCommands = MergeCommands;

// The path commands share the merge fixture under a second name, so pick and areaIn work as above.
TEST_F(PathCommands, AutomaticPathsMakesHolesOfWhatLiesInside) {
    // Three squares in one direction, one inside the other, and an open line; and a rectangle,
    // which is not a path and stays.
    pick(kFirst, {Outline::of(Box{0, 0, 10, 10})});
    pick(kFirst, {Outline::of(Box{2, 2, 8, 8})});
    pick(kFirst, {Outline::of(Box{4, 4, 6, 6})});
    pick(kSecond, {Outline::of(Box{12, 0, 14, 2})});
    pick(kFirst, {Outline({0, 12}).lineTo({3, 12})}, Pattern::Hollow);
    const EntityHandle rectangle = CreateBoxObj(layer(kFirst), Frame::of(Box{20, 0, 22, 2}));
    AddToSelection(rectangle);
    ToolEventRecord event;
    HF_AutomaticPaths(event);
    ASSERT_EQ(event.status, ToolStatus::Done);
    // The frame fills 100 - 36, the island 4, and the last 4 is the 2 by 2 rectangle, which lies
    // on the same layer and is counted with it. The open line adds nothing.
    EXPECT_NEAR(areaIn(kFirst), 100 - 36 + 4 + 4, 1e-9);
    EXPECT_NEAR(areaIn(kSecond), 4, 1e-9);
    // The frame with its island, the line, the other colour's square, and the rectangle.
    EXPECT_EQ(AllObjects().size(), 4u);
    // Unlike a merge, which leaves nothing selected, this command leaves its results selected
    // together with the rectangle it passed over.
    EXPECT_EQ(SelectionCount(), 4u);
    EXPECT_TRUE(IsObjSelected(rectangle));
}

// Turning all outlines one way removes the hint that direction gives about holes, so the command
// has to find the counters from how the outlines lie inside one another.
TEST_F(PathCommands, AutomaticPathsFindsTheCountersOfSeededLetters) {
    ForSeeds(50, [&](std::mt19937& random) {
        StartDocument();
        const std::vector<Outline> letter = RandomLetter(random, 2);
        // Every outline as its own path, all running one way.
        for (const Outline& outline : letter)
            pick(kFirst, {outline.counterClockwise() ? outline : outline.reversed()});
        ToolEventRecord event;
        HF_AutomaticPaths(event);
        ASSERT_EQ(event.status, ToolStatus::Done);
        const GeosShape shape = ShapeOf(letter);
        EXPECT_TRUE(Matches(ShapeOf(outlinesIn(kFirst)), shape, shape.area()));
        // The command gives solids a negative signed area and holes a positive one, so subtracting
        // the sum yields the filled area. A hole left running the same way as its letter would add
        // to it instead and show up here.
        double filled = 0;
        for (const Outline& outline : outlinesIn(kFirst))
            filled -= outline.signedArea();
        EXPECT_NEAR(filled, shape.area(), 1e-3 * shape.area());
    });
}

TEST_F(PathCommands, AutomaticPathsTakesABowTieAsItIsPainted) {
    // Two triangles that meet at (2,1), of 2 square inches each, drawn as one path that crosses itself.
    const Outline bowTie = Outline::polygon(std::vector<Point>{{0, 0}, {4, 2}, {4, 0}, {0, 2}});
    // The frame covers 6 * 4 = 24 and contains both lobes, which turn into holes and leave 20.
    const Outline frame = Outline::of(Box{-1, -1, 5, 3});
    struct Case {
        const char* name;
        std::vector<Outline> paths;
        std::size_t objects;
        double filled;  ///< Square inches, from the triangles' and the frame's sides.
    };
    const Case cases[] = {
        {"alone: its lobes, each solid", {bowTie}, 2, 2 + 2},
        {"in a frame: the frame with the lobes as holes", {frame, bowTie}, 1, 6 * 4 - 2 - 2},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        StartDocument();
        for (const Outline& path : test.paths)
            pick(kFirst, {path});
        ToolEventRecord event;
        HF_AutomaticPaths(event);
        ASSERT_EQ(event.status, ToolStatus::Done);
        EXPECT_EQ(AllObjects().size(), test.objects);
        // As drawn, the bow tie's signed area is 0, since its lobes run opposite ways. The sum is
        // right only if the lobes were split and made to run alike: both solid when alone, both
        // against the frame when inside it.
        double filled = 0;
        for (const Outline& outline : outlinesIn(kFirst))
            filled -= outline.signedArea();
        EXPECT_NEAR(filled, test.filled, 1e-9);
        EXPECT_NEAR(areaIn(kFirst), test.filled, 1e-9);
    }
}

// Holes get a positive signed area and solids a negative one. Both commands act on the one
// selected square in turn, so the first must leave it selected for the second.
TEST_F(PathCommands, SolidAndHolePathsSetTheDirection) {
    const EntityHandle square = pick(kFirst, {Outline::of(Box{0, 0, 2, 2})});
    ToolEventRecord event;
    HF_HolePaths(event);
    ASSERT_EQ(event.status, ToolStatus::Done);
    EXPECT_GT(outlinesIn(kFirst).front().signedArea(), 0);
    HF_SolidPaths(event);
    ASSERT_EQ(event.status, ToolStatus::Done);
    EXPECT_LT(outlinesIn(kFirst).front().signedArea(), 0);
    (void)square;
    ClearSelection();
    // The event still says Done from the previous command, so an empty selection has to overwrite
    // the status with NothingDone.
    HF_SolidPaths(event);
    EXPECT_EQ(event.status, ToolStatus::NothingDone);
}

}  // namespace
}  // namespace tavrix::test
