// Writes regions into the drawing as new paths and compounds. Each operation writes all or nothing;
// `GEO_STOREFAIL` means that the store refused, and `GEO_BADARG` that a boundary has a gap.
#pragma once

#include <vector>

#include "geometry/regions.h"
#include "tavcore/store.h"

namespace tavrix {

/// A region's own boundary. That of an open region stays open even where its ends meet.
GeoResult<Outline> BO_RegionOutline(const RegionNode& region);

/// One path object for a region's own boundary.
GeoResult<EntityHandle> BO_WriteRegion(const RegionNode& region, EntityHandle owner,
                                       Pattern pattern = Pattern::Hollow);

/// One compound with every boundary of the tree. An empty list makes nothing and gives `None`.
GeoResult<EntityHandle> BO_RegList2Obj(const REGLIST& regions, EntityHandle owner,
                                       Pattern pattern = Pattern::Hollow);

/// As `BO_RegList2Obj`, but of several regions each that has holes is a compound within the compound.
GeoResult<EntityHandle> BO_RegList2NestedObj(const REGLIST& regions, EntityHandle owner,
                                             Pattern pattern = Pattern::Hollow);

/// One object for each top-level region: a compound with its descendants, or a path when it has none.
GeoResult<std::vector<EntityHandle>> BO_WriteRegionsEach(const REGLIST& regions, EntityHandle owner,
                                                         Pattern pattern = Pattern::Hollow);

/// One compound for each outline or island, with its direct holes.
[[nodiscard]] GeoStatus BO_WriteRegionsAsCompounds(REGLIST regions, EntityHandle owner,
                                                   Pattern pattern = Pattern::Hollow);

/// `BO_RegList2Obj` for each colour group, in its layer.
[[nodiscard]] GeoStatus BO_ColourGroups2Objs(const REGLIST& groups, Pattern pattern = Pattern::Hollow);

/// `BO_WriteRegionsEach` for each colour group, in its layer.
GeoResult<std::vector<EntityHandle>> BO_ColourGroupsToObjsEach(const REGLIST& groups,
                                                               Pattern pattern = Pattern::Hollow);

}  // namespace tavrix
