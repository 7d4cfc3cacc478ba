#include "boolean/combine/ordering.h"

#include "boolean/regions/region_index.h"

namespace tavrix {

REGLIST BO_SplitIsolated(REGLIST& regions) {
    const RegionIndex index(regions);
    // Boxes that touch meet, so regions that abut are combined.
    return ListRemoveIf(regions,
                        [&](const RegionNode& region) { return index.overlapping(region.box).size() < 2; });
}

}  // namespace tavrix
