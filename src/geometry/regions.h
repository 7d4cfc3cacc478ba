// The records that the boolean and offset engines build over paths: regions with their loops, and the
// hits where loops meet. They live for one operation and are never stored.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "geometry/path.h"
#include "geometry/ring.h"

namespace tavrix {

/// One piece of a region's boundary.
struct LoopNode : ListNode<LoopNode> {
    PathRecord path;
    int mark = 0;  ///< Free for the engine that owns the loop.
};

/// One intersection of two loops, A and B, which may be the same loop.
struct HitNode : ListNode<HitNode> {
    /// Where the hit lies on one of them.
    struct Place {
        const LoopNode* loop = nullptr;
        std::size_t element = 0;
        double t = 0;
    };
    static constexpr std::size_t kSideA = 0;
    static constexpr std::size_t kSideB = 1;

    std::array<Place, 2> on;
    Point point;
    std::size_t side = kSideA;  ///< The loop from which the hit is being read.
    HitNode* twin = nullptr;    ///< Where a loop crosses itself, the hit of the other pass.
    int mark = 0;               ///< Free for the engine that owns the hit.

    PathPosition position(std::size_t onSide) const { return {on[onSide].element, on[onSide].t, point}; }
};

/// One boundary, with the holes or islands that lie directly inside it.
struct RegionNode : ListNode<RegionNode> {
    Ring<LoopNode> loops;  ///< Joined end to start, they form the one boundary.
    Ring<RegionNode> children;
    Box box;
    bool open = false;      ///< The boundary's ends do not meet by `PointsMeet`.
    double area = 0;        ///< Negative when counter-clockwise; 0 when open.
    std::uint32_t key = 0;  ///< The colour of a colour group.
    int mark = 0;           ///< Free for the engine that owns the region.
};

using REGLIST = Ring<RegionNode>;

/// The loops of a region's own boundary as one path.
inline PathRecord BoundaryPath(const RegionNode& region) {
    PathRecord path;
    for (const LoopNode& loop : region.loops)
        path.append(loop.path.elements());
    return path;
}

/// Applies `operation` to each loop's path until one fails.
template <class Operation>
GeoStatus ForEachPath(Ring<LoopNode>& loops, Operation operation) {
    for (LoopNode& loop : loops)
        if (const GeoStatus status = operation(loop.path); Failed(status))
            return status;
    return GEO_OK;
}

/// The same for the regions of a list. Their children are not visited.
template <class Operation>
GeoStatus ForEachPath(REGLIST& regions, Operation operation) {
    for (RegionNode& region : regions)
        if (const GeoStatus status = ForEachPath(region.loops, operation); Failed(status))
            return status;
    return GEO_OK;
}

/// The same for every region of a tree, each before its children.
template <class Operation>
GeoStatus ForEachPathInTree(REGLIST& regions, Operation operation) {
    for (RegionNode& region : regions) {
        if (const GeoStatus status = ForEachPath(region.loops, operation); Failed(status))
            return status;
        if (const GeoStatus status = ForEachPathInTree(region.children, operation); Failed(status))
            return status;
    }
    return GEO_OK;
}

/// The paths of the lists' own regions, in order, for work on many at once.
inline std::vector<PathRecord*> PathsOf(std::initializer_list<REGLIST*> lists) {
    std::vector<PathRecord*> paths;
    for (REGLIST* list : lists)
        for (RegionNode& region : *list)
            for (LoopNode& loop : region.loops)
                paths.push_back(&loop.path);
    return paths;
}

}  // namespace tavrix
