// The Cut/Plot and set-up dialogs, worked as a user works them, with a cutter listening.
#include <QComboBox>
#include <QTest>

#include "cutting/cutting_fixture.h"
#include "editing/panels/panel_commands.h"
#include "output/cutplot/cut_plot_commands.h"
#include "output/cutplot/cut_plot_dialog.h"
#include "output/cutplot/cut_preview.h"
#include "platform/files.h"
#include "support/dialog_user.h"
#include "support/sandbox.h"
#include "tavcore/config.h"
#include "tavcore/maths.h"
#include "tavcore/selection.h"

namespace tavrix::test {
namespace {

using namespace testing;

// Opens the dialog over a state that the tests also read and change directly. What the simulated
// cutter receives is turned back into strokes, so a test can compare the preview, the state and
// the cut itself.
class CutDialog : public CuttingFixture {
protected:
    // Writes the fixture's setup first, so changes a test makes to it take effect at the next
    // open().
    void open(PlotMode mode = PlotMode::Cut) {
        storeSetup();
        reopen(mode);
    }

    // Leaves the stored setup alone, which lets a test see what an earlier dialog saved.
    void reopen(PlotMode mode = PlotMode::Cut) {
        // The dialog works on state, so it goes before state is replaced.
        dialog.reset();
        state = CutPlotState::ofDrawing(mode).value();
        dialog = std::make_unique<TQXCutPlotDialog>(state);
        dialog->show();
    }

    template <class Widget>
    Widget& control(const char* name) {
        // Name and widget type must both match a child, since the result is dereferenced at once.
        return *dialog->findChild<Widget*>(name);
    }

    void set(const char* name, const char* value) {
        EXPECT_TRUE(SetDialogField(*dialog, name, value)) << name;
    }
    void press(const char* name) { control<QAbstractButton>(name).click(); }
    bool enabled(const char* name) { return control<QWidget>(name).isEnabled(); }
    std::string shown(const char* name) {
        // Read through the property system, so labels, edit fields and buttons can be asked alike.
        return control<QWidget>(name).property("text").toString().toStdString();
    }

    CutPreview& preview() {
        return dynamic_cast<CutPreview&>(*dialog->findChild<QAbstractScrollArea*>("preview"));
    }

    // Goes from inches on the media to the nearest viewport pixel, using the preview's present
    // view.
    QPoint pixelOf(Point onMedia) {
        const Point pixel = WorldToWindow(preview().mediaView(), onMedia);
        return QPointF(pixel.x, pixel.y).toPoint();
    }

    std::vector<Stroke> pressCut() {
        press("cut");
        return StrokesOf(cutter.take());
    }

    /// The boxes of what is cut, in inches on the media. A piece may be cut in several strokes; those that
    /// touch make one.
    std::vector<Box> pressCutForPieces() {
        std::vector<Box> pieces;
        for (const Stroke& stroke : pressCut()) {
            const Box units = BoxOfStrokes({stroke});
            // The cutter counts 1016 units to the inch, so a stroke 2032 units wide gives a piece
            // 2 inches wide.
            Box piece{units.left / 1016, units.bottom / 1016, units.right / 1016, units.top / 1016};
            // The new piece swallows the earlier ones it touches and grows as it does so. A stroke
            // that bridges two earlier pieces therefore joins both into one.
            std::erase_if(pieces, [&](const Box& other) {
                // The margin of 0.01 inch, about ten units, lets ends that miss each other by
                // rounding still count as touching.
                const bool touches = BoxesOverlap(other.grown(0.01), piece);
                if (touches)
                    piece.add(other);
                return touches;
            });
            pieces.push_back(piece);
        }
        return pieces;
    }

    // The panel is selected as well, because it is the selected panels that the dialog cuts.
    EntityHandle addPanel(const Box& box) {
        DocState().panelMode = DocumentMode::Panel;
        const EntityHandle panel = CreatePanelFromBox(box, CurrentLayer());
        AddToSelection(panel);
        return panel;
    }

    // Declared before the dialog so that it is destroyed after it.
    CutPlotState state;
    std::unique_ptr<TQXCutPlotDialog> dialog;
};

TEST_F(CutDialog, IsNotOpenedWithNothingToCut) {
    // Neither of these counts as work: an outline inside this kind of compound, and a box whose
    // layer is hidden.
    add(Outline::of(Box{0, 0, 1, 1}),
        CreateObj(CurrentLayer(), CompoundRecord{CompoundRecord::Subtype::Kind8}));
    addBox({0, 0, 1, 1}, layerOfColor(1));
    SetLayerStatus(GetColorHandle(1), LayerStatus::Hidden);
    ToolEventRecord event;
    HF_CutPanel(event);
    EXPECT_EQ(event.status, ToolStatus::NothingDone);
    EXPECT_THAT(user.messages, ElementsAre(HasSubstr("nothing to cut")));
}

TEST_F(CutDialog, TheCutLandsWhereThePreviewShowsIt) {
    // An L, which no mirror or turn leaves as it is.
    add(Outline::polygon(std::array<Point, 6>{{{0, 0}, {9, 0}, {9, 2}, {2, 2}, {2, 6}, {0, 6}}}));
    setup.spacing = 0.5;
    setup.borderMargin = 0.5;
    setup.copies = 4;
    setup.offset = {3, 1};
    // Bit 0 mirrors and bit 1 turns, so 0 to 3 covers neither, each alone and both.
    for (const int variant : {0, 1, 2, 3}) {
        setup.mirror = variant & 1;
        setup.rotate = variant & 2;
        open();
        // Grabbed before the cut, since cutting switches the strips off.
        const QImage picture = preview().viewport()->grab().toImage();
        const std::vector<Stroke> strokes = pressCut();
        ASSERT_EQ(strokes.size(), 4);
        for (const Stroke& stroke : strokes) {
            // Looks at the pixel halfway between two corners of the stroke as cut, so the preview
            // is tested at places taken from the cutter's own data.
            const auto darkBetween = [&](Point a, Point b) {
                return qGray(picture.pixel(pixelOf(Midpoint(a, b) / 1016))) < 64;
            };
            // The corners keep their order from the polygon. These three midpoints, (1,1), (5.5,1)
            // and (1,4) in the drawing, lie inside the L; the one between corners 2 and 4,
            // (5.5,4), lies in its notch.
            EXPECT_TRUE(darkBetween(stroke[0], stroke[3])) << variant;
            EXPECT_TRUE(darkBetween(stroke[1], stroke[3])) << variant;
            EXPECT_TRUE(darkBetween(stroke[5], stroke[3])) << variant;
            EXPECT_FALSE(darkBetween(stroke[2], stroke[4])) << variant;
        }
    }
}

TEST_F(CutDialog, AnUpperRowIsShownWhereItIsCutWithTheOverlapBelowIt) {
    // Rows of 23 and 7 inches; the upper one is cut 24 high, its overlap below it.
    addBox({0, 0, 10, 30});
    setup.overlap = 1;
    setup.spacing = 0.5;
    for (const int copies : {1, 2}) {
        setup.copies = copies;
        open();
        const QImage picture = preview().viewport()->grab().toImage();
        const auto grey = [&](Point onMedia) { return qGray(picture.pixel(pixelOf(onMedia))); };
        const std::vector<Box> pieces = pressCutForPieces();
        // Two rows for each copy.
        ASSERT_EQ(pieces.size(), 2 * copies);
        for (const Box& piece : pieces) {
            const double middle = piece.centre().x;
            // A probe 0.3 inch beyond the top stays within the 0.5 inch of spacing, so it cannot
            // hit a piece above.
            EXPECT_LT(grey({middle, piece.top - 0.3}), 64) << copies << " copies, piece " << piece.top;
            EXPECT_GT(grey({middle, piece.top + 0.3}), 128) << copies << " copies, piece " << piece.top;
        }
    }
}

TEST_F(CutDialog, TilesBesideOneThatIsOffAreShownWhereTheyAreCut) {
    // Tiles 48, 48 and 4 wide from the left; the middle one is left out, so the page before it runs an
    // overlap into it and the next page follows after the spacing.
    addBox({0, 0, 100, 10});
    setup.overlap = 1;
    setup.spacing = 0.5;
    // The panel is divided and its tiles counted before open() would store the setup.
    storeSetup();
    const EntityHandle panel = addPanel({0, 0, 100, 10});
    PanelPlotInfo info = PlotInfoOf(*ObjAs<PanelInfoRecord>(panel));
    // Guards the access to the middle tile below.
    ASSERT_EQ(info.rows.front().tiles.size(), 3);
    info.rows.front().tiles[1].plotted = false;
    ASSERT_TRUE(SetObjData(panel, RecordOf(info)));
    for (const bool mirror : {false, true}) {
        info.mirror = mirror;
        ASSERT_TRUE(SetObjData(panel, RecordOf(info)));
        open();
        const QImage picture = preview().viewport()->grab().toImage();
        const auto grey = [&](Point onMedia) { return qGray(picture.pixel(pixelOf(onMedia))); };
        const std::vector<Box> pieces = pressCutForPieces();
        ASSERT_EQ(pieces.size(), 2) << mirror;
        // The page after the gap is the one further along the media, whichever was cut first.
        const Box& later = pieces[0].left < pieces[1].left ? pieces[1] : pieces[0];
        const double middle = later.centre().y;
        // A quarter inch inside the page must be dark, and 0.3 inch before it must fall in the
        // bare spacing of 0.5.
        EXPECT_LT(grey({later.left + 0.25, middle}), 64) << mirror;
        EXPECT_GT(grey({later.left - 0.3, middle}), 128) << mirror;
    }
}

TEST_F(CutDialog, SeparateTilesAreShownWhereTheyAreCutWithHalvesOfTheirOverlaps) {
    // Tiles 47, 47 and 6 wide from the left, each cut as a page of its own with the overlap on its right.
    addBox({0, 0, 100, 10});
    setup.overlap = 1;
    setup.spacing = 0.5;
    setup.separateTiles = true;
    open();
    const QImage picture = preview().viewport()->grab().toImage();
    const auto grey = [&](Point onMedia) { return qGray(picture.pixel(pixelOf(onMedia))); };
    // The middle page cuts only the box's top and bottom edges.
    std::vector<Box> pieces = pressCutForPieces();
    std::ranges::sort(pieces, {}, &Box::left);
    // The two edges of the middle page do not touch and arrive as two boxes with the same left
    // side, so neighbours with equal left sides are merged. After an erase the index steps back,
    // and the next round looks at the box that moved into the gap.
    for (std::size_t i = 1; i < pieces.size(); ++i)
        if (IsNearlyEqual(pieces[i].left, pieces[i - 1].left))
            pieces[i - 1].add(pieces[i]), pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(i--));
    ASSERT_EQ(pieces.size(), 3);
    // The second piece is in sight.
    const Box& piece = pieces[1];
    // The probes below read pixels, which must lie inside the picture.
    ASSERT_TRUE(picture.rect().contains(pixelOf(piece.topLeft())));
    const double middle = piece.centre().y;
    EXPECT_LT(grey({piece.left + 0.25, middle}), 64);
    // Half an overlap before the piece is shown, and then the spacing is bare.
    EXPECT_LT(grey({piece.left - 0.25, middle}), 64);
    // The half overlap covers the first 0.5 inch before the piece and the spacing the next 0.5, so
    // 0.75 falls in the spacing.
    EXPECT_GT(grey({piece.left - 0.75, middle}), 128);
}

TEST_F(CutDialog, CopiesThatDoNotFitAcrossFollowTheOtherStripsAsTheyAreCut) {
    // Rows of 24, 24 and 6 inches, two copies each: only the bottom row's fit side by side, so the
    // second copies of the others wait for the next sweep over the strips. Each row has a box of its own,
    // the upper two half an inch above the row's lower edge.
    addBox({0, 0, 10, 5.5});
    addBox({0, 6.5, 10, 29.5});
    addBox({0, 30.5, 10, 54});
    setup.spacing = 0.5;
    setup.copies = 2;
    open();
    std::vector<std::tuple<std::size_t, int, Point>> shown;
    for (const PlacedStrip& placed : state.layout().placed)
        shown.emplace_back(state.layout().strips[placed.strip].row, placed.copy, placed.place);
    // Rows count from the top, so row 2 is the bottom one. Its second copy sits at 6 + 0.5 = 6.5
    // above the first, and each further column starts 10 + 0.5 inches after the last: 10.5, 21,
    // 31.5, 42.
    EXPECT_THAT(shown, ElementsAre(std::tuple(2, 0, Point{0, 0}), std::tuple(2, 1, Point{0, 6.5}),
                                   std::tuple(1, 0, Point{10.5, 0}), std::tuple(0, 0, Point{21, 0}),
                                   std::tuple(1, 1, Point{31.5, 0}), std::tuple(0, 1, Point{42, 0})));

    std::vector<Box> pieces = pressCutForPieces();
    ASSERT_EQ(pieces.size(), shown.size());
    // Sorted along the media and then upwards, the same order as the placements listed above, so
    // the two can be compared by index.
    std::ranges::sort(pieces, {}, [](const Box& piece) { return std::pair(piece.left, piece.bottom); });
    // The job starts a hundredth of an inch into the media; positions are whole device units.
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        // The upper rows add half an inch because their boxes start that far above the row's edge.
        const Point place =
            std::get<Point>(shown[i]) + Point{0.01, 0.01 + (std::get<std::size_t>(shown[i]) == 2 ? 0 : 0.5)};
        // The tolerance is about two device units.
        EXPECT_NEAR(pieces[i].left, place.x, 0.002) << i;
        EXPECT_NEAR(pieces[i].bottom, place.y, 0.002) << i;
    }
}

TEST_F(CutDialog, ShowsTheArtworkInItsColourOrBlackWhenColoursAreOff) {
    // The box fills its own tile.
    addBox({0, 0, 4, 4}, layerOfColor(2));
    // Opens the dialog afresh each time, so the picture follows the colour setting of the moment.
    const auto middleOfTheBox = [&] {
        open();
        const QImage picture = preview().viewport()->grab().toImage();
        return QColor(picture.pixel(pixelOf({2, 2})));
    };
    const RGBRecord rgb = ColorEntry(GetColorHandle(2)).rgb;
    // If the colour were black, the two checks below could not be told apart.
    ASSERT_NE(rgb, RGBRecord{});
    EXPECT_EQ(middleOfTheBox(), QColor(rgb.red, rgb.green, rgb.blue));
    DocState().showColors = false;
    EXPECT_EQ(middleOfTheBox(), QColor(0, 0, 0));
}

TEST_F(CutDialog, CutsTheStripsThatAreOnAndThenSwitchesThemOff) {
    addBox({0, 0, 10, 30});
    open();
    EXPECT_EQ(shown("stripCount"), "2");
    EXPECT_EQ(shown("pageHeight"), "6 in");
    // A click in the middle of a strip in the preview switches it on or off.
    const auto clickBox = [&](std::size_t strip) {
        QTest::mouseClick(preview().viewport(), Qt::LeftButton, {},
                          preview().stripBox(state.layout().placed[strip]).center().toPoint());
    };
    clickBox(0);
    // With the 6-inch strip off, the 24-inch one is cut: one 10-inch edge and two sides of 24. The
    // line where the strips part is not cut.
    EXPECT_NEAR(InchesCut(pressCut()), 10 + 2 * 24, 0.01);
    // The strip just cut has been switched off too, so nothing is left to cut.
    EXPECT_FALSE(enabled("cut"));
    clickBox(0);
    EXPECT_NEAR(InchesCut(pressCut()), 10 + 2 * 6, 0.01);

    press("rotate");
    // The turn is declined with a message and the state stays unrotated.
    EXPECT_THAT(user.messages, ElementsAre(HasSubstr("rotated")));
    EXPECT_FALSE(state.rotate);
}

TEST_F(CutDialog, KeepsTheJobOnTheMediaAndRemembersItsSettings) {
    addBox({0, 0, 10, 4});
    open();
    set("offsetX", "-2");
    set("copies", "0");
    // Values out of range are drawn to the nearest allowed one, -2 to 0 and 0 copies to 1.
    EXPECT_EQ(shown("offsetX"), "0");
    EXPECT_EQ(shown("copies"), "1");

    // The drag moves the job by 6 and 23 inches, but a 4-inch job on 24 inches of media can rise
    // no further than 20.
    QTest::mousePress(preview().viewport(), Qt::LeftButton, {}, pixelOf({5, 1}));
    QTest::mouseRelease(preview().viewport(), Qt::LeftButton, {}, pixelOf({11, 24}));
    // Mouse positions are whole pixels, hence the wide tolerance.
    EXPECT_NEAR(state.offset.x, 6, 0.2);
    EXPECT_EQ(shown("offsetY"), "20");

    set("copies", "2");
    press("mirror");
    press("weedingBorder");
    press("done");
    const PanelSetupRecord stored = LoadPanelSetup();
    EXPECT_EQ(stored.offset, state.offset);
    EXPECT_EQ(stored.copies, 2);
    EXPECT_TRUE(stored.mirror && stored.weedingBorder);

    // open() would write the fixture's setup over what was just saved.
    reopen(PlotMode::Fill);
    set("center", "1");
    // Centred, the 4-inch box lies at (24 - 4) / 2 = 10, and the field is locked while centring is
    // on.
    EXPECT_EQ(shown("offsetY"), "10");
    EXPECT_FALSE(enabled("offsetY"));
}

TEST_F(CutDialog, EachColorHasItsOwnPanelAndOffset) {
    addBox({0, 0, 1, 1});
    addBox({5, 0, 7, 2}, layerOfColor(2));
    open();
    set("offsetX", "3");
    // Exchanging the states makes the second colour the one to cut; colorChanged() then brings in
    // that colour's own offset.
    std::swap(state.colors[0].state, state.colors[1].state);
    state.colorChanged();
    state.plotPanels();
    // The 2-inch box runs from 10 to 10 + 2 * 1016 = 2042, so the 3 inches given to the first
    // colour do not move it.
    EXPECT_THAT(BoxOfStrokes(StrokesOf(cutter.take())), IsBoxWithin(Box{10, 10, 2042, 2042}, 0));
    std::swap(state.colors[0].state, state.colors[1].state);
    state.colorChanged();
    EXPECT_EQ(state.offset.x, 3);

    control<QAction>("allColors").trigger();
    // Together the boxes span 7 inches, 10 + 7 * 1016 = 7122, with no offset.
    EXPECT_THAT(BoxOfStrokes(pressCut()), IsBoxWithin(Box{10, 10, 7122, 2042}, 0));
}

TEST_F(CutDialog, SelectedPanelsAreCutOneAfterAnotherAndTakeTheSettings) {
    addBox({1, 1, 2, 2});
    addBox({11, 1, 13, 3});
    const EntityHandle first = addPanel({0, 0, 5, 5});
    addPanel({10, 0, 15, 5});
    const ScratchDirectory scratch;
    job.device.toFile = true;
    job.device.portName = scratch / "panels.plt";
    open();
    EXPECT_FALSE(enabled("copies"));
    press("mirror");
    press("cut");
    const std::string sent(AsText(ReadWholeFile(job.device.portName).value()));
    // The outlines of a 1-inch and a 2-inch square, 4 and 8 inches. The panel frames are not cut.
    EXPECT_NEAR(InchesCut(StrokesOf(sent)), 4 + 8, 0.01);
    // One page advance for each panel.
    EXPECT_THAT(sent, ContainsRegex("PG;.*PG;"));

    press("done");
    // The settings go to the selected panels, and the drawing's own setup stays as it was.
    EXPECT_TRUE(ObjAs<PanelInfoRecord>(first)->settings.mirror);
    EXPECT_FALSE(LoadPanelSetup().mirror || LoadPanelSetup().advanceAfterPlot);
}

TEST_F(CutDialog, FollowsTheMediaThatIsChosenOrPolled) {
    addBox({0, 0, 20, 20});
    addPanel({0, 0, 20, 20});
    SetCustomSizes({{"Narrow", 12, 48}});
    open();
    // Answers for the two choices of the narrow size below, in that order.
    user.answers = {Answer::Cancel, Answer::Yes};
    set("customSize", "Narrow");
    // Cancelling keeps the old media and sets the list back to its first entry.
    EXPECT_EQ(shown("mediaHeight"), "24 in");
    EXPECT_EQ(control<QComboBox>("customSize").currentIndex(), 0);
    set("customSize", "Narrow");
    // Once accepted, the 20-inch panel is divided afresh for media 12 inches high.
    EXPECT_EQ(shown("stripCount"), "2");
    EXPECT_TRUE(state.autoPanels());

    // At 1016 units to the inch these limits are 48 by 8 inches, and 20 / 8 = 2.5 takes three
    // strips.
    cutter.setLimits("0,0,48768,8128\r");
    press("pollSize");
    EXPECT_EQ(shown("mediaHeight"), "8 in");
    EXPECT_EQ(shown("stripCount"), "3");
}

TEST_F(CutDialog, TheHeadFollowsTheJobWhileInteractive) {
    addBox({0, 0, 2, 1});
    open();
    EXPECT_FALSE(enabled("showMe"));
    press("interactive");
    set("offsetX", "1");
    press("showMe");
    press("done");
    // The head moves to the 1-inch offset, traces the 2 by 1 box in relative moves with the pen
    // up, and returns to the origin when the dialog closes.
    EXPECT_THAT(cutter.take(),
                EndsWith("PU;PA0,0;\r\nPU;PA1016,0;\r\nPR;\r\nPU2032,0;\r\nPU0,1016;\r\nPU-2032,0;\r\n"
                         "PU0,-1016;\r\nPU;PA0,0;\r\n"));
    EXPECT_FALSE(cutter.portIsOpen());

    // A port that cannot be opened gives one message and leaves the button off and disabled.
    job.device.portName = "/dev/no-such-cutter";
    open();
    press("interactive");
    EXPECT_FALSE(enabled("interactive") || control<QAbstractButton>("interactive").isChecked());
    EXPECT_EQ(user.messages.size(), 1);
}

TEST_F(CutDialog, OnlyStopActsWhileAJobRuns) {
    addBox({0, 0, 2, 1});
    open();
    press("interactive");
    // Keeps the job from finishing, so the dialog can be examined while it runs.
    cutter.holdBack(true);
    // Queued before the cut is pressed, because that click does not return until the job ends. The
    // events handled during the job run the checks, and the second press of the same button stops
    // it.
    QTimer::singleShot(0, [&] {
        EXPECT_EQ(shown("cut"), "Stop");
        for (const char* name : {"done", "device", "preview", "copies", "pollSize", "showMe", "mirror"})
            EXPECT_FALSE(enabled(name)) << name;
        press("cut");
    });
    press("cut");
    EXPECT_EQ(shown("cut"), "Cut");
    EXPECT_TRUE(enabled("done") && dialog->isVisible());
    // The abort request is cleared again, so it does not carry over into the next job.
    EXPECT_FALSE(cutter.portIsOpen() || PlotAbortRequested());
    EXPECT_THAT(StrokesOf(cutter.take()), IsEmpty());
    EXPECT_THAT(user.messages, IsEmpty());
}

TEST_F(CutDialog, TheFirstCutSetsUpADeviceThatIsKept) {
    addBox({0, 0, 2, 1});
    SetPlotDeviceList({});
    DialogUser dialogs;
    // With no device on the list, the set-up dialog comes first and the Cut/Plot dialog second.
    dialogs
        .thenAccepts({{"deviceName", "Shop cutter"},
                      {"deviceHeight", "30"},
                      {"portName", cutter.port().c_str()},
                      {"baud", "19200"},
                      {"flowControl", "XON/XOFF"},
                      {"sizeAdd", "1"},
                      {"sizeLength", "18"}})
        .then([](QDialog& cutPlot) { cutPlot.accept(); });
    ToolEventRecord event;
    HF_CutPanel(event);
    // Accepting the dialog sends the job: around a 2 by 1 box is 6 inches.
    EXPECT_NEAR(InchesCut(StrokesOf(cutter.take())), 6, 0.01);

    // Memory is emptied and the file read back, so the checks below see what was really saved.
    GetConfigRecord() = {};
    ASSERT_TRUE(LoadConfigFile());
    StartDocument();
    EXPECT_EQ(LoadPanelSetup().media, (Box{0, 0, 120, 30}));
    EXPECT_EQ(
        GetPlotDevice(),
        (PlotDeviceRecord{.name = "Shop cutter",
                          .mediaHeight = 30,
                          .portName = cutter.port(),
                          .serial = {.baud = 19200, .flowControl = SerialSettings::FlowControl::XonXoff}}));
    // Only the length was typed; the name and the 24 come with the added entry.
    EXPECT_THAT(GetCustomSizes(), ElementsAre(MediaSize{"Offcut", 24, 18}));
}

TEST_F(CutDialog, PlotterOptionsChangeTheSetUpOnlyWhenAccepted) {
    DialogUser dialogs;
    // An overlap of 24 and 3 passes are turned down with one message and nothing is stored; the
    // second set is accepted.
    dialogs.thenAccepts({{"overlap", "24"}, {"passes", "3"}})
        .thenAccepts({{"overlap", "1.5"}, {"passes", "2"}});
    ToolEventRecord event;
    HF_PanelSetup(event);
    EXPECT_EQ(user.messages.size(), 1);
    EXPECT_EQ(LoadPanelSetup(), setup);
    HF_PanelSetup(event);
    // Read from the raw parameter bytes, so the test also holds the two fields to their places:
    // passes as 16 bits at 2412, overlap as a double at 2446.
    EXPECT_EQ(Unpack<std::int16_t>(std::span(ParamArea()).subspan(2340 + 72)), 2);
    EXPECT_EQ(Unpack<double>(std::span(ParamArea()).subspan(2340 + 106)), 1.5);
}

}  // namespace
}  // namespace tavrix::test
