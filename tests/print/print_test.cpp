// Printing to PDF on Letter paper, measured by ghostscript: how many pages, and where the ink lies on them.
#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>

#include "drive/drive_test.h"
#include "output/print/print_dialog.h"
#include "output/print/print_params.h"
#include "output/print/printer_selection.h"
#include "platform/files.h"
#include "support/small_disk.h"
#include "tavcore/view.h"

namespace tavrix::test {
namespace {

using namespace testing;

constexpr double kPointsPerInch = 72;
/// A bounding box is found to a pixel of ghostscript's, and outlines are half a point wide.
constexpr double kPointTolerance = 1.5;

// The members stand in the order in which ghostscript prints a bounding box, since InkBoxes fills
// them by position.
struct PageBox {
    double left, bottom, right, top;
};

/// The box of the ink on each page, in points from the paper's lower left corner.
std::vector<PageBox> InkBoxes(const std::filesystem::path& pdf) {
    QProcess gs;
    // The bbox device draws nothing; it reports one box for each page, and does so on standard
    // error, so that is the stream read below. If ghostscript cannot start, the list comes back
    // empty and the callers' page counts fail.
    gs.start("gs", {"-q", "-dNOPAUSE", "-dBATCH", "-dSAFER", "-sDEVICE=bbox", QString::fromStdString(pdf)});
    gs.waitForFinished(60000);
    std::vector<PageBox> boxes;
    for (const QByteArray& line : gs.readAllStandardError().split('\n'))
        if (line.startsWith("%%HiResBoundingBox:")) {
            // Runs of blanks are squeezed first, so the label is word 0 and the four numbers are
            // words 1 to 4.
            const QList<QByteArray> words = line.simplified().split(' ');
            boxes.push_back(
                {words[1].toDouble(), words[2].toDouble(), words[3].toDouble(), words[4].toDouble()});
        }
    return boxes;
}

/// Columns, from the paper's left edge, that hold ink in the pixel row so many points from the top of the
/// first page, as ghostscript draws it at one pixel a point.
std::vector<int> InkInRow(const std::filesystem::path& pdf, int row) {
    const std::filesystem::path pgm = pdf.parent_path() / "page.pgm";
    QProcess gs;
    // At 72 dots an inch a column number is also a distance in points, so a Letter page gives 612
    // columns and 792 rows.
    gs.start("gs",
             {"-q", "-dNOPAUSE", "-dBATCH", "-dSAFER", "-dFirstPage=1", "-dLastPage=1", "-r72",
              "-sDEVICE=pgmraw", "-sOutputFile=" + QString::fromStdString(pgm), QString::fromStdString(pdf)});
    gs.waitForFinished(60000);
    const std::optional<Bytes> image = ReadWholeFile(pgm);
    std::vector<int> ink;
    if (!image)
        return ink;
    // "P5", comment lines, "width height 255", and one byte a pixel.
    const std::string text(image->begin(), image->end());
    std::istringstream header(text);
    std::string word;
    std::vector<int> numbers;
    // Stops at the third number, the largest grey value, because the bytes after it are pixels and
    // must not be read as words. A word that starts with '#' takes the rest of its line with it.
    while (numbers.size() < 3 && header >> word)
        if (word.starts_with('#'))
            std::getline(header, word);
        else if (word != "P5")
            numbers.push_back(std::stoi(word));
    const int width = numbers.at(0);
    // Exactly one whitespace byte parts the header from the pixels, hence the 1. Skipping
    // whitespace in general could swallow pixels whose values look like blanks.
    const std::size_t start = static_cast<std::size_t>(header.tellg()) + 1;
    // Anything darker than middle grey counts as ink. The cast matters where char is signed:
    // white, 255, would read as -1 and pass for ink.
    for (int column = 0; column < width; ++column)
        if (static_cast<unsigned char>(text[start + static_cast<std::size_t>(row * width + column)]) < 128)
            ink.push_back(column);
    return ink;
}

// Sends the output of each test to a PDF in the scratch folder. The path is a member with an
// initializer, so it is ready before the constructor's body hands it on.
class Printing : public DriveTest {
protected:
    Printing() { PrintToPdfFile(pdf); }

    // A failed assertion here ends this helper but not the test that called it, so the test runs
    // on with the failure recorded.
    void drawBox(Point from, Point to) {
        ASSERT_TRUE(command(CommandId::Box));
        ASSERT_TRUE(drag(from, to));
    }

    /// Prints with these margins, from a tile origin at `origin`, answering the options with `fields`.
    bool print(std::vector<std::pair<QString, QString>> fields, Point origin, double margins = 0.25) {
        // The origin goes in through the stored parameters, as the one setting here that is not
        // passed as a dialog field. Loading first keeps the other stored values as they were.
        PrintParamBlock params = LoadParams<PrintParamBlock>();
        params.origin = origin;
        StoreParams(params);
        const QString margin = QString::number(margins);
        for (const char* side : {"left", "top", "right", "bottom"})
            fields.emplace_back(side, margin);
        // With the old file gone, a PDF found afterwards must come from this print; the tests of
        // refused prints rely on that.
        std::filesystem::remove(pdf);
        // The hook clicks "margins" in the options dialog alone and returns false without closing
        // anything. Hooks in this document that close their dialog themselves return true.
        return command(CommandId::Print, {.fields = fields, .dialog = [](QDialog& dialog) {
                                              if (dialog.objectName() == "printOptions")
                                                  dialog.findChild<QAbstractButton*>("margins")->click();
                                              return false;
                                          }});
    }

    std::filesystem::path pdf = scratch.path() / "printed.pdf";
};

TEST_F(Printing, TilesAtOneToOneCoverTheDrawingWithMarksOnEachPage) {
    struct Case {
        double width;
        std::size_t pages;
    };
    for (const auto [width, pages] : {Case{20, 3}, Case{16.005, 2}}) {
        ASSERT_TRUE(newDrawing(24, 12));
        // A new drawing does not keep the PDF chosen for the one before, so the scratch file has
        // to be named again after newDrawing.
        PrintToPdfFile(pdf);
        drawBox({1, 1}, {1 + width, 6});
        // The tiles start at the box's own lower left corner; another origin could shift the box
        // across more tiles and change the page count.
        ASSERT_TRUE(print({{"mode", "1"}, {"ratio", "1"}}, {1, 1}));
        const std::vector<PageBox> boxes = InkBoxes(pdf);
        ASSERT_EQ(boxes.size(), pages) << width;
        // The marks lie just inside each tile, which is the paper less its quarter-inch margins.
        for (const PageBox& box : boxes) {
            // A quarter inch is 18 points, and Letter paper is 612 by 792 points. The box need not
            // reach the tile's edges, so it is the marks that put ink there, even on a last page
            // that is half empty.
            EXPECT_NEAR(box.left, 18, kPointTolerance);
            EXPECT_NEAR(box.bottom, 18, kPointTolerance);
            EXPECT_NEAR(box.right, 612 - 18, kPointTolerance);
            EXPECT_NEAR(box.top, 792 - 18, kPointTolerance);
        }
    }
}

TEST_F(Printing, AtRatioTwoAFourInchSquarePrintsTwoInchesWide) {
    drawBox({2, 2}, {6, 6});
    ASSERT_TRUE(print({{"mode", "1"}, {"ratio", "2"}}, {2, 2}));
    ASSERT_EQ(InkBoxes(pdf).size(), 1u);
    // One inch above the tile's lower edge, clear of the marks in its corners.
    const std::vector<int> ink = InkInRow(pdf, 792 - 18 - 72);
    ASSERT_FALSE(ink.empty());
    // The row crosses the square halfway up its two inches, so it meets just the left and right
    // sides: near columns 18 and 162, which are 144 points apart. Whole pixels make the tolerance
    // wider here.
    EXPECT_NEAR(ink.back() - ink.front(), 2 * kPointsPerInch, 2);
    EXPECT_NEAR(ink.front(), 18, 2);
}

// The drawing is 20 by 5 inches, so the width sets the scale. Quarter-inch margins leave 8 inches,
// a scale of 0.4 and a height of 2; one-inch margins leave 6.5, a scale of 0.325 and a height of
// 1.625.
TEST_F(Printing, FitToPaperFillsTheSpaceInsideTheMarginsWhole) {
    struct Case {
        double margins;
        double width, height;
    };
    drawBox({1, 1}, {21, 6});
    for (const auto [margins, width, height] : {Case{0.25, 8, 2}, Case{1, 6.5, 1.625}}) {
        ASSERT_TRUE(print({{"mode", "0"}}, {0, 0}, margins));
        const std::vector<PageBox> boxes = InkBoxes(pdf);
        ASSERT_EQ(boxes.size(), 1u);
        const PageBox& box = boxes[0];
        // The outline is whole, so its half-point pen reaches a little beyond the drawing's size.
        EXPECT_NEAR(box.right - box.left, width * kPointsPerInch, kPointTolerance) << margins;
        EXPECT_NEAR(box.top - box.bottom, height * kPointsPerInch, kPointTolerance) << margins;
        EXPECT_NEAR(box.left, margins * kPointsPerInch, kPointTolerance) << margins;
        // The drawing is centred up the page, and 396 is half of 792.
        EXPECT_NEAR((box.top + box.bottom) / 2, 396, kPointTolerance) << margins;
    }
}

// The second box becomes a guide that is larger than the first. If it counted towards the extent,
// 22 inches would have to fit in 8 and the first box would shrink to about 7.3 inches wide; if it
// were drawn, the ink would be too tall.
TEST_F(Printing, OnlyTheObjectsPrintNotTheGridGuidesOrSelection) {
    drawBox({1, 1}, {21, 6});
    drawBox({2, 8}, {23, 11});
    ASSERT_TRUE(select({1}));
    ASSERT_TRUE(command(CommandId::MakeGuide));
    ASSERT_TRUE(command(CommandId::ShowGrid));
    // Selects the box that does print, so that any selection marks would fall around it and
    // enlarge the measured ink.
    ASSERT_TRUE(select({0}));
    ASSERT_TRUE(print({{"mode", "0"}}, {0, 0}));
    const std::vector<PageBox> boxes = InkBoxes(pdf);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NEAR(boxes[0].right - boxes[0].left, 8 * kPointsPerInch, kPointTolerance);
    EXPECT_NEAR(boxes[0].top - boxes[0].bottom, 2 * kPointsPerInch, kPointTolerance);
}

TEST_F(Printing, RatiosThatLeaveNoRoomOrNeedEndlessPagesAreRefused) {
    drawBox({1, 1}, {21, 6});
    // A copy taken before any print, to show that neither a refused nor a finished print leaves
    // the screen's view changed.
    const ViewRecord screen = GetViewRecord();
    struct Case {
        const char* ratio;
        const char* reason;
    };
    // A hundredth makes tiles of 0.08 by 0.105 inches: 250 by 48 of them.
    for (const auto [ratio, reason] :
         {Case{"0", "no part of the drawing fits"}, Case{"-1", "no part"},
          Case{"0.01", "more than 2000 pages"}, Case{"1e-300", "more than 2000"}}) {
        // Ratio 0 gives tiles no size and -1 a negative one. At 0.01 the count is 12000 pages, and
        // at 1e-300 it is far beyond what any integer type holds, so it must be refused before it
        // is turned into one.
        EXPECT_FALSE(print({{"mode", "1"}, {"ratio", ratio}}, {1, 1})) << ratio;
        EXPECT_FALSE(std::filesystem::exists(pdf)) << ratio;
        // This must stop the test, because back() on an empty list is undefined.
        ASSERT_FALSE(messages().empty());
        EXPECT_THAT(messages().back(), AllOf(HasSubstr("Nothing was printed"), HasSubstr(reason))) << ratio;
    }
    // Five inches from both sides exceed the 8.5-inch width, although an inch of height remains:
    // one direction without room is enough to refuse.
    EXPECT_FALSE(print({{"mode", "0"}}, {1, 1}, 5)) << "margins that meet";
    EXPECT_THAT(messages().back(), HasSubstr("no part of the drawing fits"));
    EXPECT_EQ(GetViewRecord(), screen);

    // At ratio 2 a tile covers 16 by 21 inches of the drawing, so the same box is accepted and
    // takes two pages.
    ASSERT_TRUE(print({{"mode", "1"}, {"ratio", "2"}}, {1, 1}));
    EXPECT_EQ(GetViewRecord(), screen);
}

TEST_F(Printing, AnEmptyOrFlatDrawingGivesAWarning) {
    EXPECT_FALSE(command(CommandId::Print));
    // A single level line, in plotter units of 1016 an inch.
    const std::filesystem::path line = scratch.path() / "line.plt";
    // The pen goes down at 1 inch and draws to 8 inches at the same height, so the extent is 7
    // inches wide and has no height to scale by.
    ASSERT_TRUE(ReplaceFile(line, AsBytes("IN;SP1;PU1016,1016;PD8128,1016;PU;")));
    ASSERT_TRUE(import(FileType::Hpgl, line));
    // Shows that the import made an object, so the second warning comes from flatness and not from
    // an empty drawing.
    ASSERT_EQ(AllObjects().size(), 1u);
    EXPECT_FALSE(command(CommandId::Print));
    EXPECT_THAT(messages(),
                ElementsAre(HasSubstr("There is nothing to print"), HasSubstr("nothing to print")));
    EXPECT_FALSE(std::filesystem::exists(pdf));
}

TEST_F(Printing, APdfFileThatTheDiskHasNoRoomForSaysSoAndLeavesTheOldOne) {
    const SmallDisk disk;
    const std::filesystem::path target = disk / "printed.pdf";
    PrintToPdfFile(target);
    drawBox({1, 1}, {21, 6});
    // Runs the command directly, since print() would first delete the old file, and would do so at
    // the scratch path rather than on this disk.
    ASSERT_TRUE(command(CommandId::Print, {.fields = {{"mode", "0"}}}));
    const std::optional<Bytes> old = ReadWholeFile(target);
    ASSERT_EQ(InkBoxes(target).size(), 1u);

    // The drawing changes before the second print, so a PDF that was replaced after all would
    // differ from the bytes kept in `old`.
    drawBox({2, 7}, {8, 11});
    disk.leaveFree(0);
    EXPECT_FALSE(command(CommandId::Print, {.fields = {{"mode", "0"}}}));
    EXPECT_THAT(messages(), ElementsAre(AllOf(HasSubstr(target.string()), HasSubstr("disk is full"))));
    EXPECT_EQ(ReadWholeFile(target), old);
    // The folder is listed to show that a failed print leaves no partial file beside the old PDF.
    // Directory order is unspecified, so the names are compared in any order.
    std::vector<std::filesystem::path> left;
    for (const auto& entry : std::filesystem::directory_iterator(disk.path()))
        left.push_back(entry.path().filename());
    EXPECT_THAT(left, UnorderedElementsAre("printed.pdf", "filler"));
}

TEST_F(Printing, APdfFileWhoseNameIsAsLongAsNamesGoInLettersOfAnyLanguageIsPrinted) {
    // Each added letter is two bytes in UTF-8: 4 bytes and 123 letters make 250, and ".pdf" makes
    // 254. File systems commonly allow 255 bytes, so a working name made by adding even a short
    // suffix would not fit, though the name has just 127 letters before its extension.
    std::string name = "Sign";
    while (name.size() < 250)
        name += "\xC3\xA9";
    const std::filesystem::path target = scratch.path() / (name + ".pdf");
    PrintToPdfFile(target);
    drawBox({1, 1}, {21, 6});
    EXPECT_TRUE(command(CommandId::Print, {.fields = {{"mode", "0"}}}));
    EXPECT_THAT(messages(), IsEmpty());
    EXPECT_EQ(InkBoxes(target).size(), 1u);
}

TEST_F(Printing, APrinterThatCannotStartTheJobIsReported) {
    drawBox({1, 1}, {21, 6});
    // The folder is never created, so the output file cannot be opened.
    const std::filesystem::path nowhere = scratch.path() / "no such folder" / "printed.pdf";
    PrintToPdfFile(nowhere);
    EXPECT_FALSE(command(CommandId::Print));
    EXPECT_FALSE(std::filesystem::exists(nowhere));
    ASSERT_FALSE(messages().empty());
    EXPECT_THAT(messages().back(),
                testing::AllOf(HasSubstr("could not start the job"), HasSubstr("folder does not exist")));
}

TEST_F(Printing, PrinterSetupShowsThePrintDialogWithoutAPrintButton) {
    QString shown;
    QStringList buttons;
    EXPECT_TRUE(command(CommandId::PrinterSetup, {.answer = Answer::Cancel, .dialog = [&](QDialog& dialog) {
                                                      // The meta object gives the class of the dialog that
                                                      // is really open, not the QDialog of the parameter.
                                                      shown = dialog.metaObject()->className();
                                                      // The search also finds hidden buttons, so these are
                                                      // filtered out. Removing '&', which marks the
                                                      // shortcut key, lets the labels compare as plain
                                                      // words.
                                                      for (const QPushButton* button :
                                                           dialog.findChildren<QPushButton*>())
                                                          if (button->isVisible())
                                                              buttons << button->text().remove('&');
                                                      dialog.reject();
                                                      return true;
                                                  }}));
    EXPECT_EQ(shown, "QPrintDialog");
    // Choosing a printer prints nothing, so the button that takes the choice does not say that it does.
    EXPECT_FALSE(buttons.contains("Print")) << buttons.join(", ").toStdString();
    EXPECT_TRUE(buttons.contains("OK")) << buttons.join(", ").toStdString();
}

// Only the last extension is replaced, so "open.sign.zr" keeps its inner dot. An empty drawing
// path takes the folder given as the second argument and the name "Untitled".
TEST(PdfFiles, ADrawingPrintsBesideItselfAndOneNeverSavedInTheLastFolder) {
    EXPECT_EQ(PdfFileFor("/shop/jobs/banner.zr", "/tmp"), std::filesystem::path("/shop/jobs/banner.pdf"));
    EXPECT_EQ(PdfFileFor("/shop/jobs/open.sign.zr", "/tmp"),
              std::filesystem::path("/shop/jobs/open.sign.pdf"));
    EXPECT_EQ(PdfFileFor({}, "/shop/proofs"), std::filesystem::path("/shop/proofs/Untitled.pdf"));
}

TEST_F(Printing, PrinterSetupOffersThePdfFileOfTheDrawingAndKeepsOneChosenForIt) {
    // Reads the file name while the dialog is open, then cancels, so that asking does not itself
    // make a choice.
    const auto offered = [this] {
        QString file;
        EXPECT_TRUE(
            command(CommandId::PrinterSetup, {.answer = Answer::Cancel, .dialog = [&](QDialog& dialog) {
                                                  file = PrinterSelection().outputFileName();
                                                  dialog.reject();
                                                  return true;
                                              }}));
        return std::filesystem::path(file.toStdString());
    };
    drawBox({1, 1}, {21, 6});
    EXPECT_EQ(offered(), pdf);

    const std::filesystem::path jobs = scratch.path() / "jobs";
    std::filesystem::create_directory(jobs);
    // Saving gives the drawing a new name, and the offer follows it, replacing the scratch file
    // chosen before the save. A file chosen after the save, as below, stays.
    ASSERT_TRUE(save(jobs / "banner.zr"));
    EXPECT_EQ(offered(), jobs / "banner.pdf");

    const std::filesystem::path proof = scratch.path() / "proof.pdf";
    PrintToPdfFile(proof);
    EXPECT_EQ(offered(), proof);

    ASSERT_TRUE(closeDrawing());
    ASSERT_TRUE(newDrawing(24, 12));
    // The choice of proof.pdf ended with its drawing. The new one is offered a file in the scratch
    // folder, not in "jobs", where the last save went.
    EXPECT_EQ(offered(), scratch.path() / "Untitled.pdf");

    // A file named in the dialog itself is what the print that follows writes.
    const std::filesystem::path typed = scratch.path() / "typed.pdf";
    drawBox({1, 1}, {21, 6});
    ASSERT_TRUE(save(jobs / "sign.zr"));
    ASSERT_TRUE(command(CommandId::PrinterSetup, {.dialog = [&](QDialog& dialog) {
                            auto* edit = dialog.findChild<QLineEdit*>("filename");
                            // A fatal assertion cannot be used in a lambda that returns a value,
                            // so a missing field is recorded and the dialog is still closed.
                            EXPECT_NE(edit, nullptr);
                            if (edit)
                                edit->setText(QString::fromStdString(typed));
                            dialog.accept();
                            return true;
                        }}));
    ASSERT_TRUE(command(CommandId::Print));
    EXPECT_TRUE(std::filesystem::exists(typed));
}

// Half an inch to the foot is a ratio of 12 / 0.5 = 24. A ratio off by 0.005 still counts as that
// scale, one off by 0.02 does not, and whatever matches no scale falls to "User".
TEST(PrintScales, ARatioSelectsTheScaleItIsNearest) {
    struct Case {
        double ratio;
        std::string_view name;
    };
    for (const auto [ratio, name] :
         {Case{24.005, "1/2\" = 1'"}, Case{24.02, "User"}, Case{1, "1\" = 1\""}, Case{7, "User"}})
        EXPECT_EQ(kDrawingScales[ScaleOfRatio(ratio)].name, name) << ratio;
}

TEST_F(Printing, TheOptionsShowTheScaleOfTheRatio) {
    drawBox({1, 1}, {21, 6});
    PrintParamBlock params = LoadParams<PrintParamBlock>();
    params.mode = PrintParamBlock::Mode::Scale;
    for (const auto& [ratio, name] : {std::pair{24.005, "1/2\" = 1'"}, std::pair{24.02, "User"}}) {
        params.ratio = ratio;
        // The dialog is built but never run, as the scale is already chosen when the constructor
        // returns.
        TQXPrintDialog dialog(PrintExtent(), params, {}, nullptr);
        EXPECT_EQ(dialog.findChild<QComboBox*>("scale")->currentText().toStdString(), name) << ratio;
    }
}

}  // namespace
}  // namespace tavrix::test
