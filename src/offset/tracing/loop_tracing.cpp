#include "offset/tracing/loop_tracing.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "geometry/hits/box_tree.h"
#include "geometry/hits/self_crossing.h"
#include "geometry/measure.h"
#include "geometry/path.h"
#include "offset/tracing/winding.h"
#include "tavcore/maths.h"
#include "tavcore/progress.h"

namespace tavrix {
namespace {

/// How far to either side of a fragment the winding is counted. The nearer probe picks the outer of two
/// fragments that run together; the farther one closes slits and drops fins of no real width.
constexpr std::array kProbeDistances{1e-8, 2e-6};

/// Off the middle, where symmetric shapes like to touch.
constexpr double kProbeParameter = 0.4637;

/// A fragment shorter than this, in inches, is only the space between two reports of one hit.
constexpr double kShortestFragment = 1e-7;

/// A fragment that leads nowhere is noise round a shallow crossing while it is at most this many grains long.
constexpr double kLongestStrayInGrains = 20;

/// A place on a chain: the element's number plus the parameter. Past the chain's size it wraps.
using Place = double;

struct Fragment {
    std::size_t chain = 0;
    Place from = 0;
    Place to = 0;
    double length = 0;
    Point start;
    Point end;
    Point probe;  ///< On its longest element.
    Point tangent;
};

/// Calls `visit(element, t0, t1)` for each element's share of the stretch between two places.
template <class Visit>
void ForEachShare(const ElementChain& chain, Place from, Place to, Visit visit) {
    for (auto index = static_cast<std::size_t>(from); static_cast<Place>(index) < to; ++index) {
        const auto base = static_cast<Place>(index);
        visit(chain[index % chain.size()], std::max(from - base, 0.0), std::min(to - base, 1.0));
    }
}

Point PointAt(const ElementChain& chain, Place place) {
    const auto index = static_cast<std::size_t>(place);
    return chain[index % chain.size()].at(place - static_cast<Place>(index));
}

Box BoxOf(const ElementChain& chain) {
    Box box;
    for (const Element& element : chain)
        box.add(element.box());
    return box;
}

/// An element of one of the chains.
struct Entry {
    std::size_t chain;
    std::size_t index;
};

/// The boxes of the chains' elements, grown so that elements that touch have boxes that meet.
std::vector<Box> TouchBoxes(const ElementChain& chain) {
    std::vector<Box> boxes;
    boxes.reserve(chain.size());
    for (const Element& element : chain)
        boxes.push_back(element.box().grown(kTouchDistance));
    return boxes;
}

/// The chains by their boxes, and each chain's elements by theirs, grown as `TouchBoxes` grows them.
/// A chain's own index is built when it is first asked for.
class ChainIndex {
public:
    explicit ChainIndex(std::span<const ElementChain> chains)
        : chains_(chains), chainTree_(BoxTree::bySpace(chainBoxes(chains))), trees_(chains.size()) {}

    const BoxTree& chainTree() const { return chainTree_; }

    const BoxTree& elementsOf(std::size_t chain) {
        if (!trees_[chain])
            trees_[chain].emplace(TouchBoxes(chains_[chain]));
        return *trees_[chain];
    }

    /// Calls `visit(entry)` for each element whose grown box holds `point`.
    template <class Visit>
    void forEachAround(Point point, Visit visit) {
        const Box spot = Box::around(point, 0, 0);
        chainTree_.forEachOverlapping(spot, [&](std::size_t chain) {
            elementsOf(chain).forEachOverlapping(spot, [&](std::size_t index) {
                visit(Entry{chain, index});
            });
        });
    }

private:
    static std::vector<Box> chainBoxes(std::span<const ElementChain> chains) {
        std::vector<Box> boxes;
        boxes.reserve(chains.size());
        for (const ElementChain& chain : chains)
            boxes.push_back(BoxOf(chain).grown(kTouchDistance));
        return boxes;
    }

    std::span<const ElementChain> chains_;
    BoxTree chainTree_;
    std::vector<std::optional<BoxTree>> trees_;
};

/// Calls `visit(a, b)` for the elements of two chains whose boxes meet, those of `a`'s chain first.
/// None of the chains meets itself, so only chains whose boxes meet are looked into.
template <class Visit>
void ForEachPairOfSimpleChains(std::span<const ElementChain> chains, ChainIndex& index, Visit visit) {
    index.chainTree().forEachOverlappingPair([&](std::size_t first, std::size_t second) {
        // The elements of the shorter chain are looked up among those of the longer.
        const bool firstShorter = chains[first].size() <= chains[second].size();
        const std::size_t shorter = firstShorter ? first : second;
        const std::size_t longer = firstShorter ? second : first;
        const BoxTree& tree = index.elementsOf(longer);
        for (std::size_t element = 0; element < chains[shorter].size(); ++element)
            tree.forEachOverlapping(chains[shorter][element].box().grown(kTouchDistance),
                                    [&](std::size_t other) {
                                        if (firstShorter)
                                            visit(Entry{shorter, element}, Entry{longer, other});
                                        else
                                            visit(Entry{longer, other}, Entry{shorter, element});
                                    });
    });
}

/// Calls `visit(a, b)` for the elements of all chains whose boxes meet, `a` the earlier of the two.
template <class Visit>
void ForEachPairOfElements(std::span<const ElementChain> chains, Visit visit) {
    std::size_t count = 0;
    for (const ElementChain& chain : chains)
        count += chain.size();
    std::vector<Entry> entries;
    std::vector<Box> boxes;
    entries.reserve(count);
    boxes.reserve(count);
    for (std::size_t chain = 0; chain < chains.size(); ++chain) {
        for (std::size_t index = 0; index < chains[chain].size(); ++index) {
            entries.push_back({chain, index});
            boxes.push_back(chains[chain][index].box().grown(kTouchDistance));
        }
    }
    BoxTree::bySpace(boxes).forEachOverlappingPair(
        [&](std::size_t first, std::size_t second) { visit(entries[first], entries[second]); });
}

/// Cuts every element that passes within `kTouchDistance` of a hit as well. Where elements run along each
/// other, nearly but not exactly in line, two of them can cross anywhere along their shared stretch, and a
/// third that runs with them is not cut there by that pair; cut at the same points, all of them share their
/// vertices, so that their fragments lie on top of each other and the walk finds the same ways on from each.
void CutAllPassing(std::span<const ElementChain> chains, ChainIndex& index, std::vector<Point> hits,
                   std::vector<std::vector<Place>>& cuts) {
    std::ranges::sort(hits, [](Point a, Point b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    const auto [repeats, end] = std::ranges::unique(hits);
    hits.erase(repeats, end);
    for (const Point hit : hits)
        index.forEachAround(hit, [&](const Entry& entry) {
            if (const std::optional<double> t = ParamOfPointNear(hit, chains[entry.chain][entry.index]))
                cuts[entry.chain].push_back(static_cast<Place>(entry.index) + *t);
        });
}

/// For each chain the places, in order, at which it meets itself or another.
GeoResult<std::vector<std::vector<Place>>> BO_SelfHits(std::span<const ElementChain> chains,
                                                       bool simpleChains) {
    std::vector<std::vector<Place>> cuts(chains.size());
    std::vector<Point> hitPoints;
    // The user's stop is looked at now and then, not for every pair of boxes.
    constexpr std::size_t kPairsBetweenStopChecks = 4096;
    std::size_t pairs = 0;
    bool stopped = false;
    const auto visit = [&](const Entry& a, const Entry& b) {
        if (stopped || (++pairs % kPairsBetweenStopChecks == 0 && (stopped = UserAbortRequested())))
            return;
        const Element& elementA = chains[a.chain][a.index];
        const Element& elementB = chains[b.chain][b.index];
        const bool follows = a.chain == b.chain && b.index == a.index + 1;
        const bool wraps = a.chain == b.chain && b.index - a.index + 1 == chains[a.chain].size();
        // Neighbours always meet at their joint, which matters only if they also meet elsewhere.
        const auto atJoint = [&](const ElementHit& hit) {
            return (follows && PointsNear(hit.point, elementA.end(), kTouchDistance)) ||
                   (wraps && PointsNear(hit.point, elementA.start(), kTouchDistance));
        };
        const auto hits = ElementCrossings(elementA, elementB);
        if (std::ranges::all_of(hits, atJoint))
            return;
        for (const ElementHit& hit : hits) {
            cuts[a.chain].push_back(static_cast<Place>(a.index) + hit.tA);
            cuts[b.chain].push_back(static_cast<Place>(b.index) + hit.tB);
            hitPoints.push_back(hit.point);
        }
    };
    ChainIndex index(chains);
    if (simpleChains) {
        ForEachPairOfSimpleChains(chains, index, visit);
    } else {
        ForEachPairOfElements(chains, visit);
        // A cubic that loops passes its double point twice, which no pair of elements shows.
        for (std::size_t chain = 0; chain < chains.size(); ++chain)
            for (std::size_t element = 0; element < chains[chain].size(); ++element)
                if (const Cubic* curve = chains[chain][element].cubic())
                    if (const auto crossing = BZ_CubicSelfCrossing(*curve);
                        crossing && chains[chain].size() > 1) {
                        cuts[chain].push_back(static_cast<Place>(element) + crossing->s);
                        cuts[chain].push_back(static_cast<Place>(element) + crossing->t);
                    }
    }
    if (stopped)
        return GEO_ABORT;
    CutAllPassing(chains, index, std::move(hitPoints), cuts);
    for (std::vector<Place>& places : cuts)
        std::ranges::sort(places);
    return cuts;
}

/// How many layers cover a point: 0 or less in the free area. Each chain counts `copies` times.
class Coverage {
public:
    Coverage(std::span<const ElementChain> chains, std::span<const int> copies, const TraceRule& rule)
        : rule_(rule),
          boxes_(boxesOf(chains)),
          index_(BoxTree::bySpace(boxes_)),
          counters_(chains.begin(), chains.end()),
          copies_(copies.begin(), copies.end()) {}

    /// Finds the chains whose boxes may hold a probe beside the fragment, at any of the probe distances,
    /// once for all its probes: the index costs far more to ask than those few boxes.
    void lookBeside(const Fragment& fragment) {
        Box reach;
        for (const double distance : kProbeDistances)
            reach.add(probeAt(fragment, distance)).add(probeAt(fragment, -distance));
        near_.clear();
        index_.forEachOverlapping(reach, [&](std::size_t chain) { near_.push_back(chain); });
    }

    /// At a distance from the fragment last looked beside, which is positive towards the side that should
    /// be free.
    int beside(const Fragment& fragment, double distance) const {
        const Point point = probeAt(fragment, distance);
        const Box at = Box::around(point, 0, 0);
        int winding = 0;
        for (const std::size_t chain : near_)
            if (BoxesOverlap(boxes_[chain], at))
                winding += copies_[chain] * counters_[chain].at(point);
        return toLeft() * (rule_.freeWinding - winding);
    }

private:
    static std::vector<Box> boxesOf(std::span<const ElementChain> chains) {
        std::vector<Box> boxes;
        for (const ElementChain& chain : chains)
            boxes.push_back(BoxOf(chain));
        return boxes;
    }

    int toLeft() const { return rule_.freeOnLeft ? 1 : -1; }

    Point probeAt(const Fragment& fragment, double distance) const {
        return fragment.probe + LeftNormal(fragment.tangent) * (toLeft() * distance);
    }

    TraceRule rule_;
    std::vector<Box> boxes_;
    BoxTree index_;
    std::vector<WindingCounter> counters_;
    std::vector<int> copies_;
    std::vector<std::size_t> near_;
};

Fragment CutFragment(std::span<const ElementChain> chains, std::size_t chain, Place from, Place to) {
    Fragment fragment;
    fragment.chain = chain;
    fragment.from = from;
    fragment.to = to;
    fragment.start = PointAt(chains[chain], from);
    fragment.end = PointAt(chains[chain], to);
    double longest = 0;
    ForEachShare(chains[chain], from, to, [&](const Element& element, double t0, double t1) {
        const double length = BZ_ElementLength(element) * (t1 - t0);
        fragment.length += length;
        if (length > longest) {
            longest = length;
            const double t = std::lerp(t0, t1, kProbeParameter);
            fragment.probe = element.at(t);
            fragment.tangent = ElementTangent(element, t);
        }
    });
    return fragment;
}

/// The fragments between the hits that have the free area on one side and a covered one on the other.
GeoResult<std::vector<Fragment>> BO_CutAtHits(std::span<const ElementChain> chains,
                                              std::span<const int> copies,
                                              std::vector<std::vector<Place>> cuts, const TraceRule& rule) {
    Coverage coverage(chains, copies, rule);
    std::vector<Fragment> exposed;
    for (std::size_t chain = 0; chain < chains.size(); ++chain) {
        std::vector<Place>& places = cuts[chain];
        if (places.empty())
            places.push_back(0);
        places.push_back(places.front() + static_cast<Place>(chains[chain].size()));
        for (std::size_t i = 0; i + 1 < places.size(); ++i) {
            if (UserAbortRequested())
                return GEO_ABORT;
            const Fragment fragment = CutFragment(chains, chain, places[i], places[i + 1]);
            if (fragment.length < kShortestFragment)
                continue;
            coverage.lookBeside(fragment);
            const int layers = coverage.beside(fragment, kProbeDistances.front());
            const auto separates = [&](double distance) {
                const int free =
                    distance == kProbeDistances.front() ? layers : coverage.beside(fragment, distance);
                return free <= 0 && coverage.beside(fragment, -distance) > 0;
            };
            // A hit lifts one layer at most, so deep down the next fragments cannot be exposed either.
            if (layers > 0)
                i += static_cast<std::size_t>(layers / 2);
            else if (std::ranges::all_of(kProbeDistances, separates))
                exposed.push_back(fragment);
        }
    }
    return exposed;
}

/// Walks from fragment to fragment, and takes a loop off the trail whenever it comes back to it.
class LoopWalk {
public:
    LoopWalk(std::span<const ElementChain> chains, std::vector<Fragment> fragments, double grain)
        : chains_(chains),
          fragments_(std::move(fragments)),
          states_(fragments_.size()),
          grain_(grain),
          rowHeight_(kRowsPerReach * std::max(grain, kTouchDistance)) {
        for (std::size_t index = 0; index < fragments_.size(); ++index)
            starts_.emplace_back(rowOf(fragments_[index].start.y), fragments_[index].start.x, index);
        std::ranges::sort(starts_);
    }

    GeoResult<std::vector<ElementChain>> run() {
        std::vector<ElementChain> loops;
        for (std::size_t first = 0; first < fragments_.size(); ++first) {
            if (states_[first] == State::Free)
                take(first);
            while (!trail_.empty()) {
                const std::optional<std::size_t> next = successor(fragments_[trail_.back()]);
                if (next && states_[*next] == State::Free) {
                    take(*next);
                } else if (next) {
                    if (ElementChain loop = closeLoopAt(*next); !loop.empty())
                        loops.push_back(std::move(loop));
                } else if (fragments_[trail_.back()].length <= kLongestStrayInGrains * grain_) {
                    states_[trail_.back()] = State::Spent;
                    trail_.pop_back();
                } else {
                    return GEO_NOTCLOSED;
                }
            }
        }
        return loops;
    }

private:
    enum class State { Free, OnTrail, Spent };

    /// A row is this many times as high as the farthest that a start is looked for, so that a look-up
    /// meets two rows at most, even with a margin of that distance above and below.
    static constexpr double kRowsPerReach = 4;

    std::int64_t rowOf(double y) const {
        constexpr double kFarthestRow = 0x1p62;
        return static_cast<std::int64_t>(std::clamp(std::floor(y / rowHeight_), -kFarthestRow, kFarthestRow));
    }

    /// The starts lie in rows, each sorted by x: a strip by x alone crosses every row of a drawing, so it
    /// would hold more starts the more rows there are. The rows looked at reach a distance further up and
    /// down than asked for, which `PointsNear` then decides.
    template <class Visit>
    void forEachStartingNear(Point point, double distance, Visit visit) const {
        const std::int64_t last = rowOf(point.y + 2 * distance);
        for (std::int64_t row = rowOf(point.y - 2 * distance); row <= last; ++row) {
            auto entry = std::ranges::lower_bound(starts_, Start(row, point.x - distance, 0));
            for (; entry != starts_.end() && std::get<0>(*entry) == row &&
                   std::get<1>(*entry) <= point.x + distance;
                 ++entry)
                if (const std::size_t index = std::get<2>(*entry);
                    states_[index] != State::Spent && PointsNear(fragments_[index].start, point, distance))
                    visit(index);
        }
    }

    /// Of two starts, the one further left, or the first of two at the same x.
    bool before(std::size_t a, std::size_t b) const {
        return std::pair(fragments_[a].start.x, a) < std::pair(fragments_[b].start.x, b);
    }

    /// Of fragments that lie on top of each other, only one is walked.
    void take(std::size_t index) {
        const Fragment& taken = fragments_[index];
        states_[index] = State::OnTrail;
        trail_.push_back(index);
        forEachStartingNear(taken.start, kTouchDistance, [&](std::size_t other) {
            if (states_[other] == State::Free &&
                PointsNear(fragments_[other].end, taken.end, kTouchDistance) &&
                PointsNear(fragments_[other].probe, taken.probe, kTouchDistance))
                states_[other] = State::Spent;
        });
    }

    /// The nearest start. Where loops touch, one on the trail wins, which keeps each loop simple.
    std::optional<std::size_t> successor(const Fragment& fragment) const {
        std::optional<std::size_t> best;
        double nearest = std::numeric_limits<double>::infinity();
        forEachStartingNear(fragment.end, grain_, [&](std::size_t index) {
            const double bonus = states_[index] == State::OnTrail ? kShortestFragment / 2 : 0;
            // Of starts as near, the one before the others wins, whatever order the look-up gives them in.
            if (const double gap = Distance(fragment.end, fragments_[index].start) - bonus;
                gap < nearest || (gap == nearest && best && before(index, *best))) {
                nearest = gap;
                best = index;
            }
        });
        return best;
    }

    ElementChain closeLoopAt(std::size_t first) {
        const auto begin = std::ranges::find(trail_, first);
        // A chain that nothing cut is a loop as it stands, and tidy already.
        if (const Fragment& only = fragments_[*begin];
            std::next(begin) == trail_.end() && only.from == 0 &&
            only.to == static_cast<Place>(chains_[only.chain].size())) {
            states_[*begin] = State::Spent;
            trail_.erase(begin);
            return chains_[only.chain];
        }
        ElementChain loop;
        for (auto step = begin; step != trail_.end();) {
            // A hit at which the walk went straight on leaves no joint behind.
            const Fragment& head = fragments_[*step];
            Place to = head.to;
            for (++step; step != trail_.end() && continues(head.chain, to, fragments_[*step]); ++step)
                to = fragments_[*step].to;
            ForEachShare(chains_[head.chain], head.from, to,
                         [&](const Element& element, double t0, double t1) {
                             loop.push_back(CopyElementPiece(element, t0, t1));
                         });
        }
        std::for_each(begin, trail_.end(), [&](std::size_t index) { states_[index] = State::Spent; });
        trail_.erase(begin, trail_.end());
        return TidyChain(loop, Closure::Closed, grain_);
    }

    static bool continues(std::size_t chain, Place place, const Fragment& next) {
        return next.chain == chain && IsNearlyEqual(next.from, place);
    }

    std::span<const ElementChain> chains_;
    std::vector<Fragment> fragments_;
    std::vector<State> states_;
    std::vector<std::size_t> trail_;
    double grain_;
    double rowHeight_;
    /// Each fragment's start by its row, its x and its number.
    using Start = std::tuple<std::int64_t, double, std::size_t>;
    std::vector<Start> starts_;
};

/// The chains less the exact copies of earlier ones, each with the number of times it came.
struct DistinctChains {
    std::vector<ElementChain> chains;
    std::vector<int> copies;
};

/// Exact copies of a chain run along it all the way, and every pair of them would be cut at every joint;
/// they add nothing to the edge but the layers they cover.
std::optional<DistinctChains> WithoutCopies(std::span<const ElementChain> chains) {
    std::unordered_map<std::size_t, std::vector<std::size_t>> byHash;
    std::vector<std::size_t> firstOf(chains.size());
    bool copied = false;
    for (std::size_t chain = 0; chain < chains.size(); ++chain) {
        std::vector<std::size_t>& alike = byHash[BZ_ElementsHash(chains[chain])];
        const auto first =
            std::ranges::find_if(alike, [&](std::size_t other) { return chains[other] == chains[chain]; });
        firstOf[chain] = first != alike.end() ? *first : chain;
        copied = copied || first != alike.end();
        if (first == alike.end())
            alike.push_back(chain);
    }
    if (!copied)
        return std::nullopt;
    DistinctChains distinct;
    std::vector<std::size_t> numberOf(chains.size());
    for (std::size_t chain = 0; chain < chains.size(); ++chain) {
        if (firstOf[chain] == chain) {
            numberOf[chain] = distinct.chains.size();
            distinct.chains.push_back(chains[chain]);
            distinct.copies.push_back(1);
        } else {
            ++distinct.copies[numberOf[firstOf[chain]]];
        }
    }
    return distinct;
}

}  // namespace

GeoResult<std::vector<ElementChain>> TraceOffsetLoops(std::span<const ElementChain> chains,
                                                      const TraceRule& rule) {
    const std::optional<DistinctChains> distinct = WithoutCopies(chains);
    const std::vector<int> once(distinct ? 0 : chains.size(), 1);
    const std::span<const ElementChain> traced = distinct ? std::span(distinct->chains) : chains;
    const std::span<const int> copies = distinct ? std::span(distinct->copies) : std::span(once);
    auto cuts = BO_SelfHits(traced, rule.simpleChains);
    if (!cuts)
        return cuts.status();
    auto fragments = BO_CutAtHits(traced, copies, std::move(*cuts), rule);
    if (!fragments)
        return fragments.status();
    return LoopWalk(traced, std::move(*fragments), rule.grain).run();
}

}  // namespace tavrix
