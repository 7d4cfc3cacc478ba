#include "boolean/hatch/pen_output.h"

#include "tavcore/plot.h"

namespace tavrix {
namespace {

class Plotter final : public PenOutput {
public:
    // The lift's jog at a stroke's end is a move of its own.
    bool moveTo(Point to) override { return PlotTravelTo(to); }
    bool lineTo(Point to) override { return PlotLineTo(to); }
    bool curveTo(const Cubic& curve) override { return PlotCurveTo(curve); }
};

}  // namespace

PenOutput& PlotterPen() {
    static Plotter plotter;
    return plotter;
}

}  // namespace tavrix
