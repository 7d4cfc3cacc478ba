/*
 * Chooses which objects are plotted and passes their flattened outlines to the pen, stopping at
 * the first move or line that fails.
 */
#include <algorithm>

#include "tavcore/document.h"
#include "tavcore/objects.h"
#include "tavcore/plot.h"
#include "tavcore/selection.h"

namespace tavrix {
namespace {

bool PlotOutline(const Outline& outline) {
    const std::vector<Point> points = outline.flattened(kPlotCurveTolerance);
    return PlotMoveTo(points.front()) && std::all_of(points.begin() + 1, points.end(), PlotLineTo);
}

}  // namespace

bool IsObjPlotted(EntityHandle object) {
    if (!IsPlottableObj(object))
        return false;
    // With nothing selected, every plottable object counts. Panel mode and registration marks
    // disregard the selection.
    return SelectionCount() == 0 || DocState().panelMode == DocumentMode::Panel ||
           ObjPtr(object)->owner == EntityHandle::RegMarks || IsObjOrGroupSelected(object);
}

bool IsLayerPlotted(EntityHandle layer) {
    const MemberRange objects = MembersOf(layer);
    return std::any_of(objects.begin(), objects.end(), IsObjPlotted);
}

bool PlotObject(EntityHandle object) {
    // Skipping an object is not a failure; false would end the caller's `all_of` and leave its
    // remaining members unplotted.
    if (!IsPlottableObj(object))
        return true;
    const MemberRange members = MembersOf(object);
    return std::ranges::all_of(OwnOutlines(*ObjPtr(object)), PlotOutline) &&
           std::all_of(members.begin(), members.end(), PlotObject);
}

}  // namespace tavrix
