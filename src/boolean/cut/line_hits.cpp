/*
 * Finds where a line passes into and out of the material of a region tree. Each outline is divided
 * at the stations where it is on the infinite line, the stretches between them are classed by
 * side, and a change of side from one to the next makes a hit. Only then are hits beyond the ends
 * of the cut discarded, and the rest are sorted along it. The results point into the loops of the
 * given tree, which must outlive them. Linking the hits round their outlines is a separate step,
 * so that a caller can remove some first.
 */
#include "boolean/cut/line_hits.h"

#include <map>

#include "boolean/regions/region.h"
#include "boolean/regions/station.h"
#include "geometry/hits/element_hits.h"
#include "geometry/vectors.h"

namespace tavrix {
namespace {

/// The infinite line that carries a cut. An outline's crossings are sought on all of it, since only there
/// does every way in have its way out.
class Carrier {
public:
    // `direction` must be the unit vector of `cut`, so that offsets are true distances and can be
    // compared with the hit tolerance.
    Carrier(const Line& cut, Point direction) : cut_(cut), direction_(direction) {}

    /// Positive to the left.
    double offset(Point point) const { return Cross(direction_, point - cut_.start); }
    // 0 at the start of the cut and 1 at its end; a point off the line counts by its projection.
    // The cut must have a length, or this divides by zero.
    double parameter(Point point) const { return along(point) / along(cut_.end); }

    LineSide sideOf(Point point) const {
        const double distance = offset(point);
        return distance > kHitTolerance    ? LineSide::Left
               : distance < -kHitTolerance ? LineSide::Right
                                           : LineSide::On;
    }

    bool meets(const Box& box) const {
        // Half the box's extent across the line. For a horizontal line and a box 4 wide and 2 high
        // it is 1, so the line meets the box when it passes within 1 of the centre, plus the
        // tolerance.
        const double halfDepth =
            (std::abs(direction_.y) * box.width() + std::abs(direction_.x) * box.height()) / 2;
        return std::abs(offset(box.centre())) <= halfDepth + kHitTolerance;
    }

    bool cutReaches(Point point) const {
        return along(point) >= -kHitTolerance && along(point) <= along(cut_.end) + kHitTolerance;
    }

    /// A segment that passes right through a box.
    Line through(const Box& box) const {
        // Longer than half the diagonal, so the segment sticks out at both ends: a 3 by 4 box
        // gives 8 against 2.5. The added 1 keeps its length above zero for a box that is a single
        // point.
        const double reach = box.width() + box.height() + 1;
        const Point middle = cut_.start + direction_ * along(box.centre());
        return {middle - direction_ * reach, middle + direction_ * reach};
    }

private:
    double along(Point point) const { return Dot(direction_, point - cut_.start); }

    Line cut_;
    Point direction_;
};

/// The stations, in order, at which a closed path is on the line.
GeoResult<std::vector<double>> StationsOnLine(const PathRecord& path, const Carrier& carrier) {
    std::vector<double> stations;
    for (std::size_t index = 0; index < path.size(); ++index) {
        const Element& element = path[index];
        if (!carrier.meets(element.box()))
            continue;
        const auto start = static_cast<double>(index);
        // Joints are recorded here, by the start of an element, and the hits below count only
        // strictly inside one. A crossing at a joint is therefore not taken from both elements.
        // The path is closed, so its end is covered by the first element's start.
        if (carrier.sideOf(element.start()) == LineSide::On)
            stations.push_back(start);
        const ElementHits found = BZ_ElementHits(element, carrier.through(element.box()));
        // A degenerate result is not an error here; whatever hits it carries are still used.
        if (Failed(found.status) && found.kind != HitKind::Degenerate)
            return found.status;
        for (const ElementHit& hit : found.hits)
            if (hit.tA > 0 && hit.tA < 1)
                stations.push_back(start + hit.tA);
    }
    std::ranges::sort(stations);
    return stations;
}

/// A part of an outline that leaves the line and returns to it, all on one side.
struct Excursion {
    double from = 0;
    double to = 0;
    LineSide side = LineSide::On;
};

std::vector<Excursion> ExcursionsOf(const PathRecord& path, std::span<const double> stations,
                                    const Carrier& carrier) {
    std::vector<Excursion> excursions;
    for (std::size_t index = 0; index < stations.size(); ++index) {
        const double from = stations[index];
        // The last stretch runs over the seam to the first station: on four elements, stations 0.5
        // and 2.5 give 0.5 to 2.5 and 2.5 to 4.5. With one station, the stretch is the whole loop.
        const double to = index + 1 < stations.size() ? stations[index + 1]
                                                      : stations.front() + static_cast<double>(path.size());
        const Point farthest = std::ranges::max(SamplesOfStretch(path, from, to), {},
                                                [&](Point point) { return std::abs(carrier.offset(point)); });
        // Stretches whose farthest sample is still on the line are left out. This removes parts
        // that run along the line, and the tiny gaps between stations found twice near a joint.
        if (const LineSide side = carrier.sideOf(farthest); side != LineSide::On)
            excursions.push_back({from, to, side});
    }
    return excursions;
}

/// The crossing between two excursions, unless they lie on the same side and the outline only touched.
std::optional<CutHitNode> XRN_CrossChkOnIntPt(const LoopNode& loop, const Excursion& before,
                                              const Excursion& after, const Carrier& carrier) {
    if (before.side == after.side)
        return std::nullopt;
    // The material lies to the left of an outline, so one that passes to the right has it ahead.
    const bool entering = after.side == LineSide::Right;
    // Arrival and departure differ when the outline runs along the line between the two
    // excursions.
    const PathPosition arrival = PositionAtStation(loop.path, before.to);
    const PathPosition departure = PositionAtStation(loop.path, after.from);
    const bool departsAhead = carrier.parameter(departure.point) > carrier.parameter(arrival.point);
    // An entry takes whichever point lies farther along the cut, and an exit the nearer one, so
    // the chord leaves out the part that follows the outline. With points at 0.2 and 0.3, an entry
    // is placed at 0.3 and an exit at 0.2.
    const PathPosition& position = departsAhead == entering ? departure : arrival;
    return CutHitNode{
        .loop = &loop, .position = position, .cutT = carrier.parameter(position.point), .entering = entering};
}

GeoStatus AddHitsOfTree(const Carrier& carrier, const RegionNode& region, Ring<CutHitNode>& hits) {
    if (region.loops.size() != 1 || BZ_PathInvalid(PathOf(region)))
        return GEO_BADARG;
    if (carrier.meets(region.box)) {
        const auto stations = StationsOnLine(PathOf(region), carrier);
        if (!stations)
            return stations.status();
        const std::vector<Excursion> excursions = ExcursionsOf(PathOf(region), *stations, carrier);
        for (std::size_t index = 0; index < excursions.size(); ++index) {
            // The last excursion is followed by the first. A single one is its own successor, on
            // the same side, and so gives no hit.
            const Excursion& next = excursions[(index + 1) % excursions.size()];
            const auto hit = XRN_CrossChkOnIntPt(region.loops.front(), excursions[index], next, carrier);
            if (hit && carrier.cutReaches(hit->point()))
                ListAppend(hits, *hit);
        }
    }
    // Children are visited even when the line misses this region's box, as each makes its own box
    // test.
    for (const RegionNode& child : region.children)
        if (const GeoStatus status = AddHitsOfTree(carrier, child, hits); Failed(status))
            return status;
    return GEO_OK;
}

/// Where two outlines touch on the line, a way out and a way in coincide and may be sorted either way.
void AlternateCoincidentHits(Ring<CutHitNode>& hits) {
    CutHitNode* hit = hits.empty() ? nullptr : &hits.front();
    // One step fewer than there are hits, so the last is not compared with the first across the
    // ring's seam.
    for (std::size_t left = hits.size(); left > 1; --left) {
        CutHitNode* const next = hit->next();
        // Entries and exits should alternate, beginning with an entry. Hits sorted as entry at 0,
        // entry at 5, exit at 5, exit at 9 have the middle two swapped.
        const bool shouldEnter = hit == &hits.front() || !hit->previous()->entering;
        if (hit->entering == shouldEnter || next->entering != shouldEnter ||
            !PointsNear(hit->point(), next->point(), kHitTolerance))
            hit = next;
        else
            ListInsertAfter(hits, *next, ListRemove(hits, *hit));
    }
}

}  // namespace

GeoResult<Ring<CutHitNode>> BO_LineHitsOfTree(const Line& line, const RegionNode& region) {
    // A line whose ends coincide has no direction, and so no hits can be ordered along it.
    const auto direction = BZ_UnitVecptpt(line.start, line.end);
    if (!direction)
        return HF_NOTHING;
    Ring<CutHitNode> hits;
    if (const GeoStatus status = AddHitsOfTree(Carrier(line, *direction), region, hits); Failed(status))
        return status;
    // Must come before the alternation, which looks only at neighbours.
    ListSort(hits, [](const CutHitNode& a, const CutHitNode& b) { return a.cutT < b.cutT; });
    AlternateCoincidentHits(hits);
    return hits;
}

void BO_ChainHitsAlongOutline(Ring<CutHitNode>& hits) {
    std::map<const LoopNode*, std::vector<CutHitNode*>> hitsOfLoop;
    for (CutHitNode& hit : hits)
        hitsOfLoop[hit.loop].push_back(&hit);
    for (auto& [loop, chain] : hitsOfLoop) {
        std::ranges::stable_sort(chain, {}, [](const CutHitNode* hit) { return StationOf(hit->position); });
        // Starting from the last hit closes the chain into a circle: stations 0.5, 2.5 and 3.2
        // link on to 0.5 again. A loop's only hit is linked to itself.
        CutHitNode* previous = chain.back();
        for (CutHitNode* hit : chain) {
            previous->outlineNext = hit;
            hit->outlinePrev = std::exchange(previous, hit);
        }
    }
}

}  // namespace tavrix
