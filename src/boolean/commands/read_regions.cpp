#include "boolean/commands/read_regions.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "boolean/combine/even_odd.h"
#include "boolean/regions/key_groups.h"
#include "boolean/regions/nesting.h"
#include "boolean/regions/region.h"
#include "boolean/regions/region_tree.h"
#include "tavcore/colors.h"
#include "tavcore/groups.h"
#include "tavcore/objects.h"
#include "tavcore/parallel.h"
#include "tavcore/progress.h"
#include "tavcore/selection.h"

namespace tavrix {
namespace {

REGLIST RegionsOf(std::span<const Outline> outlines) {
    REGLIST regions;
    for (const Outline& outline : outlines)
        if (auto region = BO_Link2reg(outline))
            ListAppend(regions, std::move(*region));
    return regions;
}

/// Whether an object is a text or a compound that holds one.
bool HoldsText(EntityHandle object) {
    return IsTextObj(object) || std::ranges::any_of(MembersOf(object), HoldsText);
}

/// The outlines of an object that is no compound.
REGLIST OwnRegions(EntityHandle object) {
    BusyIndicator::step();
    return RegionsOf(OwnOutlines(*ObjPtr(object)));
}

/// The regions of an object that is no group, and whether its outlines were found not to cross one another:
/// those that need no resolving, or were resolved and checked. A text's letters are not looked at.
GeoResult<ObjectRegions> BO_Obj2Regions(EntityHandle object, ObjectNesting nesting) {
    if (KindOf(object) != EntityKind::Compound) {
        REGLIST regions = OwnRegions(object);
        if (IsTextObj(object)) {
            if (nesting != ObjectNesting::Flat)
                BO_NestByDirection(regions);
            return ObjectRegions{std::move(regions), false};
        }
        if (BO_NeedsEvenOdd(regions))
            if (const GeoStatus status = BO_ResolveAsPainted(regions, nesting); Failed(status))
                return status;
        return ObjectRegions{std::move(regions), true};
    }
    BusyIndicator::step();
    REGLIST others;
    std::vector<REGLIST> own;
    for (const EntityHandle member : MembersOf(object)) {
        if (IsPathObj(member)) {
            own.push_back(OwnRegions(member));
            continue;
        }
        GeoResult<ObjectRegions> regions = BO_Obj2Regions(member, nesting);
        if (!regions)
            return regions.status();
        ListConnect(others, std::move(regions->regions));
    }
    // Each path is resolved by itself first, then all of them together. Where their outlines together
    // need no resolving, no path's own do either, and each is spared a look by itself.
    bool needs = BO_NeedsEvenOdd(own);
    bool changed = false;
    if (needs)
        for (REGLIST& regions : own)
            if (BO_NeedsEvenOdd(regions)) {
                if (const GeoStatus status = BO_ResolveAsPainted(regions, nesting); Failed(status))
                    return status;
                changed = true;
            }
    REGLIST paths;
    for (REGLIST& regions : own)
        ListConnect(paths, std::move(regions));
    // Unless some path was resolved, its outlines are those that were just looked at together.
    if (changed)
        needs = BO_NeedsEvenOdd(paths);
    if (needs) {
        if (const GeoStatus status = BO_ResolveAsPainted(paths, nesting); Failed(status))
            return status;
    } else if (nesting == ObjectNesting::BySize) {
        BO_NestBySize(paths);
    }
    // Only the paths' outlines were looked at together, not those of the other members.
    const bool apart = others.empty();
    ListConnect(others, std::move(paths));
    return ObjectRegions{std::move(others), apart};
}

/// Calls `visit` with the regions of an object, or of each of a group's objects in turn; the first failure
/// to read one.
template <class Visit>
GeoStatus ForEachObjectRegions(EntityHandle object, ObjectNesting nesting, Visit& visit) {
    if (KindOf(object) == EntityKind::Group) {
        for (const EntityHandle member : GroupMembers(object))
            if (const GeoStatus status = ForEachObjectRegions(member, nesting, visit); Failed(status))
                return status;
        return GEO_OK;
    }
    GeoResult<ObjectRegions> regions = BO_Obj2Regions(object, nesting);
    if (!regions)
        return regions.status();
    // Outlines already found not to cross need not be looked at for crossings again, which for a large
    // resolved compound costs an arrangement of each outline with every one that may hold it.
    if (nesting == ObjectNesting::ByContainment && KindOf(object) == EntityKind::Compound)
        BO_NestRegions(regions->apart ? NestMode::NoCrossing : NestMode::MayCross, regions->regions);
    visit(std::move(*regions));
    return GEO_OK;
}

}  // namespace

PathRecord BO_Obj2Path(const Outline& outline) {
    if (outline.hasArcs())
        return BO_Obj2Path(outline.withoutArcs());
    PathRecord path;
    path.reserve(outline.segmentCount());
    Point from = outline.start();
    for (const PathNodeRecord& node : outline.nodes().subspan(1)) {
        if (const CurveDataRecord* curve = node.curve())
            path.append(Cubic{from, curve->control1, curve->control2, node.end});
        else
            path.append(Line{from, node.end});
        from = node.end;
    }
    return path;
}

std::optional<RegionNode> BO_Link2reg(const Outline& outline) {
    if (outline.segmentCount() == 0)
        return std::nullopt;
    return BO_PathToRegion(BO_Obj2Path(outline));
}

GeoResult<REGLIST> BO_Obj2RegList(EntityHandle object, ObjectNesting nesting) {
    REGLIST regions;
    auto connect = [&](ObjectRegions own) { ListConnect(regions, std::move(own.regions)); };
    if (const GeoStatus status = ForEachObjectRegions(object, nesting, connect); Failed(status))
        return status;
    return regions;
}

GeoStatus BO_ResolveAsPainted(REGLIST& regions, ObjectNesting nesting) {
    auto resolved = BO_ResolveEvenOdd(std::move(regions));
    if (!resolved)
        return resolved.status() == GEO_ABORT || resolved.status() == GEO_NOMEM ? resolved.status()
                                                                                : GEO_UNRESOLVED;
    regions = std::move(*resolved);
    if (nesting == ObjectNesting::Flat)
        BO_FlattenTree(regions);
    return GEO_OK;
}

REGLIST BO_Paths2RegList(EntityHandle object) {
    if (IsPathObj(object))
        return RegionsOf(OwnOutlines(*ObjPtr(object)));
    REGLIST regions;
    if (KindOf(object) == EntityKind::Compound)
        for (const EntityHandle member : MembersOf(object))
            ListConnect(regions, BO_Paths2RegList(member));
    return regions;
}

GeoStatus BO_AddObjToColourGroup(EntityHandle object, EntityHandle layer, REGLIST& groups,
                                 ObjectNesting nesting) {
    GeoResult<REGLIST> regions = BO_Obj2RegList(object, nesting);
    if (!regions)
        return regions.status();
    ListConnect(BO_KeyGroup(groups, KeyOfLayer(layer)).children, std::move(*regions));
    return GEO_OK;
}

GeoStatus NoClosedRegion(std::span<const EntityHandle> objects, GeoStatus withoutClosedOutlines) {
    bool closed = false;
    for (const EntityHandle object : objects)
        ForEachOutline(object, [&](const Outline& outline) { closed = closed || outline.closed(); });
    return closed ? GEO_SLIVERS : withoutClosedOutlines;
}

GeoResult<REGLIST> BO_SelectionToColourGroups(ObjectNesting nesting) {
    // Objects made of outlines alone are read all at once, each by itself, as resolving a large compound
    // takes long; a text makes its letters' outlines through its font, and is read here in turn.
    const std::vector<EntityHandle> objects = SelectedObjects();
    std::vector<std::optional<GeoResult<REGLIST>>> read(objects.size());
    ForEachInParallel(objects.size(), [&](std::size_t index) {
        if (KindOf(objects[index]) != EntityKind::Group && !HoldsText(objects[index]))
            read[index] = BO_Obj2RegList(objects[index], nesting);
    });
    REGLIST groups;
    for (std::size_t index = 0; index < objects.size(); ++index) {
        const EntityHandle layer = GetObjLayer(objects[index]);
        if (!read[index]) {
            if (const GeoStatus status = BO_AddObjToColourGroup(objects[index], layer, groups, nesting);
                Failed(status))
                return status;
            continue;
        }
        if (!*read[index])
            return read[index]->status();
        ListConnect(BO_KeyGroup(groups, KeyOfLayer(layer)).children, std::move(**read[index]));
    }
    return groups;
}

GeoResult<REGLIST> BO_SelectionToRegList(ObjectNesting nesting) {
    REGLIST regions;
    for (const EntityHandle object : SelectedObjects()) {
        GeoResult<REGLIST> own = BO_Obj2RegList(object, nesting);
        if (!own)
            return own.status();
        ListConnect(regions, std::move(*own));
    }
    return regions;
}

GeoResult<std::vector<ObjectRegions>> BO_SelectionToObjectRegions(ObjectNesting nesting) {
    std::vector<ObjectRegions> objects;
    auto add = [&](ObjectRegions own) { objects.push_back(std::move(own)); };
    for (const EntityHandle object : SelectedObjects())
        if (const GeoStatus status = ForEachObjectRegions(object, nesting, add); Failed(status))
            return status;
    return objects;
}

}  // namespace tavrix
