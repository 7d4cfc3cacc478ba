/*
 * Drives the DXF import through steps of the program such as import, undo, mirror, weld and save,
 * and checks the drawing and the messages that come of it. Small functions write pairs of a group
 * code and a value; Joined strings them together, Entities puts them into a file, and importText
 * writes that file to the scratch folder and imports it. Some tests have ezdxf write the file, so
 * that the reader also meets files made by another program. newDrawing makes room for the next
 * import within a test, but `messages()` keeps growing, which is why tests count on from `told`.
 */
#include <cmath>

#include "boolean/commands/merge.h"
#include "cad_files.h"
#include "drive/drive_test.h"
#include "drive/script.h"
#include "platform/numbers.h"
#include "platform/text_codec.h"
#include "support/point_matchers.h"
#include "tavcore/colors.h"
#include "tavcore/edit_bracket.h"
#include "tavcore/maths.h"
#include "tavcore/objects.h"
#include "tavcore/text.h"

namespace tavrix::test {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

/// A DXF file of group pairs, with LF line ends.
std::string Dxf(const std::vector<std::pair<int, std::string>>& pairs) {
    std::string file;
    for (const auto& [code, value] : pairs)
        file += std::to_string(code) + "\n" + value + "\n";
    return file;
}

// A file without sections is refused, so the entities are put into an ENTITIES section here, with
// EOF behind it.
std::string Entities(const std::vector<std::pair<int, std::string>>& pairs) {
    std::vector<std::pair<int, std::string>> all{{0, "SECTION"}, {2, "ENTITIES"}};
    all.insert(all.end(), pairs.begin(), pairs.end());
    all.insert(all.end(), {{0, "ENDSEC"}, {0, "EOF"}});
    return Dxf(all);
}

std::vector<std::pair<int, std::string>> LineEntity(Point from, Point to) {
    // FormatReal writes six decimals, 3 as 3.000000; the test that looks up pairs by their text
    // depends on that form.
    return {{0, "LINE"},
            {10, FormatReal(from.x)},
            {20, FormatReal(from.y)},
            {11, FormatReal(to.x)},
            {21, FormatReal(to.y)}};
}

// The angles are in degrees and the arc runs counter-clockwise from the first to the second, so
// 270 to 90 passes through 0.
std::vector<std::pair<int, std::string>> ArcEntity(Point centre, double radius, double from, double to) {
    return {{0, "ARC"},
            {10, FormatReal(centre.x)},
            {20, FormatReal(centre.y)},
            {40, FormatReal(radius)},
            {50, FormatReal(from)},
            {51, FormatReal(to)}};
}

/// Each vertex has its point, its bulge and its flags.
std::vector<std::pair<int, std::string>> PolylineEntity(
    int flags, const std::vector<std::tuple<Point, double, int>>& vertices) {
    // The flags of the polyline, such as 1 for closed and 4 for spline-fitted, are a different set
    // from those of its vertices, though both are written in group 70.
    std::vector<std::pair<int, std::string>> pairs{{0, "POLYLINE"}, {66, "1"}, {70, std::to_string(flags)}};
    for (const auto& [at, bulge, vertexFlags] : vertices)
        pairs.insert(pairs.end(), {{0, "VERTEX"},
                                   {10, FormatReal(at.x)},
                                   {20, FormatReal(at.y)},
                                   {42, FormatReal(bulge)},
                                   {70, std::to_string(vertexFlags)}});
    // SEQEND has to stay the last pair: one test takes it away with pop_back.
    pairs.push_back({0, "SEQEND"});
    return pairs;
}

template <class... Parts>
std::vector<std::pair<int, std::string>> Joined(const Parts&... parts) {
    // The fold over the comma runs from left to right, so the parts keep their order, on which the
    // chaining of paths depends.
    std::vector<std::pair<int, std::string>> all;
    (all.insert(all.end(), parts.begin(), parts.end()), ...);
    return all;
}

class DxfImport : public DriveTest {
protected:
    // The name can be changed so that a test can import two files in turn without writing over the
    // first.
    bool importText(std::string_view content, const std::string& name = "drawing.dxf") {
        WriteFile(scratch / name, content);
        return import(FileType::Dxf, scratch / name);
    }

    /// The oracle is part of the tests' set-up, so its absence fails them rather than passing them over.
    static constexpr const char* kNoEzdxf = "python3-ezdxf is missing: scripts/install-packages tests";

    static bool HasEzdxf() {
        return CommandOutput("/usr/bin/python3 -c 'import ezdxf' 2>/dev/null").has_value();
    }

    /// Runs a script of ezdxf calls on `doc` and `msp` and saves the document in the given version.
    fs::path ezdxfFile(const std::string& version, const std::string& body, bool crLf) {
        const fs::path script = scratch / "make.py";
        const fs::path written = scratch / ("ezdxf-" + version + ".dxf");
        // The body goes in at the left margin, as Python takes indentation for structure; the
        // bodies in the tests therefore start at the first column.
        WriteFile(script, "import ezdxf\ndoc = ezdxf.new('" + version + "')\nmsp = doc.modelspace()\n" +
                              body + "\ndoc.saveas('" + written.string() + "')\n");
        EXPECT_TRUE(CommandOutput("/usr/bin/python3 " + script.string()));
        std::string content = ReadFile(written);
        // WithCrLf puts a CR before each LF, so a CR already there would be doubled and the CR LF
        // case would try another kind of file than it says.
        EXPECT_EQ(content.find('\r'), std::string::npos) << "ezdxf writes LF line ends";
        const fs::path file = scratch / ((crLf ? "crlf-" : "lf-") + version + ".dxf");
        WriteFile(file, crLf ? WithCrLf(content) : content);
        return file;
    }

    double totalArea() {
        double area = 0;
        for (const EntityHandle object : AllObjects())
            area += AreaOf(object);
        return area;
    }
};

TEST_F(DxfImport, AClosedPolylineOfTwoHalfTurnBulgesIsACircleThroughSaveMirrorAndWeld) {
    ASSERT_TRUE(HasEzdxf()) << kNoEzdxf;
    // In 'xyseb' the fields are x, y, start width, end width and bulge. A bulge is the tangent of
    // a quarter of the angle swept: tan(180 / 4 degrees) = 1 makes each side a half circle.
    const std::string polyline =
        "msp.add_polyline2d([(0, 0, 0, 0, 1), (2, 0, 0, 0, 1)], format='xyseb', close=True)";
    // Two unit circles whose centres are one radius apart overlap in a lens of 2 pi / 3 - sqrt(3) / 2.
    const double lens = 2 * kPi / 3 - std::sqrt(3.0) / 2;
    for (const std::string version : {"R12", "R2018"})
        for (const bool crLf : {false, true}) {
            SCOPED_TRACE(version + (crLf ? " CR LF" : " LF"));
            ASSERT_TRUE(newDrawing(24, 12));
            ASSERT_TRUE(import(FileType::Dxf, ezdxfFile(version, polyline, crLf)));
            ASSERT_THAT(AllObjects(), SizeIs(1));
            ASSERT_TRUE(AllOutlines().front().closed());
            EXPECT_NEAR(AreaOf(AllObjects()[0]), kPi, kPi * 0.001);
            EXPECT_THAT(GetObjBox(AllObjects()[0]), IsBox(0, -1, 2, 1));

            ASSERT_TRUE(save(scratch / "circle.zr") && open(scratch / "circle.zr"));
            ASSERT_THAT(AllObjects(), SizeIs(1));
            EXPECT_NEAR(AreaOf(AllObjects()[0]), kPi, kPi * 0.001);

            ASSERT_TRUE(select({0}));
            // The click sets a vertical axis at x = 1.5: the circle round (1,0) gets a copy round
            // (2,0), one radius away, as the area of the lens requires.
            ASSERT_TRUE(command(CommandId::Mirror, {{{"mode", "0"}, {"copy", "1"}}}));
            ASSERT_TRUE(click({1.5, 0}));
            ASSERT_THAT(AllObjects(), SizeIs(2));
            // Mirroring turns the direction of an outline round, which can change the sign of its
            // area.
            EXPECT_NEAR(std::abs(AreaOf(AllObjects()[1])), kPi, kPi * 0.001);
            ASSERT_TRUE(select({0, 1}));
            ToolEventRecord weld;
            HF_MergeObjects(weld, MergeKind::Weld);
            ASSERT_THAT(AllObjects(), SizeIs(1));
            // The lens is 2.094 - 0.866 = 1.228, so the welded shape has 6.283 - 1.228 = 5.055.
            EXPECT_NEAR(std::abs(totalArea()), 2 * kPi - lens, (2 * kPi - lens) * 0.001);
        }
}

TEST_F(DxfImport, LinesAndArcsOfARoundedRectangleChainIntoOneClosedOutline) {
    ASSERT_TRUE(HasEzdxf()) << kNoEzdxf;
    // A 4 by 2 rectangle with corners of radius 0.5, its sides drawn in either direction and on other layers:
    // the path keeps the layer that it started on.
    const std::string sides = R"(
msp.add_line((0.5, 0), (3.5, 0), dxfattribs={'layer': 'Cut'})
msp.add_arc((3.5, 0.5), 0.5, 270, 360)
msp.add_line((4, 1.5), (4, 0.5))
msp.add_arc((3.5, 1.5), 0.5, 0, 90, dxfattribs={'layer': 'Other'})
msp.add_line((0.5, 2), (3.5, 2))
msp.add_arc((0.5, 1.5), 0.5, 90, 180)
msp.add_line((0, 0.5), (0, 1.5))
msp.add_arc((0.5, 0.5), 0.5, 180, 270)
)";
    // The full rectangle less what the corners lose, (4 - pi) * 0.25 = 0.215 in all, which leaves
    // 7.785.
    const double area = 4 * 2 - (4 - kPi) * 0.25;
    for (const std::string version : {"R12", "R2018"})
        for (const bool crLf : {false, true}) {
            SCOPED_TRACE(version + (crLf ? " CR LF" : " LF"));
            ASSERT_TRUE(newDrawing(24, 12));
            ASSERT_TRUE(import(FileType::Dxf, ezdxfFile(version, sides, crLf)));
            ASSERT_THAT(AllObjects(), SizeIs(1));
            const Outline outline = AllOutlines().front();
            // Four sides and four corners. The arcs all run counter-clockwise but three of the
            // sides are drawn against them, so the chain closes only if entities are turned round.
            EXPECT_EQ(outline.segmentCount(), 8u);
            EXPECT_TRUE(outline.closed());
            EXPECT_NEAR(std::abs(AreaOf(AllObjects()[0])), area, 1e-6);
            EXPECT_THAT(outline.box(), IsBox(0, 0, 4, 2));
            EXPECT_EQ(ColorEntry(GetObjColor(AllObjects()[0])).name, "Cut");
        }
}

TEST_F(DxfImport, EntitiesOfKindsThatCannotBeImportedAreLeftOutAndNamed) {
    ASSERT_TRUE(HasEzdxf()) << kNoEzdxf;
    const std::string later = R"(
msp.add_lwpolyline([(0, 0), (1, 0), (1, 1)])
msp.add_spline([(0, 0), (1, 2), (3, 1), (4, 4)])
msp.add_ellipse((0, 0), major_axis=(2, 0), ratio=0.5)
msp.add_mtext('Sign')
hatch = msp.add_hatch()
hatch.paths.add_polyline_path([(0, 0), (1, 0), (1, 1)], is_closed=True)
)";
    // The names come in alphabetical order, whatever their order in the file, with "and" before
    // the last.
    const std::string named =
        "The DXF file holds entities of kinds that cannot be imported, which have been left out: ELLIPSE, "
        "HATCH, LWPOLYLINE, MTEXT and SPLINE.";
    std::size_t told = messages().size();
    for (const bool crLf : {false, true}) {
        ASSERT_TRUE(newDrawing(24, 12));
        // Leaving entities out is no failure: the import returns true though the drawing stays
        // empty, and only the message tells of it.
        EXPECT_TRUE(import(FileType::Dxf, ezdxfFile("R2018", later, crLf)));
        EXPECT_THAT(AllObjects(), IsEmpty());
        // newDrawing does not empty the list, so each import that is told raises `told` by one.
        ASSERT_EQ(messages().size(), ++told);
        EXPECT_THAT(messages().back(), testing::StartsWith(named));
    }

    // What can be read comes in beside them; a point, which cuts nothing, goes without a word.
    const std::vector<std::pair<int, std::string>> spline{
        {0, "SPLINE"}, {10, "1"}, {20, "0"}, {10, "3"}, {20, "2"}};
    const std::vector<std::pair<int, std::string>> insert{{0, "INSERT"}, {2, "Logo"}, {10, "1"}, {20, "0"}};
    const std::vector<std::pair<int, std::string>> point{{0, "POINT"}, {10, "5"}, {20, "5"}};
    ASSERT_TRUE(newDrawing(24, 12));
    // INSERT is in the file twice and is named once; the POINT is not named at all.
    EXPECT_TRUE(importText(Entities(Joined(LineEntity({0, 0}, {1, 0}), spline, insert, insert, point))));
    EXPECT_THAT(FlattenedOutlines(), ElementsAre(ElementsAre(Point{0, 0}, Point{1, 0})));
    ASSERT_EQ(messages().size(), ++told);
    EXPECT_THAT(messages().back(), testing::HasSubstr("left out: INSERT and SPLINE."));
    ASSERT_TRUE(newDrawing(24, 12));
    EXPECT_TRUE(importText(Entities(Joined(point, LineEntity({0, 0}, {1, 0})))));
    EXPECT_THAT(AllObjects(), SizeIs(1));
    EXPECT_EQ(messages().size(), told);
}

TEST_F(DxfImport, LinesAndArcsChainIntoOnePathWhereTheirEndsMeet) {
    struct Case {
        const char* story;
        std::vector<std::pair<int, std::string>> entities;
        std::vector<std::vector<Point>> outlines;
    };
    // In the second case the line from (2,0) ends at (0,0), where the path starts, so the path is
    // turned round to run from (1,0) to (0,0) and goes on to (2,0). In the last case the empty
    // list stands for an outline whose points are not compared, the circle's; the line behind it
    // starts at (1,0), where the first one ended, and still begins a new path.
    const Case cases[] = {
        {"a line that goes on from the first",
         Joined(LineEntity({0, 0}, {1, 0}), LineEntity({1, 0}, {1, 1})),
         {{{0, 0}, {1, 0}, {1, 1}}}},
        {"a line that meets the start of the first turns it round",
         Joined(LineEntity({0, 0}, {1, 0}), LineEntity({2, 0}, {0, 0})),
         {{{1, 0}, {0, 0}, {2, 0}}}},
        {"a line that does not meet starts a path of its own",
         Joined(LineEntity({0, 0}, {1, 0}), LineEntity({5, 5}, {6, 5})),
         {{{0, 0}, {1, 0}}, {{5, 5}, {6, 5}}}},
        {"a line of no length changes nothing",
         Joined(LineEntity({0, 0}, {1, 0}), LineEntity({3, 3}, {3, 3}), LineEntity({1, 0}, {1, 1})),
         {{{0, 0}, {1, 0}, {1, 1}}}},
        {"a circle ends the open path",
         Joined(LineEntity({0, 0}, {1, 0}),
                std::vector<std::pair<int, std::string>>{{0, "CIRCLE"}, {10, "9"}, {20, "9"}, {40, "0.5"}},
                LineEntity({1, 0}, {1, 1})),
         {{{0, 0}, {1, 0}}, {}, {{1, 0}, {1, 1}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.story);
        ASSERT_TRUE(newDrawing(24, 12));
        ASSERT_TRUE(importText(Entities(c.entities)));
        const std::vector<std::vector<Point>> points = FlattenedOutlines();
        ASSERT_EQ(points.size(), c.outlines.size());
        for (std::size_t i = 0; i < points.size(); ++i) {
            if (!c.outlines[i].empty()) {
                EXPECT_EQ(points[i], c.outlines[i]) << "outline " << i;
            }
        }
    }
}

TEST_F(DxfImport, ArcsJoinWithinAThousandthOfAnInchAndCloseWhereTheyComeBack) {
    // Two half circles that meet within 0.0005: one closed circle.
    ASSERT_TRUE(
        importText(Entities(Joined(ArcEntity({0, 0}, 1, 0, 180), ArcEntity({0.0005, 0}, 1, 180, 360)))));
    // The arcs meet at (-1,0) and (-0.9995,0), and again at (1,0) and (1.0005,0). Both gaps are
    // 0.0005, within the thousandth of an inch; in the next file they are 0.002 and beyond it.
    ASSERT_THAT(AllObjects(), SizeIs(1));
    EXPECT_TRUE(AllOutlines().front().closed());
    EXPECT_NEAR(std::abs(AreaOf(AllObjects()[0])), kPi, 0.01);

    // At 0.002 they stay apart.
    ASSERT_TRUE(newDrawing(24, 12));
    ASSERT_TRUE(
        importText(Entities(Joined(ArcEntity({0, 0}, 1, 0, 180), ArcEntity({0.002, 0}, 1, 180, 360)))));
    EXPECT_THAT(AllObjects(), SizeIs(2));

    // An arc from 270 to 90 degrees sweeps half a turn counter-clockwise, and a line goes on from its end.
    ASSERT_TRUE(newDrawing(24, 12));
    ASSERT_TRUE(importText(Entities(Joined(ArcEntity({0, 0}, 1, 270, 90), LineEntity({0, 1}, {0, 2})))));
    ASSERT_THAT(AllObjects(), SizeIs(1));
    // The sweep starts at (0,-1), passes (1,0) and ends at (0,1), where the line takes over; the
    // box therefore reaches x = 1 on the right but not -1 on the left.
    const std::vector<Point> points = AllOutlines().front().flattened(1e-4);
    EXPECT_THAT(points.front(), IsAt(0, -1));
    EXPECT_THAT(points.back(), IsAt(0, 2));
    EXPECT_THAT(GetObjBox(AllObjects()[0]), IsBox(0, -1, 1, 2));
}

TEST_F(DxfImport, PolylineVerticesBulgeSkipAndCloseByTheirFlags) {
    const auto polyline = [](int flags, const std::vector<std::tuple<Point, double, int>>& vertices) {
        return Entities(PolylineEntity(flags, vertices));
    };
    const std::vector<std::tuple<Point, double, int>> square{
        {{0, 0}, 0, 0}, {{1, 0}, 0, 0}, {{1, 1}, 0, 0}, {{0, 1}, 0, 0}};

    ASSERT_TRUE(importText(polyline(1, square)));
    // Four vertices with flag 1: three sides between them and the closing one.
    EXPECT_EQ(SegmentCount(AllOutlines()), 4u);
    EXPECT_NEAR(AreaOf(AllObjects()[0]), 1, 1e-9);

    // Spline-fitted, it gets no closing side, yet nothing that meets its ends joins it; and a vertex marked
    // as an extra is no vertex.
    ASSERT_TRUE(newDrawing(24, 12));
    ASSERT_TRUE(importText(polyline(5, square)));
    // 5 is 1 + 4, closed and spline-fitted, which leaves the three sides between the vertices.
    EXPECT_EQ(SegmentCount(AllOutlines()), 3u);
    ASSERT_TRUE(newDrawing(24, 12));
    ASSERT_TRUE(importText(Entities(Joined(PolylineEntity(5, square), LineEntity({0, 1}, {4, 0})))));
    // The line starts at (0,1), the last vertex of the square, and still stays apart.
    EXPECT_EQ(AllOutlines().size(), 2u);
    ASSERT_TRUE(newDrawing(24, 12));
    // Vertex flag 8 marks the extra one at (5,5), which is skipped, so the path goes straight from
    // (0,0) to (1,0).
    ASSERT_TRUE(importText(polyline(0, {{{0, 0}, 0, 0}, {{5, 5}, 0, 8}, {{1, 0}, 0, 0}})));
    EXPECT_THAT(FlattenedOutlines(), ElementsAre(ElementsAre(Point{0, 0}, Point{1, 0})));

    // A bulge of -1 is the half circle that runs clockwise, over the top.
    ASSERT_TRUE(newDrawing(24, 12));
    ASSERT_TRUE(importText(polyline(0, {{{0, 0}, -1, 0}, {{2, 0}, 0, 0}})));
    EXPECT_THAT(GetObjBox(AllObjects()[0]), IsBox(0, 0, 2, 1));
    ASSERT_TRUE(newDrawing(24, 12));
    // With +1 the half circle runs counter-clockwise and hangs below its chord, so y goes from -1
    // to 0.
    ASSERT_TRUE(importText(polyline(0, {{{0, 0}, 1, 0}, {{2, 0}, 0, 0}})));
    EXPECT_THAT(GetObjBox(AllObjects()[0]), IsBox(0, -1, 2, 0));

    // A polyline of one vertex is no path.
    ASSERT_TRUE(newDrawing(24, 12));
    ASSERT_TRUE(importText(polyline(1, {{{3, 3}, 0, 0}})));
    EXPECT_THAT(AllObjects(), IsEmpty());
}

TEST_F(DxfImport, SolidsAreClosedAndTextsKeepTheirCharacters) {
    // The corners of the SOLID are written (0,0), (1,0), (0,1), (1,1); drawn in that order the
    // outline would cross itself, so the last two change places. The TRACE repeats its third
    // corner as its fourth, which leaves half the square. The byte E9 is é in Latin-1 and has to
    // arrive as that character.
    const std::string file = Entities(
        {{0, "SOLID"}, {8, "Signs"},   {10, "0"},    {20, "0"},    {11, "1"},    {21, "0"}, {12, "0"},
         {22, "1"},    {13, "1"},      {23, "1"},    {0, "TEXT"},  {8, "Signs"}, {10, "2"}, {20, "3"},
         {40, "0.5"},  {1, "Caf\xE9"}, {0, "TRACE"}, {8, "Signs"}, {10, "0"},    {20, "0"}, {11, "1"},
         {21, "0"},    {12, "0"},      {22, "1"},    {13, "0"},    {23, "1"}});
    for (const bool crLf : {false, true}) {
        ASSERT_TRUE(newDrawing(24, 12));
        ASSERT_TRUE(importText(crLf ? WithCrLf(file) : file));
        ASSERT_THAT(AllObjects(), SizeIs(3));
        // The corners run first, second, fourth, third: a square, and the trace a triangle.
        EXPECT_NEAR(AreaOf(AllObjects()[0]), 1, 1e-9);
        EXPECT_NEAR(AreaOf(AllObjects()[2]), 0.5, 1e-9);
        const StringInfoRecord* text = ObjAs<StringInfoRecord>(AllObjects()[1]);
        ASSERT_NE(text, nullptr);
        // A line end of two characters leaves a blank, as texts from such files always had.
        EXPECT_EQ(PlainText(*text), crLf ? "Café " : "Café");
        EXPECT_EQ(text->position, (Point{2, 3}));
        EXPECT_EQ(ColorEntry(GetObjColor(AllObjects()[1])).name, "Signs");
    }
}

TEST_F(DxfImport, LayersAndColourNumbersMakeColours) {
    // Coordinates that are not given count as 0: the last line has only groups 10 and 11 and so
    // runs from (9,0) to (10,0). The layer table holds only A and B, with colour numbers that do
    // not fit in one byte.
    const std::string file =
        Dxf({{0, "SECTION"}, {2, "TABLES"},   {0, "TABLE"}, {2, "LAYER"}, {0, "LAYER"},  {2, "A"},
             {62, "300"},    {0, "LAYER"},    {2, "B"},     {62, "256"},  {0, "ENDTAB"}, {0, "ENDSEC"},
             {0, "SECTION"}, {2, "ENTITIES"}, {0, "LINE"},  {8, "First"}, {11, "1"},     {0, "LINE"},
             {8, "Second"},  {10, "5"},       {11, "6"},    {0, "LINE"},  {8, "Third"},  {10, "7"},
             {11, "8"},      {0, "LINE"},     {8, ""},      {10, "9"},    {11, "10"},    {0, "ENDSEC"},
             {0, "EOF"}});
    ASSERT_TRUE(importText(file));
    // Valid is asked first, so that ColorEntry is reached only for a colour that was found.
    const auto has = [](std::string_view name, RGBRecord rgb) {
        const EntityHandle color = FindColorByName(name);
        return Valid(color) && ColorEntry(color).rgb == rgb;
    };
    // 100 + 30 x 300 keeps its low byte.
    EXPECT_TRUE(has("DXF Color 300", {140, 100, 100}));
    // 100 + 30 x 256 = 7780, which is 30 x 256 + 100, so the low byte is 100 again.
    EXPECT_TRUE(has("DXF Color 256", {100, 100, 100}));
    // First, Second and Third are in no table; their colours come from the entities that name
    // them.
    EXPECT_TRUE(has("First", {115, 115, 115}));
    EXPECT_TRUE(has("Second", {115, 115, 115}));
    EXPECT_TRUE(has("Third", {115, 175, 175}));
    ASSERT_THAT(AllObjects(), SizeIs(4));
    // A line on a layer without a name goes to the current colour, below the new ones.
    EXPECT_THAT(GetObjBox(AllObjects().front()), IsBox(9, 0, 10, 0));
    EXPECT_EQ(GetObjLayer(AllObjects().front()), CurrentLayer());
}

TEST_F(DxfImport, AFileCutShortKeepsWhatItReadAndOneUndoTakesItAway) {
    const std::string whole =
        Entities(Joined(LineEntity({0, 0}, {1, 0}), LineEntity({5, 5}, {6, 5}), ArcEntity({9, 9}, 1, 0, 90)));
    // The three letters of ARC and five characters more, a line end, 10, a line end and one digit:
    // the cut falls inside the value of the arc's x.
    const std::string cut = whole.substr(0, whole.find("ARC") + 8);
    // A cut file counts as a failure, but the two lines read before the cut stay, and together
    // they are one step for Undo.
    EXPECT_FALSE(importText(cut));
    EXPECT_THAT(messages(), ElementsAre(testing::HasSubstr("ends in the middle")));
    EXPECT_THAT(AllObjects(), SizeIs(2));
    ASSERT_TRUE(command(CommandId::Undo));
    EXPECT_THAT(AllObjects(), IsEmpty());

    // A closed polyline that the file breaks off in keeps the vertices that were followed by another
    // entry, and gains no side that it lacks.
    const std::string square =
        Entities(PolylineEntity(1, {{{0, 0}, 0, 0}, {{1, 0}, 0, 0}, {{1, 1}, 0, 0}, {{0, 1}, 0, 0}}));
    ASSERT_TRUE(newDrawing(24, 12));
    // Cut before the fourth vertex, so that the third is not known to be whole.
    std::size_t fourth = 0;
    // Each search starts one character past the last find, so after four turns `fourth` is the
    // line end before the fourth vertex. The cut one character later keeps that line end, so the
    // text of the third vertex is complete; it is dropped all the same, as no further entry
    // follows it.
    for (int vertex = 0; vertex < 4; ++vertex)
        fourth = square.find("\n0\nVERTEX\n", fourth + 1);
    EXPECT_FALSE(importText(square.substr(0, fourth + 1)));
    EXPECT_THAT(FlattenedOutlines(), ElementsAre(ElementsAre(Point{0, 0}, Point{1, 0})));
}

TEST_F(DxfImport, AFileWithoutSectionsIsNoDxfFile) {
    EXPECT_FALSE(importText("hello\nthis is a letter, not a drawing\n"));
    EXPECT_THAT(messages(), ElementsAre("This is not a DXF file: it has no sections."));
    EXPECT_THAT(AllObjects(), IsEmpty());
}

TEST_F(DxfImport, TheDriversImportStepReadsItAndDumpShowsIt) {
    // Four lines head to tail, the last one back to (1,1): the dump has to show one closed
    // outline, with its first point repeated at the end.
    WriteFile(scratch / "square.dxf",
              Entities(Joined(LineEntity({1, 1}, {2, 1}), LineEntity({2, 1}, {2, 2}),
                              LineEntity({2, 2}, {1, 2}), LineEntity({1, 2}, {1, 1}))));
    std::istringstream script("new 24 12\nimport dxf " + (scratch / "square.dxf").string() + "\ndump " +
                              (scratch / "dump.json").string() + "\n");
    std::ostringstream report, complaints;
    ASSERT_TRUE(PlayScript(*this, script, report, complaints)) << complaints.str();
    EXPECT_THAT(report.str(), testing::HasSubstr("import ok"));
    EXPECT_THAT(
        ReadFile(scratch / "dump.json"),
        testing::HasSubstr(R"("outlines":[{"closed":true,"points":[[1,1],[2,1],[2,2],[1,2],[1,1]]}])"));
}

TEST_F(DxfImport, AnObjectTheDrawingCannotTakeIsToldAndWhatCameBeforeStays) {
    // 1 and 200 zeros is 1e200, which a double can still hold. The value itself can therefore be
    // read, and it is the drawing that refuses the circle.
    const std::vector<std::pair<int, std::string>> huge{
        {0, "CIRCLE"}, {10, "0"}, {20, "0"}, {40, "1" + std::string(200, '0')}};
    EXPECT_FALSE(importText(Entities(Joined(LineEntity({0, 0}, {1, 0}), huge, LineEntity({5, 5}, {6, 5})))));
    EXPECT_THAT(messages(), ElementsAre(testing::HasSubstr("cannot take")));
    // The one object is the line before the circle. The line after it does not come in, as the
    // import ends at the refusal.
    EXPECT_THAT(AllObjects(), SizeIs(1));
}

TEST_F(DxfImport, ALineGoesOnFromTheEndOfAPolyline) {
    // Neither flags nor bulges are given, so the polyline is open and straight. The line runs
    // towards the polyline's end at (1,0) and has to be turned round to go on from there to (1,1).
    ASSERT_TRUE(importText(Entities(Joined(std::vector<std::pair<int, std::string>>{{0, "POLYLINE"},
                                                                                    {0, "VERTEX"},
                                                                                    {10, "0"},
                                                                                    {20, "0"},
                                                                                    {0, "VERTEX"},
                                                                                    {10, "1"},
                                                                                    {20, "0"},
                                                                                    {0, "SEQEND"}},
                                           LineEntity({1, 1}, {1, 0})))));
    EXPECT_THAT(FlattenedOutlines(), ElementsAre(ElementsAre(Point{0, 0}, Point{1, 0}, Point{1, 1})));
}

TEST_F(DxfImport, AClosedPolylineEndsItsPathEvenWhereTheNextEntityStartsOnIt) {
    constexpr int kClosed = 1;
    // Two squares that share a corner, the second starting there; and a line from the corner it closes at.
    const std::vector<std::tuple<Point, double, int>> big{
        {{0, 0}, 0, 0}, {{2, 0}, 0, 0}, {{2, 2}, 0, 0}, {{0, 2}, 0, 0}};
    const std::vector<std::tuple<Point, double, int>> small{
        {{0, 0}, 0, 0}, {{0, -1}, 0, 0}, {{-1, -1}, 0, 0}, {{-1, 0}, 0, 0}};
    // All three entities start at (0,0), where the big square also closes. Were its path still
    // open after the closing side, the small square or the line would be joined to it.
    ASSERT_TRUE(importText(Entities(
        Joined(PolylineEntity(kClosed, big), PolylineEntity(kClosed, small), LineEntity({0, 0}, {0, 3})))));
    ASSERT_THAT(AllObjects(), SizeIs(3));
    const std::vector<Outline> outlines = AllOutlines();
    EXPECT_TRUE(outlines[0].closed() && outlines[1].closed());
    EXPECT_NEAR(std::abs(AreaOf(AllObjects()[0])), 4, 1e-9);
    EXPECT_NEAR(std::abs(AreaOf(AllObjects()[1])), 1, 1e-9);
    EXPECT_THAT(FlattenedOutlines()[2], ElementsAre(Point{0, 0}, Point{0, 3}));
}

TEST_F(DxfImport, AClosedPolylineStaysAClosedOutlineOfItsOwnWhateverOpenEntityMeetsItsCorners) {
    constexpr int kClosed = 1;
    constexpr int kOpen = 0;
    // The square (2,2) (0,2) (0,0) (2,0), of area 4, beginning and ending at (2,2).
    const std::vector<std::tuple<Point, double, int>> square{
        {{2, 2}, 0, 0}, {{0, 2}, 0, 0}, {{0, 0}, 0, 0}, {{2, 0}, 0, 0}};
    const auto closedSquare = PolylineEntity(kClosed, square);
    // Closed whatever else the flags say: fitted to curves, or in 3D.
    constexpr int kCurveFitted = 2;
    constexpr int k3D = 8;
    constexpr int kPlineGenerated = 128;
    // With the first vertex written once more at the end, the closing side has no length; the
    // square must still come out closed and with its area of 4.
    auto repeatingFirst = square;
    repeatingFirst.push_back(square.front());
    auto withoutSeqend = closedSquare;
    // Takes away the last pair, the SEQEND, so that the start of the next entity has to end the
    // list of vertices.
    withoutSeqend.pop_back();
    const auto line3d = [](Point from, Point to) {
        std::vector<std::pair<int, std::string>> pairs = LineEntity(from, to);
        pairs.front().second = "3DLINE";
        return pairs;
    };
    struct Case {
        const char* story;
        std::vector<std::pair<int, std::string>> entities;
        /// Where the open entity runs, as it came in.
        Point openStart;
        // Start and end keep the direction of the file, so a case also fails where the open entity
        // comes in turned round.
        Point openEnd;
    };
    // The ends of an arc follow from its centre, radius and angles: round (3,2) with radius 1, 0
    // to 180 runs from (4,2) to (2,2), and 180 to 360 from (2,2) to (4,2). The open entity comes
    // before the square or after it and touches it with its start or its end, since a path could
    // be joined in any of these ways.
    const Case cases[] = {
        {"a line that ends at its first corner",
         Joined(LineEntity({4, 4}, {2, 2}), closedSquare),
         {4, 4},
         {2, 2}},
        {"a line that starts at its first corner",
         Joined(LineEntity({2, 2}, {4, 4}), closedSquare),
         {2, 2},
         {4, 4}},
        {"a 3D line that ends at its first corner",
         Joined(line3d({4, 4}, {2, 2}), closedSquare),
         {4, 4},
         {2, 2}},
        {"an arc that ends at its first corner",
         Joined(ArcEntity({3, 2}, 1, 0, 180), closedSquare),
         {4, 2},
         {2, 2}},
        {"an arc that starts at its first corner",
         Joined(ArcEntity({3, 2}, 1, 180, 360), closedSquare),
         {2, 2},
         {4, 2}},
        {"an open polyline that ends at its first corner",
         Joined(PolylineEntity(kOpen, {{{5, 5}, 0, 0}, {{4, 4}, 0, 0}, {{2, 2}, 0, 0}}), closedSquare),
         {5, 5},
         {2, 2}},
        {"a line after it that starts at its first corner",
         Joined(closedSquare, LineEntity({2, 2}, {4, 4})),
         {2, 2},
         {4, 4}},
        {"a line after it that ends at its first corner",
         Joined(closedSquare, LineEntity({4, 4}, {2, 2})),
         {4, 4},
         {2, 2}},
        {"an arc after it that starts at its first corner",
         Joined(closedSquare, ArcEntity({3, 2}, 1, 180, 360)),
         {2, 2},
         {4, 2}},
        {"an open polyline after it that starts at its first corner",
         Joined(closedSquare, PolylineEntity(kOpen, {{{2, 2}, 0, 0}, {{4, 4}, 0, 0}})),
         {2, 2},
         {4, 4}},
        {"a line after it that starts at its last corner",
         Joined(closedSquare, LineEntity({2, 0}, {4, 0})),
         {2, 0},
         {4, 0}},
        {"a line that ends at the first corner of a curve-fitted one",
         Joined(LineEntity({4, 4}, {2, 2}), PolylineEntity(kClosed | kCurveFitted, square)),
         {4, 4},
         {2, 2}},
        {"a line that ends at the first corner of a 3D one",
         Joined(LineEntity({4, 4}, {2, 2}), PolylineEntity(kClosed | k3D | kPlineGenerated, square)),
         {4, 4},
         {2, 2}},
        {"a line after one whose last vertex repeats its first",
         Joined(PolylineEntity(kClosed, repeatingFirst), LineEntity({2, 2}, {4, 4})),
         {2, 2},
         {4, 4}},
        {"a line after one whose SEQEND is missing, starting at its last corner",
         Joined(withoutSeqend, LineEntity({2, 0}, {4, 0})),
         {2, 0},
         {4, 0}},
        {"an arc after one whose SEQEND is missing, ending at its last corner",
         Joined(withoutSeqend, ArcEntity({3, 0}, 1, 0, 180)),
         {4, 0},
         {2, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.story);
        ASSERT_TRUE(newDrawing(24, 12));
        ASSERT_TRUE(importText(Entities(c.entities)));
        const std::vector<Outline> outlines = AllOutlines();
        ASSERT_THAT(outlines, SizeIs(2));
        // The order of the two outlines is not taken for granted; the closed one is looked for.
        // Were both closed or both open, one of the two checks below would fail.
        const bool squareFirst = outlines[0].closed();
        const Outline& closed = outlines[squareFirst ? 0 : 1];
        const Outline& open = outlines[squareFirst ? 1 : 0];
        EXPECT_TRUE(closed.closed());
        EXPECT_FALSE(open.closed());
        // The area and the box together show that the square has taken in no piece of the open
        // entity.
        EXPECT_NEAR(std::abs(AreaOf(AllObjects()[squareFirst ? 0 : 1])), 4, 1e-9);
        EXPECT_THAT(GetObjBox(AllObjects()[squareFirst ? 0 : 1]), IsBox(0, 0, 2, 2));
        const std::vector<Point> points = open.flattened(1e-4);
        EXPECT_THAT(points.front(), IsAt(c.openStart.x, c.openStart.y));
        EXPECT_THAT(points.back(), IsAt(c.openEnd.x, c.openEnd.y));
    }
}

TEST_F(DxfImport, AValueThatIsNoNumberIsToldByItsLineAndChangesNothing) {
    const auto polyline = PolylineEntity(1, {{{0, 0}, 0, 0}, {{1, 0}, 0.5, 0}, {{1, 1}, 0, 0}});
    const std::vector<std::pair<int, std::string>> circle{{0, "CIRCLE"}, {10, "4"}, {20, "4"}, {40, "1"}};
    const std::vector<std::pair<int, std::string>> text{{0, "TEXT"}, {10, "0"}, {20, "5"},  {40, "0.5"},
                                                        {50, "30"},  {72, "0"}, {1, "Sign"}};
    const std::vector<std::pair<int, std::string>> colours{{0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"},
                                                           {2, "LAYER"},   {0, "LAYER"},  {2, "Cut"},
                                                           {62, "1"},      {0, "ENDTAB"}, {0, "ENDSEC"}};
    // The colour table comes first, so a bad value in an entity is met after the layer Cut has
    // been read. The comparison of StoreState below therefore also covers a colour left behind.
    std::vector<std::pair<int, std::string>> file = colours;
    file.insert(file.end(), {{0, "SECTION"}, {2, "ENTITIES"}});
    for (const auto& part : {LineEntity({0, 0}, {3, 3}), polyline, circle, text})
        file.insert(file.end(), part.begin(), part.end());
    file.insert(file.end(), {{0, "ENDSEC"}, {0, "EOF"}});

    // Each pair is two lines, so the value of pair i is on line 2 i + 2.
    const auto lineOf = [&](int code, std::string_view value, int skip = 0) {
        // `skip` counts down only on a match, since && stops at the first false. lineOf(20,
        // "0.000000", 2) passes over the line's start and the first vertex and gives the second
        // vertex. lineOf(11, "3.000000") finds pair 14 and gives 2 x 14 + 2 = 30.
        for (std::size_t i = 0; i < file.size(); ++i)
            if (file[i].first == code && file[i].second == value && skip-- == 0)
                return static_cast<int>(2 * i + 2);
        return 0;
    };
    struct Case {
        const char* story;
        int line;
        std::string bad;
    };
    // 1e999 is beyond the range of a double, flags have to be whole, and a blank alone is no
    // number.
    const Case cases[] = {
        {"a decimal comma in a line's end", lineOf(11, "3.000000"), "3,5"},
        {"a word for a vertex's y", lineOf(20, "0.000000", 2), "abc"},
        {"a number followed by more", lineOf(42, "0.500000"), "0.5x"},
        {"a radius too large for any number", lineOf(40, "1"), "1e999"},
        {"nothing for a text's angle", lineOf(50, "30"), " "},
        {"a fraction for the polyline's flags", lineOf(70, "1"), "1.5"},
        {"a word for a colour number", lineOf(62, "1"), "red"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.story);
        ASSERT_GT(c.line, 0);
        std::vector<std::pair<int, std::string>> spoiled = file;
        // The way back from line to pair: 30 / 2 - 1 = 14.
        spoiled[static_cast<std::size_t>(c.line / 2 - 1)].second = c.bad;
        ASSERT_TRUE(newDrawing(24, 12));
        // An import that succeeds comes first, so that there is something to keep and a step to
        // undo.
        ASSERT_TRUE(importText(Entities(LineEntity({10, 1}, {11, 2})), "first.dxf"));
        const auto before = StoreState();
        const std::size_t told = messages().size();
        EXPECT_FALSE(importText(Dxf(spoiled)));
        ASSERT_EQ(messages().size(), told + 1);
        // The message quotes the value without the blanks round it, so the lone blank of the angle
        // case is expected as an empty pair of quotes.
        EXPECT_THAT(messages().back(),
                    testing::StartsWith("Line " + std::to_string(c.line) + " of the DXF file holds \"" +
                                        std::string(Trimmed(c.bad)) + "\""));
        EXPECT_EQ(StoreState(), before);
        // One Undo has to reach the import of first.dxf; had the failed one left a step of its
        // own, the object would still be there.
        ASSERT_TRUE(command(CommandId::Undo));
        EXPECT_THAT(AllObjects(), IsEmpty()) << "Undo takes away the square, not an empty import";
    }

    // Numbers as files write them, with a sign, without a leading digit, with blanks or CR LF line ends.
    std::vector<std::pair<int, std::string>> written = file;
    // The lines are looked up in `file`, which keeps its values; `written` has the same pairs at
    // the same places.
    written[static_cast<std::size_t>(lineOf(11, "3.000000") / 2 - 1)].second = "  +3.5 ";
    written[static_cast<std::size_t>(lineOf(21, "3.000000") / 2 - 1)].second = ".5e1";
    // A flag may be written with a decimal point as long as it is whole: 1.0 is taken, 1.5 above
    // is not.
    written[static_cast<std::size_t>(lineOf(70, "1") / 2 - 1)].second = "1.0";
    const std::size_t told = messages().size();
    for (const bool crLf : {false, true}) {
        ASSERT_TRUE(newDrawing(24, 12));
        EXPECT_TRUE(importText(crLf ? WithCrLf(Dxf(written)) : Dxf(written)));
        EXPECT_EQ(messages().size(), told);
        ASSERT_THAT(AllObjects(), SizeIs(4));
        // +3.5 and .5e1 = 5 make the end point. The closed polyline starts at (0,0) like this line
        // but stays apart from it, so four entities give four objects.
        EXPECT_THAT(FlattenedOutlines()[0], ElementsAre(Point{0, 0}, Point{3.5, 5}));
        EXPECT_TRUE(AllOutlines()[1].closed()) << "flags written 1.0 close the polyline";
    }
}

TEST_F(DxfImport, OpenReadsItIntoANewDrawing) {
    WriteFile(scratch / "lines.dxf", Entities(LineEntity({1, 1}, {2, 2})));
    ASSERT_TRUE(open(scratch / "lines.dxf", FileType::Dxf));
    ASSERT_THAT(AllObjects(), SizeIs(1));
    EXPECT_THAT(GetObjBox(AllObjects()[0]), IsBox(1, 1, 2, 2));
}

}  // namespace
}  // namespace tavrix::test
