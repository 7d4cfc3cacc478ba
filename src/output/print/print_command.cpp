/*
 * Runs the print command from the drawing's extent to the printed pages. HF_Print() measures the
 * drawing and the printer, lets the user settle the options, lays out the pages and hands them to
 * PrintPages(); each stage can end the command early with its own result. The parameter block
 * carries the settings between the stages and is stored for later prints.
 */
#include "output/print/print_command.h"

#include <QPrinter>

#include "output/print/print_dialog.h"
#include "output/print/print_pages.h"
#include "output/print/printer_selection.h"
#include "tavcore/document.h"
#include "tavcore/maths.h"
#include "tavcore/messages.h"
#include "tavcore/trace.h"

namespace tavrix {
namespace {

/// A drawing thinner than this has nothing that a page could show.
constexpr double kLeastExtent = 1e-8;

/// Margins that centre the reach of the printer on the paper. They replace those of an earlier print,
/// since another printer may reach less far.
PrintMargins CentredMargins(const PrinterMeasures& measures) {
    // Paper of 8.5 by 11 with a printable area of 8 by 10.5 gives 0.25 on every side.
    const Point spare = (measures.paper - measures.printable) / 2;
    return {.top = spare.y, .bottom = spare.y, .left = spare.x, .right = spare.x};
}

void ReportTilingProblem(TilingProblem problem) {
    switch (problem) {
    case TilingProblem::NoRoom:
        return ShowMessage(
            Severity::Warning,
            "Nothing was printed: at this ratio, or with these margins, no part of the drawing "
            "fits on a page.");
    case TilingProblem::TooManyPages:
        return ShowMessage(Severity::Warning,
                           "Nothing was printed: at this ratio the drawing needs more than " +
                               std::to_string(kMostPages) +
                               " pages. Choose a larger ratio, or Fit to paper.");
    }
}

}  // namespace

int HF_Print(ToolEventRecord& event) {
    const Box extent = PrintExtent();
    // Either direction being too thin is enough to stop here. The zero box that PrintExtent()
    // gives for an empty drawing is caught by this test too.
    if (std::abs(extent.width()) < kLeastExtent || std::abs(extent.height()) < kLeastExtent) {
        ShowWarningById(Warning::NothingToPrint);
        return event.nothingDone();
    }
    QPrinter* printer = GetPrinter();
    if (!printer) {
        ShowMessageById(Message::NoPrinter);
        return event.done();
    }
    const PrinterMeasures measures = MeasurePrinter(*printer);
    PrintParamBlock params = LoadParams<PrintParamBlock>();
    params.paper = measures.paper;
    params.printable = measures.printable;
    params.margins = CentredMargins(measures);
    // Stored before the options are shown, so the printer's measures and the new margins are kept
    // even if the user cancels.
    StoreParams(params);
    if (!RunPrintOptions(extent, params, PrinterDeviceName(*printer)))
        return event.done();
    // Stored before the layout is tried, so the user's choices survive a ratio that is then
    // refused.
    StoreParams(params);

    const Tiling tiling = LayOutPages(extent, params);
    if (tiling.problem) {
        ReportTilingProblem(*tiling.problem);
        return event.nothingDone();
    }
    const std::filesystem::path file = DocState().fileName;
    const std::string name = file.empty() ? "Untitled" : file.filename().string();
    // The mode is asked first because the options dialog sets registrationMarks on OK in either
    // mode; a fitted page must not be taken for a marked tile.
    const PageKind kind = params.mode == PrintParamBlock::Mode::FitToPaper ? PageKind::Fitted
                          : params.registrationMarks                       ? PageKind::MarkedTile
                                                                           : PageKind::Tile;
    return event.doneIf(PrintPages(*printer, tiling.pages, params, kind, name));
}

int HF_PrintSetup(ToolEventRecord& event) {
    RunPrinterSetup();
    return event.done();
}

int HF_DrawPrintRegMark(ToolEventRecord& event) {
    DebugPrintf("HF_DrawPrintRegMark");
    return event.nothingDone();
}

}  // namespace tavrix
