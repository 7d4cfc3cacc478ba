#include "offset/region/fill_offset.h"

#include "boolean/regions/nesting.h"
#include "boolean/regions/region.h"
#include "boolean/regions/region_tree.h"

namespace tavrix {

GeoResult<REGLIST> BO_OffsetEachLoop(OpenOffset mode, const REGLIST& regions, const OffsetParams& params) {
    REGLIST solids = regions;
    if (std::abs(params.distance) < params.tolerance)
        return solids;
    BO_LiftIslands(solids);

    OffsetParams inwards = params;
    inwards.side = OffsetSide::Left;
    REGLIST results;
    while (!solids.empty()) {
        GeoResult<REGLIST> inset = BO_OffsetUnited(mode, ListOf(ListRemoveHead(solids)), inwards);
        if (!inset)
            return inset;
        ListConnect(results, std::move(*inset));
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
