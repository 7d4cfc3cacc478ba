#include "boolean/combine/fragment_walk.h"

#include "boolean/crossings/junction_choice.h"
#include "boolean/regions/region.h"

namespace tavrix {
namespace {

/// A walk that comes back this near to where it began, as a squared distance in square inches, has closed.
/// Two loops are cut at the very same hits, so their pieces meet far more closely than those of trees,
/// whose loops are each cut at their own copies of the hits.
constexpr double kTreeClosingSquared = 1e-9;
constexpr double kPairClosingSquared = 1e-13;

/// How the two walks differ.
struct WalkRules {
    double closingSquared = kTreeClosingSquared;
    /// Whether an outline may begin where a shared stretch ends, where the side from which the other loop
    /// joined is not known: the tree walk looks for a better start, the two-loop walk begins there all the
    /// same.
    bool movesStart = true;
};

struct Step {
    FragNode* next = nullptr;
    bool restart = false;
};

class FragmentWalk {
public:
    FragmentWalk(std::vector<Ring<FragNode>*> rings, WalkRules rules)
        : rings_(std::move(rings)), rules_(rules) {}

    /// Whether the walk ever changed over to another loop.
    bool switched() const { return switched_; }

    GeoResult<REGLIST> walk() {
        REGLIST outlines;
        while (FragNode* const start = firstFree()) {
            auto outline = walkFrom(*start);
            if (!outline)
                return outline.status();
            ListAppend(outlines, std::move(*outline));
        }
        return outlines;
    }

private:
    FragNode* firstFree() {
        for (; ring_ < rings_.size(); ++ring_)
            for (FragNode& fragment : *rings_[ring_])
                if (!fragment.shared)
                    return &fragment;
        return nullptr;
    }

    static GeoStatus checkLinks(const FragNode& fragment) {
        return fragment.nextOther && fragment.next()->prevOther ? GEO_OK : GEO_NOLINK;
    }

    /// Where `fragment` ends: on along its own loop, or over to the other.
    GeoResult<Step> choose(FragNode& fragment) {
        if (const GeoStatus status = checkLinks(fragment); Failed(status))
            return status;
        FragNode* const stay = fragment.next();
        FragNode* const change = fragment.nextOther;
        if (stay->shared && change->shared)
            return GEO_NONE;
        if (stay->shared || change->shared)
            return Step{stay->shared ? change : stay};
        const JunctionVerdict verdict =
            BO_JunctionChoice({fragment, *stay, *stay->prevOther, *change}, kDirectionTolerance, joinedFrom_);
        const bool switches = verdict.way == JunctionWay::Switch;
        switched_ = switched_ || switches;
        return Step{switches ? change : stay, verdict.restart};
    }

    /// An outline may not begin at the end of a shared stretch, where the side from which the other loop
    /// joined is not known. It begins at the next fragment of the loop whose junction says nothing of a
    /// stretch.
    GeoResult<Step> restart(FragNode*& start) {
        FragNode* fragment = start->next();
        Step step{nullptr, true};
        while (step.restart && fragment != start) {
            joinedFrom_.reset();
            auto chosen = choose(*fragment);
            if (!chosen)
                return chosen;
            step = *chosen;
            if (step.restart)
                do
                    fragment = fragment->next();
                while (fragment->shared && fragment != start);
        }
        if (fragment == start) {
            // Every junction of the loop lies on a stretch that it shares: it goes its own way all round.
            joinedFrom_.reset();
            return Step{start->next()};
        }
        start = fragment;
        return step;
    }

    GeoResult<RegionNode> walkFrom(FragNode& first) {
        joinedFrom_.reset();
        FragNode* start = &first;
        FragNode* fragment = start;
        Ring<LoopNode> loops;
        for (bool atStart = true;; atStart = false) {
            if (const GeoStatus status = checkLinks(*fragment); Failed(status))
                return status;
            const bool backToStart = fragment->next() == start || fragment->nextOther == start;
            if (backToStart &&
                DistanceSquared(fragment->path.lastPoint(), start->path.firstPoint()) < rules_.closingSquared)
                break;
            auto step = choose(*fragment);
            if (!step)
                return step.status();
            if (atStart && step->restart && rules_.movesStart) {
                step = restart(start);
                if (!step)
                    return step.status();
                fragment = start;
            }
            take(*fragment, loops);
            fragment = step->next;
        }
        take(*fragment, loops);
        return BO_NewRegion(std::move(loops));
    }

    static void take(FragNode& fragment, Ring<LoopNode>& loops) {
        fragment.shared = true;
        ListAppend(loops, LoopNode{}).path = fragment.path;
    }

    std::vector<Ring<FragNode>*> rings_;
    WalkRules rules_;
    std::size_t ring_ = 0;
    bool switched_ = false;
    std::optional<TurnSide> joinedFrom_;
};

}  // namespace

GeoResult<REGLIST> BO_WalkFragments(std::vector<CutBoundary>& boundaries) {
    std::vector<Ring<FragNode>*> rings;
    for (CutBoundary& boundary : boundaries)
        rings.push_back(&boundary.fragments);
    return FragmentWalk(std::move(rings), {}).walk();
}

GeoResult<REGLIST> BO_WalkLoopPair(Ring<FragNode>& a, Ring<FragNode>& b) {
    FragmentWalk walk({&a, &b}, {.closingSquared = kPairClosingSquared, .movesStart = false});
    auto outlines = walk.walk();
    if (outlines && !walk.switched())
        return BO_UNTOUCHED;
    return outlines;
}

}  // namespace tavrix
