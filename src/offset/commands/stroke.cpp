#include "offset/commands/stroke.h"

#include <cmath>

#include "boolean/commands/region_command.h"
#include "boolean/commands/write_regions.h"
#include "boolean/regions/region_tree.h"
#include "offset/arcs/outline_offset.h"
#include "offset/commands/colour_shapes.h"
#include "offset/trap/trap_groups.h"
#include "tavcore/colors.h"
#include "tavcore/dialogs.h"

namespace tavrix {
namespace {

constexpr double kThinnestHalfWidth = 1e-4;

GeoResult<LoopSet> OffsetArea(const REGLIST& regions, double distance, OutlineSide side) {
    const GeoResult<LoopSet> loops = BO_OffsetLoopSet(
        regions, {.distance = distance, .side = side, .join = JointKind::Mitre, .fixedSide = true});
    return loops ? UniteOffsetLoops(*loops, kArcOffsetGrain) : loops;
}

REGLIST MembersOfGroups(const REGLIST& groups) {
    REGLIST members;
    for (const RegionNode& group : groups)
        ListConnect(members, ListCopy(group.children));
    BO_LiftIslands(members);
    return members;
}

}  // namespace

GeoResult<REGLIST> BO_StrokeBand(double halfWidth, const REGLIST& solids, const REGLIST& openPaths) {
    if (halfWidth < kThinnestHalfWidth)
        return REGLIST();

    // The band is the grown solids, less the shrunk ones, plus the outlines round the open paths.
    struct Term {
        const REGLIST& regions;
        OutlineSide side;
    };
    LoopSet terms;
    for (const auto& [regions, side] : {Term{solids, OutlineSide::Outside}, Term{solids, OutlineSide::Inside},
                                        Term{openPaths, OutlineSide::Outside}}) {
        const GeoResult<LoopSet> area = OffsetArea(regions, halfWidth, side);
        if (!area)
            return area.status();
        for (const ElementChain& loop : *area)
            terms.push_back(side == OutlineSide::Inside ? ReversedChain(loop) : loop);
    }
    GeoResult<LoopSet> band = UniteOffsetLoops(terms, kArcOffsetGrain);
    if (!band)
        return band.status();
    DropMinorLoops(*band, kSmallestOffsetLoop);
    return BO_ResultToRegions(*band, ZOQ_CurveTolerance(halfWidth));
}

GeoStatus BO_StrokeSelection(const StrokeParams& params) {
    GeoResult<ColourShapes> shapes =
        ReadColourShapes(ObjectsInScope(params.scope == StrokeParams::Scope::VisibleLayers));
    if (!shapes)
        return shapes.status();
    if (const GeoStatus status = BO_TrapGroups(TrapType::Knockout, 0, shapes->closed); Failed(status))
        return status;
    const GeoResult<REGLIST> band = BO_StrokeBand(std::abs(params.width) / 2, MembersOfGroups(shapes->closed),
                                                  MembersOfGroups(shapes->open));
    if (!band)
        return band.status();
    if (const GeoStatus status = ReplaceColourShapes(std::move(*shapes)); Failed(status))
        return status;
    return BO_RegList2Obj(*band, CurrentLayer()).status();
}

bool RunStrokeOptions(StrokeParams& params) {
    TQXGenericDialog dialog("Stroke Options");
    dialog.choice("scope", params.scope,
                  {"Stroke selected objects only", "Stroke all objects in visible color layers"});
    dialog.length("width", "Stroke width:", params.width);
    if (!dialog.run())
        return false;
    params.width = std::abs(params.width);
    return true;
}

int HF_Stroke(ToolEventRecord& event) {
    if (!EditParams<StrokeParams>(RunStrokeOptions)) {
        event.nothingDone();
        return 0;
    }
    const auto stroke = [] { return BO_StrokeSelection(LoadParams<StrokeParams>()); };
    return static_cast<int>(RunRegionCommand(event, "Stroking", stroke, FailureReport::Silent));
}

}  // namespace tavrix
