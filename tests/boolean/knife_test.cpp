/*
 * Checks cutting with a straight line at three levels: closed regions with their holes, open
 * paths, and the command that works on the objects of a document. Fixed cases on a square frame
 * compare the areas of the pieces with values worked out by hand. Seeded cases cut random letters
 * and zigzags and ask that the pieces together make up the original, with an independent geometry
 * library as the judge. The command cases build a drawing, cut it, and compare the stored state
 * from before with the state after a refusal, a stop or an undo.
 */
#include "boolean/cut/knife.h"

#include "boolean/boolean_checks.h"
#include "boolean/commands/knife_command.h"
#include "support/drawing.h"
#include "tavcore/colors.h"
#include "tavcore/document.h"
#include "tavcore/edit_bracket.h"
#include "tavcore/maths.h"
#include "tavcore/objects.h"
#include "tavcore/selection.h"
#include "tavcore/text_objects.h"

namespace tavrix::test {
namespace {

/// A square of 4 with a square hole of 2 in its middle.
RegionNode Frame() {
    // RegionsOf hangs the smaller square under the larger one as its child, so the head of the
    // list is the whole frame, with a filled area of 16 - 4 = 12.
    REGLIST regions = RegionsOf({Outline::of(Box{0, 0, 4, 4}), Outline::of(Box{1, 1, 3, 3})});
    return std::move(*ListRemoveHead(regions));
}

// The area of an outer outline is negative and that of a hole positive, hence the minus signs. The
// frame above a cut at y = 0.5 has -14 outside and 4 in its hole, which gives 14 - 4 = 10. Sorting
// makes the result independent of the order of the pieces.
std::vector<double> PieceAreas(const REGLIST& pieces) {
    std::vector<double> areas;
    for (const RegionNode& piece : pieces) {
        double area = -piece.area;
        for (const RegionNode& hole : piece.children)
            area -= hole.area;
        areas.push_back(area);
    }
    std::ranges::sort(areas);
    return areas;
}

TEST(Knife, ClosedOutlinesFallApartAlongTheLine) {
    struct Case {
        Line line;
        std::vector<double> areas;
    };
    // Most lines come in both directions, since the direction must not change the areas. At y = 1
    // the strip below is 4 by 1, and the part above is 12 less the hole's 4, so 8.
    for (const auto& [line, areas] : {
             Case{{{-1, 2}, {5, 2}}, {6, 6}},
             Case{{{5, 2}, {-1, 2}}, {6, 6}},
             // Along the hole's lower edge.
             Case{{{-1, 1}, {5, 1}}, {4, 8}},
             Case{{{5, 1}, {-1, 1}}, {4, 8}},
             // Along the outer edge: nothing to cut.
             Case{{{-1, 0}, {5, 0}}, {12}},
             // Upright, through the hole's corner lines.
             Case{{{1, -1}, {1, 5}}, {4, 8}},
             Case{{{2, 5}, {2, -1}}, {6, 6}},
             // Diagonal through the corners of both outlines.
             Case{{{-1, -1}, {5, 5}}, {6, 6}},
             // Crossing the outer outline only, below the hole.
             Case{{{-1, 0.5}, {5, 0.5}}, {2, 10}},
         }) {
        SCOPED_TRACE(testing::Message()
                     << line.start.x << "," << line.start.y << " " << line.end.x << "," << line.end.y);
        const GeoResult<REGLIST> pieces = BO_KnifeCutRegion(line, Frame());
        ASSERT_TRUE(pieces) << static_cast<int>(pieces.status());
        // The areas are compared exactly, which works because the expected ones are whole numbers.
        EXPECT_EQ(PieceAreas(*pieces), areas);
    }
}

TEST(Knife, AHoleThatTheLineOnlyTouchesStaysInItsPiece) {
    // The line runs along the hole's top edge and leaves both sides of the outline.
    const GeoResult<REGLIST> pieces = BO_KnifeCutRegion({{-1, 3}, {5, 3}}, Frame());
    ASSERT_TRUE(pieces);
    // The strip above y = 3 is 4 by 1, and the part below is 12 less the hole's 4.
    EXPECT_EQ(PieceAreas(*pieces), (std::vector<double>{4, 8}));
    // Touching the hole's corner only.
    const GeoResult<REGLIST> corner = BO_KnifeCutRegion({{-1, 5}, {5, -1}}, Frame());
    ASSERT_TRUE(corner);
    // Only the total is checked here, not how many pieces there are.
    EXPECT_NEAR(FilledArea(*corner), 12, 1e-9);
}

TEST(Knife, ALineEndingInsideSlitsOrIgnoresItsStubs) {
    // In from the left, ending in the material: the outline is slit open at the crossing.
    const GeoResult<REGLIST> slit = BO_KnifeCutRegion({{-1, 0.5}, {2, 0.5}}, Frame());
    ASSERT_TRUE(slit);
    std::size_t open = 0;
    for (const RegionNode& piece : *slit)
        open += piece.open;
    // The line meets the outline once, at (0, 0.5), so it cannot part anything, but it leaves
    // exactly one outline open.
    EXPECT_EQ(open, 1u);

    // Starting in the material, crossing three times: the stub before the first crossing cuts nothing.
    const GeoResult<REGLIST> fromInside = BO_KnifeCutRegion({{0.5, 2}, {5, 2}}, Frame());
    ASSERT_TRUE(fromInside);
    // The crossings are at x = 1 and 3 on the hole and x = 4 on the outer side. The area must stay
    // whole, whatever becomes of the stub from 0.5 to 1.
    EXPECT_NEAR(FilledArea(*fromInside), 12, 1e-9);
    for (const RegionNode& piece : *fromInside)
        EXPECT_FALSE(piece.open);

    // Both ends in the material, on either side of the hole: the line crosses the hole only, which leaves
    // the frame in one piece.
    const GeoResult<REGLIST> bothInside = BO_KnifeCutRegion({{0.5, 2}, {3.5, 2}}, Frame());
    ASSERT_TRUE(bothInside);
    EXPECT_NEAR(FilledArea(*bothInside), 12, 1e-9);
}

TEST(Knife, OpenPathsAreCutAtEveryCrossingInTheirOwnOrder) {
    // A cubic that crosses y = 0 three times.
    const Outline wave = Outline({0, -1}).curveTo({1, 4}, {2, -4}, {3, 1});
    // The optional is kept and checked because the same region is cut twice below, so the cut must
    // leave it as it was.
    std::optional<RegionNode> region = BO_Link2reg(wave);
    ASSERT_TRUE(region);
    // The pieces must follow the path's own order for both directions of the line.
    for (const Line line : {Line{{-1, 0}, {4, 0}}, Line{{4, 0}, {-1, 0}}}) {
        const GeoResult<REGLIST> pieces = BO_KnifeCutOpenPath(line, *region);
        ASSERT_TRUE(pieces) << static_cast<int>(pieces.status());
        // Three crossings make four pieces.
        ASSERT_EQ(pieces->size(), 4u);
        // Each piece must begin where the one before it ended, so the chain leads from the start
        // of the wave to its end without a gap or a swap.
        Point from = wave.start();
        for (const RegionNode& piece : *pieces) {
            EXPECT_TRUE(piece.open);
            EXPECT_TRUE(PointsNear(PathOf(piece).firstPoint(), from, 1e-9));
            from = PathOf(piece).lastPoint();
        }
        EXPECT_TRUE(PointsNear(from, wave.end(), 1e-9));
    }
}

/// -1 or 1 when the whole outline lies on that side of the line, else 0.
int SideOfLine(const PathRecord& path, const Line& line) {
    // An outline that grazes the line by less than the tolerance of hits only touches it (seed 2410).
    constexpr double kOnLine = 1e-6;
    bool left = false, right = false;
    const Point along = line.end - line.start;
    for (const Point point : FinePolyline(path, 1e-4)) {
        // This is the signed distance from the line, positive on its left. For a line from (0, 0)
        // to (2, 0) and the point (1, 3) it is 6 / 2 = 3. The line must have a length, as it is
        // divided by.
        const double side = Cross(along, point - line.start) / Length(along);
        left |= side > kOnLine;
        right |= side < -kOnLine;
    }
    // The two flags are equal when the outline reaches to both sides, and also when all of it lies
    // within the tolerance of the line. Both give 0.
    return left == right ? 0 : left ? 1 : -1;
}

TEST(Knife, SeededLettersAreCutIntoPiecesThatMakeThemUp) {
    ForSeeds(200, [](std::mt19937& random) {
        const std::vector<Outline> letter = RandomLetter(random, 2);
        const Box box = BoxOf(letter);
        // Through a point of the box at any angle, from outside to outside.
        const Point through{Uniform(random, box.left, box.right), Uniform(random, box.bottom, box.top)};
        // Width plus height plus 1 is longer than the box's diagonal, so from any point in the box
        // both ends land outside. A box of 3 by 4 has a diagonal of 5 and gets a reach of 8.
        const Point along = Direction(Uniform(random, 0, kPi)) * (box.width() + box.height() + 1);
        const Line line =
            random() % 2 ? Line{through - along, through + along} : Line{through + along, through - along};
        REGLIST pieces;
        REGLIST regions = RegionsOf(letter);
        // A letter can have several regions, each with its holes. The knife takes one at a time
        // and consumes it, and the pieces of all of them are gathered for a single comparison.
        while (!regions.empty()) {
            GeoResult<REGLIST> cut = BO_KnifeCutRegion(line, std::move(*ListRemoveHead(regions)));
            ASSERT_TRUE(cut) << static_cast<int>(cut.status());
            ListConnect(pieces, std::move(*cut));
        }
        const GeosShape shape = ShapeOf(letter);
        EXPECT_TRUE(Matches(ShapeOf(pieces), shape, shape.area()));
        // The area alone would also match if nothing had been cut, so each piece's outline must
        // also lie wholly on one side of the line.
        for (const RegionNode& piece : pieces)
            EXPECT_NE(SideOfLine(PathOf(piece), line), 0);
    });
}

TEST(Knife, SeededLinesEndingAnywhereLoseNothing) {
    ForSeeds(300, [](std::mt19937& random) {
        const std::vector<Outline> letter = RandomLetter(random, 2);
        const Box box = BoxOf(letter);
        const Point end{Uniform(random, box.left, box.right), Uniform(random, box.bottom, box.top)};
        // Only one end lies in the box here, so the direction has to span the full turn, not the
        // half turn that is enough for a line going through.
        const Point along = Direction(Uniform(random, 0, 2 * kPi)) * (box.width() + box.height() + 1);
        const Line line = random() % 2 ? Line{end + along, end} : Line{end, end + along};
        std::vector<Polyline> rings;
        REGLIST regions = RegionsOf(letter);
        while (!regions.empty()) {
            const GeoResult<REGLIST> cut = BO_KnifeCutRegion(line, std::move(*ListRemoveHead(regions)));
            // Returning leaves the lambda and so drops the whole seed, along with the regions
            // already cut.
            if (cut.status() == GEO_UNDECIDED)
                return;  // The end lies on an outline, and the command would refuse.
            ASSERT_TRUE(cut) << static_cast<int>(cut.status());
            // A slit outline is open, but its ends still meet.
            ForEachRegion(*cut, [&](const RegionNode& piece) {
                // Outlines of pieces and of their holes go into one flat list. The even-odd rule
                // below sorts out which is which, so neither their direction nor their nesting
                // matters.
                rings.push_back(FinePolyline(PathOf(piece), kOracleFlatness));
            });
        }
        const GeosShape shape = ShapeOf(letter);
        EXPECT_TRUE(Matches(GeosShape::evenOdd(rings), shape, shape.area()));
    });
}

TEST(Knife, SeededOpenPathsFallIntoOneMorePieceThanTheyCrossTheLine) {
    ForSeeds(300, [](std::mt19937& random) {
        // Neighbouring points are 1 apart in x, give or take 0.8, so x grows all along the path
        // and it cannot cross itself. The line from x = -1 to 7 reaches past both of its ends.
        std::vector<Point> points;
        for (int point = 0; point < 6; ++point)
            points.push_back({point + Uniform(random, -0.4, 0.4), Uniform(random, -2, 2)});
        const Outline zigzag = Outline::polyline(points);
        const Line line{{-1, Uniform(random, -1, 1)}, {7, Uniform(random, -1, 1)}};
        // The knife leaves no stub shorter than a ten-thousandth of its element, so seeds where the line
        // clips a corner (12329) or crosses next to an end (12626) are left out.
        constexpr double kOneCut = 1e-3;
        std::vector<Point> found = GeosShape::polyline(points)
                                       .intersected(GeosShape::polyline(std::vector{line.start, line.end}))
                                       .isolatedPoints();
        // As x grows along the path, this is also the order of the crossings on it, so comparing
        // neighbours finds those that are close together on the path.
        std::ranges::sort(found, {}, &Point::x);
        for (std::size_t index = 0; index < found.size(); ++index)
            if ((index > 0 && Distance(found[index - 1], found[index]) < kOneCut) ||
                Distance(found[index], points.front()) < kOneCut ||
                Distance(found[index], points.back()) < kOneCut)
                return;
        const std::size_t crossings = found.size();
        const GeoResult<REGLIST> pieces = BO_KnifeCutOpenPath(line, *BO_Link2reg(zigzag));
        ASSERT_TRUE(pieces) << static_cast<int>(pieces.status());
        EXPECT_EQ(pieces->size(), crossings + 1);
        // The distance between the ends of an element is its length only because the zigzag is
        // made of straight lines.
        double length = 0;
        for (const RegionNode& piece : *pieces)
            for (const Element& element : PathOf(piece))
                length += Distance(element.start(), element.end());
        EXPECT_NEAR(length, LengthOf(zigzag), 1e-9);
    });
}

class KnifeCommand : public testing::Test {
protected:
    // Members are built before this body runs, so the recording user exists by the time the
    // document starts.
    KnifeCommand() { StartDocument(); }
    RecordingUser user_;
};

TEST_F(KnifeCommand, CutsWhatIsSelectedAndSelectsThePieces) {
    const EntityHandle layer = DrawLayerOf(GetColorHandle(1));
    const EntityHandle frame = CreatePathsObj(
        layer, {Outline::of(Box{0, 0, 4, 4}), Outline::of(Box{1, 1, 3, 3}).reversed()}, Pattern::Filled);
    // The line reaches x = 9 and so crosses this object too. It is not selected and must stay
    // whole, which makes three objects with the two halves of the frame.
    const EntityHandle aside = CreatePathsObj(layer, {Outline::of(Box{6, 0, 8, 4})}, Pattern::Filled);
    AddToSelection(frame);
    const auto before = StoreState();
    ToolEventRecord event;
    BO_KnifeCutSelection(event, {{-1, 2}, {9, 2}});
    EXPECT_EQ(event.status, ToolStatus::Done);
    EXPECT_EQ(SelectionCount(), 2u);
    EXPECT_EQ(AllObjects().size(), 3u);
    std::vector<double> areas;
    for (const EntityHandle piece : SelectedObjects())
        areas.push_back(AreaOf(piece));
    std::ranges::sort(areas);
    // The frame's 12 is halved by the line through its middle.
    EXPECT_EQ(areas, (std::vector<double>{6, 6}));
    (void)aside;
    // A single undo must bring back the complete state, so the cut has to be one step.
    ASSERT_TRUE(Undo());
    EXPECT_EQ(StoreState(), before);
}

TEST_F(KnifeCommand, WithNothingSelectedCutsAllThatTheLineMeets) {
    const EntityHandle layer = DrawLayerOf(GetColorHandle(1));
    (void)CreatePathsObj(layer, {Outline::of(Box{0, 0, 4, 4})}, Pattern::Filled);
    (void)CreatePathsObj(layer, {Outline::of(Box{6, 0, 8, 4})}, Pattern::Filled);
    (void)CreatePathsObj(layer, {Outline::of(Box{0, 6, 8, 8})}, Pattern::Filled);
    ToolEventRecord event;
    BO_KnifeCutSelection(event, {{-1, 2}, {9, 2}});
    EXPECT_EQ(event.status, ToolStatus::Done);
    // The line at y = 2 parts the first two objects and misses the third, which starts at y = 6,
    // so 2 + 2 + 1 are left.
    EXPECT_EQ(AllObjects().size(), 5u);
    // Pieces are selected only in place of objects that were selected before the cut.
    EXPECT_EQ(SelectionCount(), 0u);
}

TEST_F(KnifeCommand, ALineEndingOnTheOutlineFailsAndKeepsTheDrawing) {
    const EntityHandle layer = DrawLayerOf(GetColorHandle(1));
    AddToSelection(CreatePathsObj(
        layer, {Outline::of(Box{0, 0, 4, 4}), Outline::of(Box{1, 1, 3, 3}).reversed()}, Pattern::Filled));
    (void)CreatePathsObj(layer, {Outline::of(Box{-2, 0, -1.5, 4})}, Pattern::Filled);
    const auto before = StoreState();
    ToolEventRecord event;
    // The line stops at (0, 2), right on the frame's left side, where it is undecided whether it
    // crosses.
    BO_KnifeCutSelection(event, {{-3, 2}, {0, 2}});
    EXPECT_EQ(event.status, ToolStatus::NothingDone);
    EXPECT_EQ(StoreState(), before);
    // The refusal is told to the user once, unlike a line that merely misses, which gives no
    // message.
    EXPECT_EQ(user_.messages.size(), 1u);
}

TEST_F(KnifeCommand, ALineThatMeetsNothingChangesNothing) {
    const EntityHandle layer = DrawLayerOf(GetColorHandle(1));
    AddToSelection(CreatePathsObj(layer, {Outline::of(Box{0, 0, 4, 4})}, Pattern::Filled));
    const auto before = StoreState();
    ToolEventRecord event;
    BO_KnifeCutSelection(event, {{-3, 6}, {6, 6}});
    EXPECT_EQ(StoreState(), before);
    EXPECT_TRUE(user_.messages.empty());
}

TEST_F(KnifeCommand, CanBeStopped) {
    const EntityHandle layer = DrawLayerOf(GetColorHandle(1));
    AddToSelection(CreatePathsObj(layer, {Outline::of(Box{0, 0, 4, 4})}, Pattern::Filled));
    const auto before = StoreState();
    // Set only after the drawing is made, so that it is the cut that meets the request to stop.
    user_.stops = true;
    ToolEventRecord event;
    BO_KnifeCutSelection(event, {{-1, 2}, {5, 2}});
    EXPECT_EQ(event.status, ToolStatus::NothingDone);
    EXPECT_EQ(StoreState(), before);
}

TEST_F(KnifeCommand, CutsATextIntoPiecesOfItsLetters) {
    CharBuffer characters;
    for (const char32_t code : std::u32string_view(U"OBA"))
        characters.push_back({code, {.height = 2}});
    const EntityHandle text = CreateTextObj({}, characters, DrawLayerOf(GetColorHandle(1)));
    ASSERT_TRUE(Valid(text));
    // Outlines and box are taken before the cut, since afterwards the selection holds the pieces
    // in place of the text.
    const GeosShape letters = ShapeOf(ObjOutlines(text));
    const Box box = GetObjBox(text);
    AddToSelection(text);
    ToolEventRecord event;
    // The line passes at two fifths of the height, rises by 0.1 on its way and starts and ends 1
    // beyond the text, so it goes through all the letters.
    const double y = box.bottom + box.height() * 0.4;
    BO_KnifeCutSelection(event, {{box.left - 1, y}, {box.right + 1, y + 0.1}});
    ASSERT_EQ(event.status, ToolStatus::Done);
    // Three letters left whole would make three objects, so more than three shows that letters
    // were parted.
    EXPECT_GT(SelectionCount(), 3u);
    std::vector<Outline> pieces;
    for (const EntityHandle piece : SelectedObjects())
        for (const Outline& outline : ObjOutlines(piece))
            pieces.push_back(outline);
    EXPECT_TRUE(Matches(ShapeOf(pieces), letters, letters.area()));
}

}  // namespace
}  // namespace tavrix::test
