/*
 * Turns a list of objects into groups of closed regions by colour, unites each group, and writes
 * the groups back in place of the objects. The result of the read is handed to the replacement,
 * which deletes the sources only once the write has succeeded.
 */
#include "offset/commands/colour_shapes.h"

#include <algorithm>

#include "boolean/combine/operations.h"
#include "boolean/combine/ordering.h"
#include "boolean/commands/read_regions.h"
#include "boolean/commands/result_bounds.h"
#include "boolean/commands/write_regions.h"
#include "boolean/regions/key_groups.h"
#include "boolean/regions/region.h"
#include "boolean/regions/region_tree.h"
#include "tavcore/colors.h"
#include "tavcore/objects.h"
#include "tavcore/selection.h"

namespace tavrix {

std::vector<EntityHandle> ObjectsInScope(bool wholeDrawing) {
    if (!wholeDrawing)
        return SelectedObjects();
    std::vector<EntityHandle> objects;
    for (const EntityHandle layer : VisibleLayers(EntityHandle::DrawLayers))
        for (const EntityHandle object : MembersOf(layer))
            objects.push_back(object);
    return objects;
}

GeoResult<ColourShapes> ReadColourShapes(std::span<const EntityHandle> objects) {
    ColourShapes shapes;
    for (const EntityHandle object : objects) {
        if (const EntityHandle layer = GetObjLayer(object); Valid(layer) && IsPlottableObj(object)) {
            if (const GeoStatus status =
                    BO_AddObjToColourGroup(object, layer, shapes.closed, ObjectNesting::ByContainment);
                Failed(status))
                return status;
            // Only objects that were read are listed, so those passed over are not deleted later.
            shapes.sources.push_back(object);
        }
    }
    // Open paths leave the groups before the loop, so that the unions get closed regions only.
    shapes.open = BO_SplitOpenGroups(shapes.closed);
    for (RegionNode& group : shapes.closed) {
        BO_OrientByNesting(group.children);
        BO_LiftIslands(group.children);
        // Copied here because the union below consumes the group's regions.
        ListConnect(shapes.painted, BO_CopyRegList(CopyDepth::WholeTree, group.children));
        // Taken before the move, for the check of the united result against its operands.
        const OperandAreas parts(group.children);
        GeoResult<REGLIST> united = BO_UnionList(std::move(group.children));
        if (!united)
            return united.status();
        if (const GeoStatus status = BO_CheckUnion(parts, *united); Failed(status))
            return status;
        if (const GeoStatus status = BO_CheckApart(*united); Failed(status))
            return status;
        group.children = std::move(*united);
    }
    // Done after the loop, so that a region is also kept when the box it meets belongs to another
    // colour.
    BO_SplitIsolated(shapes.painted);
    return shapes;
}

GeoStatus ReplaceColourShapes(ColourShapes shapes) {
    BO_MergeKeyGroups(std::move(shapes.open), shapes.closed);
    if (const GeoStatus status = BO_ColourGroups2Objs(shapes.closed); Failed(status))
        return status;
    ClearSelection();
    // With no sources this gives GEO_OK.
    return std::ranges::all_of(shapes.sources, DeleteObj) ? GEO_OK : GEO_STOREFAIL;
}

}  // namespace tavrix
