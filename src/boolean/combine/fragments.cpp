/*
 * Cuts boundaries at their junctions and gives each piece the winding number of all operands just
 * to its right. A piece with a sample clear of the other operands takes its cover there; the rest
 * are bundled with the pieces they lie on, and their cover follows from a fixed side-by-side
 * order. The winding within the piece's own operand is found per whole boundary and added. Last,
 * pieces of a bundle that run opposite ways at the same level cancel in pairs.
 */
#include "boolean/combine/fragments.h"

#include <map>

#include "boolean/regions/containment.h"
#include "boolean/regions/region.h"
#include "boolean/regions/station.h"
#include "geometry/hits/box_tree.h"

namespace tavrix::combine {
namespace {

/// A boundary's own winding number just to its right: outside an outline, inside a hole.
int WindingOnRight(const Boundary& boundary) {
    // The inside of a counter-clockwise loop is on its left and that of a clockwise one on its
    // right. The left is therefore one higher in both cases: 1 against 0, or 0 against -1.
    return IsClockwise(*boundary.region) ? -1 : 0;
}

int WindingInside(const Boundary& boundary) {
    return IsClockwise(*boundary.region) ? -1 : 1;
}

std::vector<Box> BoxesOf(std::span<const Boundary> boundaries) {
    std::vector<Box> boxes;
    for (const Boundary& boundary : boundaries)
        boxes.push_back(boundary.region->box);
    return boxes;
}

/// Fragments that lie on each other. `forward` tells which run the way of the first.
struct BundleMember {
    Fragment* fragment = nullptr;
    bool forward = true;
};
using Bundle = std::vector<BundleMember>;

// Used for a single call of `cut`, which moves the fragments out. It only refers to the boundaries
// and junctions, so both must outlive it.
class FragmentCutter {
public:
    FragmentCutter(std::span<const Boundary> boundaries, const Junctions& junctions)
        : boundaries_(boundaries), junctions_(junctions), tree_(BoxesOf(boundaries)) {}

    std::vector<Fragment> cut() && {
        for (std::size_t boundary = 0; boundary < boundaries_.size(); ++boundary)
            cutBoundary(boundary);
        // All fragments must exist by now: bundles keep pointers into `fragments_`, which would
        // dangle if it grew later.
        for (Fragment& fragment : fragments_)
            coverIfClear(fragment);
        const std::vector<Bundle> bundles = findBundles();
        for (const Bundle& bundle : bundles)
            coverBundle(bundle);

        // One level serves a whole boundary, which holds only while the boundaries of one operand
        // do not cross each other.
        const std::vector<int> ownLevels = levelsWithinOperands();
        for (Fragment& fragment : fragments_)
            fragment.level = ownLevels[fragment.boundary] + fragment.cover;
        // Cancelling compares final levels, so it has to follow the loop that sets them.
        for (const Bundle& bundle : bundles)
            cancelOpposites(bundle);
        return std::move(fragments_);
    }

private:
    const Boundary& boundaryOf(const Fragment& fragment) const { return boundaries_[fragment.boundary]; }

    std::array<Point, 7> samplesOf(const Fragment& fragment) const {
        return SamplesOfStretch(boundaryOf(fragment).path(), fragment.from, fragment.to);
    }

    void cutBoundary(std::size_t boundary) {
        const std::vector<Cut>& cuts = junctions_.cuts[boundary];
        const auto length = static_cast<double>(boundaries_[boundary].path().size());
        const std::size_t first = fragments_.size();
        if (cuts.empty())
            fragments_.push_back({.boundary = boundary, .to = length, .following = first});
        // The last fragment runs past the end of the path, so `to` stays above `from`. On a path
        // of 4 elements cut at 1.5 and 3.25 the fragments are 1.5 to 3.25 and 3.25 to 5.5. A
        // single cut gives one fragment that goes all the way round and follows itself.
        for (std::size_t index = 0; index < cuts.size(); ++index) {
            const std::size_t next = (index + 1) % cuts.size();
            fragments_.push_back({.boundary = boundary,
                                  .from = cuts[index].station,
                                  .to = cuts[next].station + (next == 0 ? length : 0),
                                  .startJunction = cuts[index].junction,
                                  .endJunction = cuts[next].junction,
                                  .following = first + next});
        }
    }

    /// The boundaries of other operands that may lie near a point of a fragment, or round it.
    std::vector<std::size_t> othersAround(const Fragment& fragment, Point point) const {
        // A boundary whose box misses the point neither comes near it nor winds round it, so
        // leaving it out changes no sum.
        std::vector<std::size_t> others = tree_.overlapping(Box::around(point, tolerance(), tolerance()));
        std::erase_if(others, [&](std::size_t other) {
            return boundaries_[other].operand == boundaryOf(fragment).operand;
        });
        return others;
    }

    int windingOf(std::span<const std::size_t> boundaries, Point point) const {
        int winding = 0;
        for (const std::size_t boundary : boundaries)
            winding += BO_WindingNumber(boundaries_[boundary].region->loops, point);
        return winding;
    }

    // Between junctions a fragment stays on one side of the others, so the first clear sample
    // speaks for all of it. When none is clear, cover stays 0 and coverBundle adds to it.
    void coverIfClear(Fragment& fragment) const {
        for (const Point sample : samplesOf(fragment)) {
            const std::vector<std::size_t> others = othersAround(fragment, sample);
            const auto isNear = [&](std::size_t other) {
                return BZ_PointNearPath(boundaries_[other].path(), sample, tolerance());
            };
            if (std::ranges::none_of(others, isNear)) {
                fragment.cover = windingOf(others, sample);
                return;
            }
        }
        fragment.alongside = true;
    }

    /// For fragments between the same junctions, which leaves only a detour to tell them apart.
    bool lieOnEachOther(const Fragment& a, const Fragment& b) const {
        // Both fragments come from the same map entry, so if this one has junctions the other has
        // them too. Whole boundaries without junctions are never joined and end up in bundles of
        // their own.
        if (!a.startJunction)
            return false;
        const Line ends{junctions_.points[*b.startJunction], junctions_.points[*b.endJunction]};
        PathRecord path;
        AppendStretch(path, boundaryOf(b).path(), b.from, b.to, ends);
        // The stretch can come out empty, and then the straight line between the two junctions
        // stands in for it.
        return BZ_PointNearPath(path.empty() ? BZ_LinePath(ends.start, ends.end) : path, samplesOf(a).front(),
                                4 * tolerance());
    }

    bool runSameWay(const Fragment& a, const Fragment& b) const {
        // With the same two junctions, an equal start means an equal direction: 3 to 7 and 7 to 3
        // run opposite ways. A fragment that returns to its own junction has no such clue, so the
        // turn of its boundary decides.
        if (a.startJunction != a.endJunction)
            return a.startJunction == b.startJunction;
        return IsClockwise(*boundaryOf(a).region) == IsClockwise(*boundaryOf(b).region);
    }

    /// Every fragment that runs alongside another operand is in one bundle, though perhaps alone.
    std::vector<Bundle> findBundles() {
        using Ends = std::pair<std::optional<std::size_t>, std::optional<std::size_t>>;
        std::map<Ends, std::vector<std::size_t>> bundlesBetween;
        std::vector<Bundle> bundles;
        for (Fragment& fragment : fragments_) {
            if (!fragment.alongside)
                continue;
            // The ends are ordered so that fragments running opposite ways share a key. Several
            // bundles may share one too, when separate detours join the same junctions.
            auto& between = bundlesBetween[std::minmax(fragment.startJunction, fragment.endJunction)];
            const auto found = std::ranges::find_if(between, [&](std::size_t bundle) {
                return lieOnEachOther(fragment, *bundles[bundle].front().fragment);
            });
            if (found != between.end()) {
                bundles[*found].push_back(
                    {&fragment, runSameWay(fragment, *bundles[*found].front().fragment)});
            } else {
                between.push_back(bundles.size());
                bundles.push_back({{&fragment}});
            }
        }
        return bundles;
    }

    // Others in the bundle are too close for a winding test, so they count by the side-by-side
    // order and are struck from `others`; the remaining ones are tested at the sample.
    void coverBundle(const Bundle& bundle) const {
        for (const auto& [fragment, forward] : bundle) {
            const std::size_t operand = boundaryOf(*fragment).operand;
            const Point sample = samplesOf(*fragment).front();
            std::vector<std::size_t> others = othersAround(*fragment, sample);
            for (const BundleMember& member : bundle) {
                const Boundary& other = boundaryOf(*member.fragment);
                if (other.operand == operand)
                    continue;
                // Sides are seen along the bundle's first fragment, with later operands to the
                // left. Operand 1 is thus left of a forward member of operand 0, but on the right
                // of that member if it runs backward.
                const bool onItsLeft = (operand > other.operand) == member.forward;
                fragment->cover += WindingOnRight(other) + (onItsLeft ? 1 : 0);
                std::erase(others, member.fragment->boundary);
            }
            fragment->cover += windingOf(others, sample);
        }
    }

    /// For each boundary, the winding number of its own operand just to its right.
    std::vector<int> levelsWithinOperands() const {
        std::vector<int> levels(boundaries_.size());
        for (std::size_t second = 0; second < boundaries_.size(); ++second) {
            const Boundary& b = boundaries_[second];
            levels[second] += WindingOnRight(b);
            for (const std::size_t first : tree_.overlapping(b.region->box)) {
                const Boundary& a = boundaries_[first];
                // The tree reports a pair from both ends, and the boundary itself; this lets each
                // pair through once.
                if (first >= second || a.operand != b.operand)
                    continue;
                const RegionRelation relation = BO_Containment(*b.region, *a.region);
                // Whichever loop is inside gains the winding of the one around it. An outline gets
                // 0, and a clockwise hole in it gets -1 + 1 = 0, as both have empty ground on
                // their right.
                if (BO_Holds(*b.region, *a.region, relation))
                    levels[first] += WindingInside(b);
                else if (relation != RegionRelation::Apart)
                    levels[second] += WindingInside(a);
            }
        }
        return levels;
    }

    // Equal levels on opposite runs mean that the winding is the same on both far sides of the
    // pair. Each fragment cancels at most once: with forward, backward and forward all at level 0,
    // the first two go and the third stays.
    static void cancelOpposites(const Bundle& bundle) {
        for (const BundleMember& a : bundle)
            for (const BundleMember& b : bundle)
                if (a.forward != b.forward && a.fragment->level == b.fragment->level &&
                    !a.fragment->cancelled && !b.fragment->cancelled)
                    a.fragment->cancelled = b.fragment->cancelled = true;
    }

    double tolerance() const { return junctions_.tolerance; }

    std::span<const Boundary> boundaries_;
    const Junctions& junctions_;
    BoxTree tree_;
    std::vector<Fragment> fragments_;
};

}  // namespace

std::vector<Fragment> BO_CutLoopsAtHits(std::span<const Boundary> boundaries, const Junctions& junctions) {
    return FragmentCutter(boundaries, junctions).cut();
}

}  // namespace tavrix::combine
