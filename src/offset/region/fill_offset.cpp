#include "offset/region/fill_offset.h"

#include "boolean/combine/operations.h"
#include "boolean/regions/nesting.h"
#include "boolean/regions/region.h"
#include "boolean/regions/region_tree.h"

namespace tavrix {
namespace {

/// Above this, in square inches, an area is positive: a region that is a hole.
constexpr double kLeastPositiveArea = 1e-13;

}  // namespace

void BO_KeepNonPositive(REGLIST& regions) {
    ListRemoveIf(regions, [](const RegionNode& region) { return region.area > kLeastPositiveArea; });
}

GeoResult<REGLIST> BO_OffsetEachLoop(OpenOffset mode, const REGLIST& regions, const OffsetParams& params) {
    REGLIST solids = regions;
    if (std::abs(params.distance) < params.tolerance)
        return solids;
    BO_LiftIslands(solids);

    OffsetParams inwards = params;
    inwards.side = OffsetSide::Left;
    REGLIST results;
    while (!solids.empty()) {
        // A solid and its holes, each offset by itself; where they then run into each other, the union
        // of what the offset outlines fill is what remains.
        REGLIST family = ListOf(ListRemoveHead(solids));
        BO_FlattenTree(family);
        GeoResult<REGLIST> offset = BO_OffsetList(mode, family, inwards);
        if (!offset)
            return offset;
        if (offset->empty())
            continue;
        BO_NestRegions(NestMode::MayCross, *offset);
        GeoResult<REGLIST> resolved = BO_SelfUnionEach(std::move(*offset));
        if (!resolved)
            return resolved;
        GeoResult<REGLIST> united = BO_UnionList(std::move(*resolved));
        if (!united)
            return united;
        // A hole that has grown past its solid's outline is left by itself at the top.
        BO_KeepNonPositive(*united);
        BO_FlattenTree(*united);
        ListConnect(results, std::move(*united));
    }
    BO_NestRegions(NestMode::NoCrossing, results);
    return results;
}

GeoResult<REGLIST> BO_OffsetFromOutside(OpenOffset mode, const REGLIST& regions, const OffsetParams& params) {
    REGLIST solids = regions;
    if (std::abs(params.distance) < params.tolerance)
        return solids;
    if (mode == OpenOffset::Outline)
        BO_SplitOpenTree(solids);
    BO_OrientByNesting(solids);

    // The left of the space round a solid is the solid's own right.
    OffsetParams outwards = params;
    outwards.side = OffsetSide::Right;
    return BO_OffsetTreeAndNest(mode, solids, true, outwards);
}

}  // namespace tavrix
