// Holds the plotter's port open for one job, and reports what goes wrong with it.
#pragma once

#include <utility>

#include "tavcore/messages.h"
#include "tavcore/plot.h"

namespace tavrix {

/// A device that writes to a file has no cable or cutter to check: what failed is the file.
inline void ReportPlotFileNotWritten() {
    ShowMessage(Severity::Error,
                "The plot could not be written, so its file is as it was.\n\n" + PlotFailure());
}

/// A session that ends without `close` breaks the job off, so no way out leaves the port open or the knife
/// down.
class PortSession {
public:
    PortSession() = default;
    PortSession(const PortSession&) = delete;
    PortSession& operator=(const PortSession&) = delete;

    ~PortSession() {
        if (open_) {
            AbortPlotJob();
            ClosePlotterPort(PortClosing::Discard);
        }
    }

    bool open(const PlotDeviceRecord& device) {
        open_ = OpenPlotterPort(device);
        if (!open_ && device.toFile)
            ReportPlotFileNotWritten();
        else if (!open_)
            ShowErrorById(Error::CannotOpenPort, PlotFailure());
        return open_;
    }

    /// True once everything sent has left the port.
    bool close() { return !std::exchange(open_, false) || ClosePlotterPort(PortClosing::Drain); }

private:
    bool open_ = false;
};

/// Says why output has failed, unless the user stopped it. It answers false, for the job to return.
inline bool ReportPlotFailure(bool jobStarted) {
    if (PlotFailure().empty())
        return false;
    if (PlotFailureIsTheFile())
        ReportPlotFileNotWritten();
    else if (jobStarted)
        ShowErrorById(Error::PlotterStalled, PlotFailure());
    else
        ShowMessageById(Message::PlotterRefused, PlotFailure());
    return false;
}

}  // namespace tavrix
