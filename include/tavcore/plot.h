// The plotter: its port, the HP-GL that it is sent, and the pen that cuts the drawing page by page.
// One job runs at a time. Once output has failed or the user has stopped it, every operation answers false.
//
// A page is cut with relative moves and ends where it began, so its bytes can be replayed at any place.
// Within a page positions are the drawing's; outside they are inches on the media.
#pragma once

#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "tavcore/affine.h"
#include "tavcore/handle.h"
#include "tavcore/plot_setup.h"

namespace tavrix {

inline constexpr double kPlotterUnitsPerInch = 1016;

// The port

enum class PortClosing { Drain, Discard };

/// Opening the port while it is open, and closing it while it is closed, are harmless.
[[nodiscard]] bool OpenPlotterPort(const PlotDeviceRecord& device);
/// For moving the head by hand, which a file cannot do.
[[nodiscard]] bool OpenPlotterPortLive(const PlotDeviceRecord& device);
/// False when it was to drain and could not. The port is closed either way.
bool ClosePlotterPort(PortClosing closing);

/// While one lives, the jobs sent to a file device follow one another in its file and do not replace it.
class PlotRun {
public:
    PlotRun();
    ~PlotRun();
    PlotRun(const PlotRun&) = delete;
    PlotRun& operator=(const PlotRun&) = delete;
};

/// Output goes to this stream, or to the port when there is none.
void SetPlotOutputFile(std::ostream* stream);

/// Adds and alters nothing, and keeps its order with the pen's output.
bool SendPlotterString(std::string_view bytes);
/// The same, handed on without delay.
bool SendPlotterDriverData(std::string_view bytes);
/// Waits on the device's flow control for as long as it takes, or until the user stops the job.
bool FlushPlotOutput();

/// Why the output failed; empty when it has not, or was only stopped.
const std::string& PlotFailure();
/// Whether it failed because the port's file could not be written, rather than a device.
bool PlotFailureIsTheFile();

void SetPlotAbortRequest(bool stop);
/// Whether the job is to stop, by that request or through the progress indicator.
bool PlotAbortRequested();
/// Drops what has not been sent, ends any instruction under way and lifts the knife. It takes well under
/// a second; if the device takes nothing in that time, the next job begins by making up for it.
void AbortPlotJob();

// The media

/// Where a job has got to. The media is taken to be a roll, so the distance along it only grows.
struct PlotPlacement {
    /// Where the job starts on the media.
    Point origin;
    double along = 0;
    double across = 0;
};

/// Initialises the device and moves to the job's start.
bool PlaceFirstPlotPage(const PlotPlacement& placement);
/// Moves on along the media, and back to the job's lower edge.
bool AdvancePlotMedia(PlotPlacement& placement, double distance);
/// Moves on across the media.
bool PlacePlotCopy(PlotPlacement& placement, double step);
/// Puts the pen away. After `feedPage` the device takes the head's place for the start of the next job.
bool FinishPlotJob(bool feedPage);

bool MovePlotHeadTo(Point onMedia);
/// Traces a box of this length and height from where the head is, with the knife up.
bool ShowJobOnPlotter(Point size);
/// Asks the device for the edges of the media that is loaded, and leaves the port closed.
std::optional<Box> PollMediaSize(const PlotDeviceRecord& device);

// The page

struct PlotPage {
    /// The part of the drawing that is cut, edges included.
    Box window;
    bool mirror = false;
    /// A quarter turn clockwise, after any mirroring.
    bool rotate = false;

    /// The corner of the window that comes to lie at the page's place on the media.
    Point origin() const { return mirror != rotate ? window.bottomRight() : window.bottomLeft(); }
    /// From the drawing to inches along and across the media from that place.
    Affine toMedia() const;
};

/// Switches the knife offset off.
bool BeginPlotPage(const PlotPage& page);
/// Lifts the pen, returns to the page's place and flushes.
bool EndPlotPage();

/// For a knife whose tip trails its axis by `distance`: overshoots every stroke, and swivels about corners
/// that turn by more than `cornerAngle`. The page moves in by the distance to keep all that on the media.
void SetToolOffsetCompensation(double cornerAngle, double distance);

/// While it is on, the pen writes the coordinates of an encoded polyline, whose "PE<" and ";" the caller
/// sends.
void SetPlotEncodedMode(bool on, bool sevenBit = false);

/// Where the pen goes up to next; it is taken there on the way to the next stroke.
bool PlotMoveTo(Point to);
/// Lifts the pen and takes it there now, so that moves one after another are each made. It stops at the edge
/// of the page's window.
bool PlotTravelTo(Point to);
bool PlotLineTo(Point to);
/// The pen is taken to be at the curve's start.
bool PlotCurveTo(const Cubic& curve);
/// Goes on without lifting the pen if that is down at the line's start.
bool PlotLine(const Line& line);
/// Lifts the pen now, not only on the way to the next stroke.
bool LiftPlotPen();

// Objects

/// False for what is never cut and, while there is a selection in draw mode, for all else but the marks.
bool IsObjPlotted(EntityHandle object);
bool IsLayerPlotted(EntityHandle layer);

/// Cuts the outlines of an object of any kind.
bool PlotObject(EntityHandle object);

/// Cuts lines across the waste of `window`, clear of the layer's objects and the marks, so that it comes off
/// in small pieces.
bool PlotEasyWeed(EntityHandle layer, const Box& window);

}  // namespace tavrix
