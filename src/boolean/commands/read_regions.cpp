#include "boolean/commands/read_regions.h"

#include <vector>

#include "boolean/combine/even_odd.h"
#include "boolean/regions/key_groups.h"
#include "boolean/regions/nesting.h"
#include "boolean/regions/region.h"
#include "boolean/regions/region_tree.h"
#include "tavcore/colors.h"
#include "tavcore/groups.h"
#include "tavcore/objects.h"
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

/// Resolves outlines that the even-odd rule changes into what it fills; whether they were.
bool Resolved(REGLIST& regions, ObjectNesting nesting) {
    auto resolved = BO_ResolveEvenOdd(BO_CopyRegList(CopyDepth::WholeTree, regions));
    if (!resolved)
        return false;
    regions = std::move(*resolved);
    if (nesting == ObjectNesting::Flat)
        BO_FlattenTree(regions);
    return true;
}

/// Paths are painted by the even-odd rule, so where their outlines cross or run along each other they are
/// resolved into what the rule fills. Should that fail its check, they stay as they are, and whatever is
/// made of them fails its own.
bool ResolvedAsPainted(REGLIST& regions, ObjectNesting nesting) {
    return BO_NeedsEvenOdd(regions) && Resolved(regions, nesting);
}

/// The outlines of an object that is no compound.
REGLIST OwnRegions(EntityHandle object) {
    BusyIndicator::step();
    return RegionsOf(OwnOutlines(*ObjPtr(object)));
}

/// The regions of an object that is no group, and whether its outlines were found not to cross one another:
/// those that need no resolving, or were resolved and checked. A text's letters are not looked at.
ObjectRegions BO_Obj2Regions(EntityHandle object, ObjectNesting nesting) {
    if (KindOf(object) != EntityKind::Compound) {
        REGLIST regions = OwnRegions(object);
        bool apart = false;
        if (IsTextObj(object)) {
            if (nesting != ObjectNesting::Flat)
                BO_NestByDirection(regions);
        } else {
            apart = !BO_NeedsEvenOdd(regions) || Resolved(regions, nesting);
        }
        return {std::move(regions), apart};
    }
    BusyIndicator::step();
    REGLIST others;
    std::vector<REGLIST> own;
    for (const EntityHandle member : MembersOf(object)) {
        if (IsPathObj(member))
            own.push_back(OwnRegions(member));
        else
            ListConnect(others, BO_Obj2Regions(member, nesting).regions);
    }
    // Each path is resolved by itself first, then all of them together. Where their outlines together
    // need no resolving, no path's own do either, and each is spared a look by itself.
    bool needs = BO_NeedsEvenOdd(own);
    bool changed = false;
    if (needs)
        for (REGLIST& regions : own)
            changed = ResolvedAsPainted(regions, nesting) || changed;
    REGLIST paths;
    for (REGLIST& regions : own)
        ListConnect(paths, std::move(regions));
    // Unless some path was resolved, its outlines are those that were just looked at together.
    if (changed)
        needs = BO_NeedsEvenOdd(paths);
    const bool resolved = needs && Resolved(paths, nesting);
    if (!resolved && nesting == ObjectNesting::BySize)
        BO_NestBySize(paths);
    // Only the paths' outlines were looked at together, not those of the other members.
    const bool apart = others.empty() && (!needs || resolved);
    ListConnect(others, std::move(paths));
    return {std::move(others), apart};
}

/// Calls `visit` with the regions of an object, or of each of a group's objects in turn.
template <class Visit>
void ForEachObjectRegions(EntityHandle object, ObjectNesting nesting, Visit& visit) {
    if (KindOf(object) == EntityKind::Group) {
        for (const EntityHandle member : GroupMembers(object))
            ForEachObjectRegions(member, nesting, visit);
        return;
    }
    ObjectRegions regions = BO_Obj2Regions(object, nesting);
    if (nesting == ObjectNesting::ByContainment && KindOf(object) == EntityKind::Compound)
        BO_NestRegions(NestMode::MayCross, regions.regions);
    visit(std::move(regions));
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

REGLIST BO_Obj2RegList(EntityHandle object, ObjectNesting nesting) {
    REGLIST regions;
    auto connect = [&](ObjectRegions own) { ListConnect(regions, std::move(own.regions)); };
    ForEachObjectRegions(object, nesting, connect);
    return regions;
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

void BO_AddObjToColourGroup(EntityHandle object, EntityHandle layer, REGLIST& groups, ObjectNesting nesting) {
    ListConnect(BO_KeyGroup(groups, KeyOfLayer(layer)).children, BO_Obj2RegList(object, nesting));
}

REGLIST BO_SelectionToColourGroups(ObjectNesting nesting) {
    REGLIST groups;
    for (const EntityHandle object : SelectedObjects())
        BO_AddObjToColourGroup(object, GetObjLayer(object), groups, nesting);
    return groups;
}

REGLIST BO_SelectionToRegList(ObjectNesting nesting) {
    REGLIST regions;
    for (const EntityHandle object : SelectedObjects())
        ListConnect(regions, BO_Obj2RegList(object, nesting));
    return regions;
}

std::vector<ObjectRegions> BO_SelectionToObjectRegions(ObjectNesting nesting) {
    std::vector<ObjectRegions> objects;
    auto add = [&](ObjectRegions own) { objects.push_back(std::move(own)); };
    for (const EntityHandle object : SelectedObjects())
        ForEachObjectRegions(object, nesting, add);
    return objects;
}

}  // namespace tavrix
