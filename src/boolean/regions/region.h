// Single regions and their boundaries: making them, their area and direction, tidying them.
// Counter-clockwise boundaries have a negative area. Regions are values: a copy is a deep copy.
#pragma once

#include <optional>

#include "geometry/regions.h"

namespace tavrix {

/// An outline that encloses less than this, in square inches, has no direction and is not worth keeping.
inline constexpr double kNegligibleArea = 1e-6;

/// A region over a boundary, with its box, area and open flag filled in. The loops' paths must not be empty.
RegionNode BO_NewRegion(Ring<LoopNode> loops);
RegionNode BO_PathToRegion(PathRecord path);
/// Counter-clockwise from the bottom left corner.
RegionNode BO_RectRegion(const Box& box);

/// A list of one region.
REGLIST ListOf(NewNode<RegionNode> region);

/// The path of a boundary that is one loop.
inline const PathRecord& PathOf(const RegionNode& region) {
    return region.loops.front().path;
}

/// Whether a region runs the way that holes do once a tree is oriented.
inline bool IsClockwise(const RegionNode& region) {
    return region.area > 0;
}

/// Calls `visit` with every region of a tree, each before its children.
template <class List, class Visitor>
void ForEachRegion(List& regions, Visitor&& visit) {
    for (auto& region : regions) {
        visit(region);
        ForEachRegion(region.children, visit);
    }
}

Box BO_ListBox(const REGLIST& regions);

/// The signed area. Nothing for no loops, or when the ends are 3.2e-5 inch or more apart.
std::optional<double> BO_LoopsArea(const Ring<LoopNode>& loops);

/// True when the boundary's two ends meet.
bool BO_LoopsClosed(const Ring<LoopNode>& loops);
/// True when every loop ends where the next one starts, all the way round.
bool BO_LoopRingJoined(const Ring<LoopNode>& loops);

void BZ_ReversePath(PathRecord& path);
/// The reversed boundary starts with what was its last loop.
void BO_ReverseLoops(Ring<LoopNode>& loops);
/// Reverses a region's own boundary and negates its area.
void BO_ReverseRegion(RegionNode& region);
/// The same for a whole tree.
void BO_ReverseRegions(REGLIST& regions);

/// Makes one loop of a boundary's pieces.
void BO_JoinLoops(Ring<LoopNode>& loops);
void BO_JoinTreeLoops(REGLIST& regions);

/// A copy of a region without its children.
RegionNode BO_CopyBoundary(const RegionNode& region);

enum class CopyDepth { Boundaries, DirectChildren, WholeTree };
REGLIST BO_CopyRegList(CopyDepth depth, const REGLIST& regions);

enum class ShortElements {
    None,
    Removed,
    All,  ///< Every element is short, and the path is left as it was.
};

/// A short-form path keeps its two ends.
ShortElements BZ_RemoveShortElements(double tolerance, PathRecord& path);
/// A loop with nothing but short elements goes.
void BO_RemoveShortFromLoops(double tolerance, Ring<LoopNode>& loops);
/// The whole tree. A region that is left without loops goes, with its children.
void BO_RemoveShortFromRegions(double tolerance, REGLIST& regions);

}  // namespace tavrix
