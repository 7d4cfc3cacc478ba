/*
 * Turns region trees into path and compound objects by way of one outline for each boundary. The
 * writers all get their outlines from `BO_RegionOutline`, which refuses loops that do not join
 * before an object is made of them. Those that may create several objects hold an edit bracket and
 * commit it last, so that an early return takes back what was written so far. These brackets nest,
 * as where colour groups are written through `BO_WriteRegionsEach`.
 */
#include "boolean/commands/write_regions.h"

#include "boolean/commands/read_regions.h"
#include "boolean/regions/region.h"
#include "boolean/regions/region_tree.h"
#include "geometry/vectors.h"
#include "tavcore/edit_bracket.h"
#include "tavcore/objects.h"
#include "tavcore/progress.h"

namespace tavrix {
namespace {

// A node holds where its segment ends but not where it starts, which is the end of the node
// before. Elements must therefore be appended in path order.
PathNodeRecord NodeOf(const Element& element) {
    if (const Cubic* curve = element.cubic())
        return {curve->end, CurveDataRecord{curve->control1, curve->control2}};
    if (const ArcElement* arc = element.arc())
        return {arc->end, arc->arc()};
    return {element.end()};
}

GeoResult<EntityHandle> Created(EntityHandle object) {
    if (!Valid(object))
        return GEO_STOREFAIL;
    return object;
}

/// Adds the outlines of a region and its descendants.
GeoStatus AddOutlines(const RegionNode& region, std::vector<Outline>& outlines) {
    BusyIndicator::step();
    auto outline = BO_RegionOutline(region);
    if (!outline)
        return outline.status();
    outlines.push_back(std::move(*outline));
    // The parent goes before its descendants. A failure leaves the outlines gathered so far in the
    // vector, which callers then drop.
    for (const RegionNode& child : region.children)
        if (const GeoStatus status = AddOutlines(child, outlines); Failed(status))
            return status;
    return GEO_OK;
}

GeoResult<EntityHandle> WriteCompound(const RegionNode& region, EntityHandle owner, Pattern pattern) {
    std::vector<Outline> outlines;
    if (const GeoStatus status = AddOutlines(region, outlines); Failed(status))
        return status;
    return Created(CreateCompoundObj(owner, std::move(outlines), pattern));
}

}  // namespace

GeoResult<Outline> BO_RegionOutline(const RegionNode& region) {
    // Must come first, as the outline's start point is taken from this path.
    if (region.loops.empty() || BZ_PathInvalid(PathOf(region)))
        return GEO_BADARG;
    Outline outline(PathOf(region).firstPoint());
    for (const LoopNode& loop : region.loops) {
        // Loops from A to B and from B to C join into one outline from A to C; a second loop that
        // starts away from B is refused. Whether the last end meets the start is not checked here:
        // if not, the outline is simply open.
        if (BZ_PathInvalid(loop.path) || !PointsMeet(outline.end(), loop.path.firstPoint()))
            return GEO_BADARG;
        for (const Element& element : loop.path)
            outline.append(NodeOf(element));
    }
    if (outline.closed() && region.open)
        outline.slit();
    return outline;
}

GeoResult<EntityHandle> BO_WriteRegion(const RegionNode& region, EntityHandle owner, Pattern pattern) {
    auto outline = BO_RegionOutline(region);
    if (!outline)
        return outline.status();
    return Created(CreateObj(owner, std::move(*outline), pattern));
}

GeoResult<EntityHandle> BO_RegList2Obj(const REGLIST& regions, EntityHandle owner, Pattern pattern) {
    // Success, not a failure: a colour group may hold no regions, and `BO_ColourGroups2Objs` then
    // goes on to the next.
    if (regions.empty())
        return EntityHandle::None;
    std::vector<Outline> outlines;
    for (const RegionNode& region : regions)
        if (const GeoStatus status = AddOutlines(region, outlines); Failed(status))
            return status;
    return Created(CreateCompoundObj(owner, std::move(outlines), pattern));
}

GeoResult<EntityHandle> BO_RegList2NestedObj(const REGLIST& regions, EntityHandle owner, Pattern pattern) {
    // A single region already becomes one compound with its holes, so an outer compound would only
    // wrap it once more.
    if (regions.size() < 2)
        return BO_RegList2Obj(regions, owner, pattern);
    EditBracket edit;
    // The compound is made empty first because its handle is the owner of the members. The bracket
    // keeps it from staying behind empty when a member fails.
    const auto compound = Created(CreateObj(owner, CompoundRecord{}, pattern));
    if (!compound)
        return compound;
    if (const auto members = BO_WriteRegionsEach(regions, *compound, pattern); !members)
        return members.status();
    edit.commit();
    return compound;
}

GeoResult<std::vector<EntityHandle>> BO_WriteRegionsEach(const REGLIST& regions, EntityHandle owner,
                                                         Pattern pattern) {
    EditBracket edit;
    std::vector<EntityHandle> objects;
    for (const RegionNode& region : regions) {
        const auto object = region.children.empty() ? BO_WriteRegion(region, owner, pattern)
                                                    : WriteCompound(region, owner, pattern);
        if (!object)
            return object.status();
        objects.push_back(*object);
    }
    edit.commit();
    return objects;
}

GeoStatus BO_WriteRegionsAsCompounds(REGLIST regions, EntityHandle owner, Pattern pattern) {
    // Needs its own copy of the list, as lifting rearranges the trees. An outline with a hole that
    // holds an island gives two compounds: the outline with its hole, and the island alone. Unlike
    // in `BO_WriteRegionsEach`, a region without holes becomes a compound too.
    BO_LiftIslands(regions);
    EditBracket edit;
    for (const RegionNode& region : regions)
        if (const auto object = WriteCompound(region, owner, pattern); !object)
            return object.status();
    edit.commit();
    return GEO_OK;
}

GeoStatus BO_ColourGroups2Objs(const REGLIST& groups, Pattern pattern) {
    EditBracket edit;
    for (const RegionNode& group : groups)
        if (const auto object = BO_RegList2Obj(group.children, LayerOfGroup(group), pattern); !object)
            return object.status();
    edit.commit();
    return GEO_OK;
}

GeoResult<std::vector<EntityHandle>> BO_ColourGroupsToObjsEach(const REGLIST& groups, Pattern pattern) {
    EditBracket edit;
    std::vector<EntityHandle> objects;
    for (const RegionNode& group : groups) {
        // Each call commits a bracket of its own, so the outer one is what takes back the first
        // two groups when the third fails.
        const auto written = BO_WriteRegionsEach(group.children, LayerOfGroup(group), pattern);
        if (!written)
            return written;
        objects.insert(objects.end(), written->begin(), written->end());
    }
    edit.commit();
    return objects;
}

}  // namespace tavrix
