/*
 * Collects the hits of a loop against a region, orders them along a loop, cuts the loop there and
 * links the fragments of two cut loops. The ring of hits carries the state between these steps:
 * `side` names the loop being worked on, and each place holds the position and, after cutting, the
 * arriving fragment. The hits must be sorted along a loop before it is cut, so they are sorted
 * again for the second loop. Linking comes last, as it needs the fragments of both.
 */
#include "boolean/combine/loop_cut.h"

#include "boolean/crossings/loop_hits.h"
#include "geometry/evaluate.h"
#include "geometry/sub_path.h"
#include "tavcore/maths.h"
#include "tavcore/progress.h"

namespace tavrix {
namespace {

/// A hit whose parameter is this near to the end of its element lies at the joint.
constexpr double kJointParameter = 1e-9;

}  // namespace

GeoResult<Ring<HitNode>> BO_LoopRegionHits(const LoopNode& loop, const RegionNode& region) {
    Ring<HitNode> hits;
    const auto add = [&](const RegionNode& other) -> GeoStatus {
        // A region without loops, an open one or one out of reach adds no hits and is no error. Of
        // the others only the first loop is intersected.
        if (other.loops.empty() || other.open || !BoxesOverlap(loop.path.box(), other.box))
            return GEO_OK;
        BusyIndicator::step();
        auto found = BO_LoopHits(loop, other.loops.front());
        if (!found)
            return found.status();
        ListConnect(hits, std::move(*found));
        return GEO_OK;
    };
    if (const GeoStatus status = add(region); Failed(status))
        return status;
    for (const RegionNode& child : region.children)
        if (const GeoStatus status = add(child); Failed(status))
            return status;
    return hits;
}

GeoStatus BO_SortHitsAlong(std::size_t side, Ring<HitNode>& hits) {
    for (HitNode& hit : hits)
        hit.side = side;
    return BO_SortHitsBySide(hits);
}

GeoStatus BO_SortHitsBySide(Ring<HitNode>& hits) {
    // A hit at a joint is placed at the start of the later element, so that hits at one joint sort together,
    // also at the seam of the loop.
    for (HitNode& hit : hits) {
        HitNode::Place& place = hit.on[hit.side];
        // On a loop of four elements, a hit on element 3 at 1 - 1e-10 moves to element 0 at 0, and
        // so sorts first instead of last.
        if (place.t >= 1 - kJointParameter) {
            place.element = (place.element + 1) % place.loop->path.size();
            place.t = 0;
        }
    }
    ListSort(hits, [](const HitNode& a, const HitNode& b) {
        return BZ_PositionAfter(b.position(b.side), a.position(a.side));
    });
    if (hits.size() < 2)
        return GEO_OK;
    // The points alone do not decide, since a loop that touches itself passes one point at two
    // different positions.
    const auto samePlace = [&](const HitNode& a, const HitNode& b) {
        return DistanceSquared(a.point, b.point) < kNearHitDistance * kNearHitDistance &&
               BZ_SamePosition(a.on[a.side].loop->path, a.position(a.side), b.position(b.side),
                               kNearHitParameter);
    };
    std::vector<HitNode*> order;
    for (HitNode& hit : hits)
        order.push_back(&hit);
    bool changed = false;
    for (std::size_t first = 0; first < order.size();) {
        std::size_t last = first + 1;
        // Each hit is compared with the one before it, not with the head, so a run can spread
        // wider than the tolerance: parameters 0.10000, 0.10008 and 0.10016 form one run if their
        // points are close enough.
        while (last < order.size() && samePlace(*order[last - 1], *order[last]))
            ++last;
        if (last - first > 1) {
            const HitNode& head = *order[first];
            const auto arriving =
                BZ_TangentAt(head.on[head.side].loop->path, head.position(head.side), TangentMode::Incoming);
            if (!arriving)
                return arriving.status();
            const double from = AngleOf(-*arriving);
            std::vector<std::pair<double, HitNode*>> keyed;
            // A pass has two rays, one back the way it came and one onward, and is keyed by
            // whichever is met first. If this loop arrives heading east, the sweep starts from the
            // west; a pass running straight from north to south has its rays a quarter and three
            // quarters of a turn away, and its key is the quarter.
            for (std::size_t index = first; index < last; ++index) {
                const HitNode& hit = *order[index];
                const std::size_t other = 1 - hit.side;
                const PathRecord& path = hit.on[other].loop->path;
                const auto in = BZ_TangentAt(path, hit.position(other), TangentMode::Incoming);
                const auto out = BZ_TangentAt(path, hit.position(other), TangentMode::Outgoing);
                if (!in || !out)
                    return in ? out.status() : in.status();
                // Going round from the ray back along this loop, the pass whose ray comes first is met first.
                keyed.emplace_back(std::min(AngleSweep(from, AngleOf(-*in)), AngleSweep(from, AngleOf(*out))),
                                   order[index]);
            }
            std::ranges::stable_sort(keyed, {}, &std::pair<double, HitNode*>::first);
            // They share one place on the loop, so that no piece between them runs round it.
            const HitNode::Place shared = head.on[head.side];
            for (std::size_t index = first; index < last; ++index) {
                order[index] = keyed[index - first].second;
                HitNode::Place& place = order[index]->on[order[index]->side];
                place.element = shared.element;
                place.t = shared.t;
            }
            changed = true;
        }
        first = last;
    }
    // The regrouped order so far exists only in the vector of pointers, so the ring is rebuilt
    // from it.
    if (changed) {
        Ring<HitNode> sorted;
        for (HitNode* hit : order)
            ListAppend(sorted, ListRemove(hits, *hit));
        hits = std::move(sorted);
    }
    return GEO_OK;
}

GeoStatus BO_PrepareHits(std::size_t side, Ring<HitNode>& hits) {
    if (const GeoStatus status = BO_SortHitsAlong(side, hits); Failed(status))
        return status;
    // This needs the sorted order, because a hit is compared with its neighbour. It can leave
    // fewer hits than a caller counted before.
    BO_DropNearHits(kNearHitDistance, kNearHitParameter, hits);
    return GEO_OK;
}

GeoResult<Ring<FragNode>> BO_CutLoopAtHits(std::size_t side, const LoopNode& loop, Ring<HitNode>& hits) {
    for (HitNode& hit : hits)
        hit.side = side;
    return BO_CutLoopBySide(loop, hits);
}

GeoResult<Ring<FragNode>> BO_CutLoopBySide(const LoopNode& loop, Ring<HitNode>& hits) {
    Ring<FragNode> fragments;
    if (hits.empty())
        return GEO_BADARG;
    const PathRecord& path = loop.path;
    for (HitNode& from : hits) {
        BusyIndicator::step();
        HitNode& to = *from.next();
        const PathPosition start = from.position(from.side);
        const PathPosition end = to.position(to.side);
        // From the last hit on to the first the piece goes round past the loop's start, all the way round
        // when all the hits lie at one place.
        const bool round =
            &to == &hits.front() && !BZ_PositionAfter(start, end) && !BZ_PositionAfter(end, start);
        // Three hits at one place give two pieces of no length and, from the last back to the
        // first, one whole turn. Without the distinction the loop itself would be lost.
        auto piece = round ? BZ_RestartPathAt(path, start) : BZ_SubPath(path, Wrap::Allowed, start, end);
        if (!piece)
            return piece.status();
        // The directions are taken from the whole loop, because a piece of no length has none of
        // its own.
        const auto leaving = BZ_TangentAt(path, start, TangentMode::Outgoing);
        const auto arriving = BZ_TangentAt(path, end, TangentMode::Incoming);
        if (!leaving || !arriving)
            return leaving ? arriving.status() : leaving.status();
        FragNode& fragment = ListAppend(fragments, FragNode{});
        fragment.path = std::move(*piece);
        fragment.dirStart = *leaving;
        fragment.dirEnd = *arriving;
        // The fragment is recorded at the hit where it ends. The returned ring owns it, so that
        // ring must outlive any use of this pointer.
        to.on[to.side].fragment = &fragment;
    }
    return fragments;
}

void BO_LinkFragments(Ring<HitNode>& hits) {
    for (HitNode& hit : hits) {
        FragNode* const arrivingA = hit.on[HitNode::kSideA].fragment;
        FragNode* const arrivingB = hit.on[HitNode::kSideB].fragment;
        if (!arrivingA || !arrivingB)
            continue;
        // Fragments were added in the order of the hits, so the one after an arriving fragment
        // leaves from the same hit; the rings must not be reordered before this. If a1 and b1
        // arrive and a2 and b2 leave, a1 goes on to b2 and b1 to a2.
        FragNode* const leavingA = arrivingA->next();
        FragNode* const leavingB = arrivingB->next();
        arrivingA->nextOther = leavingB;
        arrivingB->nextOther = leavingA;
        leavingA->prevOther = arrivingB;
        leavingB->prevOther = arrivingA;
    }
}

}  // namespace tavrix
