#include "boolean/combine/operations.h"

#include <cmath>
#include <numeric>
#include <optional>
#include <unordered_set>

#include "boolean/combine/arrangement.h"
#include "boolean/combine/ordering.h"
#include "boolean/combine/result_check.h"
#include "boolean/regions/containment.h"
#include "boolean/regions/region.h"
#include "boolean/regions/region_index.h"
#include "geometry/hits/box_tree.h"
#include "tavcore/progress.h"
#include "tavcore/union_find.h"

namespace tavrix {
namespace {

double AreaOfTree(const RegionNode& top) {
    double area = -top.area;
    ForEachRegion(top.children, [&](const RegionNode& region) { area -= region.area; });
    return area;
}

double LengthOfTree(const RegionNode& top) {
    REGLIST alone = ListOf(BO_CopyBoundary(top));
    double length = BO_OutlineLength(alone);
    ForEachRegion(top.children, [&](const RegionNode& region) {
        REGLIST child = ListOf(BO_CopyBoundary(region));
        length += BO_OutlineLength(child);
    });
    return length;
}

/// What an arrangement holds of these trees, for the room it takes before they are added one by one.
std::size_t PiecesOf(std::span<const RegionNode* const> regions) {
    std::size_t pieces = 0;
    for (const RegionNode* region : regions)
        pieces += Arrangement::piecesOf(*region);
    return pieces;
}

/// Builds the arrangement and checks that its faces account for the operands' own areas.
GeoStatus BuildChecked(Arrangement& arrangement, double slack) {
    if (const GeoStatus status = arrangement.build(); Failed(status))
        return status;
    const auto covered = arrangement.coveredArea();
    const auto input = arrangement.inputArea();
    for (std::size_t operand = 0; operand < 2; ++operand)
        if (std::abs(covered[operand] - input[operand]) > slack)
            return GEO_UNVERIFIED;
    return GEO_OK;
}

/// The result of one rule, checked against the faces it came from.
GeoResult<REGLIST> ExtractByArea(const Arrangement& arrangement, FillRule fill, double slack) {
    auto result = arrangement.regions(fill);
    if (result && std::abs(BO_FilledArea(*result) - arrangement.filledArea(fill)) > slack)
        return GEO_UNVERIFIED;
    return result;
}

/// The same, checked for outlines that cross as well.
GeoResult<REGLIST> Extract(const Arrangement& arrangement, FillRule fill, double slack) {
    auto result = ExtractByArea(arrangement, fill, slack);
    if (!result)
        return result;
    if (const GeoStatus status = BO_CheckOutlines(*result); Failed(status))
        return GEO_UNVERIFIED;
    return result;
}

/// Tries the usual coincidence distance and, where the arrangement contradicts itself or fails its check,
/// the others in turn.
template <class Attempt>
GeoResult<REGLIST> AtSomeDistance(Attempt attempt) {
    GeoResult<REGLIST> result = GEO_INCONSISTENT;
    for (const double coincidence : kCoincidentDistances) {
        result = attempt(coincidence);
        if (result || result.status() == GEO_ABORT || result.status() == GEO_NOMEM)
            return result;
    }
    return result;
}

/// Regions of a list whose boxes meet no other's are left aside; the rest go through `combine`.
template <class Combine>
GeoResult<REGLIST> WithIsolatedAside(REGLIST regions, Combine combine) {
    BO_JoinTreeLoops(regions);
    REGLIST isolated = BO_SplitIsolated(regions);
    if (regions.empty())
        return isolated;
    auto result = combine(regions);
    if (!result)
        return result;
    ListConnect(*result, std::move(isolated));
    return result;
}

/// The regions of a list in groups joined by overlapping boxes, each group in the list's order. Groups
/// share nothing, so each can have an arrangement of its own, small enough to work on quickly.
std::vector<std::vector<const RegionNode*>> OverlapGroups(std::span<const RegionNode* const> members) {
    std::vector<Box> boxes;
    boxes.reserve(members.size());
    for (const RegionNode* region : members)
        boxes.push_back(region->box);
    // Regions of one box are in one group, so the pairs are looked for among the distinct boxes: a stack of
    // copies then costs no more than one of them.
    const DistinctBoxes distinct = BZ_DistinctBoxes(boxes);
    UnionFind group(distinct.boxes.size());
    BoxTree::bySpace(distinct.boxes).forEachOverlappingPair([&](std::size_t a, std::size_t b) {
        group.join(static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(b));
    });
    std::vector<std::vector<const RegionNode*>> groups;
    std::vector<std::size_t> number(distinct.boxes.size(), members.size());
    for (std::size_t member = 0; member < members.size(); ++member) {
        // An empty box meets nothing, not even its equal.
        const std::size_t root = group.find(static_cast<std::uint32_t>(distinct.of[member]));
        if (boxes[member].empty() || number[root] == members.size()) {
            number[root] = groups.size();
            groups.emplace_back();
        }
        groups[number[root]].push_back(members[member]);
    }
    return groups;
}

std::vector<std::vector<const RegionNode*>> OverlapGroups(const REGLIST& regions) {
    std::vector<const RegionNode*> members;
    for (const RegionNode& region : regions)
        members.push_back(&region);
    return OverlapGroups(members);
}

GeoResult<REGLIST> UniteGroup(std::span<const RegionNode* const> regions, double coincidence) {
    std::vector<double> parts;
    double length = 0;
    Arrangement arrangement(coincidence);
    arrangement.reserve(PiecesOf(regions));
    for (const RegionNode* region : regions) {
        parts.push_back(AreaOfTree(*region));
        length += LengthOfTree(*region);
        arrangement.addRegion(*region, 0);
    }
    const double slack = BO_AreaSlack(length, coincidence);
    if (const GeoStatus status = BuildChecked(arrangement, slack); Failed(status))
        return status;
    auto result = Extract(arrangement, InFirst, slack);
    if (!result)
        return result;
    if (const GeoStatus status = BO_CheckUnionArea(parts, BO_FilledArea(*result), slack); Failed(status))
        return status;
    return result;
}

/// Whether two of a tree's own boundaries, its outline and those of its holes and islands, meet.
bool BoundariesMeet(const RegionNode& tree) {
    std::vector<const RegionNode*> boundaries{&tree};
    ForEachRegion(tree.children, [&](const RegionNode& region) { boundaries.push_back(&region); });
    for (std::size_t first = 0; first < boundaries.size(); ++first)
        for (std::size_t second = first + 1; second < boundaries.size(); ++second) {
            const RegionNode& a = *boundaries[first];
            const RegionNode& b = *boundaries[second];
            if (!a.open && !b.open && BoxesOverlap(a.box, b.box) && BO_BoundariesMeet(a, b))
                return true;
        }
    return false;
}

/// What one tree fills, the winding of all its outlines counted together.
GeoResult<REGLIST> ResolveTree(const RegionNode& tree, double coincidence) {
    Arrangement arrangement(coincidence);
    arrangement.addRegion(tree, 0);
    const double slack = BO_AreaSlack(LengthOfTree(tree), coincidence);
    if (const GeoStatus status = BuildChecked(arrangement, slack); Failed(status))
        return status;
    return Extract(arrangement, InFirst, slack);
}

GeoResult<REGLIST> SeparateGroup(std::span<const RegionNode* const> regions, double coincidence) {
    double length = 0;
    Arrangement arrangement(coincidence);
    arrangement.reserve(PiecesOf(regions));
    for (const RegionNode* region : regions) {
        length += LengthOfTree(*region);
        arrangement.addRegion(*region, 0);
    }
    const double slack = BO_AreaSlack(length, coincidence);
    if (const GeoStatus status = BuildChecked(arrangement, slack); Failed(status))
        return status;
    // Which faces the loops paint does not depend on how far the arrangement snaps, and a face painted
    // wrongly is a whole piece, so that check allows only the slack of the closest coincidence, whatever
    // distance this try snaps at.
    auto result = arrangement.coveredFaces(BO_AreaSlack(length, kCoincidentDistance));
    if (!result)
        return result;
    if (const GeoStatus status = BO_CheckOutlines(*result); Failed(status))
        return status;
    // A piece that fills another's hole but for slivers, as a near copy of the hole does, has an outline
    // that runs along the hole's all the way round: the same line cut twice, as where they share it.
    if (BO_BoundariesRunTogether(*result, kSliverWidth))
        return GEO_PIECEINHOLE;
    return result;
}

/// Applies `combine` to each group of overlapping regions, at either coincidence distance.
template <class Combine>
GeoResult<REGLIST> ByGroups(const REGLIST& regions, Combine combine) {
    REGLIST result;
    for (const std::vector<const RegionNode*>& group : OverlapGroups(regions)) {
        auto combined = AtSomeDistance([&](double coincidence) { return combine(group, coincidence); });
        if (!combined)
            return combined;
        ListConnect(result, std::move(*combined));
    }
    return result;
}

/// Regions, none of which comes near another, against the regions of another list that may meet them.
struct Pairing {
    Arrangement arrangement;
    double a = 0;
    double b = 0;
    double slack = 0;

    Pairing(std::span<const RegionNode* const> regions, const RegionIndex& others,
            std::span<const std::size_t> meeting, double coincidence)
        : arrangement(coincidence) {
        std::size_t pieces = PiecesOf(regions);
        for (const std::size_t other : meeting)
            pieces += Arrangement::piecesOf(others[other]);
        arrangement.reserve(pieces);
        double length = 0;
        for (const RegionNode* region : regions) {
            arrangement.addRegion(*region, 0);
            a += AreaOfTree(*region);
            length += LengthOfTree(*region);
        }
        for (const std::size_t other : meeting) {
            arrangement.addRegion(others[other], 1);
            b += AreaOfTree(others[other]);
            length += LengthOfTree(others[other]);
        }
        slack = BO_AreaSlack(length, coincidence);
    }

    /// What the rule fills, once the arrangement is built and checked.
    GeoResult<REGLIST> read(FillRule fill) {
        if (const GeoStatus status = BuildChecked(arrangement, slack); Failed(status))
            return status;
        return Extract(arrangement, fill, slack);
    }
};

GeoResult<REGLIST> RegionsMinus(std::span<const RegionNode* const> regions, const RegionIndex& cutters,
                                std::span<const std::size_t> meeting, double coincidence) {
    Pairing pairing(regions, cutters, meeting, coincidence);
    auto result = pairing.read(InFirstOnly);
    if (!result)
        return result;
    const double left = BO_FilledArea(*result);
    const double common = pairing.arrangement.filledArea(InBoth);
    if (Failed(BO_CheckDifferenceArea(pairing.a, pairing.b, left, pairing.slack)) ||
        Failed(BO_CheckCommonArea(pairing.a, pairing.b, common, pairing.slack)) ||
        std::abs(left + common - pairing.arrangement.filledArea(InFirst)) > pairing.slack)
        return GEO_UNVERIFIED;
    return result;
}

GeoResult<REGLIST> CommonPart(const RegionNode& region, const RegionIndex& others, std::size_t other,
                              double coincidence) {
    const std::size_t meeting[] = {other};
    const RegionNode* const regions[] = {&region};
    Pairing pairing(regions, others, meeting, coincidence);
    auto result = pairing.read(InBoth);
    if (!result)
        return result;
    const double common = BO_FilledArea(*result);
    if (Failed(BO_CheckCommonArea(pairing.a, pairing.b, common, pairing.slack)) ||
        Failed(BO_CheckAreaSum(pairing.a, pairing.b, pairing.arrangement.filledArea(InEither), common,
                               pairing.slack)))
        return GEO_UNVERIFIED;
    return result;
}

/// The arrangement of two operands, built and checked, and the area slack of their outlines.
GeoStatus BuildPair(Arrangement& arrangement, const REGLIST& first, const REGLIST& second, double& slack) {
    arrangement.addRegions(first, 0);
    arrangement.addRegions(second, 1);
    slack = BO_AreaSlack(BO_OutlineLength(first) + BO_OutlineLength(second), arrangement.coincidence());
    return BuildChecked(arrangement, slack);
}

/// `a` less `b` and `b` less `a`, from one arrangement of both.
GeoResult<REGLIST> BothDifferences(const REGLIST& a, const REGLIST& b, double coincidence) {
    Arrangement arrangement(coincidence);
    double slack = 0;
    if (const GeoStatus status = BuildPair(arrangement, a, b, slack); Failed(status))
        return status;
    auto result = Extract(arrangement, InFirstOnly, slack);
    if (!result)
        return result;
    auto rest = Extract(arrangement, InSecondOnly, slack);
    if (!rest)
        return rest;
    ListConnect(*result, std::move(*rest));
    if (const GeoStatus status = BO_CheckOutlines(*result); Failed(status))
        return status;
    return result;
}

/// What a group of regions of both lists both cover, from one arrangement of them all.
GeoResult<REGLIST> CommonOfGroup(std::span<const RegionNode* const> regions,
                                 const std::unordered_set<const RegionNode*>& first, double coincidence) {
    double length = 0;
    Arrangement arrangement(coincidence);
    arrangement.reserve(PiecesOf(regions));
    for (const RegionNode* region : regions) {
        length += LengthOfTree(*region);
        arrangement.addRegion(*region, first.contains(region) ? 0 : 1);
    }
    const double slack = BO_AreaSlack(length, coincidence);
    if (const GeoStatus status = BuildChecked(arrangement, slack); Failed(status))
        return status;
    return Extract(arrangement, InBoth, slack);
}

/// Regions of one list that go through one arrangement together, and the cutters that meet them.
struct CutGroup {
    std::vector<std::size_t> members;
    std::vector<std::size_t> cutters;
};

/// The regions that meet a cutter, in groups that can each share one arrangement with their cutters, in
/// the order of their first members. No two members of a group come near each other, so that what each
/// keeps is what it would keep alone; and within that, regions that meet one cutter go together, so that a
/// cutter that many meet, as a plate with many letters cut out of it, is not built again for each.
std::vector<CutGroup> CutGroups(std::span<const Box> boxes,
                                const std::vector<std::vector<std::size_t>>& meeting,
                                std::size_t cutterCount) {
    // Boxes grown so that regions whose outlines any coincidence distance could snap together meet.
    std::vector<Box> reach;
    reach.reserve(boxes.size());
    for (const Box& box : boxes)
        reach.push_back(box.grown(2 * std::ranges::max(kCoincidentDistances)));
    const BoxTree tree = BoxTree::bySpace(reach);
    // Each region goes into the first layer that none of the earlier regions near it is in.
    constexpr std::size_t kNone = ~std::size_t{0};
    std::vector<std::size_t> layer(boxes.size(), kNone);
    std::size_t layers = 0;
    std::vector<std::size_t> taken;
    for (std::size_t region = 0; region < boxes.size(); ++region) {
        if (meeting[region].empty())
            continue;
        taken.clear();
        tree.forEachOverlapping(reach[region], [&](std::size_t other) {
            if (other < region && layer[other] != kNone)
                taken.push_back(layer[other]);
        });
        std::ranges::sort(taken);
        std::size_t free = 0;
        for (const std::size_t used : taken)
            if (used == free)
                ++free;
        layer[region] = free;
        layers = std::max(layers, free + 1);
    }
    // Within a layer, the regions that meet one cutter are joined.
    std::vector<std::vector<std::size_t>> inLayer(layers);
    for (std::size_t region = 0; region < boxes.size(); ++region)
        if (layer[region] != kNone)
            inLayer[layer[region]].push_back(region);
    UnionFind group(boxes.size());
    std::vector<std::size_t> holder(cutterCount, kNone);
    for (const std::vector<std::size_t>& members : inLayer) {
        for (const std::size_t region : members)
            for (const std::size_t cutter : meeting[region]) {
                if (holder[cutter] == kNone)
                    holder[cutter] = region;
                else
                    group.join(static_cast<std::uint32_t>(holder[cutter]),
                               static_cast<std::uint32_t>(region));
            }
        for (const std::size_t region : members)
            for (const std::size_t cutter : meeting[region])
                holder[cutter] = kNone;
    }
    std::vector<CutGroup> groups;
    std::vector<std::size_t> number(boxes.size(), kNone);
    for (std::size_t region = 0; region < boxes.size(); ++region) {
        if (layer[region] == kNone)
            continue;
        const std::size_t root = group.find(static_cast<std::uint32_t>(region));
        if (number[root] == kNone) {
            number[root] = groups.size();
            groups.emplace_back();
        }
        CutGroup& joined = groups[number[root]];
        joined.members.push_back(region);
        joined.cutters.insert(joined.cutters.end(), meeting[region].begin(), meeting[region].end());
    }
    for (CutGroup& joined : groups) {
        std::ranges::sort(joined.cutters);
        const auto [repeats, end] = std::ranges::unique(joined.cutters);
        joined.cutters.erase(repeats, end);
    }
    return groups;
}

/// Each region of `a` less what of `b` meets it, at one coincidence distance or, when none is given, at the
/// first at which it passes its checks. Regions that meet nothing of `b` come first, unchanged.
GeoResult<REGLIST> DifferenceAt(REGLIST a, REGLIST b, std::optional<double> coincidence) {
    BO_JoinTreeLoops(a);
    BO_JoinTreeLoops(b);
    const RegionIndex cutters(b);
    std::vector<RegionNode*> regions;
    std::vector<Box> boxes;
    std::vector<std::vector<std::size_t>> meeting;
    for (RegionNode& region : a) {
        regions.push_back(&region);
        boxes.push_back(region.box);
        meeting.push_back(cutters.overlapping(region.box));
    }
    const std::vector<CutGroup> groups = CutGroups(boxes, meeting, cutters.size());
    REGLIST result;
    std::vector<const RegionNode*> members;
    for (const CutGroup& group : groups) {
        if (UserAbortRequested())
            return GEO_ABORT;
        members.clear();
        for (const std::size_t member : group.members)
            members.push_back(regions[member]);
        const auto minus = [&](double distance) {
            return RegionsMinus(members, cutters, group.cutters, distance);
        };
        auto remainder = coincidence ? minus(*coincidence) : AtSomeDistance(minus);
        if (!remainder)
            return remainder.status();
        ListConnect(result, std::move(*remainder));
    }
    // What meets no cutter stays as it is.
    REGLIST untouched;
    for (std::size_t region = 0; region < regions.size(); ++region)
        if (meeting[region].empty())
            ListAppend(untouched, ListRemove(a, *regions[region]));
    ListConnect(untouched, std::move(result));
    return untouched;
}

}  // namespace

GeoResult<REGLIST> BO_CombineAt(const REGLIST& first, const REGLIST& second, FillRule rule,
                                double coincidence) {
    Arrangement arrangement(coincidence);
    double slack = 0;
    if (const GeoStatus status = BuildPair(arrangement, first, second, slack); Failed(status))
        return status;
    return ExtractByArea(arrangement, rule, slack);
}

GeoResult<REGLIST> BO_UnionList(REGLIST regions) {
    return WithIsolatedAside(std::move(regions),
                             [](const REGLIST& overlapping) { return ByGroups(overlapping, UniteGroup); });
}

GeoResult<REGLIST> BO_Union2(REGLIST a, REGLIST b) {
    if (a.empty() || b.empty())
        return std::move(a.empty() ? b : a);
    ListConnect(a, std::move(b));
    return BO_UnionList(std::move(a));
}

GeoResult<REGLIST> BO_Difference(REGLIST a, REGLIST b) {
    return DifferenceAt(std::move(a), std::move(b), std::nullopt);
}

GeoResult<REGLIST> BO_Intersection(REGLIST a, REGLIST b) {
    BO_JoinTreeLoops(a);
    BO_JoinTreeLoops(b);
    const RegionIndex others(b);
    REGLIST result;
    for (const RegionNode& region : a) {
        for (const std::size_t other : others.overlapping(region.box)) {
            if (UserAbortRequested())
                return GEO_ABORT;
            auto common = AtSomeDistance(
                [&](double coincidence) { return CommonPart(region, others, other, coincidence); });
            if (!common)
                return common.status();
            ListConnect(result, std::move(*common));
        }
    }
    return result;
}

GeoResult<REGLIST> BO_CommonOfLists(REGLIST a, REGLIST b) {
    if (a.empty() || b.empty())
        return REGLIST();
    BO_JoinTreeLoops(a);
    BO_JoinTreeLoops(b);
    std::vector<const RegionNode*> members;
    std::unordered_set<const RegionNode*> first;
    for (const RegionNode& region : a) {
        members.push_back(&region);
        first.insert(&region);
    }
    for (const RegionNode& region : b)
        members.push_back(&region);
    REGLIST result;
    // A group of regions of one list alone has nothing in common with the other.
    for (const std::vector<const RegionNode*>& group : OverlapGroups(members)) {
        const auto fromFirst =
            std::ranges::count_if(group, [&](const RegionNode* region) { return first.contains(region); });
        if (fromFirst == 0 || fromFirst == std::ssize(group))
            continue;
        auto common =
            AtSomeDistance([&](double coincidence) { return CommonOfGroup(group, first, coincidence); });
        if (!common)
            return common;
        ListConnect(result, std::move(*common));
    }
    return result;
}

GeoResult<REGLIST> BO_Xor(REGLIST a, REGLIST b) {
    auto result = DifferenceAt(BO_CopyRegList(CopyDepth::WholeTree, a),
                               BO_CopyRegList(CopyDepth::WholeTree, b), std::nullopt);
    if (!result)
        return result;
    auto rest = DifferenceAt(BO_CopyRegList(CopyDepth::WholeTree, b), BO_CopyRegList(CopyDepth::WholeTree, a),
                             std::nullopt);
    if (!rest)
        return rest;
    // The two differences come from arrangements of their own, which may snap a stretch that they share a
    // little apart, so that their outlines cross. Then both come from one arrangement of all of `a` and all
    // of `b`, whose pieces cannot cross; only where regions of one side overlap does that differ.
    const bool eachCrosses = BO_OutlinesCross(*result) || BO_OutlinesCross(*rest);
    ListConnect(*result, std::move(*rest));
    if (eachCrosses || !BO_OutlinesCross(*result))
        return result;
    BO_JoinTreeLoops(a);
    BO_JoinTreeLoops(b);
    return AtSomeDistance([&](double coincidence) { return BothDifferences(a, b, coincidence); });
}

GeoResult<REGLIST> BO_SelfUnionEach(REGLIST regions) {
    if (regions.empty())
        return GEO_EMPTY;
    REGLIST result;
    while (auto tree = ListRemoveHead(regions)) {
        if (UserAbortRequested())
            return GEO_ABORT;
        REGLIST alone = ListOf(std::move(tree));
        BO_JoinTreeLoops(alone);
        // An outline that crosses only itself is left to whatever unites the regions next.
        if (!BoundariesMeet(alone.front())) {
            ListConnect(result, std::move(alone));
            continue;
        }
        auto resolved =
            AtSomeDistance([&](double coincidence) { return ResolveTree(alone.front(), coincidence); });
        if (!resolved)
            return resolved;
        ListConnect(result, std::move(*resolved));
    }
    return result;
}

GeoResult<REGLIST> BO_SeparateLoops(REGLIST regions) {
    return WithIsolatedAside(std::move(regions),
                             [](const REGLIST& overlapping) { return ByGroups(overlapping, SeparateGroup); });
}

}  // namespace tavrix
