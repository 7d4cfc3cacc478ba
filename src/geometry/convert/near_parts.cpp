#include "geometry/convert/near_parts.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "geometry/convert/arc_fit.h"
#include "geometry/hits/box_tree.h"
#include "geometry/measure.h"
#include "geometry/nearest.h"

namespace tavrix {
namespace {

/// Projections back and forth between two lines or arcs settle on a nearest pair within a few rounds.
constexpr int kProjectionRounds = 4;

/// Parts of one outline that lie near each other in the plane and along the outline are the two sides of a
/// sliver, not of a corner, where their gap is less than this share of the way along between them: a tip
/// sharper than 2 atan(1 / 10), 11.4 degrees.
constexpr double kSliverShare = 0.1;

struct Entry {
    std::size_t path;
    std::size_t index;
};

/// How near two lines or arcs come, found by projecting from each end and middle onto the other and back.
/// Both bend one way at most, so a pair of nearest points is a valley that the projections run into.
double Gap(const Element& a, const Element& b) {
    double nearest = std::numeric_limits<double>::infinity();
    const auto settle = [&](const Element& from, const Element& onto, Point seed) {
        Point here = seed;
        for (int round = 0; round < kProjectionRounds; ++round) {
            const NearestPoint there = BZ_NearestOnElement(here, onto);
            nearest = std::min(nearest, there.distance);
            here = BZ_NearestOnElement(there.point, from).point;
        }
    };
    for (const double t : {0.0, 0.5, 1.0}) {
        settle(a, b, a.at(t));
        settle(b, a, b.at(t));
    }
    return nearest;
}

/// Whether a point lies as near to a box as `distance`, or nearer.
bool WithinOfBox(const Box& box, Point point, double distance) {
    const double dx = std::max({box.left - point.x, 0.0, point.x - box.right});
    const double dy = std::max({box.bottom - point.y, 0.0, point.y - box.top});
    return dx * dx + dy * dy <= distance * distance;
}

/// How far along a closed path of this length two places of it lie, the shorter way round.
double Apart(double first, double second, double length) {
    const double inside = std::abs(first - second);
    return std::min(inside, length - inside);
}

/// How far along a closed path the end of one element lies from the start of another, the shorter way
/// round: 0 for neighbours. `before` is as `LengthsBefore` gives it.
double Between(const std::vector<double>& before, std::size_t first, std::size_t second) {
    const auto [low, high] = std::minmax(first, second);
    const double inside = before[high] - before[low + 1];
    const double outside = before.back() - before[high + 1] + before[low];
    return std::max(0.0, std::min(inside, outside));
}

/// The lengths of a closed path before each of its elements, and then its whole length.
std::vector<double> LengthsBefore(const PathRecord& path) {
    std::vector<double> before;
    before.reserve(path.size() + 1);
    double length = 0;
    for (const Element& element : path) {
        before.push_back(length);
        length += BZ_ElementLength(element);
    }
    before.push_back(length);
    return before;
}

}  // namespace

std::vector<std::vector<bool>> BZ_NearParts(std::span<const PathRecord* const> paths, double reach,
                                            double along) {
    std::vector<std::vector<bool>> near(paths.size());
    std::vector<std::vector<double>> before(paths.size());
    std::size_t count = 0;
    for (const PathRecord* path : paths)
        count += path->size();
    std::vector<Entry> entries;
    std::vector<Box> boxes;
    entries.reserve(count);
    boxes.reserve(count);
    for (std::size_t path = 0; path < paths.size(); ++path) {
        near[path].assign(paths[path]->size(), false);
        before[path] = LengthsBefore(*paths[path]);
        for (std::size_t index = 0; index < paths[path]->size(); ++index) {
            entries.push_back({path, index});
            // Two boxes grown by half the reach meet wherever their elements come within it.
            boxes.push_back((*paths[path])[index].box().grown(reach / 2));
        }
    }

    const auto element = [&](const Entry& entry) -> const Element& {
        return (*paths[entry.path])[entry.index];
    };
    // Where one outline's elements lie near each other along it too, as the sides of a corner do near its
    // tip, they count as near only if the middle of one lies near the other and the way between them along
    // the outline is long: then they are the sides of a sliver.
    const auto sliverSide = [&](const Entry& from, const Entry& onto, double between) {
        const std::vector<double>& lengths = before[from.path];
        const Point halfWay = HalfWayPoint(element(from));
        // The way along is at most the rest of the one and the whole of the other beyond the way between,
        // and the gap at least that to the other's box, which answers most pairs of a corner.
        const double longest = lengths[from.index + 1] - lengths[from.index] + lengths[onto.index + 1] -
                               lengths[onto.index] + between;
        if (!WithinOfBox(element(onto).box(), halfWay, std::min(reach, kSliverShare * longest)))
            return false;
        const NearestPoint foot = BZ_NearestOnElement(halfWay, element(onto));
        const double middle = (lengths[from.index] + lengths[from.index + 1]) / 2;
        const double footAlong = std::lerp(lengths[onto.index], lengths[onto.index + 1], foot.t);
        return foot.distance < reach &&
               foot.distance < kSliverShare * Apart(middle, footAlong, lengths.back());
    };
    const BoxTree tree = BoxTree::bySpace(boxes);
    tree.forEachOverlappingPair([&](std::size_t first, std::size_t second) {
        const Entry a = entries[first];
        const Entry b = entries[second];
        if (near[a.path][a.index] && near[b.path][b.index])
            return;
        const double between = a.path == b.path ? Between(before[a.path], a.index, b.index) : along;
        const bool comesNear = between < along ? sliverSide(a, b, between) || sliverSide(b, a, between)
                                               : Gap(element(a), element(b)) < reach;
        if (comesNear)
            near[a.path][a.index] = near[b.path][b.index] = true;
    });
    return near;
}

}  // namespace tavrix
