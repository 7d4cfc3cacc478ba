// A panel drawn with the panel tool and edited by its grips in the program, on 48 by 24 inches of media
// with no overlap.
#include "cutting/cutting_fixture.h"
#include "drive/drive_test.h"
#include "tavcore/colors.h"
#include "tavcore/command_id.h"
#include "tavcore/panels.h"
#include "tavcore/view.h"

namespace tavrix::test {
namespace {

using namespace testing;

class PanelEditing : public DriveTest {
protected:
    PanelEditing() {
        EXPECT_TRUE(newDrawing(70, 34));
        EXPECT_TRUE(
            command(CommandId::PlotterSetup, {.fields = {{"deviceHeight", "24"}, {"deviceLength", "48"}}}));
        EXPECT_TRUE(command(CommandId::PlotterOptions, {.fields = {{"overlap", "0"}, {"spacing", "0"}}}));
        EXPECT_TRUE(command(CommandId::PanelMode));
    }

    static double pixels(double count) { return WindowLengthToWorld(GetViewRecord(), count); }

    static EntityHandle onlyPanel() {
        std::vector<EntityHandle> panels;
        for (const EntityHandle panel : MembersOf(FindColorLayer(EntityHandle::PanelLayers, CurrentColor())))
            panels.push_back(panel);
        EXPECT_EQ(panels.size(), 1);
        return panels.empty() ? EntityHandle::None : panels.front();
    }

    static PanelPlotInfo stored() { return PlotInfoOf(*ObjAs<PanelInfoRecord>(onlyPanel())); }
};

TEST_F(PanelEditing, GripsAndBoundariesAreDraggedAndTilesSwitchedThenKept) {
    ASSERT_TRUE(command(CommandId::Panel));
    // The tool hands the new panel to the pick tool, which opens it.
    ASSERT_TRUE(drag({2, 2}, {58, 28}));
    EXPECT_THAT(RowHeights(stored()), ElementsAre(24, 2));
    EXPECT_THAT(TileWidths(stored(), 0), ElementsAre(8, 48));

    // The right middle grip lies six pixels right of the frame; dragged 4 inches, the panel is 60 wide and
    // divided afresh.
    const double grip = 58 + pixels(6);
    ASSERT_TRUE(drag({grip, 15}, {grip + 4, 15}));
    // The boundary between the rows lies 24 inches below the top, its grip ten pixels left of the middle.
    const double rowGripX = 32 - pixels(10);
    ASSERT_TRUE(drag({rowGripX, 4}, {rowGripX, 10}));
    // The boundary between the tiles of the top row, now 18 high, has its grip ten pixels below the row's
    // middle.
    const double tileGripY = 19 - pixels(10);
    ASSERT_TRUE(drag({50, tileGripY}, {44, tileGripY}));
    // A click in a tile switches it, a second back, a third again.
    for (int times = 0; times < 3; ++times)
        ASSERT_TRUE(click({20, 6}));
    ASSERT_TRUE(key("Escape"));

    const PanelPlotInfo edited = stored();
    EXPECT_THAT(RecordOf(edited).box(), IsBox(2, 2, 62, 28));
    EXPECT_THAT(RowHeights(edited), ElementsAre(18, 8));
    EXPECT_THAT(TileWidths(edited, 0), ElementsAre(18, 42));
    EXPECT_THAT(TileWidths(edited, 1), ElementsAre(12, 48));
    EXPECT_THAT(edited.rows[1].tiles,
                ElementsAre(Field(&PanelTileEntry::plotted, true), Field(&PanelTileEntry::plotted, false)));
    EXPECT_TRUE(edited.rows[0].tiles[0].plotted && edited.rows[0].tiles[1].plotted);

    ASSERT_TRUE(save(scratch / "panel.tvx"));
    ASSERT_TRUE(open(scratch / "panel.tvx"));
    EXPECT_EQ(stored(), edited);
}

TEST_F(PanelEditing, TheReadoutChangesTheSizeAndTheStripsAtOnce) {
    ASSERT_TRUE(command(CommandId::Panel));
    ASSERT_TRUE(drag({2, 2}, {58, 28}));
    ASSERT_TRUE(typeInReadout("Width", "40"));
    ASSERT_TRUE(typeInReadout("Strips", "4"));
    ASSERT_TRUE(key("Escape"));

    const PanelPlotInfo edited = stored();
    // The left and the bottom edge stay.
    EXPECT_THAT(RecordOf(edited).box(), IsBox(2, 2, 42, 28));
    EXPECT_THAT(RowHeights(edited), ElementsAre(6.5, 6.5, 6.5, 6.5));
    EXPECT_THAT(TileWidths(edited, 3), ElementsAre(40));
}

TEST_F(PanelEditing, DraggingTheEdgeMovesThePanelAndAClickOnItEndsTheEditing) {
    ASSERT_TRUE(command(CommandId::Panel));
    ASSERT_TRUE(drag({2, 2}, {58, 28}));
    ASSERT_TRUE(drag({2, 20}, {5, 21}));
    ASSERT_TRUE(click({8, 3}));
    EXPECT_EQ(DocState().panelUnderEdit, EntityHandle::None);
    EXPECT_THAT(RecordOf(stored()).box(), IsBox(5, 3, 61, 29));
    EXPECT_THAT(RowHeights(stored()), ElementsAre(24, 2));
}

TEST_F(PanelEditing, TheClearCommandDeletesThePanelUnderEditAndUndoBringsItBack) {
    ASSERT_TRUE(command(CommandId::Panel));
    ASSERT_TRUE(drag({2, 2}, {58, 28}));
    const PanelPlotInfo made = stored();
    ASSERT_TRUE(click({20, 6}));
    ASSERT_TRUE(command(CommandId::Clear));
    const auto panels = [] { return MembersOf(FindColorLayer(EntityHandle::PanelLayers, CurrentColor())); };
    EXPECT_EQ(panels().begin(), panels().end());
    ASSERT_TRUE(command(CommandId::Undo));
    EXPECT_EQ(stored(), made);
}

}  // namespace
}  // namespace tavrix::test
