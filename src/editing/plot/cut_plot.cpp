/*
 * Checks that the panel fits the media, then cuts it by one of two routes. The direct route drives
 * the port page by page and can pause between pieces; the other writes each page line and its plot
 * data to a temporary file, which the spooler replays. Both take rows and pages in the same order.
 * A `PortSession` left unclosed on a failure breaks the job off as it goes out of scope.
 */
#include "editing/plot/cut_plot.h"

#include <fstream>

#include "editing/panels/panel_layout.h"
#include "editing/plot/page_placer.h"
#include "editing/plot/port_session.h"
#include "platform/files.h"
#include "tavcore/messages.h"
#include "tavcore/progress.h"

namespace tavrix {
namespace {

/// The rows that are on, bottom first.
std::vector<std::size_t> RowsToCut(const PanelPlotInfo& panel) {
    std::vector<std::size_t> rows;
    // The index is tested before it is lowered, so the unsigned count stops at zero without
    // wrapping: three rows give 2, 1, 0, the last row being the bottom one.
    for (std::size_t row = panel.rows.size(); row-- > 0;)
        if (panel.rows[row].plotted)
            rows.push_back(row);
    return rows;
}

/// Cancelling a pause leaves out the rest of the row, or of the job, and is no failure.
bool PlotRowsDirect(const PanelPlotInfo& panel, const PlotJob& job, PagePlacer& placer) {
    const bool pauses = job.setup.pauseBetweenPieces;
    const auto goesOn = [](Text question) { return FlushPlotOutput() && AskOkCancelById(question); };
    for (const std::size_t row : RowsToCut(panel)) {
        for (const PanelPage& page : PagesOfRow(panel, row, job.setup)) {
            // The order matters: `advance` brings out the piece just cut, and the flush sends it
            // on before the question appears.
            if (pauses && !page.opensRow && !(placer.advance() && goesOn(Text::NextTile)))
                break;
            if (!placer.placePage(page.layout) || !PlotPanelPage(job, page))
                return false;
        }
        // Row 0 is the top one and comes last, so nothing is left to ask about after it.
        if (pauses && row > 0 && !goesOn(Text::NextRow))
            break;
    }
    return placer.finish(job.setup.advanceAfterPlot);
}

bool PlotPanelDirect(const PanelPlotInfo& panel, const PlotJob& job) {
    PortSession port;
    if (!port.open(job.device))
        return false;
    PagePlacer placer(job.setup.media, panel.rotate);
    return (PlotRowsDirect(panel, job, placer) && port.close()) || ReportPlotFailure(placer.started());
}

bool PlotPanelSpooled(const PanelPlotInfo& panel, const PlotJob& job, PlotDestination destination,
                      std::ostream* stream) {
    const TemporaryFile file = TemporaryFile::named("temp.plt");
    std::ofstream spool(file.path(), std::ios::binary);
    const bool written = spool && WriteSpoolFile(panel, job, spool);
    // Closing flushes the last buffered bytes, so a full disk may show only here; the stream is
    // tested afterwards for that reason.
    spool.close();
    if (!spool) {
        ShowErrorById(Error::CannotOpenSpoolFile, "The temporary folder cannot be written, or is full.");
        return false;
    }
    return written && SendSpoolFile(file.path(), job, panel.rotate, destination, stream);
}

}  // namespace

bool WriteSpoolFile(const PanelPlotInfo& panel, const PlotJob& job, std::ostream& spool) {
    const auto writePage = [&](const PanelPage& page) {
        return SendPlotterString(FormatPageLine(page.layout)) && PlotPanelPage(job, page);
    };
    SetPlotOutputFile(&spool);
    const bool written = std::ranges::all_of(RowsToCut(panel), [&](std::size_t row) {
        return std::ranges::all_of(PagesOfRow(panel, row, job.setup), writePage);
    });
    // Reached after a failed page too, so that later output does not go to a stream that the
    // caller may have destroyed.
    SetPlotOutputFile(nullptr);
    return written;
}

bool CheckJobFitsMedia(std::span<const PanelPlotInfo> panels, const PanelSetupRecord& setup) {
    // A turned panel's rows run along the media and its tiles across it.
    PanelSetupRecord turned = setup;
    turned.setMediaSize(setup.media.height(), setup.media.width());
    const auto fits = [&](const PanelPlotInfo& panel) {
        return PanelFitsMedia(panel, panel.overlap, panel.rotate ? turned : setup);
    };
    if (std::ranges::all_of(panels, fits))
        return true;
    ShowMessage(
        Severity::Warning,
        "A strip or tile of this job is larger than the media, and the knife would run off it. A panel "
        "has at most " +
            std::to_string(kMaxPanelRows) + " strips of " + std::to_string(kMaxPanelTiles) +
            " tiles. Nothing has been cut: cut the job in parts, or choose larger media.");
    return false;
}

bool DoCutPlot(const PanelPlotInfo& panel, const PlotJob& job, PlotDestination destination,
               std::ostream* stream) {
    if (!CheckJobFitsMedia({&panel, 1}, job.setup))
        return false;
    const BusyIndicator status(LoadMessageText(Text::Plotting));
    // Such a device is not to be taken by another program while the job is being spooled.
    PortSession held;
    if (job.device.type == PlotDeviceType::HeldForJob && !held.open(job.device))
        return false;
    // The direct route sends a page's data once and keeps none of it, so two copies or two passes
    // need the file.
    const bool direct = job.setup.passes == 1 && panel.copies == 1 && destination == PlotDestination::Port &&
                        !job.device.toFile;
    // `held.close()` is true for a session that was never opened, so the other device types pass.
    return (direct ? PlotPanelDirect(panel, job) : PlotPanelSpooled(panel, job, destination, stream)) &&
           held.close();
}

}  // namespace tavrix
