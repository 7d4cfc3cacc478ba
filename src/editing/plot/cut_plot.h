// The job: one panel, cut page by page. One pass of one copy goes straight to the port; any other job is
// written to the spool file first and replayed from there.
#pragma once

#include <span>

#include "editing/plot/spooler.h"

namespace tavrix {

/// False, after telling the user, when a strip or tile of one of the panels is larger than the media. A
/// panel has at most `kMaxPanelRows` strips of `kMaxPanelTiles` tiles, so a very large job can have such.
bool CheckJobFitsMedia(std::span<const PanelPlotInfo> panels, const PanelSetupRecord& setup);

/// False when it failed, which is reported, or was stopped. The port is closed either way. A job that does
/// not fit the media is refused before anything is sent.
/// `stream` is for `PlotDestination::Stream`.
bool DoCutPlot(const PanelPlotInfo& panel, const PlotJob& job,
               PlotDestination destination = PlotDestination::Port, std::ostream* stream = nullptr);

/// Writes the pages of the panel's rows that are on. Failures are left for the caller to report.
bool WriteSpoolFile(const PanelPlotInfo& panel, const PlotJob& job, std::ostream& spool);

}  // namespace tavrix
