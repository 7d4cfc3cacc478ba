#include "offset/commands/stroke.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>

#include "boolean/combine/arrangement.h"
#include "boolean/combine/operations.h"
#include "boolean/combine/result_check.h"
#include "boolean/commands/region_command.h"
#include "boolean/commands/write_regions.h"
#include "boolean/regions/region.h"
#include "boolean/regions/region_index.h"
#include "boolean/regions/region_tree.h"
#include "offset/arcs/cubic_fit.h"
#include "offset/arcs/outline_offset.h"
#include "offset/commands/colour_shapes.h"
#include "offset/region/region_offset.h"
#include "offset/trap/trap_groups.h"
#include "tavcore/colors.h"
#include "tavcore/dialogs.h"

namespace tavrix {
namespace {

constexpr double kThinnestHalfWidth = 1e-4;

/// How far, in inches, the lines and arcs of the band may stray from the exact offset of the outlines: the
/// finest that the region engine works to, a tenth of a cutter's step.
constexpr double kBandTolerance = 1e-4;
/// How far, in inches, the band's cubics may stray from its lines and arcs, at most: a quarter of a cutter's
/// step. The curve tolerance of a wide offset is far coarser, and a fit within it cuts into the band.
constexpr double kBandFitTolerance = 2.5e-4;

/// The band's cubics follow its lines and arcs within the curve tolerance. Where a loop passes nearer than
/// that to itself or another, as past the sharp corner of an inner offset, a cubic may cross it; the band
/// is then fitted again, each time this much closer, `kFits` times in all before the lines and arcs are
/// taken one by one.
constexpr double kRefitShare = 0.25;
constexpr int kFits = 4;

/// The lines and arcs of the solids' outlines moved by the distance, to the right to grow what they fill.
GeoResult<LoopSet> OffsetSolids(const REGLIST& solids, double distance, OffsetSide side, JoinStyle join) {
    return BO_OffsetBoundaryLoops(
        OpenOffset::OneSide, solids,
        {.distance = distance, .tolerance = kBandTolerance, .side = side, .join = join});
}

/// The outlines round open paths, cut off straight across at their ends. The region engine keeps the loop
/// round a path as short as a dot, which the arc engine drops for its small area.
GeoResult<LoopSet> OutlinesOfPaths(const REGLIST& paths, double distance) {
    return BO_OffsetBoundaryLoops(OpenOffset::Outline, paths,
                                  {.distance = distance,
                                   .tolerance = kBandTolerance,
                                   .side = OffsetSide::Right,
                                   .join = JoinStyle::Mitre,
                                   .buttEnds = true});
}

GeoResult<LoopSet> United(GeoResult<LoopSet> loops) {
    return loops ? UniteOffsetLoops(*loops, kArcOffsetGrain) : loops;
}

/// Whether the union may take the region as nothing: it is narrower on average than the widest distance at
/// which the union takes two edges as one. For a hair, its box's diagonal is half its boundary's length, so
/// the area over the diagonal is its mean width.
bool IsHair(const RegionNode& region) {
    return std::abs(region.area) <=
           kWideCoincidentDistance * std::hypot(region.box.width(), region.box.height());
}

/// What lies within `halfWidth` outside the solids as they are painted. The union's mitred growth does not
/// hold a part that the union took as nothing, such as a hair; each painted region's bevelled growth does.
/// Where the union holds a region, that growth lies within the union's, so it adds only what the union
/// left out; a mitre would not, for the mitred corner of a region just inside another would poke through.
/// A hair grows round: the offset drops an end of it narrower than its grain, which turns the hair's two
/// square corners there into one point that a bevel cuts off through the point, whereas all that lies
/// within the half width of the hair holds its bevelled growth however its ends were tidied.
GeoResult<LoopSet> GrownAsPainted(double halfWidth, const REGLIST& solids, const REGLIST& painted) {
    REGLIST others = BO_CopyRegList(CopyDepth::WholeTree, painted);
    const REGLIST hairs = ListRemoveIf(others, IsHair);
    const std::array growths{
        OffsetSolids(solids, halfWidth, OffsetSide::Right, JoinStyle::Mitre),
        OffsetSolids(others, halfWidth, OffsetSide::Right, JoinStyle::Bevel),
        OffsetSolids(hairs, halfWidth, OffsetSide::Right, JoinStyle::Round),
    };
    LoopSet grown;
    for (const GeoResult<LoopSet>& growth : growths) {
        if (!growth)
            return growth.status();
        std::ranges::copy(*growth, std::back_inserter(grown));
    }
    return United(std::move(grown));
}

/// The union snaps outlines nearer each other than its coincidence distance into one, so it fills a slit
/// or a channel that narrow between two sources, and it drops a hole of negligible area among them; yet
/// the sources leave them bare, and the band must run along their sides. They are found where the union
/// lies deeper than it may stray from the sources and the sources, taken far more closely, leave it bare.
/// The union strays by its widest coincidence distance, and its shrunk outline by the band's tolerance.
constexpr double kUnionDepth = 2 * kWideCoincidentDistance + kBandTolerance;
/// The coincidence distances, in inches, at which the sources are united, and their union set against
/// the solid's, in turn where an arrangement contradicts itself. Each lies far below the union's own, and
/// only a slit narrower than it stays shut.
constexpr std::array kGapCoincidences{1e-6, 4e-6, 1e-5};

/// What one solid fills, deeper than `kUnionDepth`, that the sources do not. The sources are united
/// first: set against the solid's shrunk outline all at once, near copies among them make the
/// arrangement contradict itself.
GeoResult<REGLIST> ShutGapsOf(REGLIST solid, const REGLIST& sources) {
    GeoResult<REGLIST> deep = BO_OffsetUnited(OpenOffset::OneSide, solid,
                                              {.distance = kUnionDepth,
                                               .tolerance = kBandTolerance,
                                               .side = OffsetSide::Left,
                                               .join = JoinStyle::Mitre});
    if (!deep || deep->empty())
        return deep;
    GeoResult<REGLIST> gaps = GEO_INCONSISTENT;
    for (const double coincidence : kGapCoincidences) {
        const GeoResult<REGLIST> painted = BO_CombineAt(sources, REGLIST(), InFirst, coincidence);
        gaps = painted ? BO_CombineAt(*deep, *painted, InFirstOnly, coincidence) : painted.status();
        if (gaps || gaps.status() == GEO_ABORT || gaps.status() == GEO_NOMEM)
            return gaps;
    }
    return gaps;
}

/// The gaps and holes that the union shut, solid by solid against the painted sources whose boxes meet
/// it. A solid that meets none is a source of its own, left as it was.
GeoResult<REGLIST> ShutGaps(const REGLIST& solids, const REGLIST& painted) {
    // Each solid meets few sources, so they are looked up by place rather than all tried for each solid.
    REGLIST candidates = BO_CopyRegList(CopyDepth::WholeTree, painted);
    const RegionIndex index(candidates);
    REGLIST gaps;
    for (const RegionNode& solid : solids) {
        REGLIST sources;
        for (const std::size_t number : index.overlapping(solid.box))
            ListAppend(sources, RegionNode(index[number]));
        if (sources.empty())
            continue;
        REGLIST alone;
        ListAppend(alone, RegionNode(solid));
        GeoResult<REGLIST> shut = ShutGapsOf(std::move(alone), sources);
        if (!shut)
            return shut;
        ListConnect(gaps, std::move(*shut));
    }
    return gaps;
}

/// Cubics fitted to the loops within `tolerance`, none crossing another or itself. The fit is tried again
/// closer where they cross, and last with no tolerance, at which no run of elements merges and each line
/// and arc becomes cubics of its own; `GEO_UNVERIFIED` if even those cross.
GeoResult<REGLIST> FittedApart(const LoopSet& loops, double tolerance) {
    const auto fitted = [&](double fitTolerance) {
        REGLIST regions;
        for (const ElementChain& loop : loops)
            ListAppend(regions, BO_PathToRegion(ZOQ_ChainToCubics(loop, fitTolerance)));
        return regions;
    };
    for (int fit = 0; fit <= kFits; ++fit)
        if (REGLIST regions = fitted(fit < kFits ? tolerance * std::pow(kRefitShare, fit) : 0);
            !BO_OutlinesCross(regions))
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

    // The band is the grown solids, less the shrunk ones, plus the outlines round the open paths and the
    // gaps that the union shut, which are as narrow as a hair or as small as a speck, and grow round as a
    // hair does. Each term is united by itself first, so that each covers what it holds once.
    const GeoResult<REGLIST> gaps = ShutGaps(solids, painted);
    if (!gaps)
        return gaps.status();
    const std::array terms{
        GrownAsPainted(halfWidth, solids, painted),
        United(OffsetSolids(solids, halfWidth, OffsetSide::Left, JoinStyle::Mitre)),
        United(OutlinesOfPaths(openPaths, halfWidth)),
        United(OffsetSolids(*gaps, halfWidth, OffsetSide::Right, JoinStyle::Round)),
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
    DropMinorLoops(*band, kNegligibleArea);
    return FittedApart(*band, std::min(ZOQ_CurveTolerance(halfWidth), kBandFitTolerance));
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
