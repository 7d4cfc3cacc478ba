// What the cutter is sent, in plotter units. A job starts 0.01 inch, or 10 units, from the media's corner.
#include <locale>

#include "cutting/cutting_fixture.h"
#include "platform/files.h"
#include "support/dialog_user.h"
#include "support/lettering.h"
#include "support/sandbox.h"
#include "tavcore/curve_maths.h"
#include "tavcore/maths.h"
#include "tavcore/selection.h"

namespace tavrix::test {
namespace {

using namespace testing;

class Job : public CuttingFixture {
protected:
    // Two inches by one, away from the origin, so that the tests show the page being moved to the
    // media's corner.
    static constexpr Box kSign{3, 4, 5, 5};
    // At 1016 units to the inch the far corner is 10 + 2032 = 2042 and 10 + 1016 = 1026. The fifth
    // point closes the outline.
    const Stroke kSignAsCut{{10, 10}, {2042, 10}, {2042, 1026}, {10, 1026}, {10, 10}};

    // Writes the spooled form straight to memory, with nothing sent to the cutter. The stream
    // takes the global locale at its construction, which the test with the decimal commas relies
    // on.
    std::string spool(const PanelPlotInfo& panel) {
        std::ostringstream stream;
        EXPECT_TRUE(WriteSpoolFile(panel, job, stream));
        return stream.str();
    }

    static std::vector<Point> startsOf(const std::vector<Stroke>& strokes) {
        std::vector<Point> starts;
        for (const Stroke& stroke : strokes)
            starts.push_back(stroke.front());
        return starts;
    }
};

/// Where a tip that trails `offset` behind the head goes, starting out along the feed.
Stroke TrailingTip(const Stroke& head, double offset) {
    // A side of 1016 units is walked in steps of about 5 units, roughly half the offset of 10.16
    // used below, so the swing round a corner is followed in small moves.
    constexpr int kSteps = 200;
    Stroke tip{head.front() - Point{offset, 0}};
    for (std::size_t i = 1; i < head.size(); ++i) {
        for (int step = 1; step <= kSteps; ++step) {
            const Point at = Lerp(head[i - 1], head[i], static_cast<double>(step) / kSteps);
            // The tip is pulled straight towards the head until it is `offset` away again. With an
            // offset of 10, a tip at 0, 0 and a head that moves to 20, 0, the tip lands on 10, 0.
            tip.push_back(at + Normalized(tip.back() - at) * offset);
        }
    }
    return tip;
}

double DistanceTo(const std::vector<Stroke>& strokes, Point point) {
    // Stays infinite if no stroke has a segment, so a comparison with an upper limit fails when
    // nothing was cut.
    double least = INFINITY;
    for (const Stroke& stroke : strokes)
        for (std::size_t i = 1; i < stroke.size(); ++i)
            least = std::min(least, NearestPointOnSegment({stroke[i - 1], stroke[i]}, point).distance);
    return least;
}

TEST_F(Job, CutsAllFourSidesOfARectangleThatFillsItsPage) {
    add(Outline::of(kSign));
    // The pen goes to the start in absolute coordinates and then moves relatively, side by side.
    // The last side must be there although it ends where the cut began. Without an advance the
    // head returns to 0, 0.
    EXPECT_EQ(
        send(panelOver(kSign)),
        "IN;SP1;\r\nPU;PA10,10;\r\nPR;\r\nPU0,0;\r\nPD2032,0;\r\nPD0,1016;\r\nPD-2032,0;\r\nPD0,-1016;\r\n"
        "PU0,0;\r\nPU;PA0,0;\r\nPU;SP0;\r\n");

    setup.passes = 2;
    setup.advanceAfterPlot = true;
    // The second pass repeats the same stroke in place. With the advance on, the head ends at
    // 2042, the far end of the sign along the media, and PG closes the job.
    const std::string spooled = send(panelOver(kSign));
    EXPECT_THAT(StrokesOf(spooled), ElementsAre(kSignAsCut, kSignAsCut));
    EXPECT_THAT(spooled, EndsWith("PU;PA2042,10;\r\nPU;SP0;PG;\r\n"));
    EXPECT_FALSE(cutter.portIsOpen());
}

// Splits the output into instructions and looks for pairs of pen-up moves such as PU10,0 and
// PU-10,0, each of which must follow a pen-down move. The count must equal the number of strokes.
TEST_F(Job, AFillLiftsThePenWithAJogAtTheEndOfEveryStroke) {
    add(Outline::of(Box{1, 1, 3, 2}));
    job.mode = PlotMode::Fill;
    const std::string sent = send(panelOver({1, 1, 3, 2}));
    std::vector<std::string> instructions;
    std::istringstream stream(sent);
    for (std::string instruction; std::getline(stream >> std::ws, instruction, ';');)
        instructions.push_back(instruction);

    // A hundredth of an inch is 10.16 plotter units: out and back with the pen up, right after the cut. At
    // the page's edge it is shorter.
    std::size_t jogs = 0;
    // The bounds leave a neighbour on both sides of each instruction looked at. Adding 1 on the
    // left avoids subtracting from an unsigned size.
    for (std::size_t i = 1; i + 1 < instructions.size(); ++i)
        for (int units = 1; units <= 10; ++units)
            if (instructions[i] == "PU" + std::to_string(units) + ",0" &&
                instructions[i + 1] == "PU-" + std::to_string(units) + ",0") {
                EXPECT_TRUE(instructions[i - 1].starts_with("PD")) << instructions[i - 1];
                ++jogs;
            }
    // The zig-zag of the hatching, and the outline round it.
    EXPECT_THAT(StrokesOf(sent), SizeIs(2));
    EXPECT_EQ(jogs, 2u) << sent;
}

// Cuts the same panel first as plain instructions and then encoded, in both framings, and compares
// box and length. The lettering, the mark, the border and two passes give strokes of many shapes.
TEST_F(Job, EncodedPolylinesCutWhatPlainHpglDoes) {
    AddLettering(MakeLettering({.count = 6}));
    ASSERT_TRUE(Valid(CreateRegMarkObj(RegMarkKind::Target, {1, 3}, {}, 1)));
    setup.weedingBorder = true;
    setup.passes = 2;
    const PanelPlotInfo panel = panelOver({-1, -1, 12, 4});
    // Taken before the device is changed below, as the plain output is the reference.
    const std::vector<Stroke> plain = cut(panel);

    const ScratchDirectory scratch;
    job.device.type = PlotDeviceType::Hpgl2;
    job.device.toFile = true;
    job.device.portName = scratch / "job.plt";
    for (const auto framing : {SerialSettings::Framing::EightNone, SerialSettings::Framing::SevenEven}) {
        job.device.serial.framing = framing;
        ASSERT_TRUE(DoCutPlot(panel, job));
        const Bytes sent = ReadWholeFile(job.device.portName).value();
        // Works both ways: seven-bit framing allows no byte of 128 or more, and eight-bit framing
        // must use at least one.
        EXPECT_EQ(std::ranges::max(sent) < 128, job.device.serial.sevenBit());
        // Two separate readers decode the bytes, so an error would have to agree with both to
        // pass.
        for (const std::vector<Stroke>& encoded : {StrokesByHp2xx(AsText(sent)), StrokesOf(AsText(sent))}) {
            EXPECT_THAT(BoxOfStrokes(encoded), IsBoxWithin(BoxOfStrokes(plain), 0.1));
            EXPECT_NEAR(InchesCut(encoded), InchesCut(plain), 0.01);
        }
    }
}

// The line starts at the page's corner, where the pen already stands, so the move to its start has
// no length and must still be written.
TEST_F(Job, AnEncodedPolylineOpensWithAPenUpPairEvenOfNoLength) {
    add(Outline::of(Line{{0, 0}, {1, 0}}));
    job.device.type = PlotDeviceType::Hpgl2;
    EXPECT_THAT(send(panelOver({0, 0, 1, 1})), HasSubstr("PE<\xBF\xBF\x6F\xDE\xBF;PE<;"));
}

// The staircase grows by one plotter unit to the right and one up or down at each step, which
// brings the output through 32 successive lengths. The second window starts further left and so
// shifts the start of the outline.
TEST_F(Job, ASpooledPageIsWholeWhateverTheLengthOfItsLastLine) {
    job.device.type = PlotDeviceType::Hpgl2;
    Outline stairs;
    for (int step = 1; step <= 32; ++step) {
        stairs.lineTo({step / 1016.0, step % 2 / 1016.0});
        const EntityHandle object = add(stairs);
        for (const Box& window : {Box{0, 0, 1, 1}, Box{-0.05, 0, 1, 1}}) {
            setup.passes = 1;
            const std::string direct = send(panelOver(window));
            // Zero passes must give the same bytes as one, and not an empty job.
            setup.passes = 0;
            EXPECT_EQ(send(panelOver(window)), direct);
        }
        // Leaves the page empty for the next, longer staircase.
        DeleteObj(object);
    }
}

/// A user's locale that writes "0,5" and groups thousands, as a German one does.
struct CommaDecimals : std::numpunct<char> {
    // With these rules a stream writes 10678 as "10.678" and 0.5 with a comma, either of which
    // would spoil the numbers in a plot.
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

// Two squares of 10 inches and a gap of 0.5 take 20.5 of the 24 inches across the media, and a
// third would need 31. So the second starts at 10 + 10.5 x 1016 = 10678 across, and the third at
// the same distance along the media.
TEST_F(Job, CopiesStackAcrossTheMediaAndThenGoAlongIt) {
    add(Outline::of(Box{0, 0, 10, 10}));
    setup.copies = 3;
    setup.spacing = 0.5;
    const PanelPlotInfo panel = panelOver({0, 0, 10, 10});
    for (const std::locale& users :
         {std::locale::classic(), std::locale(std::locale::classic(), new CommaDecimals)}) {
        // The former locale is kept and set again at the end of the round. The checks in between
        // do not leave the function when they fail, so the locale is restored even then. The facet
        // made with new belongs to the locale that holds it.
        const std::locale before = std::locale::global(users);
        EXPECT_THAT(spool(panel),
                    StartsWith("\r\n$$$NEW_PAGE 10.000000 10.000000 0.500000 0.500000 3 0.000000 "
                               "0.000000\r\n"));
        EXPECT_THAT(startsOf(cut(panel)), ElementsAre(Point{10, 10}, Point{10, 10678}, Point{10678, 10}));
        std::locale::global(before);
    }
}

// On a page 2 inches long, mirroring turns x into 2 - x, and rotating takes x, y to y, 2 - x. With
// both, the mirroring comes first, which gives y, x: the point 2, 0 ends at 0, 2.
TEST_F(Job, MirrorsAndRotates) {
    add(Outline::polyline(std::array<Point, 3>{{{0, 0}, {2, 0}, {0, 1}}}));
    PanelPlotInfo panel = panelOver({0, 0, 2, 1});
    const std::tuple<bool, bool, Stroke> cases[] = {{true, false, {{2, 0}, {0, 0}, {2, 1}}},
                                                    {false, true, {{0, 2}, {0, 0}, {1, 2}}},
                                                    {true, true, {{0, 0}, {0, 2}, {1, 0}}}};
    // Each case is copied, because its expected points are scaled to plotter units in place.
    for (auto [mirror, rotate, expected] : cases) {
        panel.mirror = mirror;
        panel.rotate = rotate;
        for (Point& point : expected)
            point = point * 1016 + Point{10, 10};
        EXPECT_THAT(cut(panel), ElementsAre(expected));
    }
}

// The rows are 23 and 7 inches high from the top. The lower one is cut first, and the upper one
// gets the overlap of 1 and becomes 24. Along the media the 100 inches are 48, 48 and 4, with no
// overlap as the tiles are not separate.
TEST_F(Job, ALargePanelBecomesPagesFromTheBottomLeft) {
    setup.overlap = 1;
    setup.weedingBorder = true;
    std::istringstream lines(spool(panelOver({0, 0, 100, 30})));
    std::vector<std::string> sizes;
    // The header's name and its space are 12 characters. The sizes end before the first value that
    // is zero, which here is the spacing.
    for (std::string line; std::getline(lines, line);)
        if (line.starts_with("$$$NEW_PAGE "))
            sizes.push_back(line.substr(12, line.find(" 0.0") - 12));
    // The border's length below is 4 x 100 for the long sides of two rows and 2 x (7 + 24) for
    // their ends, which makes 462 inches. Borders at the joins between pages would add to that.
    EXPECT_THAT(sizes, ElementsAre("7.000000 48.000000", "7.000000 48.000000", "7.000000 4.000000",
                                   "24.000000 48.000000", "24.000000 48.000000", "24.000000 4.000000"));
    // Where one page continues another there is no border.
    EXPECT_NEAR(InchesCut(cut(panelOver({0, 0, 100, 30}))), 4 * 100 + 2 * (7 + 24), 0.01);
}

TEST_F(Job, AJobLargerThanAPanelCanHoldIsRefusedBeforeAnythingIsSent) {
    // 1300 inches take 55 strips of 24, and 15,000 take 126 tiles of 119.75: more than a panel has. Turned,
    // a tile 30 inches long would lie across the 24 inches of the media.
    const struct {
        Box sign;
        double mediaLength;
        bool turned;
    } cases[] = {
        {{0, 0, 10, 1300}, 48, false}, {{0, 0, 15'000, 10}, 119.75, false}, {{0, 0, 30, 10}, 48, true}};
    for (const auto& [sign, mediaLength, turned] : cases) {
        // The widths 10, 15000 and 30 tell the cases apart in a failure.
        SCOPED_TRACE(sign.width());
        const EntityHandle object = add(Outline::of(sign));
        setup.setMediaSize(mediaLength, 24);
        PanelPlotInfo panel = panelOver(sign);
        panel.rotate = turned;
        // Every case must give exactly one message, so those of the case before are dropped.
        user.messages.clear();
        EXPECT_FALSE(DoCutPlot(panel, job));
        EXPECT_THAT(user.messages,
                    ElementsAre(AllOf(HasSubstr("larger than the media"), HasSubstr("50 strips"))));
        EXPECT_EQ(cutter.take(), "");
        // Only one sign may be in the drawing at a time.
        DeleteObj(object);
    }

    // 1150 inches take 48 strips, and the knife keeps to the 24 inches across the media.
    user.messages.clear();
    add(Outline::of(Box{0, 0, 10, 1150}));
    setup.setMediaSize(48, 24);
    const std::vector<Stroke> strokes = cut(panelOver({0, 0, 10, 1150}));
    // The sign is 1150 inches across the media and is cut in strips laid one after another, so the
    // whole output may not be higher than one strip.
    EXPECT_LE(BoxOfStrokes(strokes).height(), 24 * kPlotterUnitsPerInch);
    EXPECT_NEAR(InchesCut(strokes), 2 * (10 + 1150), 0.1);
}

// Tiles are listed from the right, while pages run from the left. From the left, 10 + 20 = 30
// merge, and 20 more would pass 48. The next page reaches to 51, an overlap of 1 towards the tile
// that is switched off.
TEST_F(Job, TilesMergeAndOverlapTowardsTheSideThatIsCutLater) {
    setup.overlap = 1;
    PanelPlotInfo panel = panelOver({0, 0, 70, 5});
    panel.rows[0].tiles = {{10}, {10, false}, {20}, {20}, {10}};
    const auto spans = [&] {
        std::vector<Point> result;
        for (const PanelPage& page : PagesOfRow(panel, 0, setup))
            result.push_back({page.page.window.left, page.page.window.right});
        return result;
    };
    EXPECT_THAT(spans(), ElementsAre(Point{0, 30}, Point{30, 51}, Point{60, 70}));
    // Separate tiles need the overlap at the first join as well, so that page now ends at 31.
    setup.separateTiles = true;
    EXPECT_THAT(spans(), ElementsAre(Point{0, 31}, Point{30, 51}, Point{60, 70}));
    panel.mirror = true;
    // Mirrored, the pages run from the right and overlap to the left. From that end 20 + 20 = 40
    // fit together, and the page from 10 to 50 starts at 9.
    EXPECT_THAT(spans(), ElementsAre(Point{59, 70}, Point{9, 50}, Point{0, 10}));
}

TEST_F(Job, MergedPagesStayWithinTheReachOfTheKnife) {
    const auto spans = [&](const PanelPlotInfo& panel) {
        std::vector<Point> result;
        for (const PanelPage& page : PagesOfRow(panel, 0, setup))
            result.push_back({page.page.window.left, page.page.window.right});
        return result;
    };
    // A knife offset of 0.25 leaves 48 - 2 x 0.25 = 47.5 inches to cut on. A 95.25 inch panel is two full
    // tiles and a remainder of 0.25; 47.5 + 0.25 is more than the knife can reach, so the remainder is a page
    // of its own.
    setup.compensationOn = true;
    setup.compensationDistance = 0.25;
    EXPECT_THAT(spans(panelOver({0, 0, 95.25, 5})),
                ElementsAre(Point{0, 47.5}, Point{47.5, 95}, Point{95, 95.25}));

    // Tiles of 24, 23.5 and 10 with separate tiles and an overlap of 1: the first two together are 47.5,
    // but their overlap would make the page 48.5 on 48 inches, so they stay apart; 23.5 and 10 end the
    // row and need no overlap.
    setup.compensationOn = false;
    setup.separateTiles = true;
    setup.overlap = 1;
    PanelPlotInfo panel = panelOver({0, 0, 57.5, 5});
    // Listed from the right, so the 24 inch tile is the leftmost one and is cut first.
    panel.rows[0].tiles = {{10}, {23.5}, {24}};
    EXPECT_THAT(spans(panel), ElementsAre(Point{0, 25}, Point{24, 57.5}));
}

// The centre lies where four pages meet: 48 inches along is the end of the first tile, and 6
// inches up is the join of the two rows. Arcs cut twice or left out would change the length of 2 x
// 5 x pi = 31.416.
TEST_F(Job, ACircleAcrossFourPagesIsCutOnceAndTrue) {
    const Point centre{48, 6};
    ASSERT_TRUE(Valid(CreateObj(CurrentLayer(), EllipseRecord{centre, 5, 5})));
    const std::vector<Stroke> strokes = cut(panelOver({0, 0, 100, 30}));
    EXPECT_NEAR(InchesCut(strokes), 31.416, 0.01);
    for (const Stroke& stroke : strokes) {
        for (std::size_t i = 1; i < stroke.size(); ++i) {
            // The upper row lies after the lower one.
            const Point onMedia = Midpoint(stroke[i - 1], stroke[i]) / 1016 - Point{0.01, 0.01};
            // The upper row is cut after the 100 inches of the lower one and starts 6 inches up in
            // the drawing, so 100 is taken off and 6 added. The hundredth of an inch where the job
            // starts is already gone.
            const Point onPage = onMedia.x > 100 ? onMedia + Point{-100, 6} : onMedia;
            EXPECT_NEAR(Distance(onPage, centre), 5, 0.002);
        }
    }
}

// Simulates the blade behind the head's path and compares it with the square. The head may not go
// below 10 units on either axis, although it has to swing past the corners.
TEST_F(Job, ATrailingKnifeFollowsTheOutlineAndStaysOnTheMedia) {
    add(Outline::of(Box{0, 0, 1, 1}).reversed());
    setup.compensationOn = true;
    setup.compensationDistance = 0.01;
    const std::vector<Stroke> head = cut(panelOver({0, 0, 1, 1}));
    EXPECT_GE(BoxOfStrokes(head).left, 10);
    EXPECT_GE(BoxOfStrokes(head).bottom, 10);

    const Stroke tip = TrailingTip(head.front(), 10.16);
    // The square lies 10.16 units further in than without compensation, at 10 + 10.16 = 20.16,
    // which leaves room for the blade's offset at the media's edge.
    const Stroke square = Outline::of(Box{20.16, 20.16, 1036.16, 1036.16}).flattened(1);
    // The limit of 2.03 units is 0.002 inch. This loop shows that the tip keeps to the outline,
    // and the next one that it comes to each corner. A tip that followed just a part of the square
    // would pass the first alone.
    for (const Point point : tip)
        ASSERT_LT(DistanceTo({square}, point), 2.03);
    for (const Point corner : square)
        EXPECT_LT(DistanceTo({tip}, corner), 2.03);

    setup.compensationOn = false;
    EXPECT_THAT(BoxOfStrokes(cut(panelOver({0, 0, 1, 1}))), IsBoxWithin(Box{10, 10, 1026, 1026}, 0));
}

// Each dash stands at a whole number of inches, which names it in the results. Those at 5 and 2
// share a band and keep the order in which they were added, while 30 was added before 13 but is
// cut after it. The mark at 1 comes last.
TEST_F(Job, CutsInBandsAndOnlyWhatIsToBeCut) {
    const auto dash = [](double x) { return Outline::of(Line{{x, 0}, {x, 1}}); };
    const std::vector objects{add(dash(5)), add(dash(30)), add(dash(13)), add(dash(2))};
    // This dash is in a compound of Kind7 and must be missing from every result below.
    add(dash(7), CreateObj(CurrentLayer(), CompoundRecord{CompoundRecord::Subtype::Kind7}));
    add(dash(8), layerOfColor(1));
    add(dash(1), EntityHandle::RegMarks);
    const auto order = [&] {
        std::vector<int> inches;
        for (const Point start : startsOf(cut(panelOver({0, 0, 40, 1}))))
            inches.push_back(static_cast<int>(start.x / 1016));
        // A start at 5 inches is 5 x 1016 + 10 = 5090 units. The division gives 5.01, and the cast
        // drops the fraction.
        return inches;
    };
    EXPECT_THAT(order(), ElementsAre(5, 2, 13, 30, 1));
    // Without a layer the job takes all colours, so the dash at 8 joins in.
    job.layer = EntityHandle::None;
    EXPECT_THAT(order(), ElementsAre(5, 2, 13, 30, 8, 1));

    setup.promptPerColor = true;
    // The first colour is confirmed and the second cancelled. That leaves out the dash at 8, but
    // the mark is still cut.
    user.answers = {Answer::Yes, Answer::Cancel};
    EXPECT_THAT(order(), ElementsAre(5, 2, 13, 30, 1));
    EXPECT_EQ(user.questions.back(),
              "Click OK when plotter is ready for '" + ColorEntry(GetColorHandle(1)).name + "' color.");
    EXPECT_EQ(user.stopSignQuestions, user.questions);

    // A selection limits the cut to the selected dash, and the mark is cut with it.
    SetSelection(std::array{objects[1]});
    EXPECT_THAT(order(), ElementsAre(30, 1));
}

// The panel has 3 rows of 3 tiles, and the border gives each page one stroke, 9 in all. There are
// 2 pauses within each row and 2 between the rows, so 8 questions.
TEST_F(Job, CancellingAPauseLeavesOutTheRestOfTheRowOrOfTheJob) {
    setup.pauseBetweenPieces = setup.weedingBorder = setup.separateTiles = true;
    const PanelPlotInfo panel = panelOver({0, 0, 100, 60});
    EXPECT_EQ(cut(panel).size(), 9);
    EXPECT_EQ(user.questions.size(), 3 * 2 + 2);

    // The first Cancel comes after one page and ends the first row. The next answer lets the
    // second row begin, the two after it let its 3 pages be cut, and the last Cancel, between
    // rows, ends the job.
    user.answers = {Answer::Cancel, Answer::Yes, Answer::Yes, Answer::Yes, Answer::Cancel};
    EXPECT_EQ(cut(panel).size(), 1 + 3);
}

// One line runs along the 20 inches and one across the 4. The frame, its hole included, takes 4
// and 2 inches out of them, and the space between the two open lines takes 2 out of the long one.
TEST_F(Job, WeedLinesCrossTheWasteAndNeverTheArtwork) {
    ASSERT_TRUE(Valid(CreateCompoundObj(
        CurrentLayer(), {Outline::of(Box{8, 1, 12, 3}), Outline::of(Box{9, 1.5, 11, 2.5}).reversed()},
        Pattern::Filled)));
    // Two open lines that may be the sides of one shape.
    add(Outline::of(Line{{15, 1}, {15, 3}}));
    add(Outline::of(Line{{17, 1}, {17, 3}}));
    const std::vector<Stroke> artwork = cut(panelOver({0, 0, 20, 4}));
    setup.easyWeed = true;
    std::vector<Stroke> weed = cut(panelOver({0, 0, 20, 4}));
    // The artwork is cut first, so dropping as many strokes as it has leaves the weed lines.
    weed.erase(weed.begin(), weed.begin() + std::ssize(artwork));

    // Three pieces along and two across have 6 ends that face artwork, and each stops 0.02 inch
    // short: 14 + 2 - 0.12 = 15.88 inches.
    EXPECT_NEAR(InchesCut(weed), (20 - 4 - 2) + (4 - 2) - 6 * 0.02, 0.005);
    for (const Stroke& stroke : weed)
        for (const Point end : stroke)
            EXPECT_GT(DistanceTo(artwork, end), 15);
}

TEST_F(Job, OtherDestinationsGetTheSameBytes) {
    add(Outline::of(kSign));
    const PanelPlotInfo panel = panelOver(kSign);
    const std::string expected = send(panel);

    std::ostringstream stream;
    EXPECT_TRUE(DoCutPlot(panel, job, PlotDestination::Stream, &stream));
    EXPECT_EQ(stream.str(), expected);

    const ScratchDirectory scratch;
    DialogUser dialogs;
    // The answer has to be waiting before the cut, which opens the file dialog while it runs.
    dialogs.thenAccepts({{"fileNameEdit", (scratch / "saved.plt").c_str()}});
    EXPECT_TRUE(DoCutPlot(panel, job, PlotDestination::File));
    EXPECT_EQ(AsText(ReadWholeFile(scratch / "saved.plt").value()), expected);

    job.device.type = PlotDeviceType::HeldForJob;
    EXPECT_TRUE(DoCutPlot(panel, job, PlotDestination::OpenPort));
    // The equality also shows that the stream and the file above sent nothing to the port, as
    // their bytes would still be waiting there.
    EXPECT_EQ(cutter.take(), expected);

    // A device of this type refuses to write to a file, with one message.
    job.device.type = PlotDeviceType::PortOnly;
    EXPECT_FALSE(DoCutPlot(panel, job, PlotDestination::File));
    EXPECT_EQ(user.messages.size(), 1);
}

TEST(PlotLines, ComeInPiecesWithTheirEnds) {
    // A backspace removes the character before it, or nothing at the start, so the first line
    // becomes "ac". A pair of different line ends counts as one ending, while two carriage returns
    // are two. The limit of 5 splits the digits, and the byte FF is data and not the end of input.
    std::istringstream stream("\bab\bc\r\nd\n\re\r\r0123456\xFF");
    std::vector<std::string> lines;
    // An empty result means the end of the stream. A blank line still returns its line end, so it
    // does not stop the loop.
    for (std::string line; !(line = ReadPlotLine(stream, 5)).empty();)
        lines.push_back(line);
    EXPECT_THAT(lines, ElementsAre("ac\r\n", "d\n\r", "e\r", "\r", "01234", "56\xFF"));
}

}  // namespace
}  // namespace tavrix::test
