// Reshaping and orienting containment trees: outlines hold their holes, and holes their islands.
// Nodes are relinked, never copied, so pointers to regions stay good.
#pragma once

#include "geometry/regions.h"

namespace tavrix {

/// Exchanges loops, boxes and areas; children, open flags and keys stay.
void BO_SwapRegionContents(RegionNode& a, RegionNode& b);

/// Every top-level region gets all its descendants as direct children, level by level.
void BO_FlattenChildren(REGLIST& regions);
/// One flat list, with every region before its descendants.
void BO_FlattenTree(REGLIST& regions);
/// Every region keeps only its direct holes; each island follows, at the top level, the region it lay in.
void BO_LiftIslands(REGLIST& regions);

bool BO_TreeHasOpen(const REGLIST& regions);
/// Takes the open regions out of a tree, at any depth, and returns them.
REGLIST BO_SplitOpenTree(REGLIST& regions);

/// Drops the regions whose area is smaller in size than `threshold`, with their children, at any depth.
void BO_DropSmallRegions(double threshold, REGLIST& regions);

/// Keeps the clockwise regions in the list and returns the largest of the others, if there is one.
std::unique_ptr<RegionNode> BO_SplitByArea(REGLIST& regions);

enum class Orientation { Clockwise, CounterClockwise };

/// Makes the top level run as asked, and every level below against the one above. Open regions stay.
void BO_OrientByNesting(REGLIST& regions, Orientation top = Orientation::CounterClockwise);
/// Flattens the tree and makes all its closed regions run the same way.
void BO_OrientFlat(REGLIST& regions, Orientation orientation);

}  // namespace tavrix
