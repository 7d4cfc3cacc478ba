#include "offset/region/protruding.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "boolean/combine/arrangement.h"
#include "boolean/combine/result_check.h"
#include "boolean/regions/containment.h"
#include "boolean/regions/region.h"
#include "geometry/hits/path_hits.h"
#include "geometry/measure.h"
#include "geometry/nearest.h"

namespace tavrix {
namespace {

/// Whether `point` lies within `distance` of `region`'s own boundary.
bool NearBoundary(const RegionNode& region, Point point, double distance) {
    return std::ranges::any_of(
        region.loops, [&](const LoopNode& own) { return BZ_PointNearPath(own.path, point, distance); });
}

/// Whether a node of `child`'s boundary lies on that side of `region`'s own boundary, farther than `slack`
/// from it.
bool NodeBeyond(const RegionNode& child, const RegionNode& region, PointPlace side, double slack) {
    for (const LoopNode& loop : child.loops)
        for (const Element& element : loop.path)
            if (InterTestelelist(region.loops, region.box, element.start()) == side &&
                !NearBoundary(region, element.start(), slack))
                return true;
    return false;
}

/// Whether the middle of a stretch of a hair's sides, between where they meet `holder`'s own boundary,
/// lies outside it by more than `slack`: a hair that runs out across a gap or notch of its holder and back
/// in covers next to nothing outside it, every node within it, however short the stretch outside.
bool HairSideBeyond(const RegionNode& hair, const RegionNode& holder, double slack) {
    std::vector<const PathRecord*> boundary;
    for (const LoopNode& own : holder.loops)
        boundary.push_back(&own.path);
    const auto beyond = [&](Point middle) {
        return InterTestelelist(holder.loops, holder.box, middle) == PointPlace::Outside &&
               !NearBoundary(holder, middle, slack);
    };
    for (const LoopNode& loop : hair.loops) {
        GeoResult<std::vector<Point>> middles = BZ_StretchMiddles(loop.path, boundary);
        // Where the meetings cannot be found, as of a cubic with an arc, the elements' eighths stand in.
        if (!middles) {
            constexpr int kSteps = 8;
            middles = std::vector<Point>();
            for (const Element& element : loop.path)
                for (int step = 0; step < kSteps; ++step)
                    middles->push_back(element.at((step + 0.5) / kSteps));
        }
        if (std::ranges::any_of(*middles, beyond))
            return true;
    }
    return false;
}

/// Whether `child` covers more than the negligible area outside `holder`'s own boundary within `slack` of
/// it. Sides that run along the holder's within the coincidence distance, as those of a copy turned by a
/// hair, leave no crossing for the look for crossings to find, but the hair between them that sticks out is
/// material all the same: offset, it grows into a band as wide as any other. The area is summed from points
/// spread along each element near the holder's boundary, by how far each lies outside it; farther out than
/// the slack, the child would cross the holder where the look finds it.
bool CoversOutside(const RegionNode& child, const RegionNode& holder, double slack) {
    constexpr int kSamples = 16;
    double outside = 0;
    std::vector<const Element*> near;
    for (const LoopNode& loop : child.loops)
        for (const Element& element : loop.path) {
            const Box reach = element.box().grown(slack);
            near.clear();
            for (const LoopNode& own : holder.loops)
                for (const Element& edge : own.path)
                    if (BoxesOverlap(edge.box(), reach))
                        near.push_back(&edge);
            if (near.empty())
                continue;
            const double step = BZ_ElementLength(element) / kSamples;
            for (int sample = 0; sample < kSamples; ++sample) {
                const Point point = element.at((sample + 0.5) / kSamples);
                double distance = slack;
                for (const Element* edge : near)
                    distance = std::min(distance, BZ_NearestOnElement(point, *edge).distance);
                if (distance >= slack || BO_WindingNumber(holder.loops, point) % 2 != 0)
                    continue;
                outside += distance * step;
                if (outside > kNegligibleArea)
                    return true;
            }
        }
    return false;
}

/// Whether a node of `child`'s boundary, or for a hair a stretch of its sides, lies outside `holder`'s own
/// boundary by more than `slack`, or the child covers more than the negligible area outside it.
bool SticksOut(const RegionNode& child, const RegionNode& holder, double slack) {
    return !holder.box.grown(slack).contains(child.box) ||
           NodeBeyond(child, holder, PointPlace::Outside, slack) ||
           (BO_IsHair(child) && HairSideBeyond(child, holder, slack)) || CoversOutside(child, holder, slack);
}

/// Whether `child` is a hair, narrower on average than a sliver, with a node deeper than `slack` in another
/// of its holder's holes, which it then crosses, since it would else hang below that hole: as a hair that
/// runs from the material into a hole.
bool ReachesIntoAHole(const RegionNode& child, const RegionNode& holder, double slack) {
    if (!BO_IsHair(child))
        return false;
    return std::ranges::any_of(holder.children, [&](const RegionNode& hole) {
        return &hole != &child && BoxesOverlap(hole.box, child.box) &&
               NodeBeyond(child, hole, PointPlace::Inside, slack);
    });
}

/// The length of each region's own boundary, measured once: a holder is weighed against each of its
/// children, and the whole tree again after each lift. Lifting moves regions but changes none of them.
class BoundaryLengths {
public:
    double operator()(const RegionNode& region) {
        const auto [place, added] = lengths_.try_emplace(&region, 0);
        if (added)
            for (const LoopNode& loop : region.loops)
                place->second += BZ_PathLength(loop.path);
        return place->second;
    }

private:
    std::unordered_map<const RegionNode*, double> lengths_;
};

/// Whether all that `holder` holds beyond `child` is a band narrower on average than a sliver, or than a
/// large outline and its near copy leave: as with a copy scaled a little about a point, which may touch it
/// or poke out by a hair.
bool LeavesOnlyASliver(const RegionNode& child, const RegionNode& holder, BoundaryLengths& length) {
    const double band = std::abs(holder.area) - std::abs(child.area);
    const double diagonal = Distance(holder.box.bottomLeft(), holder.box.topRight());
    return 2 * band < std::max(kSliverWidth, kNearCopyScale * diagonal) * (length(holder) + length(child));
}

/// A region that leaves only a sliver between itself and its holder, as a near copy does, or that sticks out
/// of it or into one of its holes, takes part beside it. Only outlines that cross can stick out.
bool StandsBeside(const RegionNode& child, const RegionNode& holder, double slack, bool crossing,
                  BoundaryLengths& lengths) {
    return LeavesOnlyASliver(child, holder, lengths) ||
           (crossing && (SticksOut(child, holder, slack) || ReachesIntoAHole(child, holder, slack)));
}

/// Of the regions of a level other than `left`, the smallest that holds `child` and that it does not stand
/// beside, if any.
RegionNode* OtherHolder(REGLIST& level, const RegionNode& left, const RegionNode& child, double slack,
                        bool crossing, BoundaryLengths& lengths) {
    RegionNode* smallest = nullptr;
    for (RegionNode& region : level)
        if (&region != &left && region.box.grown(slack).contains(child.box) &&
            (!smallest || std::abs(region.area) < std::abs(smallest->area)) &&
            BO_Holds(region, child, BO_RegionRelation(region, child)) &&
            !StandsBeside(child, region, slack, crossing, lengths))
            smallest = &region;
    return smallest;
}

/// Lifts by one level what stands beside its holder, anywhere in the tree; whether anything moved. Where
/// outlines cross, the smallest holder need not be the only one: a counter of one of two letters laid over
/// each other may stick out of the other, smaller letter, which the nesting hung it under, and still lie
/// within its own; lifted, it hangs under that one, else it would be filled as an outline of its own. A
/// region goes below another holder once at most, so that lifting ends: `rehung` holds those that have.
bool LiftOnce(REGLIST& level, double slack, bool crossing, BoundaryLengths& lengths,
              std::unordered_set<const RegionNode*>& rehung) {
    std::vector<RegionNode*> regions;
    for (RegionNode& region : level)
        regions.push_back(&region);
    bool moved = false;
    for (RegionNode* region : regions) {
        std::vector<RegionNode*> lifted;
        for (RegionNode& child : region->children)
            if (StandsBeside(child, *region, slack, crossing, lengths))
                lifted.push_back(&child);
        for (RegionNode* child : lifted) {
            RegionNode* holder = rehung.contains(child)
                                     ? nullptr
                                     : OtherHolder(level, *region, *child, slack, crossing, lengths);
            NewNode<RegionNode> node = ListRemove(region->children, *child);
            if (holder) {
                rehung.insert(child);
                ListAppend(holder->children, std::move(node));
            } else {
                ListInsertAfter(level, *region, std::move(node));
            }
        }
        moved = moved || !lifted.empty();
    }
    for (RegionNode& region : level)
        moved = LiftOnce(region.children, slack, crossing, lengths, rehung) || moved;
    return moved;
}

}  // namespace

bool BO_IsHair(const RegionNode& region) {
    return 2 * std::abs(region.area) < kSliverWidth * BO_OutlineLength(region);
}

bool BO_LeavesOnlyASliver(const RegionNode& inner, const RegionNode& outer) {
    BoundaryLengths lengths;
    return LeavesOnlyASliver(inner, outer, lengths);
}

void BO_LiftProtrudingChildren(REGLIST& tree, double slack, bool crossing) {
    BoundaryLengths lengths;
    // A lifted region may stick out of its new holder too.
    std::unordered_set<const RegionNode*> rehung;
    while (LiftOnce(tree, slack, crossing, lengths, rehung)) {
    }
}

}  // namespace tavrix
