/*
 * Offsets whole region lists: each boundary becomes lines and arcs, each ring is offset from
 * those, and the loops are gathered in one set, united if asked, and only then turned into cubics
 * and nested. The side and the direction of a loop are folded into one signed distance, positive
 * to the left of travel, which the steps below the region level work with. A failure at any step
 * ends the work and returns its status alone.
 */
#include "offset/arcs/outline_offset.h"

#include <algorithm>

#include "boolean/commands/read_regions.h"
#include "boolean/commands/write_regions.h"
#include "boolean/regions/nesting.h"
#include "boolean/regions/region.h"
#include "offset/arcs/cubic_fit.h"

namespace tavrix {
namespace {

constexpr double kNoDistance = 1e-4;

/// The factor of the joint tolerance is at most this many times the distance.
constexpr double kFactorPerDistance = 0.2;

// The boundary is converted once, and each ring is offset from it rather than from the ring
// before, so errors do not build up from ring to ring.
GeoStatus AppendRings(const RegionNode& region, const OutlineOffset& offset, LoopSet& loops) {
    const SourceElements source =
        BO_LoopToSource(BoundaryPath(region), region.open ? Closure::Open : Closure::Closed,
                        ZOQ_CurveTolerance(offset.distance));
    const double toLeft = BO_OutlineSide(offset, !IsClockwise(region));
    for (int ring = 1; ring <= offset.rings; ++ring) {
        GeoResult<LoopSet> kept = BO_OffsetRing(source, offset, toLeft, ring);
        if (!kept)
            return kept.status();
        std::ranges::move(*kept, std::back_inserter(loops));
    }
    return GEO_OK;
}

}  // namespace

double BO_OutlineSide(const OutlineOffset& offset, bool counterClockwise) {
    const bool insideIsLeft = offset.fixedSide || counterClockwise;
    // For a distance of 0.5 and the outside, a counter-clockwise loop gives -0.5, to its right,
    // and a clockwise one 0.5. With a fixed side the clockwise loop gives -0.5 as well, which
    // leads into it, so a hole shrinks.
    return (offset.side == OutlineSide::Inside) == insideIsLeft ? offset.distance : -offset.distance;
}

GeoResult<LoopSet> BO_OffsetRing(const SourceElements& source, const OutlineOffset& offset, double toLeft,
                                 int ring) {
    const double distance = toLeft * ring;
    return ZOQ_OffsetPath(source,
                          {distance, ZOQ_JointTolerance(distance, offset.factor), offset.join, offset.cap});
}

GeoResult<LoopSet> BO_OffsetLoopSet(const REGLIST& regions, const OutlineOffset& offset) {
    OutlineOffset bounded = offset;
    // Tightens the joints of small offsets. At a distance of 0.02 the factor is at most 0.004, so
    // ring 1 gets a tolerance of 0.00008; the default factor of 0.01 is untouched from 0.05
    // upwards.
    bounded.factor = std::min(offset.factor, kFactorPerDistance * std::abs(offset.distance));
    LoopSet loops;
    for (const RegionNode& region : regions) {
        if (const GeoStatus status = AppendRings(region, bounded, loops); Failed(status))
            return status;
        for (const RegionNode& hole : region.children)
            if (const GeoStatus status = AppendRings(hole, bounded, loops); Failed(status))
                return status;
    }
    return loops;
}

REGLIST BO_ResultToRegions(const LoopSet& loops, double tolerance) {
    REGLIST regions;
    for (const ElementChain& loop : loops)
        ListAppend(regions, BO_PathToRegion(ZOQ_ChainToCubics(loop, tolerance)));
    return regions;
}

GeoResult<REGLIST> BO_OffsetOutlines(const REGLIST& regions, const OutlineOffset& offset, bool unite) {
    if (std::abs(offset.distance) <= kNoDistance)
        return regions;
    GeoResult<LoopSet> loops = BO_OffsetLoopSet(regions, offset);
    // Has to come before the conversion, since it works on lines and arcs. Its failure lands in
    // `loops` too, so the check below serves both steps.
    if (loops && unite)
        loops = UniteOffsetLoops(*loops, kArcOffsetGrain);
    if (!loops)
        return loops.status();
    REGLIST results = BO_ResultToRegions(*loops, ZOQ_CurveTolerance(offset.distance));
    if (unite)
        BO_NestByDirection(results);
    else
        BO_NestBySize(results);
    return results;
}

GeoStatus OffsetSelectionOutlines(EntityHandle owner, OutlineOffset offset, bool unite) {
    // With the sign gone and the side fixed, `offset.side` and each path's direction of travel
    // alone decide where the result lies.
    offset.distance = std::abs(offset.distance);
    offset.fixedSide = true;
    GeoResult<REGLIST> selection = BO_SelectionToRegList(ObjectNesting::BySize);
    if (!selection)
        return selection.status();
    const GeoResult<REGLIST> results =
        BO_OffsetOutlines(std::move(*selection), offset, unite && offset.rings == 1);
    return results ? BO_RegList2Obj(*results, owner).status() : results.status();
}

}  // namespace tavrix
