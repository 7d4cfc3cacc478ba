/*
 * Finds the points where outlines of different operands meet, and where each outline passes them.
 * The constructor picks out the elements near another operand and puts their boxes in a tree,
 * which both later searches use. `find` gathers contacts from pairs of elements, merges close ones
 * into junctions, then goes back from each junction to the elements around it for the cuts. That
 * second search also catches outlines that pass a junction made by two others.
 */
#include "boolean/combine/junctions.h"

#include <map>

#include "geometry/hits/box_tree.h"
#include "geometry/hits/element_hits.h"
#include "geometry/nearest.h"
#include "tavcore/maths.h"

namespace tavrix::combine {
namespace {

/// An element that comes near enough to another operand to meet it.
struct Candidate {
    // Both are indices: into the boundaries, and into that boundary's path. The tree numbers its
    // boxes as the candidates are numbered.
    std::size_t boundary = 0;
    std::size_t element = 0;
};

/// For each operand, the box of all the others.
std::vector<Box> BoxesOfOtherOperands(std::span<const Boundary> boundaries) {
    // Operand numbers index this list, so the highest one sets its size; there must be at least
    // one boundary to take it from.
    std::vector<Box> others(std::ranges::max(boundaries, {}, &Boundary::operand).operand + 1);
    for (const Boundary& boundary : boundaries)
        for (std::size_t operand = 0; operand < others.size(); ++operand)
            if (operand != boundary.operand)
                others[operand].add(boundary.region->box);
    return others;
}

std::vector<Candidate> FindCandidates(std::span<const Boundary> boundaries, double reach) {
    const std::vector<Box> others = BoxesOfOtherOperands(boundaries);
    std::vector<Candidate> candidates;
    for (std::size_t boundary = 0; boundary < boundaries.size(); ++boundary) {
        const Box arena = others[boundaries[boundary].operand].grown(reach);
        const PathRecord& path = boundaries[boundary].path();
        for (std::size_t element = 0; element < path.size(); ++element)
            if (BoxesOverlap(path[element].box(), arena))
                candidates.push_back({boundary, element});
    }
    return candidates;
}

class JunctionFinder {
public:
    // Members are initialised in the order of their declaration, which matters here: `reach` needs
    // the tolerance, and the tree's boxes need the candidates. Twice the reach, 2e-5 for a
    // tolerance of 5e-6, leaves room for a junction that itself lies a little off the other
    // outline.
    JunctionFinder(std::span<const Boundary> boundaries, double tolerance)
        : boundaries_(boundaries),
          tolerance_(tolerance),
          candidates_(FindCandidates(boundaries, 2 * reach())),
          tree_(candidateBoxes()) {}

    GeoResult<Junctions> find() const {
        const auto contacts = findContacts();
        if (!contacts)
            return contacts.status();
        Junctions junctions{tolerance_, merged(*contacts), std::vector<std::vector<Cut>>(boundaries_.size())};
        for (std::size_t junction = 0; junction < junctions.points.size(); ++junction) {
            const Point point = junctions.points[junction];
            // One boundary can get several cuts at a junction, as when it touches itself there:
            // each separate pass has its own station.
            for (const std::size_t near : tree_.overlapping(Box::around(point, reach(), reach())))
                if (const auto station = passage(candidates_[near], point))
                    junctions.cuts[candidates_[near].boundary].push_back({*station, junction});
        }
        for (std::vector<Cut>& cuts : junctions.cuts)
            std::ranges::stable_sort(cuts, {}, &Cut::station);
        return junctions;
    }

private:
    /// The farthest that an outline passes from its junction: a contact spans the tolerance, and so does a
    /// merge.
    double reach() const { return 2 * tolerance_; }

    const Element& elementOf(const Candidate& candidate) const {
        return boundaries_[candidate.boundary].path()[candidate.element];
    }

    std::vector<Box> candidateBoxes() const {
        std::vector<Box> boxes;
        boxes.reserve(candidates_.size());
        for (const Candidate& candidate : candidates_)
            boxes.push_back(elementOf(candidate).box());
        return boxes;
    }

    bool liesOn(Point vertex, const Element& element) const {
        return element.box().grown(tolerance_).contains(vertex) &&
               BZ_NearestOnElement(vertex, element).distance <= tolerance_;
    }

    /// Vertices come before crossings, so that a junction near a vertex is that vertex.
    GeoResult<std::vector<Point>> findContacts() const {
        std::vector<Point> vertices;
        std::vector<Point> crossings;
        for (const Candidate& first : candidates_) {
            const std::size_t operand = boundaries_[first.boundary].operand;
            // A pair of operands is examined once, from the one with the higher number, so operand
            // 0 has nothing left to look for.
            if (operand == 0)
                continue;
            const Element& a = elementOf(first);
            for (const std::size_t near : tree_.overlapping(a.box().grown(tolerance_))) {
                if (boundaries_[candidates_[near].boundary].operand >= operand)
                    continue;
                const Element& b = elementOf(candidates_[near]);
                // Testing the starts is enough, since in a closed path the end of an element is
                // the start of the next.
                if (liesOn(b.start(), a))
                    vertices.push_back(b.start());
                if (liesOn(a.start(), b))
                    vertices.push_back(a.start());
                const ElementHits found = BZ_ElementHits(a, b);
                // A failure of the degenerate kind does not end the search, and the hits that came
                // with it are still taken. Any other failure abandons the search.
                if (Failed(found.status) && found.kind != HitKind::Degenerate)
                    return found.status;
                for (const ElementHit& hit : found.hits)
                    crossings.push_back(hit.point);
            }
        }
        vertices.insert(vertices.end(), crossings.begin(), crossings.end());
        return vertices;
    }

    /// Those of the contacts that are not within the tolerance of an earlier one that is kept.
    std::vector<Point> merged(std::span<const Point> contacts) const {
        // Contacts are compared only with those kept, so their order decides. With a tolerance of
        // 5e-6 and contacts at x = 0, 4e-6 and 8e-6 on one level, the second is dropped and the
        // third kept, being 8e-6 from the first. The map by x limits the comparisons to a narrow
        // strip.
        std::vector<Point> points;
        std::multimap<double, Point> keptByX;
        for (const Point contact : contacts) {
            const auto isNear = [&](const auto& kept) {
                return PointsNear(kept.second, contact, tolerance_);
            };
            if (std::none_of(keptByX.lower_bound(contact.x - tolerance_),
                             keptByX.upper_bound(contact.x + tolerance_), isNear)) {
                keptByX.emplace(contact.x, contact);
                points.push_back(contact);
            }
        }
        return points;
    }

    /// The station at which an element passes a junction. Elements whose joint is at the junction pass it as
    /// one, and only the nearer of them answers.
    std::optional<double> passage(const Candidate& candidate, Point junction) const {
        const PathRecord& path = boundaries_[candidate.boundary].path();
        const Element& element = path[candidate.element];
        const NearestPoint nearest = BZ_NearestOnElement(junction, element);
        if (nearest.distance > reach())
            return std::nullopt;

        const std::size_t previous = (candidate.element + path.size() - 1) % path.size();
        const std::size_t next = (candidate.element + 1) % path.size();
        const auto distanceTo = [&](std::size_t other) {
            return BZ_NearestOnElement(junction, path[other]).distance;
        };
        const double toStart = Distance(junction, element.start());
        const double toEnd = Distance(junction, path[next].start());
        // On a tie the earlier element answers: it yields only to a strictly nearer next one,
        // while the later yields to an equally near previous one. In a path of four, a junction
        // exactly on the joint of elements 3 and 0 is answered by element 3, with station 0. A
        // path of one element is its own neighbour and could rule itself out, hence the size test.
        if (path.size() > 1 && ((toStart <= reach() && distanceTo(previous) <= nearest.distance) ||
                                (toEnd <= reach() && distanceTo(next) < nearest.distance)))
            return std::nullopt;

        // Junctions are a tolerance apart, so no two of them are moved to the same vertex.
        if (std::min(toStart, toEnd) <= tolerance_ / 2)
            return static_cast<double>(toStart < toEnd ? candidate.element : next);
        // A station is the element's index plus the parameter on it. The end of an element counts
        // as the start of the next, so parameter 1 on element 3 of four gives 0, not 4.
        return nearest.t < 1 ? static_cast<double>(candidate.element) + nearest.t : static_cast<double>(next);
    }

    std::span<const Boundary> boundaries_;
    double tolerance_;
    std::vector<Candidate> candidates_;
    BoxTree tree_;
};

}  // namespace

GeoResult<Junctions> BO_CollectCombineHits(std::span<const Boundary> boundaries, double tolerance) {
    return JunctionFinder(boundaries, tolerance).find();
}

}  // namespace tavrix::combine
