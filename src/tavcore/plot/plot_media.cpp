// Everything between pages: absolute moves with the pen up.
#include "tavcore/plot.h"
#include "tavcore/plot/hpgl.h"

namespace tavrix {
namespace {

bool MoveToPlace(const PlotPlacement& placement) {
    return MovePlotHeadTo(placement.origin + Point{placement.along, placement.across});
}

}  // namespace

// IN resets the device, so it has to come before the pen is selected and the head is moved.
bool PlaceFirstPlotPage(const PlotPlacement& placement) {
    return SendPlotterString("IN;SP1;\r\n") && MoveToPlace(placement) && FlushPlotOutput();
}

bool AdvancePlotMedia(PlotPlacement& placement, double distance) {
    placement.along += distance;
    // A new stretch of media starts again at the near side, undoing the steps of PlacePlotCopy.
    placement.across = 0;
    return MoveToPlace(placement);
}

bool PlacePlotCopy(PlotPlacement& placement, double step) {
    placement.across += step;
    return MoveToPlace(placement);
}

bool FinishPlotJob(bool feedPage) {
    return SendPlotterString(feedPage ? "PU;SP0;PG;\r\n" : "PU;SP0;\r\n") && FlushPlotOutput();
}

bool MovePlotHeadTo(Point onMedia) {
    std::string text = "PU;";
    // PA leaves the device in absolute mode; BeginPlotPage sends PR before its relative moves.
    AppendInstruction(text, "PA", PlotterPoint::nearest(onMedia));
    return SendPlotterString(text);
}

bool ShowJobOnPlotter(Point size) {
    const auto [length, height] = PlotterPoint::nearest(size);
    std::string text = "PR;\r\n";
    // The four relative sides add up to zero, so the head ends where it began, with the pen up
    // throughout.
    for (const PlotterPoint side : {PlotterPoint{length, 0}, {0, height}, {-length, 0}, {0, -height}})
        AppendInstruction(text, "PU", side);
    return SendPlotterString(text) && FlushPlotOutput();
}

}  // namespace tavrix
