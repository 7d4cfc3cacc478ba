// Builds containment trees, in which a region's children are the regions that lie directly inside it.
// Siblings keep the order of the list, and nodes are relinked, never copied.
#pragma once

#include "geometry/regions.h"

namespace tavrix {

enum class NestMode {
    MayCross,    ///< Boundaries that cross stay side by side.
    NoCrossing,  ///< The boundaries are known not to cross, which saves looking.
};

/// Places a region in a tree: below what holds it, and above the regions of that level that it holds.
void BO_InsertRegion(NestMode mode, NewNode<RegionNode> region, REGLIST& tree);
/// None may cross a boundary of the tree.
void BO_InsertRegions(REGLIST regions, REGLIST& tree);
/// Inserts the children of each region of `groups`, each by its own containment.
void BO_InsertChildGroups(REGLIST groups, REGLIST& tree);

/// Rebuilds a list or tree so that every region hangs below the smallest one that holds it.
void BO_NestRegions(NestMode mode, REGLIST& regions);
/// Nests the descendants of each top-level region afresh.
void BO_RenestChildren(NestMode mode, REGLIST& regions);

/// For outlines whose directions can be trusted, as those of lettering: every counter-clockwise one stays
/// at the top, even inside another, and every clockwise one hangs below the smallest of them that holds it.
void BO_NestByDirection(REGLIST& regions);

/// A tree of two levels, built from the largest box down.
void BO_NestBySize(REGLIST& regions);
/// Hangs a region below the first top-level one that holds it. If it holds that one, they change places.
void BO_InsertBySize(NewNode<RegionNode> region, REGLIST& tree);

enum class GroupNesting { None, ByContainment, BySize };

/// Turns a tree into key groups by its regions' keys, and nests each group's members.
void BO_GroupTreeByKey(GroupNesting nesting, REGLIST& regions);

}  // namespace tavrix
