#include "boolean/combine/loop_pair.h"

#include "boolean/combine/fragment_walk.h"
#include "boolean/combine/loop_cut.h"
#include "boolean/crossings/loop_hits.h"
#include "boolean/regions/region.h"

namespace tavrix {
namespace {

/// Two loops that meet in fewer places than this only touch.
constexpr std::size_t kFewestCrossings = 2;
/// Elements shorter than this, in inches, are dropped from a new outline.
constexpr double kShortElement = 1e-8;

/// The boundary as one loop: pieces that run end to start are joined, so that the whole of it is cut.
std::optional<LoopNode> SingleLoop(const RegionNode& region) {
    if (region.loops.empty() || !BO_LoopsClosed(region.loops) || !BO_LoopRingJoined(region.loops))
        return std::nullopt;
    if (region.loops.size() == 1)
        return region.loops.front();
    Ring<LoopNode> joined = region.loops;
    BO_JoinLoops(joined);
    return joined.front();
}

/// Keeps the outlines that bound the union of two regions whose areas are `a` and `b`.
void KeepUnionOutlines(double a, double b, REGLIST& outlines) {
    // The outer outline of two outer outlines together is the most negative; the outline of all that two
    // holes leave uncovered is the most positive.
    const RegionNode* outer = nullptr;
    const RegionNode* largest = nullptr;
    for (const RegionNode& outline : outlines) {
        if (outline.area <= -kNegligibleArea) {
            if (!outer || outline.area < outer->area)
                outer = &outline;
        } else if (outline.area > 0 && (!largest || outline.area > largest->area)) {
            largest = &outline;
        }
    }
    const auto keeps = [&](const RegionNode& outline) {
        if (a <= 0 && b <= 0)
            return outline.area > 0 || &outline == outer;
        if (a > 0 && b > 0)
            return outline.area > 0 && &outline != largest;
        return outline.area > 0;
    };
    ListRemoveIf(outlines, [&](const RegionNode& outline) { return !keeps(outline); });
}

}  // namespace

GeoResult<REGLIST> BO_CombineLoopPair(const LoopNode& a, const LoopNode& b) {
    auto hits = BO_LoopHits(a, b);
    if (!hits)
        return hits.status();
    if (hits->size() < kFewestCrossings)
        return BO_UNTOUCHED;
    if (const GeoStatus status = BO_PrepareHits(HitNode::kSideA, *hits); Failed(status))
        return status;
    if (hits->size() < kFewestCrossings)
        return BO_UNTOUCHED;
    auto piecesA = BO_CutLoopAtHits(HitNode::kSideA, a, *hits);
    if (!piecesA)
        return piecesA.status();
    if (const GeoStatus status = BO_SortHitsAlong(HitNode::kSideB, *hits); Failed(status))
        return status;
    auto piecesB = BO_CutLoopAtHits(HitNode::kSideB, b, *hits);
    if (!piecesB)
        return piecesB.status();
    BO_LinkFragments(*hits);
    return BO_WalkLoopPair(*piecesA, *piecesB);
}

GeoResult<REGLIST> BO_SimplePairUnion(const RegionNode& a, const RegionNode& b) {
    const std::optional<LoopNode> loopA = SingleLoop(a);
    const std::optional<LoopNode> loopB = SingleLoop(b);
    if (!loopA || !loopB)
        return GEO_BADARG;
    auto outlines = BO_CombineLoopPair(*loopA, *loopB);
    if (!outlines || outlines.status() == BO_UNTOUCHED)
        return outlines;
    BO_RemoveShortFromRegions(kShortElement, *outlines);
    for (RegionNode& outline : *outlines)
        outline.area = BO_LoopsArea(outline.loops).value_or(0);
    KeepUnionOutlines(a.area, b.area, *outlines);
    BO_JoinTreeLoops(*outlines);
    return outlines;
}

GeoResult<REGLIST> BO_SimplePairDifference(const RegionNode& a, const RegionNode& b) {
    RegionNode cutter = BO_CopyBoundary(b);
    if (!cutter.loops.empty())
        BO_ReverseRegion(cutter);
    return BO_SimplePairUnion(a, cutter);
}

}  // namespace tavrix
