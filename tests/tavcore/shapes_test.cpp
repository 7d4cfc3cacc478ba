/*
 * Checks outlines, the shapes and text that are converted to them, and the way they are painted.
 * Signed area carries much of the proof: it is negative for a counter-clockwise outline, so its
 * sign tells an outer edge from a hole and its size shows whether a shape survived a change. Tests
 * that create objects call StartDocument first, because the drawing is shared state that the
 * helpers reach without being handed it. The painting helpers draw that current document on a
 * white image and read its pixels back.
 */
#include <algorithm>
#include <cmath>

#include <gmock/gmock.h>

#include <QImage>
#include <QPainter>

#include "support/drawing.h"
#include "tavcore/colors.h"
#include "tavcore/document.h"
#include "tavcore/maths.h"
#include "tavcore/objects.h"
#include "tavcore/render.h"
#include "tavcore/text.h"
#include "tavcore/transform.h"

namespace tavrix {
namespace {

using test::AreaOf;

/// Straight sides of 2 and round ends of radius 1, about the origin.
Outline Stadium() {
    // Runs counter-clockwise from the lower left. The last arc ends back at (-1, -1), so the
    // outline counts as closed without a call to close().
    return Outline({-1, -1})
        .lineTo({1, -1})
        .arcTo({{1, 0}, 1, -kHalfPi, kPi})
        .lineTo({-1, 1})
        .arcTo({{-1, 0}, 1, kHalfPi, kPi});
}

// Each of the two letters has one outer edge and two holes; the tests below rely on those counts.
StringInfoRecord TextB8() {
    CharBuffer characters;
    AppendChars(characters, U"B8", {.font = {"DejaVu Sans"}, .height = 4});
    return MakeText({}, characters);
}

QImage Rendered(const Box& window) {
    QImage image(200, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    ViewRecord view{.clientRect = {0, 0, 200, 200}};
    SetViewWindow(view, window);
    QPainter painter(&image);
    DrawDocument(painter, view, {});
    return image;
}

// The window is centred on the point, which puts it at pixel (100, 100). `reach` is half the
// window's side, so the default of 1 makes a pixel 0.01 wide, and a smaller reach zooms in.
bool IsInked(Point point, double reach = 1) {
    return qGray(Rendered(Box::around(point, reach, reach)).pixel(100, 100)) < 128;
}

TEST(Outline, KeepsItsArcsAreaAndClosureUnderEveryMap) {
    const struct {
        Affine map;
        bool keepsArcs;
    } cases[] = {{Affine::rotation(1, {3, 4}), true},
                 {Affine::reflection({1, 0}, {1, 2}), true},
                 {Affine::scaling(-3, -3), true},
                 {Affine::scaling(2, 0.5), false}};
    for (const auto& [map, keepsArcs] : cases) {
        const Outline image = Stadium().transformed(map);
        EXPECT_TRUE(image.closed());
        EXPECT_EQ(image.hasArcs(), keepsArcs);
        // The determinant carries both size and sense: scaling by (-3, -3) gives 9 and keeps the
        // direction, while a reflection gives -1 and turns it round. Uneven scaling replaces the
        // arcs by curves, which only approximate them, hence the looser 1e-4.
        EXPECT_NEAR(image.signedArea(), -(4 + kPi) * map.determinant(), keepsArcs ? 1e-9 : 1e-4);
        EXPECT_NEAR(image.reversed().signedArea(), -image.signedArea(), 1e-9);
    }
    EXPECT_NEAR(test::LengthOf(Stadium()), 4 + kTwoPi, 1e-5);
    EXPECT_NEAR(Stadium().box().right, 2, 1e-12);
}

TEST(Outline, IsAValueThatCopiesShareUntilOneChanges) {
    const Outline original = Outline({0, 0}).lineTo({4, 0}).curveTo({5, 1}, {5, 3}, {4, 4});
    const std::vector<PathNodeRecord> nodes(original.nodes().begin(), original.nodes().end());

    Outline grown = original;
    EXPECT_EQ(grown.nodes().data(), original.nodes().data()) << "a copy takes no nodes of its own";
    EXPECT_EQ(grown, original);
    grown.lineTo({0, 4}).close();
    Outline moved = original;
    moved = moved.transformed(Affine::translation({1, 0}));
    Outline closed = original;
    closed.close(6);  // near enough for its end to be moved onto its start

    EXPECT_THAT(original.nodes(), testing::ElementsAreArray(nodes));
    EXPECT_FALSE(original.closed());
    // The cubic bulges out to x = 4.75 at its middle.
    EXPECT_NEAR(original.box().right, 4.75, 1e-12);
    EXPECT_EQ(original.box().top, 4);
    // The original has 3 nodes. Here lineTo adds a fourth and close() a fifth that leads back to
    // the start. The gap that close(6) meets, from (4, 4) to (0, 0), is about 5.66, so it moves
    // the last node and the count stays 3.
    EXPECT_EQ(grown.nodes().size(), 5u);
    EXPECT_TRUE(grown.closed());
    EXPECT_NE(grown, original);
    EXPECT_EQ(moved.start(), Point(1, 0));
    EXPECT_TRUE(closed.closed());
    EXPECT_EQ(closed.nodes().size(), 3u);
    EXPECT_EQ(closed.end(), Point(0, 0));
}

TEST(Outline, InTheStoreIsNotChangedByTheOutlineItWasMadeFrom) {
    StartDocument();
    Outline outline = Outline({0, 0}).lineTo({4, 0}).lineTo({4, 4});
    const EntityHandle path = CreateObj(CurrentLayer(), outline);
    ASSERT_TRUE(Valid(path));

    // These changes come after the object was created; if the store shared them, its outline would
    // be closed and no longer end at (4, 4).
    outline.close();
    outline = outline.reversed();

    const Outline* stored = ObjAs<Outline>(path);
    EXPECT_EQ(stored->nodes().size(), 3u);
    EXPECT_EQ(stored->end(), Point(4, 4));
    EXPECT_FALSE(stored->closed());
}

TEST(Outline, ShiftedIsTheOutlineDrawnAtTheShiftedPoints) {
    const auto drawn = [](Point at) {
        return Outline(at + Point{0, 0})
            .lineTo(at + Point{3, 0})
            .curveTo(at + Point{5, -2}, at + Point{6, 3}, at + Point{4, 4})
            .arcTo({at + Point{2, 4}, 2, 0, kPi})
            .close();
    };
    const Point by{3.25, -1.5};
    const Outline shifted = drawn({}).transformed(Affine::translation(by));
    const Outline expected = drawn(by);
    ASSERT_EQ(shifted.nodes().size(), expected.nodes().size());
    for (std::size_t i = 0; i < expected.nodes().size(); ++i) {
        // Comparing node by node, with the kind of each segment, also catches a shift that turns
        // an arc into curves of the same shape.
        const auto& [end, way] = shifted.nodes()[i];
        EXPECT_LT(Distance(end, expected.nodes()[i].end), 1e-12);
        EXPECT_EQ(way.index(), expected.nodes()[i].way.index());
        if (const CurveDataRecord* curve = shifted.nodes()[i].curve()) {
            EXPECT_LT(Distance(curve->control1, expected.nodes()[i].curve()->control1), 1e-12);
            EXPECT_LT(Distance(curve->control2, expected.nodes()[i].curve()->control2), 1e-12);
        }
        if (const Arc* arc = shifted.nodes()[i].arc()) {
            EXPECT_LT(Distance(arc->centre, expected.nodes()[i].arc()->centre), 1e-12);
            EXPECT_EQ(arc->sweep, expected.nodes()[i].arc()->sweep);
        }
    }
    // The curve bulges beyond its ends, so a box of the nodes alone would be too small.
    for (const auto side : {&Box::left, &Box::bottom, &Box::right, &Box::top})
        EXPECT_NEAR(shifted.box().*side, expected.box().*side, 1e-12);
    // At its middle the curve reaches x = (3 + 15 + 18 + 4) / 8 = 5, while no node lies beyond 4,
    // so 4.5 tells the true box from one built on the nodes.
    EXPECT_GT(shifted.box().right, 4.5 + by.x);
    EXPECT_TRUE(shifted.closed());
    // An outline opened by slit() has to stay open when it is shifted.
    EXPECT_FALSE(Outline(drawn({})).slit().transformed(Affine::translation(by)).closed());
    // 1e308 is finite but twice that is beyond the largest double, about 1.8e308, so the shift
    // itself creates the infinity that has to be noticed.
    EXPECT_FALSE(drawn({1e308, 0}).transformed(Affine::translation({1e308, 0})).isFinite());
}

TEST(Shapes, BecomeClosedCounterClockwisePathsOfTheRightArea) {
    StartDocument();
    // The records hold half sides, so 3 by 2 means a rectangle of 6 by 4 with area 24. Rounding by
    // 0.5 takes (4 - pi) / 4 off the corners. Radii of 9 are limited to the half sides, which
    // leaves an ellipse of 6 pi. Radii without a corner style change nothing, bevels of 1 remove
    // four triangles of 1/2, and scoops of 1 remove four quarter circles.
    const std::pair<EntityData, double> cases[] = {
        {RectangleRecord{{{1, 1}, 3, 2, 0.5}, RectDataRecord::rounded(0.5, 0.5)}, 24 - (4 - kPi) / 4},
        {RectangleRecord{{{1, 1}, 3, 2}, RectDataRecord::rounded(9, 9)}, 6 * kPi},
        {RectangleRecord{{{1, 1}, 3, 2}, {.rx = 1, .ry = 1}}, 24},
        {RectangleRecord{{{1, 1}, 3, 2}, {1, 1, RectDataRecord::kBevelled}}, 22},
        {RectangleRecord{{{1, 1}, 3, 2}, {1, 1, RectDataRecord::kScooped}}, 24 - kPi},
        {EllipseRecord{{5, 5}, 2, 1, 1}, 2 * kPi}};
    for (const auto& [shape, area] : cases) {
        ASSERT_TRUE(ConvertToPathObjs(CreateObj(CurrentLayer(), shape, Pattern::Filled)));
        const EntityHandle path = test::AllObjects().back();
        EXPECT_TRUE(ObjAs<Outline>(path)->closed());
        EXPECT_EQ(PatternCode(path), 0x03);
        EXPECT_NEAR(AreaOf(path), area, 1e-4);
    }
    // One object for each case means that a conversion replaces the shape and leaves no original
    // beside its path.
    EXPECT_EQ(test::AllObjects().size(), std::size(cases));
}

TEST(Shapes, ASkewedEllipseIsTheImageOfItsOutline) {
    const EllipseRecord ellipse{{1, 2}, 3, 1, 0.4};
    const Affine map = Affine::scaling(-2, 0.7, {5, 5});
    const Box expected = OutlineOf(ellipse).transformed(map).box();
    const Outline image = OutlineOf(std::get<EllipseRecord>(*Transformed(ellipse, map)));
    EXPECT_NEAR(image.box().left, expected.left, 1e-4);
    EXPECT_NEAR(image.box().top, expected.top, 1e-4);
    // The map mirrors, with determinant -1.4, yet the area stays negative: the result is an
    // ellipse again, and its outline is drawn counter-clockwise afresh. The size is 3 pi times
    // 1.4.
    EXPECT_NEAR(image.signedArea(), -3 * kPi * 1.4, 1e-3);
}

TEST(Rendering, ShowsLettersFilledWithTheirHolesOpenAsTextAndAsPaths) {
    StartDocument();
    const EntityHandle text = CreateObj(CurrentLayer(), TextB8());
    ASSERT_TRUE(Valid(text));
    std::vector<Outline> holes = ObjOutlines(text);
    // Removing the counter-clockwise outer edges, one for each letter, leaves just the four holes.
    EXPECT_EQ(std::erase_if(holes, [](const Outline& outline) { return outline.counterClockwise(); }), 2);
    ASSERT_EQ(holes.size(), 4);

    // The first pass looks at the text object and then converts it, so the second looks at paths.
    // The holes measured beforehand serve both, which also shows that the conversion leaves the
    // letters in place.
    for (int pass = 0; pass < 2; ++pass) {
        for (const Outline& hole : holes) {
            EXPECT_FALSE(IsInked(hole.box().centre()));
            EXPECT_TRUE(IsInked({hole.box().left - 0.2, hole.box().centre().y}));
        }
        ASSERT_TRUE(ConvertToPathObjs(test::AllObjects().front()));
    }
}

/// The ink of the drawing over `window`, in square inches, counted in pixels of `pixel` inches.
double InkedArea(const Box& window, double pixel) {
    const int width = static_cast<int>(std::ceil(window.width() / pixel));
    const int height = static_cast<int>(std::ceil(window.height() / pixel));
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    ViewRecord view{.clientRect = {0, 0, static_cast<double>(width), static_cast<double>(height)}};
    // The image size was rounded up to whole pixels, so the window is enlarged to match. Otherwise
    // a pixel would not measure `pixel` inches each way and the sum below would be off.
    SetViewWindow(
        view, Box{window.left, window.bottom, window.left + width * pixel, window.bottom + height * pixel});
    QPainter painter(&image);
    DrawDocument(painter, view, {});
    painter.end();
    // Grey counts as partial ink, so an edge pixel of grey 128 adds about half its area.
    double ink = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            ink += 1 - qGray(image.pixel(x, y)) / 255.0;
    return ink * pixel * pixel;
}

TEST(Shapes, TextBecomesOneCompoundPerLetterWithItsHolesClockwise) {
    StartDocument();
    ASSERT_TRUE(ConvertToPathObjs(CreateObj(CurrentLayer(), TextB8())));
    const std::vector<EntityHandle> letters = MembersOf(CurrentLayer()).toVector();
    ASSERT_EQ(letters.size(), 2);

    double area = 0;
    for (const EntityHandle letter : letters) {
        ASSERT_EQ(KindOf(letter), EntityKind::Compound);
        std::vector<double> areas;
        for (const EntityHandle member : MembersOf(letter)) {
            const Outline& outline = *ObjAs<Outline>(member);
            EXPECT_TRUE(outline.closed());
            // Bit 0x02 of the pattern code records the direction, and it has to agree with the
            // geometry of each member.
            EXPECT_EQ(PatternCode(member) & 0x02, outline.counterClockwise() ? 0x02 : 0);
            areas.push_back(outline.signedArea());
        }
        std::ranges::sort(areas);
        // One outer outline, counter-clockwise, round two clockwise holes that it holds.
        ASSERT_EQ(areas.size(), 3);
        EXPECT_LT(areas[0], 0);
        EXPECT_GT(areas[1], 0);
        EXPECT_LT(areas[1] + areas[2], -areas[0]);
        area += AreaOf(letter);
    }
    // The filled drawing leaves the holes open: its ink is the outer areas less the holes'.
    const Box box = GetDrawingBox();
    // A thousand pixels across the drawing, whatever its size, keeps the error at the edges within
    // the 0.2 percent allowed below.
    const double pixel = box.width() / 1000;
    EXPECT_NEAR(InkedArea(Box::around(box.centre(), box.width() / 2 + 0.1, box.height() / 2 + 0.1), pixel),
                area, area * 0.002);
}

TEST(Rendering, PutsAnEdgeInItsPlaceAtAnyZoom) {
    StartDocument();
    ASSERT_TRUE(Valid(CreateObj(CurrentLayer(), EllipseRecord{{0, 0}, 100, 100}, Pattern::Filled)));
    // The top of the circle, (0, 100), falls on the middle row, so three rows higher is outside
    // and three lower is inside. At a reach of 1e-6 a pixel is 1e-8 wide, far finer than single
    // precision can tell apart near 100, so the edge stays put only if the view's offset is taken
    // off in doubles.
    for (const double reach : {1.0, 1e-3, 1e-6}) {
        const QImage image = Rendered(Box::around({0, 100}, reach, reach));
        EXPECT_EQ(qGray(image.pixel(100, 97)), 255) << reach;
        EXPECT_EQ(qGray(image.pixel(100, 103)), 0) << reach;
    }
    // The window lies wholly inside the circle, so the fill has to appear even with no edge in
    // view.
    EXPECT_TRUE(IsInked({3, 3}, 1e-6));
}

}  // namespace
}  // namespace tavrix
