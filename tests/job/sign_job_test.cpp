// A sign shop's whole job in the real program: lettering and a logo merged onto a long banner, scaled,
// placed, welded, outlined and shadowed, edited, tiled, cut colour by colour on a cutter at the end of a
// pseudo-terminal, printed, saved, and opened again after a restart.
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>

#include <QApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include "drive/drive_test.h"
#include "drive/dump.h"
#include "shell/palettes/color_bar.h"
#include "shell/palettes/dialog_color_bar.h"
#include "shell/palettes/grid_base.h"
#include "support/cutter.h"
#include "tavcore/command_id.h"
#include "tavcore/plot.h"
#include "tavcore/selection.h"
#include "tavcore/store.h"

namespace tavrix::test {
namespace {

using namespace testing;

constexpr double kBannerWidth = 96;
constexpr double kBannerHeight = 24;
constexpr double kLetterHeight = 6;
/// The logo, in points: a red square of two inches with a red disc over its corner, which weld into one
/// outline, and a black bar beneath.
constexpr std::string_view kLogoPostScript =
    "%!PS\n1 0 0 setrgbcolor\n0 0 moveto 144 0 lineto 144 144 lineto 0 144 lineto closepath fill\n"
    "216 144 moveto 144 144 72 0 360 arc closepath fill\n"
    "0 0 0 setrgbcolor\n0 -36 moveto 216 -36 lineto 216 -18 lineto 0 -18 lineto closepath fill\nshowpage\n";

void Write(const std::filesystem::path& file, std::string_view text) {
    std::ofstream(file, std::ios::binary) << text;
}

/// The palettes' widgets declare no meta-object of their own, so `findChild` cannot tell them apart.
template <class Widget>
Widget* FindWidget(const QObject& within) {
    for (QWidget* widget : within.findChildren<QWidget*>())
        if (auto* found = dynamic_cast<Widget*>(widget))
            return found;
    return nullptr;
}

/// Clicks the swatch of this item in a colour strip, as the user does. False if the strip has no such item.
bool ClickSwatch(QXGridBase& strip, int item) {
    strip.scrollToItem(item);
    for (int cell = 0; cell < strip.cellCount(); ++cell)
        if (strip.itemOfCell(cell) == item) {
            const QPointF at = strip.cellRect(cell).center();
            const QPointF global = strip.mapToGlobal(at);
            QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, {});
            QApplication::sendEvent(&strip, &press);
            QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, {}, {});
            QApplication::sendEvent(&strip, &release);
            return true;
        }
    return false;
}

/// The outlines of the dump's objects, as the cutter would see them, grouped by colour.
struct ColourFacts {
    Box box;
    double length = 0;
};

std::map<QString, ColourFacts> FactsByColour(const QJsonObject& dump) {
    std::map<QString, ColourFacts> facts;
    for (const QJsonValue object : dump["objects"].toArray()) {
        ColourFacts& colour = facts[object["colour"].toString()];
        for (const QJsonValue outline : object["outlines"].toArray()) {
            std::optional<Point> before;
            for (const QJsonValue value : outline["points"].toArray()) {
                const Point point{value[0].toDouble(), value[1].toDouble()};
                colour.box.add(point);
                if (before)
                    colour.length += Distance(*before, point);
                before = point;
            }
        }
    }
    return facts;
}

class SignJob : public testing::Test {
protected:
    ScratchDirectory scratch;
};

TEST_F(SignJob, FromMergedArtworkToCutVinylAndBackAfterARestart) {
    PseudoCutter cutter;
    QJsonObject saved;
    const std::filesystem::path shots = std::getenv("JOB_SCREENSHOTS") ? std::getenv("JOB_SCREENSHOTS") : "";
    {
        Driver program;
        const auto shot = [&](const char* name) {
            if (!shots.empty())
                program.screenshot().save(QString::fromStdString((shots / name).string() + ".png"));
        };
        ASSERT_TRUE(program.newDrawing(kBannerWidth, kBannerHeight));
        ASSERT_TRUE(
            program.command(CommandId::Preferences, {{{"textHeight", QString::number(kLetterHeight)}}}));

        Write(scratch / "lettering.txt", "OPEN\n");
        ASSERT_TRUE(program.import(FileType::Text, scratch / "lettering.txt"));
        Write(scratch / "logo.ps", kLogoPostScript);
        const std::string convert = "pstoedit -q -f ps2ai '" + (scratch / "logo.ps").string() + "' '" +
                                    (scratch / "LOGO.AI").string() + "' >/dev/null 2>&1";
        ASSERT_EQ(std::system(convert.c_str()), 0);
        ASSERT_TRUE(program.import(FileType::Illustrator, scratch / "LOGO.AI"));
        shot("1-merged");
        ASSERT_EQ(AllObjects().size(), 4U) << "the lettering and the logo's three shapes";
        // The lettering becomes outlines and moves 30 inches right and 6 down; the logo is scaled to a
        // foot by 14 inches and placed by its bottom left corner.
        ASSERT_TRUE(program.select({0}));
        ASSERT_TRUE(program.command(CommandId::ConvertToPath));
        const std::size_t letters = AllObjects().size() - 3;
        ASSERT_EQ(letters, 4U) << "each letter is an outline of its own";
        const auto lettering = [&] {
            Box box;
            for (std::size_t letter = 0; letter < letters; ++letter)
                box.add(GetObjBox(AllObjects()[letter]));
            return box;
        };
        const Box before = lettering();
        ASSERT_TRUE(program.select({0, 1, 2, 3}));
        ASSERT_TRUE(program.command(CommandId::Move, {{{"mode", "1"}, {"x", "30"}, {"y", "-6"}}}));
        const Box moved = before.shifted({30, -6});
        EXPECT_THAT(lettering(), IsBox(moved.left, moved.bottom, moved.right, moved.top));
        const std::vector<std::size_t> artwork{letters, letters + 1, letters + 2};
        ASSERT_TRUE(program.select(artwork));
        ASSERT_TRUE(program.command(CommandId::Resize, {{{"width", "12"}, {"height", "14"}}}));
        ASSERT_TRUE(program.click({6, 4}));
        shot("2-placed");

        ASSERT_TRUE(program.select({letters + 1, letters + 2}));
        ASSERT_TRUE(program.command(CommandId::Weld));
        shot("3-welded");
        ASSERT_EQ(AllObjects().size(), 6U);
        const EntityHandle logo = AllObjects()[5];
        EXPECT_THAT(GetObjBox(logo), IsBox(6, 6, 18, 18));
        const auto numberOf = [](EntityHandle object) {
            const std::vector<EntityHandle> all = AllObjects();
            return static_cast<std::size_t>(std::ranges::find(all, object) - all.begin());
        };

        // A blue contour round the lettering and a green shadow under the logo.
        auto* colours = FindWidget<QX_ColorBar>(*Driver::frame());
        ASSERT_NE(colours, nullptr);
        constexpr int kGreen = 3;
        constexpr int kBlue = 4;
        ASSERT_TRUE(program.click({50, 1}));
        ASSERT_TRUE(ClickSwatch(*colours, kBlue));
        ASSERT_TRUE(program.select({0, 1, 2, 3}));
        ASSERT_TRUE(program.command(CommandId::Contour, {{{"d1", "0.25"}}}));
        ASSERT_TRUE(program.click({50, 1}));
        ASSERT_TRUE(ClickSwatch(*colours, kGreen));
        ASSERT_TRUE(program.select({numberOf(logo)}));
        ASSERT_TRUE(program.command(CommandId::DropShadow,
                                    {{{"dx", "0.5"}, {"dy", "-0.5"}, {"colour", QString::number(kGreen)}}}));
        shot("4-outlined");
        std::map<QString, ColourFacts> facts = FactsByColour(DumpDrawing());
        EXPECT_THAT(facts, SizeIs(4));

        // The square's corner dragged down and left, taken back and done again. The node tool edits paths
        // only, and a weld makes a compound path even of a single outline.
        ASSERT_TRUE(program.click({50, 1}));
        ASSERT_TRUE(program.select({numberOf(logo)}));
        ASSERT_TRUE(program.command(CommandId::ReleaseCompound));
        ASSERT_EQ(SelectedObjects().size(), 1U);
        const EntityHandle outline = SelectedObjects()[0];
        ASSERT_TRUE(program.command(CommandId::NodeEdit));
        ASSERT_TRUE(program.drag({6, 6}, {4, 5}));
        shot("5-node");
        const auto welded = [&] { return GetObjBox(outline); };
        EXPECT_THAT(welded(), IsBox(4, 5, 18, 18));
        ASSERT_TRUE(program.command(CommandId::Undo));
        EXPECT_THAT(welded(), IsBox(6, 6, 18, 18));
        ASSERT_TRUE(program.command(CommandId::Redo));
        EXPECT_THAT(welded(), IsBox(4, 5, 18, 18));
        // With nothing selected, the whole drawing is cut.
        ASSERT_TRUE(program.command(CommandId::Pick));
        ASSERT_TRUE(program.click({50, 1}));
        const QJsonObject drawn = DumpDrawing();
        facts = FactsByColour(drawn);

        // Each colour cut on its own, on media that holds the whole banner.
        ASSERT_TRUE(program.command(CommandId::PlotterSetup,
                                    {.fields = {{"portName", QString::fromStdString(cutter.port())},
                                                {"deviceHeight", "30"},
                                                {"deviceLength", "120"}}}));
        std::map<QString, std::vector<Stroke>> cuts;
        const auto cutEachColour = [&](QDialog& dialog) {
            auto* strip = FindWidget<QX_DLGColorBar>(dialog);
            for (int item = 0; strip && ClickSwatch(*strip, item); ++item) {
                const QString name = dialog.findChild<QLabel*>("colorName")->text();
                dialog.findChild<QPushButton*>("cut")->click();
                cuts[name] = StrokesByHp2xx(cutter.take());
            }
            dialog.findChild<QPushButton*>("done")->click();
            return true;
        };
        ASSERT_TRUE(program.command(CommandId::CutPlot, {.leaveOpen = true}));
        shot("6-cut");
        program.answer({.dialog = cutEachColour});
        EXPECT_THAT(program.messages(), IsEmpty());
        for (const auto& [colour, fact] : facts) {
            SCOPED_TRACE(colour.toStdString());
            ASSERT_TRUE(cuts.contains(colour));
            const Box cut = BoxOfStrokes(cuts[colour]);
            // Every vertex lands on the nearest plotter unit.
            constexpr double kRounding = 1;
            EXPECT_NEAR(cut.width(), fact.box.width() * kPlotterUnitsPerInch, kRounding);
            EXPECT_NEAR(cut.height(), fact.box.height() * kPlotterUnitsPerInch, kRounding);
            // The cutter's flattening shortens each curve by a little.
            constexpr double kFlattening = 1e-3;
            EXPECT_NEAR(InchesCut(cuts[colour]), fact.length, kFlattening * fact.length);
        }

        // Registration marks at two corners, and the job tiled into panels of a cutter with shorter media.
        ASSERT_TRUE(program.command(CommandId::RegMark));
        ASSERT_TRUE(program.drag({2, 2}, {3, 3}));
        ASSERT_TRUE(program.drag({80, 20}, {81, 21}));
        ASSERT_TRUE(program.command(CommandId::Pick));
        shot("7-marks");
        ASSERT_TRUE(program.command(CommandId::PlotterSetup, {.fields = {{"deviceLength", "48"}}}));
        ASSERT_TRUE(program.command(CommandId::PanelMode));
        ASSERT_TRUE(program.command(CommandId::Panel));
        ASSERT_TRUE(program.click({50, 12}));
        shot("8-panels");
        ASSERT_TRUE(program.command(CommandId::DrawMode));
        ASSERT_TRUE(program.command(CommandId::CutPlot, {.leaveOpen = true}));
        shot("9-tiled");
        std::vector<Stroke> tiled;
        program.answer({.dialog = [&](QDialog& dialog) {
            dialog.findChild<QPushButton*>("cut")->click();
            tiled = StrokesByHp2xx(cutter.take());
            dialog.findChild<QPushButton*>("done")->click();
            return true;
        }});
        // The first colour, black, in two tiles that follow each other along the roll, a page of the media
        // each. A stroke may end on the seam, but none runs from one page into the next, and between them
        // the pages cut all of the colour.
        constexpr double kPage = 48 * kPlotterUnitsPerInch;
        constexpr double kJobCorner = 10;
        constexpr double kRounding = 1;
        const auto pageOf = [&](double x) { return static_cast<int>(std::floor((x - kJobCorner) / kPage)); };
        std::set<int> pagesCut;
        for (const Stroke& stroke : tiled) {
            const Box box = BoxOfStrokes({stroke});
            const int page = pageOf(box.left + kRounding);
            EXPECT_EQ(page, pageOf(box.right - kRounding))
                << "a stroke from " << box.left << " to " << box.right;
            pagesCut.insert(page);
        }
        EXPECT_THAT(pagesCut, ElementsAre(0, 1));
        EXPECT_GT(InchesCut(tiled), facts["Black"].length);

        ASSERT_TRUE(program.print(scratch / "proof.pdf"));
        const std::string pages = "gs -q -dNODISPLAY -dNOSAFER -c '(" + (scratch / "proof.pdf").string() +
                                  ") (r) file runpdfbegin pdfpagecount = quit' > '" +
                                  (scratch / "pages").string() + "' 2>&1";
        ASSERT_EQ(std::system(pages.c_str()), 0);
        std::ifstream pageCount(scratch / "pages");
        int count = 0;
        pageCount >> count;
        EXPECT_EQ(count, 1);
        // Fitted to the page, the ink keeps the artwork's proportions.
        const std::string inked =
            "gs -q -dNOPAUSE -dBATCH -sDEVICE=bbox '" + (scratch / "proof.pdf").string() +
            "' 2>&1 | grep '^%%HiResBoundingBox' > '" + (scratch / "ink").string() + "'";
        ASSERT_EQ(std::system(inked.c_str()), 0);
        std::ifstream ink(scratch / "ink");
        std::string label;
        Box printed;
        ink >> label >> printed.left >> printed.bottom >> printed.right >> printed.top;
        Box drawing;
        for (const auto& [colour, fact] : facts)
            drawing.add(fact.box);
        constexpr double kInkSpread = 0.01;
        EXPECT_NEAR(printed.width() / printed.height(), drawing.width() / drawing.height(),
                    kInkSpread * drawing.width() / drawing.height());

        ASSERT_TRUE(program.save(scratch / "banner.zr"));
        saved = DumpDrawing();
        shot("10-saved");
        EXPECT_TRUE(program.command(CommandId::Exit));
        EXPECT_EQ(program.exitStatus(), 0);
    }
    Driver again(Driver::Settings::Kept, scratch / "banner.zr");
    EXPECT_THAT(again.messages(), IsEmpty());
    if (!shots.empty())
        again.screenshot().save(QString::fromStdString((shots / "11-reopened.png").string()));
    QJsonObject reopened = DumpDrawing();
    saved.remove("modified");
    reopened.remove("modified");
    EXPECT_EQ(reopened, saved);
}

}  // namespace
}  // namespace tavrix::test
