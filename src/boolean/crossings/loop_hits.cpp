#include "boolean/crossings/loop_hits.h"

#include <algorithm>

#include "geometry/hits/path_hits.h"

namespace tavrix {
namespace {

/// How far outside its element the search may report a hit's parameter.
constexpr double kParameterSlack = 1e-4;

enum class Drop { Either, First, Second };

/// Of two positions that are all but the same joint, the one farther from it goes.
Drop BO_HitPreference(const HitNode::Place& first, const HitNode::Place& second, double tolerance) {
    const auto offJoint = [](const HitNode::Place& place) { return std::min(place.t, 1 - place.t); };
    if (offJoint(first) >= tolerance || offJoint(second) >= tolerance)
        return Drop::Either;
    if (offJoint(first) != offJoint(second))
        return offJoint(first) > offJoint(second) ? Drop::First : Drop::Second;
    // Exactly on the joint, the start of an element is kept before the end of one.
    return second.t < 0.5 ? Drop::First : Drop::Second;
}

bool DropsFirst(const HitNode& first, const HitNode& second, double tolerance) {
    for (const std::size_t side : {HitNode::kSideB, HitNode::kSideA})
        if (const Drop drop = BO_HitPreference(first.on[side], second.on[side], tolerance);
            drop != Drop::Either)
            return drop == Drop::First;
    return false;
}

}  // namespace

std::optional<double> BO_HitParameter(double t) {
    if (!(t >= -kParameterSlack && t <= 1 + kParameterSlack))
        return std::nullopt;
    return std::clamp(t, 0.0, 1.0);
}

GeoResult<Ring<HitNode>> BO_LoopHits(const LoopNode& a, const LoopNode& b) {
    Ring<HitNode> hits;
    if (&a == &b)
        return hits;
    const auto found = BZ_PathPathHits(a.path, b.path);
    if (!found)
        return found.status();
    for (const PathHit& hit : *found) {
        const std::optional<double> tA = BO_HitParameter(hit.tA);
        const std::optional<double> tB = BO_HitParameter(hit.tB);
        if (!tA || !tB)
            return GEO_BADARG;
        ListAppend(hits, HitNode{.on = {{{&a, hit.indexA, *tA}, {&b, hit.indexB, *tB}}}, .point = hit.point});
    }
    return hits;
}

void BO_SortHits(std::size_t side, Ring<HitNode>& hits) {
    ListSort(hits, [side](const HitNode& a, const HitNode& b) {
        return BZ_PositionAfter(b.position(side), a.position(side));
    });
}

bool BO_HitsCoincide(const HitNode& a, const HitNode& b, double distance, double parameterTolerance) {
    if (DistanceSquared(a.point, b.point) >= distance * distance)
        return false;
    const auto sameLoop = [&](std::size_t side) { return a.on[side].loop == b.on[side].loop; };
    const auto samePosition = [&](std::size_t side) {
        return BZ_SamePosition(a.on[side].loop->path, a.position(side), b.position(side), parameterTolerance);
    };
    if (!sameLoop(HitNode::kSideA) || !sameLoop(HitNode::kSideB))
        return true;
    return samePosition(HitNode::kSideA) && samePosition(HitNode::kSideB);
}

void BO_DropNearHits(double distance, double parameterTolerance, Ring<HitNode>& hits) {
    HitNode* survivor = hits.empty() ? nullptr : &hits.front();
    for (std::size_t left = hits.size(); left > 0 && hits.size() > 1; --left) {
        HitNode* const next = survivor->next();
        if (!BO_HitsCoincide(*survivor, *next, distance, parameterTolerance))
            survivor = next;
        else if (DropsFirst(*survivor, *next, parameterTolerance))
            ListRemove(hits, *std::exchange(survivor, next));
        else
            ListRemove(hits, *next);
    }
}

}  // namespace tavrix
