/*
 * Sets which paths of the selected objects are solid and which are holes. The automatic command
 * rebuilds the paths: it resolves each as painted, gathers them by layer, nests and orients them,
 * writes new objects and then deletes the old paths. The two manual commands leave the outlines
 * alone and set one sense on every selected object. All three pass through RunOnSelection.
 */
#include "boolean/commands/path_direction.h"

#include "boolean/combine/even_odd.h"
#include "boolean/commands/read_regions.h"
#include "boolean/commands/region_command.h"
#include "boolean/commands/write_regions.h"
#include "boolean/regions/key_groups.h"
#include "boolean/regions/nesting.h"
#include "boolean/regions/region.h"
#include "boolean/regions/region_tree.h"
#include "tavcore/colors.h"
#include "tavcore/objects.h"
#include "tavcore/selection.h"

namespace tavrix {
namespace {

// Searches members at any depth, so one path inside nested compounds is enough.
bool BO_HasSimplePath(EntityHandle object) {
    return IsPathObj(object) || std::ranges::any_of(MembersOf(object), BO_HasSimplePath);
}

/// A compound that is left empty goes too.
bool BO_DeletePathsOf(EntityHandle object) {
    // Something that is neither compound nor path is left alone and counts as success.
    if (KindOf(object) != EntityKind::Compound)
        return !IsPathObj(object) || DeleteObj(object);
    // Members go first, then the compound is asked again whether it is empty. One that held two
    // paths and another kind of object loses the paths but stays.
    return std::ranges::all_of(MembersOf(object), BO_DeletePathsOf) &&
           (!MembersOf(object).empty() || DeleteObj(object));
}

/// Each path as the renderer paints it: a path that crosses itself becomes the simple outlines that the
/// even-odd rule fills, so that a bow tie gives its two lobes rather than one outline across itself.
/// Paths are resolved one by one, because two paths that overlap are nested, not cancelled.
GeoResult<REGLIST> PathsAsPainted(REGLIST paths) {
    REGLIST painted;
    while (auto path = ListRemoveHead(paths)) {
        REGLIST alone;
        ListAppend(alone, std::move(path));
        if (BO_NeedsEvenOdd(alone))
            if (const GeoStatus status = BO_ResolveAsPainted(alone, ObjectNesting::Flat); Failed(status))
                return status;
        ListConnect(painted, std::move(alone));
    }
    return painted;
}

GeoResult<std::vector<EntityHandle>> BO_AutoPathsBuild(std::span<const EntityHandle> objects) {
    REGLIST groups;
    for (const EntityHandle object : objects) {
        GeoResult<REGLIST> painted = PathsAsPainted(BO_Paths2RegList(object));
        if (!painted)
            return painted.status();
        // Keyed by layer, so paths of different objects on one layer can become each other's
        // holes.
        BO_AddRingToKeyGroup(std::move(*painted), KeyOfLayer(GetObjLayer(object)), groups);
    }
    for (RegionNode& group : groups) {
        // Paths were resolved singly and may still cross one another, hence MayCross. Orientation
        // reads the nesting and must follow it.
        BO_NestRegions(NestMode::MayCross, group.children);
        BO_OrientByNesting(group.children);
    }
    return BO_ColourGroupsToObjsEach(groups, Pattern::Filled);
}

GeoStatus RebuildSelectedPaths() {
    const std::vector<EntityHandle> sources = SelectedObjects();
    // Built before anything is deleted, so a failure here returns with the sources still in place.
    auto selection = BO_AutoPathsBuild(sources);
    if (!selection)
        return selection.status();
    for (const EntityHandle source : sources) {
        // A source without paths gave nothing to the rebuild, so it stays and rejoins the new
        // selection.
        if (!BO_HasSimplePath(source))
            selection->push_back(source);
        else if (!BO_DeletePathsOf(source))
            return GEO_STOREFAIL;
    }
    SetSelection(*selection);
    return GEO_OK;
}

// The sense is a template argument because RunOnSelection takes a plain function without
// parameters.
template <PathSense sense>
GeoStatus TurnSelectedPaths() {
    const auto turn = [](EntityHandle object) { return SetPathSolidHole(object, sense); };
    // Stops at the first object that cannot be set; those before it have already been turned.
    return std::ranges::all_of(SelectedObjects(), turn) ? GEO_OK : GEO_STOREFAIL;
}

int RunOnSelection(ToolEventRecord& event, GeoStatus (*work)()) {
    if (SelectionCount() == 0)
        return event.nothingDone();
    return event.doneIf(!Failed(RunRegionCommand(event, "Setting path directions", work)));
}

}  // namespace

int HF_AutomaticPaths(ToolEventRecord& event) {
    return RunOnSelection(event, RebuildSelectedPaths);
}

int HF_SolidPaths(ToolEventRecord& event) {
    return RunOnSelection(event, TurnSelectedPaths<PathSense::Solid>);
}

int HF_HolePaths(ToolEventRecord& event) {
    return RunOnSelection(event, TurnSelectedPaths<PathSense::Hole>);
}

}  // namespace tavrix
