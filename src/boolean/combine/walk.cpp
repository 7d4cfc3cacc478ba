#include "boolean/combine/walk.h"

#include "boolean/combine/fragments.h"
#include "boolean/crossings/classify.h"
#include "boolean/regions/region.h"
#include "boolean/regions/station.h"
#include "tavcore/maths.h"
#include "tavcore/trace.h"

namespace tavrix::combine {
namespace {

/// A feature of just the tolerance's size may count as one point for one outline and as two for another.
/// The fragments then do not fit, but at another tolerance they do.
constexpr std::array kTolerances{kJunctionTolerance, 1.3e-5, 2e-6, 3e-5, 7e-5, 1.6e-4};

/// Outlines that meet at a wider angle than this, in radians, leave no doubt that they cross.
constexpr double kPlainCrossingAngle = 0.05;

int DepthOutside(const RegionNode& outline, int level) {
    return IsClockwise(outline) ? level + 1 : level;
}

class FragmentWalk {
public:
    FragmentWalk(std::span<const Boundary> boundaries, const Junctions& junctions)
        : boundaries_(boundaries),
          junctions_(junctions),
          fragments_(BO_CutLoopsAtHits(boundaries, junctions)),
          next_(fragments_.size()) {}

    /// Chooses, at every junction, the fragment by which each arriving one goes on.
    bool linkFragments() {
        std::vector<Numbers> arrivals(junctions_.points.size());
        for (std::size_t number = 0; number < fragments_.size(); ++number)
            if (const auto junction = fragments_[number].endJunction)
                arrivals[*junction].push_back(number);
        return std::ranges::all_of(arrivals,
                                   [this](const Numbers& arriving) { return linkJunction(arriving); });
    }

    Recombination walkFragments() const {
        Recombination result{.untouchedDepths = std::vector<std::optional<int>>(boundaries_.size()),
                             .junctionCount = junctions_.points.size()};
        std::vector<bool> taken(fragments_.size());
        for (std::size_t first = 0; first < fragments_.size(); ++first) {
            const Fragment& fragment = fragments_[first];
            if (!fragment.startJunction) {
                result.untouchedDepths[fragment.boundary] =
                    DepthOutside(*boundaries_[fragment.boundary].region, fragment.level);
            } else if (!fragment.cancelled && !taken[first]) {
                Numbers cycle;
                for (std::size_t number = first; !taken[number]; number = next_[number]) {
                    taken[number] = true;
                    cycle.push_back(number);
                }
                if (auto outline = outlineOf(std::move(cycle)))
                    ListAppend(result.outlines, std::move(*outline));
            }
        }
        return result;
    }

private:
    using Numbers = std::vector<std::size_t>;

    const PathRecord& pathOf(std::size_t number) const {
        return boundaries_[fragments_[number].boundary].path();
    }
    std::size_t following(std::size_t number) const { return fragments_[number].following; }
    int levelOf(std::size_t number) const { return fragments_[number].level; }
    bool stays(std::size_t number) const { return next_[number] == following(number); }

    bool linkJunction(const Numbers& arriving) {
        const bool twoOutlines = arriving.size() == 2 && isPlain(arriving[0]) && isPlain(arriving[1]) &&
                                 fragments_[arriving[0]].boundary != fragments_[arriving[1]].boundary;
        return twoOutlines ? linkPair(arriving[0], arriving[1]) : linkByLevel(arriving);
    }

    bool isPlain(std::size_t arriving) const {
        return !fragments_[arriving].cancelled && !fragments_[following(arriving)].cancelled;
    }

    /// As one outline passes into the other, that one passes out of it. Only the steps in level count here,
    /// so this holds also for outlines that overlap themselves.
    bool linkPair(std::size_t a, std::size_t b) {
        const int step = levelOf(following(a)) - levelOf(a);
        if (step != levelOf(b) - levelOf(following(b)) || (step == 0 && plainlyCross(a, b)))
            return false;
        next_[a] = following(step == 0 ? a : b);
        next_[b] = following(step == 0 ? b : a);
        return true;
    }

    /// A check on the levels: if they deny a plain crossing, its counterpart was missed.
    bool plainlyCross(std::size_t a, std::size_t b) const {
        for (const std::size_t number : {a, b, following(a), following(b)})
            if (fragments_[number].alongside)
                return false;
        const auto tangentsA = BZ_PassageAt(pathOf(a), endOf(a));
        const auto tangentsB = BZ_PassageAt(pathOf(b), endOf(b));
        return tangentsA && tangentsB &&
               BO_CrossOrTouch(*tangentsA, *tangentsB, kPlainCrossingAngle) == Meeting::Cross &&
               BO_CrossOrTouch({arrival(a), departure(following(a))}, {arrival(b), departure(following(b))},
                               kPlainCrossingAngle) == Meeting::Cross;
    }

    /// An outline that crosses no other keeps one level, so each fragment goes on by one of its own level.
    bool linkByLevel(const Numbers& arriving) {
        Numbers ins;
        Numbers outs;
        for (const std::size_t number : arriving) {
            if (!fragments_[number].cancelled)
                ins.push_back(number);
            if (!fragments_[following(number)].cancelled)
                outs.push_back(following(number));
        }
        if (ins.size() != outs.size())
            return false;

        while (!ins.empty()) {
            const Numbers levelIns = takeLevel(ins, levelOf(ins.front()));
            Numbers levelOuts = takeLevel(outs, levelOf(levelIns.front()));
            if (levelIns.size() != levelOuts.size())
                return false;
            linkOneLevel(levelIns, std::move(levelOuts));
        }
        return true;
    }

    Numbers takeLevel(Numbers& numbers, int level) const {
        Numbers taken;
        const auto hasLevel = [&](std::size_t number) { return levelOf(number) == level; };
        std::ranges::copy_if(numbers, std::back_inserter(taken), hasLevel);
        std::erase_if(numbers, hasLevel);
        return taken;
    }

    /// Within a level, arriving and leaving fragments alternate round the junction. Two of each cannot cross
    /// whichever way they are paired, so they stay on their outlines. More take the sharpest left turn.
    void linkOneLevel(const Numbers& ins, Numbers outs) {
        if (ins.size() == 2 && (following(ins[0]) == outs[1] || following(ins[1]) == outs[0]))
            std::swap(outs[0], outs[1]);
        if (ins.size() == 1 ||
            (ins.size() == 2 && (following(ins[0]) == outs[0] || following(ins[1]) == outs[1]))) {
            for (std::size_t index = 0; index < ins.size(); ++index)
                next_[ins[index]] = outs[index];
            return;
        }
        for (const std::size_t in : ins) {
            const double back = AngleOf(-arrival(in));
            next_[in] = std::ranges::min(
                outs, {}, [&](std::size_t out) { return AngleSweep(AngleOf(departure(out)), back); });
            std::erase(outs, next_[in]);
        }
    }

    PathPosition endOf(std::size_t number) const {
        return PositionAtStation(pathOf(number), fragments_[number].to);
    }

    Point arrival(std::size_t number) const {
        return BO_ChordDirectionAt(pathOf(number), endOf(number), TangentMode::Incoming).value_or(Point{});
    }

    Point departure(std::size_t number) const {
        const PathPosition start = PositionAtStation(pathOf(number), fragments_[number].from);
        return BO_ChordDirectionAt(pathOf(number), start, TangentMode::Outgoing).value_or(Point{});
    }

    /// Where the walk stays on a boundary it does not cut it, so a mere touch adds no node.
    PathRecord pathAlong(Numbers cycle) const {
        const auto change =
            std::ranges::find_if(cycle, [this](std::size_t number) { return !stays(number); });
        if (change == cycle.end())
            return pathOf(cycle.front());
        std::ranges::rotate(cycle, change + 1);

        PathRecord path;
        for (auto number = cycle.begin(); number != cycle.end(); ++number) {
            const Fragment& first = fragments_[*number];
            double laps = 0;
            for (; stays(*number); ++number)
                if (following(*number) <= *number)
                    laps = static_cast<double>(pathOf(*number).size());
            const Fragment& last = fragments_[*number];
            AppendStretch(path, pathOf(*number), first.from, last.to + laps,
                          {junctions_.points[*first.startJunction], junctions_.points[*last.endJunction]});
        }
        if (!path.empty())
            path.setLastPoint(path.firstPoint());
        return path;
    }

    std::optional<RegionNode> outlineOf(Numbers cycle) const {
        // Levels differ along an outline only where an operand overlaps itself; then the longest part
        // decides.
        const int level = levelOf(std::ranges::max(cycle, {}, [this](std::size_t number) {
            return fragments_[number].to - fragments_[number].from;
        }));
        PathRecord path = pathAlong(std::move(cycle));
        if (path.empty() || BZ_RemoveShortElements(kNearlyZero, path) == ShortElements::All)
            return std::nullopt;
        RegionNode outline = BO_PathToRegion(std::move(path));
        if (std::abs(outline.area) < kNegligibleArea)
            return std::nullopt;
        outline.mark = DepthOutside(outline, level);
        return outline;
    }

    std::span<const Boundary> boundaries_;
    const Junctions& junctions_;
    std::vector<Fragment> fragments_;
    Numbers next_;
};

}  // namespace

GeoResult<Recombination> BO_RecombineOutlines(std::span<const Boundary> boundaries) {
    for (const double tolerance : kTolerances) {
        const auto junctions = BO_CollectCombineHits(boundaries, tolerance);
        if (!junctions)
            return junctions.status();
        FragmentWalk walk(boundaries, *junctions);
        if (walk.linkFragments())
            return walk.walkFragments();
        DebugPrintf("fragments do not fit at tolerance %g", tolerance);
    }
    return GEO_NOLINK;
}

}  // namespace tavrix::combine
