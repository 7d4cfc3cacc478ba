#include "offset/commands/stroke.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>

#include "boolean/combine/result_check.h"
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

/// The band's cubics follow its lines and arcs within the curve tolerance. Where a loop passes nearer than
/// that to itself or another, as past the sharp corner of an inner offset, a cubic may cross it; the band
/// is then fitted again, each time this much closer, up to `kFits` times in all.
constexpr double kRefitShare = 0.25;
constexpr int kFits = 4;

GeoResult<LoopSet> OffsetLoops(const REGLIST& regions, double distance, OutlineSide side, JointKind join) {
    return BO_OffsetLoopSet(regions, {.distance = distance, .side = side, .join = join, .fixedSide = true});
}

GeoResult<LoopSet> United(GeoResult<LoopSet> loops) {
    return loops ? UniteOffsetLoops(*loops, kArcOffsetGrain) : loops;
}

/// What lies within `halfWidth` outside the solids as they are painted. The union's mitred growth does not
/// hold a part that the union took as nothing, such as a hair; each painted region's bevelled growth does.
/// Where the union holds a region, that growth lies within the union's, so it adds only what the union
/// left out; a mitre would not, for the mitred corner of a region just inside another would poke through.
GeoResult<LoopSet> GrownAsPainted(double halfWidth, const REGLIST& solids, const REGLIST& painted) {
    GeoResult<LoopSet> grown = OffsetLoops(solids, halfWidth, OutlineSide::Outside, JointKind::Mitre);
    if (!grown)
        return grown;
    const GeoResult<LoopSet> bevelled =
        OffsetLoops(painted, halfWidth, OutlineSide::Outside, JointKind::Bevel);
    if (!bevelled)
        return bevelled;
    std::ranges::copy(*bevelled, std::back_inserter(*grown));
    return United(std::move(grown));
}

/// Cubics fitted to the loops, none crossing another or itself; `GEO_UNVERIFIED` if no fit keeps them apart.
GeoResult<REGLIST> FittedApart(const LoopSet& loops, double tolerance) {
    for (int fit = 0; fit < kFits; ++fit, tolerance *= kRefitShare)
        if (REGLIST regions = BO_ResultToRegions(loops, tolerance); !BO_OutlinesCross(regions))
            return regions;
    return GEO_UNVERIFIED;
}

REGLIST MembersOfGroups(const REGLIST& groups) {
    REGLIST members;
    for (const RegionNode& group : groups)
        ListConnect(members, ListCopy(group.children));
    BO_LiftIslands(members);
    return members;
}

}  // namespace

GeoResult<REGLIST> BO_StrokeBand(double halfWidth, const REGLIST& solids, const REGLIST& painted,
                                 const REGLIST& openPaths) {
    if (halfWidth < kThinnestHalfWidth)
        return REGLIST();

    // The band is the grown solids, less the shrunk ones, plus the outlines round the open paths. Each term
    // is united by itself first, so that each covers what it holds once.
    const std::array terms{
        GrownAsPainted(halfWidth, solids, painted),
        United(OffsetLoops(solids, halfWidth, OutlineSide::Inside, JointKind::Mitre)),
        United(OffsetLoops(openPaths, halfWidth, OutlineSide::Outside, JointKind::Mitre)),
    };
    constexpr std::size_t kShrunk = 1;
    LoopSet loops;
    for (std::size_t term = 0; term < terms.size(); ++term) {
        if (!terms[term])
            return terms[term].status();
        for (const ElementChain& loop : *terms[term])
            loops.push_back(term == kShrunk ? ReversedChain(loop) : loop);
    }
    GeoResult<LoopSet> band = UniteOffsetLoops(loops, kArcOffsetGrain);
    if (!band)
        return band.status();
    DropMinorLoops(*band, kSmallestOffsetLoop);
    return FittedApart(*band, ZOQ_CurveTolerance(halfWidth));
}

GeoStatus BO_StrokeSelection(const StrokeParams& params) {
    GeoResult<ColourShapes> shapes =
        ReadColourShapes(ObjectsInScope(params.scope == StrokeParams::Scope::VisibleLayers));
    if (!shapes)
        return shapes.status();
    if (const GeoStatus status = BO_TrapGroups(TrapType::Knockout, 0, shapes->closed); Failed(status))
        return status;
    const GeoResult<REGLIST> band = BO_StrokeBand(std::abs(params.width) / 2, MembersOfGroups(shapes->closed),
                                                  shapes->painted, MembersOfGroups(shapes->open));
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
