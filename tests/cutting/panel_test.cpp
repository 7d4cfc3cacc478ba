/*
 * Checks how a panel's frame is divided into rows and tiles that fit the media, and how that
 * division survives storing, dragging, resizing and conversion. Rows are listed from the top and
 * tiles from the right, which most of the expected numbers depend on. Most tests build a panel
 * from the fixture's setup, change it through a drag or through its record, and compare the sizes
 * that result. Changes to the setup must come before the panel is built, because the division is
 * worked out then.
 */
#include "cutting/cutting_fixture.h"
#include "editing/panels/panel_commands.h"
#include "editing/panels/panel_grips.h"
#include "tavcore/maths.h"

namespace tavrix::test {
namespace {

using namespace testing;
using Kind = PanelPart::Kind;

class Panels : public CuttingFixture {
protected:
    // The size of a pixel in inches, which sets how near to an edge or a grip a point has to be.
    static constexpr double kPixel = 0.1;

    // Finds the part under the starting point and moves it. A point that hits nothing makes
    // value() throw, which fails the test. The panel given is unchanged, so one panel can serve
    // several drags.
    PanelPlotInfo drag(const PanelPlotInfo& panel, Point from, Point travel) const {
        return DragPanelPart(panel, HitTestPanelPart(panel, from, kPixel).value(), travel, setup);
    }

    static EntityHandle panelLayer() { return FindColorLayer(EntityHandle::PanelLayers, CurrentColor()); }
};

TEST_F(Panels, AreDividedToFitTheMedia) {
    setup.overlap = 1;
    // The tiles are not separate, so they use the full 48 inches: 100 - 96 = 4 is left for the
    // last. Rows do need the overlap, so the first is 24 - 1 = 23. A panel 24 inches high is one
    // row and needs none.
    EXPECT_THAT(TileWidths(panelOver({0, 0, 100, 30})), ElementsAre(4, 48, 48));
    EXPECT_THAT(RowHeights(panelOver({0, 0, 100, 30})), ElementsAre(23, 7));
    EXPECT_THAT(RowHeights(panelOver({0, 0, 1, 24})), ElementsAre(24));
    EXPECT_THAT(RowHeights(panelOver({0, 0, 0, 0.5})), ElementsAre(0.5));

    // Without the limits this would take over 400 rows and 200 tiles. The division stops at 50 and
    // 120, and the panel is reported as not fitting.
    const PanelPlotInfo huge = panelOver({0, 0, 10'000, 10'000});
    EXPECT_EQ(RowHeights(huge).size(), 50);
    EXPECT_EQ(TileWidths(huge).size(), 120);
    EXPECT_FALSE(PanelFitsMedia(huge, 1, setup));

    setup.separateTiles = setup.compensationOn = true;
    setup.compensationDistance = 0.25;
    // Separate tiles lose the overlap and the knife's offset at both ends: 48 - 1 - 0.5 = 46.5,
    // and 100 - 93 = 7 remains.
    EXPECT_THAT(TileWidths(panelOver({0, 0, 100, 30})), ElementsAre(7, 46.5, 46.5));
    EXPECT_TRUE(CheckUsableMedia(setup));
    // Across the media 24 - 0.5 - 23.5 leaves nothing to cut on.
    setup.overlap = 23.5;
    EXPECT_FALSE(CheckUsableMedia(setup));
    EXPECT_EQ(user.messages.size(), 1);
}

TEST_F(Panels, AreStoredByTheDistancesBetweenTheirBoundaries) {
    PanelPlotInfo panel = panelOver({0, 0, 100, 30});
    panel.rows[0].tiles[0].plotted = panel.rows[1].tiles[2].plotted = false;
    const PanelInfoRecord record = RecordOf(panel);
    // A strip holds its distance from the top, and each tile its distance from the boundary before
    // it, so the last width follows from the frame. A minus sign marks a tile that is switched
    // off. The first distance is zero and could not show a sign, so a tiny number stands in its
    // place.
    EXPECT_THAT(record.strips,
                ElementsAre(StripRecord{0, {-1e-8F, 4, 48}}, StripRecord{24, {1e-8F, 4, -48}}));
    EXPECT_EQ(PlotInfoOf(record), panel);
}

TEST_F(Panels, KeepWhatTheUserChoseAndWhatOtherProgramsStoreThroughAResize) {
    PanelPlotInfo panel = panelOver({0, 0, 100, 30});
    ASSERT_THAT(TileWidths(panel), ElementsAre(4, 48, 48));
    panel.kept = {.flag = true, .value = 2, .further = {30, 90, 15, 55}};
    SetPanelRowCount(panel, 4);
    // Switched-off tiles are followed by their row and tile numbers through the resizes below.
    panel.rows[0].tiles[1].plotted = panel.rows[3].tiles[2].plotted = false;
    const auto switchedOff = [](const PanelPlotInfo& resized) {
        std::vector<std::pair<std::size_t, std::size_t>> off;
        for (std::size_t row = 0; row < resized.rows.size(); ++row)
            for (std::size_t tile = 0; tile < resized.rows[row].tiles.size(); ++tile)
                if (!resized.rows[row].tiles[tile].plotted)
                    off.emplace_back(row, tile);
        return off;
    };
    // The grips lie 0.6 inch outside the frame, at the middle of its sides.
    const Point rightGrip{100.6, 15};
    const Point topGrip{50, 30.6};

    // At 120 inches the two full tiles stay and the remainder grows from 4 to 24. The four rows
    // the user asked for are kept.
    const PanelPlotInfo wider = drag(panel, rightGrip, {20, 0});
    EXPECT_THAT(TileWidths(wider), ElementsAre(24, 48, 48));
    EXPECT_THAT(RowHeights(wider), ElementsAre(7.5, 7.5, 7.5, 7.5));
    EXPECT_THAT(switchedOff(wider), ElementsAre(Pair(0, 1), Pair(3, 2)));
    EXPECT_EQ(RecordOf(wider).settings.kept, panel.kept);

    // One tile is left, and the tiles that were switched off are gone with the others.
    const PanelPlotInfo narrower = drag(panel, rightGrip, {-60, 0});
    EXPECT_THAT(TileWidths(narrower), ElementsAre(40));
    EXPECT_THAT(RowHeights(narrower), SizeIs(4));
    EXPECT_THAT(switchedOff(narrower), IsEmpty());

    // A frame too tall for four rows of the media's height gets the rows it needs.
    const PanelPlotInfo taller = drag(panel, topGrip, {0, 70});
    EXPECT_THAT(RowHeights(taller), ElementsAre(24, 24, 24, 24, 4));
    EXPECT_THAT(switchedOff(taller), ElementsAre(Pair(0, 1), Pair(3, 2)));
    EXPECT_EQ(taller.kept, panel.kept);

    const EntityHandle made = CreatePanelFromBox({0, 0, 10, 10}, panelLayer());
    EXPECT_EQ(ObjAs<PanelInfoRecord>(made)->settings.kept, (PanelKeptSettings{.value = 1}));
}

TEST_F(Panels, FromADamagedFileStayWithinTheirFrameAndLimits) {
    // Negative sizes are taken by their amount, giving a width of 10, while the copies fall back
    // to 1 and the overlap to 0.
    PanelInfoRecord record{.halfWidth = -5, .halfHeight = 5, .settings = {.copies = -3, .overlap = NAN}};
    EXPECT_THAT(TileWidths(PlotInfoOf(record)), ElementsAre(10));
    record.strips.assign(80, {NAN, std::vector<float>(500, 4)});
    const PanelPlotInfo panel = PlotInfoOf(record);
    EXPECT_THAT(RowHeights(panel), AllOf(SizeIs(50), Each(Ge(0))));
    EXPECT_THAT(TileWidths(panel), AllOf(SizeIs(120), Each(Ge(0))));
    // Even with the tiles cut off at 120, the last one still ends at the frame's left side.
    EXPECT_EQ(panel.tileBoxes(49).back().left, -5);
    EXPECT_EQ(panel.copies, 1);
    EXPECT_EQ(panel.overlap, 0);
}

TEST_F(Panels, TooLargeForOtherMediaAreDividedAfreshOnlyIfTheUserAgrees) {
    const EntityHandle panel = CreatePanelFromBox({0, 0, 40, 30}, panelLayer());
    EXPECT_THAT(RowHeights(ConvertToPanelInfoFormat(panel, setup).value()), ElementsAre(24, 6));
    EXPECT_THAT(user.questions, IsEmpty());

    setup.setMediaSize(48, 12);
    // After No there is no result and the stored panel keeps its old rows, so the second call has
    // to ask again.
    user.answers = {Answer::No, Answer::Yes};
    EXPECT_EQ(ConvertToPanelInfoFormat(panel, setup), std::nullopt);
    EXPECT_THAT(RowHeights(ConvertToPanelInfoFormat(panel, setup).value()), ElementsAre(12, 12, 6));
}

TEST_F(Panels, SurroundTheArtworkAndTheMarks) {
    EXPECT_FALSE(Valid(CreatePanelAroundObjects(1, panelLayer(), PanelScope::AllColors)));
    addBox({10, 10, 20, 12}, layerOfColor(1));
    ASSERT_TRUE(Valid(CreateRegMarkObj(RegMarkKind::Hourglass, {5, 5}, {}, 2)));
    // The box has another colour, and the mark alone is not enough to put a panel around.
    EXPECT_FALSE(Valid(CreatePanelAroundObjects(1, panelLayer(), PanelScope::CurrentColor)));
    // The mark is 2 inches wide about 5, 5 and so begins at 4, and the box ends at 20, 12. A
    // margin of 1 inch and a further 0.01 give 2.99 on the low sides, and 21.01 and 13.01 on the
    // high ones.
    EXPECT_THAT(GetObjBox(CreatePanelAroundObjects(1, panelLayer(), PanelScope::AllColors)),
                IsBoxWithin(Box{2.99, 2.99, 21.01, 13.01}, 1e-9));
}

TEST_F(Panels, BoundariesMoveSplitAndMergeWithinTheMedia) {
    const PanelPlotInfo panel = panelOver({0, 0, 60, 30});
    const Point between{29, 6};
    // Only the travel across the boundary counts: up by 4 takes 4 inches from the upper row. Down
    // by 4 would make that row 28, so it stays at 24, and the long drag upwards stops when the
    // lower row reaches 24.
    EXPECT_THAT(RowHeights(drag(panel, between, {3, 4})), ElementsAre(20, 10));
    EXPECT_THAT(RowHeights(drag(panel, between, {0, -4})), ElementsAre(24, 6));
    EXPECT_THAT(RowHeights(drag(panel, between, {0, 40})), ElementsAre(6, 24));
    // Pulling the top edge inwards splits off a new row, and pushing its boundary out past the top
    // merges it again.
    const PanelPlotInfo split = drag(panel, {29, 29.9}, {0, -5});
    EXPECT_THAT(RowHeights(split), ElementsAre(5, 19, 6));
    EXPECT_EQ(drag(split, {29, 25}, {0, 9}), panel);

    EXPECT_THAT(TileWidths(drag(panel, {48, 17}, {-8, 0})), ElementsAre(20, 40));
    EXPECT_THAT(TileWidths(drag(panel, {59.9, 17}, {-2, 0})), ElementsAre(2, 10, 48));
}

TEST_F(Panels, GainNoRowOrTileBeyondFiftyRowsAndOneHundredAndTwentyTiles) {
    const PanelPlotInfo huge = panelOver({0, 0, 10'000, 10'000});
    ASSERT_EQ(RowHeights(huge).size(), 50);
    ASSERT_EQ(TileWidths(huge).size(), 120);
    // Dragging the top edge or the right edge inwards would split off a piece.
    EXPECT_EQ(HitTestPanelPart(huge, {5'000 - 10 * kPixel, 10'000}, kPixel)->kind, Kind::RowBoundary);
    EXPECT_EQ(HitTestPanelPart(huge, {10'000, 9'988 - 10 * kPixel}, kPixel)->kind, Kind::TileBoundary);
    // At the limits the same drags must leave the panel exactly as it was. The small panel below
    // shows that they do split when there is room.
    EXPECT_EQ(drag(huge, {5'000 - 10 * kPixel, 10'000}, {0, -5}), huge);
    EXPECT_EQ(drag(huge, {10'000, 9'988 - 10 * kPixel}, {-5, 0}), huge);

    const PanelPlotInfo small = panelOver({0, 0, 10, 10});
    EXPECT_THAT(RowHeights(drag(small, {5 - 10 * kPixel, 10}, {0, -4})), ElementsAre(4, 6));
    EXPECT_THAT(TileWidths(drag(small, {10, 5 - 10 * kPixel}, {-4, 0})), ElementsAre(4, 6));
}

TEST_F(Panels, AreResizedAlongTheirOwnAxes) {
    PanelPlotInfo panel = panelOver({-10, -5, 10, 5});
    // Turned by a quarter, the panel stands 10 wide and 20 high in the drawing, and its right grip
    // is at the top.
    panel.frame.rotation = kHalfPi;
    panel.copies = 4;
    // Only the 40 inches along the panel's length count, so it becomes 60 long and needs two
    // tiles.
    const PanelPlotInfo wider = drag(panel, {0, 10.6}, {3, 40});
    EXPECT_THAT(RecordOf(wider).box(), IsBoxWithin(Box{-5, -10, 5, 50}, 1e-9));
    EXPECT_EQ(TileWidths(wider).size(), 2);
    EXPECT_EQ(wider.copies, 4);
    // The corner is dragged past both opposite sides, from 5 to -7 and from 10 to -15. The frame
    // turns over and keeps a positive size.
    EXPECT_THAT(RecordOf(drag(panel, {5.6, 10.6}, {-12, -25})).box(),
                IsBoxWithin(Box{-7, -15, -5, -10}, 1e-9));

    EXPECT_EQ(HitTestPanelPart(panel, {5.2, 3}, kPixel)->kind, Kind::FrameEdge);
    // This point is inside only because the panel is turned. The next one would be inside if it
    // were not.
    EXPECT_EQ(HitTestPanelPart(panel, {2, 7}, kPixel)->kind, Kind::Tile);
    EXPECT_FALSE(HitTestPanelPart(panel, {7, 2}, kPixel));

    // The number of rows is held to 50, each 10 / 50 = 0.2 inch high.
    SetPanelRowCount(panel, 4000);
    EXPECT_THAT(RowHeights(panel), AllOf(SizeIs(50), Each(DoubleEq(0.2))));
}

}  // namespace
}  // namespace tavrix::test
