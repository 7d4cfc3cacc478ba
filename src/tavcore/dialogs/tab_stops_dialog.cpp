#include "tavcore/dialogs.h"
#include "tavcore/tab_stops.h"

namespace tavrix {
namespace {

/// Wider than any sign that a cutter takes.
constexpr double kWidestStop = 1000;

}  // namespace

bool RunTabStopsDialog(std::array<double, 10>& widths) {
    TQXGenericDialog dialog("Tab Stops");
    dialog.group("Distance to the next stop");
    // One column, so that the group's frame holds every stop.
    for (std::size_t stop = 0; stop < widths.size(); ++stop) {
        const std::string number = std::to_string(stop + 1);
        const std::string label = number.size() == 1 ? "Stop &" + number : "Stop 1&0";
        dialog.length("tab" + number, label + ":", widths[stop]).range(0, kWidestStop);
    }
    return dialog.run();
}

}  // namespace tavrix
