// Turns drawing objects into regions. Arcs become cubics, and an outline is closed when its ends meet.
#pragma once

#include <span>
#include <vector>

#include "geometry/regions.h"
#include "tavcore/handle.h"
#include "tavcore/outline.h"

namespace tavrix {

/// A colour layer as the key of its colour group, and back.
inline std::uint32_t KeyOfLayer(EntityHandle layer) {
    return static_cast<std::uint32_t>(layer);
}

inline EntityHandle LayerOfGroup(const RegionNode& group) {
    return static_cast<EntityHandle>(group.key);
}

PathRecord BO_Obj2Path(const Outline& outline);

/// Nothing for an outline that is only a start point.
std::optional<RegionNode> BO_Link2reg(const Outline& outline);

/// How the outlines of one object are arranged.
enum class ObjectNesting {
    Flat,
    ByContainment,
    BySize,  ///< Each compound's own paths, in two levels.
};

/// The regions of any object, or of a group's objects. The letters of a text keep their own counters,
/// however they overlap. Outlines that cross are resolved into what they paint, and where that cannot be
/// done the reading fails: `GEO_UNRESOLVED`.
GeoResult<REGLIST> BO_Obj2RegList(EntityHandle object, ObjectNesting nesting);

/// Resolves outlines that cross or run along each other into what the even-odd rule fills, as they are
/// painted. Where that cannot be done, what they paint is not known and nothing made of them could be right:
/// `GEO_UNRESOLVED`, or `GEO_ABORT` or `GEO_NOMEM` where it stopped; `regions` must then not be used.
GeoStatus BO_ResolveAsPainted(REGLIST& regions, ObjectNesting nesting);

/// One region for each path object, in compounds too. Other objects give nothing.
REGLIST BO_Paths2RegList(EntityHandle object);

/// Adds an object's regions to the group of a layer, which is made if need be, even for no regions. On
/// failure the groups are as they were.
GeoStatus BO_AddObjToColourGroup(EntityHandle object, EntityHandle layer, REGLIST& groups,
                                 ObjectNesting nesting);

/// Why objects give no closed region: they have no closed outline (`withoutClosedOutlines`), or their
/// closed outlines fill nothing but slivers, which reading them leaves out (`GEO_SLIVERS`).
GeoStatus NoClosedRegion(std::span<const EntityHandle> objects, GeoStatus withoutClosedOutlines);

/// The selected objects, each in the group of its own layer.
GeoResult<REGLIST> BO_SelectionToColourGroups(ObjectNesting nesting);
GeoResult<REGLIST> BO_SelectionToRegList(ObjectNesting nesting);

/// The regions of an object that is no group, and whether its outlines are known not to cross one another,
/// as where they were looked at for the even-odd rule.
struct ObjectRegions {
    REGLIST regions;
    bool apart = false;
};

/// The same regions, those of each selected object, and of each object of a selected group, by themselves.
GeoResult<std::vector<ObjectRegions>> BO_SelectionToObjectRegions(ObjectNesting nesting);

}  // namespace tavrix
