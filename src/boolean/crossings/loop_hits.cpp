/*
 * Orders the hits of two loops and removes those that record one meeting twice, as happens when a
 * joint is found on both elements that share it. Closeness in space decides first, then the
 * positions on the loops, and nearness to a joint picks the survivor. Thinning compares ring
 * neighbours only, so the hits should be in order along a loop beforehand.
 */
#include "boolean/crossings/loop_hits.h"

#include <algorithm>

#include "geometry/path.h"

namespace tavrix {
namespace {

enum class Drop { Either, First, Second };

/// Of two positions that are all but the same joint, the one farther from it goes.
Drop BO_HitPreference(const HitNode::Place& first, const HitNode::Place& second, double tolerance) {
    const auto offJoint = [](const HitNode::Place& place) { return std::min(place.t, 1 - place.t); };
    // Both positions must be close to a joint for this side to decide. With tolerance 0.001, t =
    // 0.0005 and t = 0.9998 lie 0.0005 and 0.0002 off, so the first goes.
    if (offJoint(first) >= tolerance || offJoint(second) >= tolerance)
        return Drop::Either;
    if (offJoint(first) != offJoint(second))
        return offJoint(first) > offJoint(second) ? Drop::First : Drop::Second;
    // Exactly on the joint, the start of an element is kept before the end of one.
    return second.t < 0.5 ? Drop::First : Drop::Second;
}

bool DropsFirst(const HitNode& first, const HitNode& second, double tolerance) {
    // Side A is consulted only when side B gives no preference. If neither does, the second hit is
    // dropped.
    for (const std::size_t side : {HitNode::kSideB, HitNode::kSideA})
        if (const Drop drop = BO_HitPreference(first.on[side], second.on[side], tolerance);
            drop != Drop::Either)
            return drop == Drop::First;
    return false;
}

}  // namespace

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
    // Hits on different loops coincide by distance alone. On the same two loops the positions must
    // agree as well, so a loop that passes twice through one point keeps both hits.
    if (!sameLoop(HitNode::kSideA) || !sameLoop(HitNode::kSideB))
        return true;
    return samePosition(HitNode::kSideA) && samePosition(HitNode::kSideB);
}

void BO_DropNearHits(double distance, double parameterTolerance, Ring<HitNode>& hits) {
    HitNode* survivor = hits.empty() ? nullptr : &hits.front();
    // Each step either advances or removes one hit, so one lap compares every neighbouring pair,
    // including the last with the first. The size test keeps a lone hit from being compared with
    // itself.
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
