#include "offset/tracing/offset_loops.h"

#include <algorithm>
#include <ranges>

#include "geometry/nearest.h"
#include "offset/tracing/elements.h"
#include "offset/tracing/loop_tracing.h"

namespace tavrix {
namespace {

/// Outlines that all but touch can leave a walk without a clear way on. The coincidence does not survive a
/// change far below the tolerance, so the tracing is repeated with these, in grains.
constexpr std::array kNudges{0.0, 0.37, -0.59, 0.83, -1.13};

/// The closed chains made tidy, leaving out those of which nothing remains.
LoopSet TidyLoops(std::span<const ElementChain> chains, double grain) {
    LoopSet tidy;
    tidy.reserve(chains.size());
    for (const ElementChain& chain : chains)
        if (ElementChain loop = TidyChain(chain, Closure::Closed, grain); !loop.empty())
            tidy.push_back(std::move(loop));
    return tidy;
}

/// `build(nudge)` makes the chains, changed by `nudge` inches, and tidies them with `TidyLoops`.
template <class Build>
GeoResult<LoopSet> TraceWithRetries(const TraceRule& rule, Build build,
                                    std::span<const double> nudges = kNudges) {
    for (const double nudge : nudges) {
        const LoopSet chains = build(nudge * rule.grain);
        if (GeoResult<LoopSet> loops = TraceOffsetLoops(chains, rule); loops.status() != GEO_NOTCLOSED)
            return loops;
    }
    return GEO_NOTCLOSED;
}

GeoResult<LoopSet> TraceRawOutline(std::span<const Element> source, double distance, int freeWinding,
                                   double grain, const CornerJoin& join) {
    return TraceWithRetries({distance > 0, freeWinding, grain}, [&](double nudge) {
        const ElementChain raw = BZ_OffsetPathRaw(source, Closure::Closed, distance + nudge, grain, join);
        return TidyLoops(std::span(&raw, 1), grain);
    });
}

/// The runs of a loop's elements that `wanted` picks; the loop itself if it picks all.
template <class Wanted>
LoopSet RunsOf(ElementChain loop, Wanted wanted) {
    std::ranges::rotate(loop, std::ranges::find_if_not(loop, wanted));
    LoopSet runs;
    for (auto end = loop.begin();;) {
        const auto begin = std::find_if(end, loop.end(), wanted);
        if (begin == loop.end())
            return runs;
        end = std::find_if_not(begin, loop.end(), wanted);
        runs.emplace_back(begin, end);
    }
}

/// Whether a point lies on the side of the source to which it was moved, as seen from the nearest point of
/// the source. Where moved sides meet within an inner corner, the tails beyond their meeting and the join
/// through the corner lie on the far side of the other side, and so belong to no offset.
bool OnMovedSide(Point point, std::span<const Element> source, double toLeft) {
    const double reach = std::abs(toLeft) * 2;
    std::optional<NearestPoint> nearest;
    const Element* nearestElement = nullptr;
    for (const Element& element : source) {
        if (!element.box().grown(reach).contains(point))
            continue;
        const NearestPoint candidate = BZ_NearestOnElement(point, element);
        if (!nearest || candidate.distance < nearest->distance) {
            nearest = candidate;
            nearestElement = &element;
        }
    }
    if (!nearest)
        return true;
    const double side = Cross(ElementTangent(*nearestElement, nearest->t), point - nearest->point);
    return side * toLeft > 0;
}

}  // namespace

int ChainSense(std::span<const Element> loop) {
    return ZOQ_PathArea(loop) < 0 ? -1 : 1;
}

GeoResult<LoopSet> BO_ResolveOffsetLoop(std::span<const Element> source, int sense, double distance,
                                        double grain, const CornerJoin& join) {
    const bool shrinks = distance * sense > 0;
    GeoResult<LoopSet> loops = TraceRawOutline(source, distance, shrinks ? sense : 0, grain, join);
    if (loops)
        std::ranges::stable_partition(*loops, [&](auto& loop) { return ZOQ_PathArea(loop) * sense < 0; });
    return loops;
}

GeoResult<LoopSet> BO_CloseOpenOutline(std::span<const Element> source, double distance, double grain,
                                       const CornerJoin& join) {
    ElementChain thereAndBack(source.begin(), source.end());
    std::ranges::copy(ReversedChain(source), std::back_inserter(thereAndBack));
    return TraceRawOutline(thereAndBack, distance, 0, grain, join);
}

GeoResult<LoopSet> BO_OpenOffsetEnds(std::span<const Element> source, double distance, double grain,
                                     const CornerJoin& join) {
    // The strip between the source and its offset is closed, so it can be traced like any outline.
    ElementChain wayBack;
    const auto strips = TraceWithRetries({distance > 0, 0, grain}, [&](double nudge) {
        ElementChain strip = BZ_OffsetPathRaw(source, Closure::Open, distance + nudge, grain, join);
        if (strip.empty())
            return LoopSet();
        wayBack = ReversedChain(source);
        wayBack.insert(wayBack.begin(), Line{strip.back().end(), source.back().end()});
        wayBack.emplace_back(Line{source.front().start(), strip.front().start()});
        strip.insert(strip.end(), wayBack.begin(), wayBack.end());
        return TidyLoops(std::span(&strip, 1), grain);
    });
    if (!strips)
        return strips.status();

    const auto onOffset = [&](const Element& element) {
        const Point middle = element.at(0.5);
        return std::ranges::none_of(wayBack,
                                    [&](const Element& other) {
                                        return other.box().grown(grain).contains(middle) &&
                                               BZ_NearestOnElement(middle, other).distance < grain;
                                    }) &&
               OnMovedSide(middle, source, distance);
    };
    LoopSet results;
    for (const ElementChain& strip : *strips)
        std::ranges::move(RunsOf(strip, onOffset), std::back_inserter(results));
    return results;
}

GeoResult<LoopSet> UniteOffsetLoops(const LoopSet& loops, double grain) {
    // The loops come from a tracing, so they are tidy and simple already; only a nudge makes new ones.
    const TraceRule rule{.grain = grain, .simpleChains = true};
    if (GeoResult<LoopSet> united = TraceOffsetLoops(loops, rule); united.status() != GEO_NOTCLOSED)
        return united;
    const auto nudge = [&](double distance) {
        // Each loop is nudged in a direction of its own, or they would all stay as they lie to each other.
        LoopSet nudged = loops;
        for (std::size_t i = 0; i < nudged.size(); ++i)
            for (Element& element : nudged[i])
                element =
                    element.transformed(Affine::translation(Direction(static_cast<double>(i)) * distance));
        return TidyLoops(nudged, grain);
    };
    static_assert(kNudges.front() == 0);
    return TraceWithRetries(rule, nudge, std::span(kNudges).subspan(1));
}

void DropMinorLoops(LoopSet& loops, double area) {
    std::erase_if(loops, [&](const ElementChain& loop) {
        return loop.front().start() == loop.back().end() && std::abs(ZOQ_PathArea(loop)) <= area;
    });
}

ElementChain ReversedChain(std::span<const Element> chain) {
    ElementChain reversed;
    reversed.reserve(chain.size());
    for (const Element& element : std::views::reverse(chain))
        reversed.push_back(element.reversed());
    return reversed;
}

}  // namespace tavrix
