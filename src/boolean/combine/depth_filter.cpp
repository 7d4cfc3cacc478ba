/*
 * Picks out of nested outlines those at which the winding number passes a threshold.
 * BO_MergeCoincident turns a flat list with duplicates into single outlines and a table of how
 * often each counts, keyed by node address, so the nodes must outlive the table. BO_KeepByDepth
 * reads the marks that BO_MarkDepth leaves, and both must be given the same table or the two sides
 * of an outline no longer match.
 */
#include "boolean/combine/depth_filter.h"

#include "boolean/regions/containment.h"
#include "boolean/regions/region.h"

namespace tavrix {
namespace {

/// Boxes of outlines that coincide agree to within this, in inches.
constexpr double kSameBox = 1e-5;

int MultiplicityOf(const RegionNode& region, const Multiplicities& multiplicities) {
    const auto found = multiplicities.find(&region);
    return found == multiplicities.end() ? 1 : found->second;
}

bool SameBox(const Box& a, const Box& b) {
    return std::abs(a.left - b.left) <= kSameBox && std::abs(a.right - b.right) <= kSameBox &&
           std::abs(a.bottom - b.bottom) <= kSameBox && std::abs(a.top - b.top) <= kSameBox;
}

}  // namespace

void BO_MarkDepth(int depth, REGLIST& regions, const Multiplicities& multiplicities) {
    for (RegionNode& region : regions) {
        region.mark = depth;
        const int turns = MultiplicityOf(region, multiplicities);
        // The children stand just inside this region: under a counter-clockwise outline marked 0
        // that counts twice they are marked 2.
        BO_MarkDepth(IsClockwise(region) ? depth - turns : depth + turns, region.children, multiplicities);
    }
}

void BO_KeepByDepth(int covered, REGLIST& regions, const Multiplicities& multiplicities) {
    REGLIST kept;
    while (auto region = ListRemoveHead(regions)) {
        const int outside = region->mark;
        const int turns = MultiplicityOf(*region, multiplicities);
        const int inside = IsClockwise(*region) ? outside - turns : outside + turns;
        // Of two nested counter-clockwise outlines, the outer goes from 0 to 1 and the inner from
        // 1 to 2. With `covered` 1 only the outer is kept, with 2 only the inner.
        if ((outside < covered) != (inside < covered)) {
            ListAppend(kept, std::move(region));
        } else {
            // Its children are judged at this level, with the depths they already carry.
            ListConnect(regions, std::move(region->children));
        }
    }
    for (RegionNode& region : kept)
        BO_KeepByDepth(covered, region.children, multiplicities);
    regions = std::move(kept);
}

int CoveredWinding(CombineMode mode) {
    return mode == CombineMode::Intersection ? 2 : 1;
}

Multiplicities BO_MergeCoincident(REGLIST& outlines) {
    Multiplicities multiplicities;
    std::vector<RegionNode*> regions;
    for (RegionNode& outline : outlines)
        regions.push_back(&outline);
    std::vector<int> turns(regions.size(), 1);
    std::vector<bool> gone(regions.size());
    for (std::size_t first = 0; first < regions.size(); ++first) {
        if (gone[first])
            continue;
        // Counter-clockwise turns count positive.
        int net = IsClockwise(*regions[first]) ? -1 : 1;
        bool merged = false;
        for (std::size_t second = first + 1; second < regions.size(); ++second) {
            // The box comparison is the cheap test and spares most pairs the containment test.
            if (gone[second] || !SameBox(regions[first]->box, regions[second]->box) ||
                BO_Containment(*regions[first], *regions[second]) != RegionRelation::Coincident)
                continue;
            net += IsClockwise(*regions[second]) ? -1 : 1;
            gone[second] = merged = true;
        }
        if (!merged)
            continue;
        // As many turns run one way as the other, so the first goes too.
        if (net == 0) {
            gone[first] = true;
            continue;
        }
        // The one kept turns the way that the coincident outlines do together.
        if ((net < 0) != IsClockwise(*regions[first]))
            BO_ReverseRegion(*regions[first]);
        if (std::abs(net) > 1)
            multiplicities[regions[first]] = std::abs(net);
    }
    // Removal waits until here because `regions` points into the list and is read throughout the
    // loops above.
    for (std::size_t number = 0; number < regions.size(); ++number)
        if (gone[number])
            ListRemove(outlines, *regions[number]);
    return multiplicities;
}

}  // namespace tavrix
