#include "offset/trap/trap_crossings.h"

#include <algorithm>

#include "boolean/combine/arrangement.h"
#include "boolean/crossings/classify.h"
#include "boolean/crossings/loop_hits.h"
#include "boolean/regions/containment.h"
#include "boolean/regions/region.h"
#include "boolean/regions/region_index.h"
#include "boolean/regions/region_tree.h"
#include "geometry/hits/element_hits.h"
#include "geometry/hits/path_hits.h"
#include "geometry/nearest.h"
#include "geometry/sub_path.h"
#include "geometry/vectors.h"
#include "tavcore/progress.h"

namespace tavrix {
namespace {

constexpr double kNearHitParameter = 0.001;

/// A hit within both of these of an element's end is moved onto that end.
constexpr double kSnapParameter = 0.1;
constexpr double kSnapDistance = 1e-4;

/// The ray is first aimed midway between the two outlines, then ever closer to one of them.
constexpr std::array kRayWeights{0.5, 0.75, 0.875, 0.9375};

/// The ray starts this far from the crossing, so as not to meet the outline there.
constexpr double kRayClearance = 1e-5;

// In trap widths.
constexpr double kLongRay = 4;
constexpr double kShortRay = 3;
/// A chamfer may cut off outline up to this share beyond the ray's reach from the crossing.
constexpr double kReachSlack = 0.1;
/// The share of a chord at either end that is not looked at for meeting the other colour's edge, which
/// it meets at the crossing.
constexpr double kChordEndShare = 1e-3;
/// Where a chamfer's chord is tested for lying on the right side of the other colour.
constexpr std::array kChordSamples{0.25, 0.5, 0.75};

/// How far outside a stretch's box an outline of the other colour is still looked at, in inches: more than
/// what a point's test counts as on an outline, and than a hole may stick out of its outline's box.
constexpr double kNearMargin = 1e-3;

enum class CrossingClass { ArriveTogether, LeaveTogether, Transverse };

/// The other colour's regions, found by where they lie: a chamfer concerns only those near it, and a
/// colour of thousands of outlines would otherwise be looked at whole for every crossing.
class OtherColour {
public:
    explicit OtherColour(REGLIST regions) : regions_(std::move(regions)), index_(regions_) {}

    /// The top-level regions whose boxes meet `box` or come within `kNearMargin` of it, in list order.
    std::vector<const RegionNode*> near(const Box& box) const {
        std::vector<const RegionNode*> found;
        for (const std::size_t number : index_.overlapping(box.grown(kNearMargin)))
            found.push_back(&index_[number]);
        return found;
    }

private:
    REGLIST regions_;
    RegionIndex index_;
};

/// Each of the trees, their holes and islands included, top first.
template <class Visit>
void ForEachNearRegion(std::span<const RegionNode* const> tops, Visit visit) {
    for (const RegionNode* top : tops) {
        visit(*top);
        ForEachRegion(top->children, visit);
    }
}

/// A point at which the trapped outline `a` meets the other colour's `b`.
struct Crossing {
    PathPosition position;
    Passage a;
    Passage b;

    CrossingClass kind() const {
        if (IsNearlyEqual(Cross(a.in, b.in), 0))
            return CrossingClass::ArriveTogether;
        return IsNearlyEqual(Cross(a.out, b.out), 0) ? CrossingClass::LeaveTogether
                                                     : CrossingClass::Transverse;
    }
};

/// A stretch of the trapped outline that is replaced by its chord.
struct Chamfer {
    PathPosition from;
    PathPosition to;
};

struct Ray {
    Point direction;
    Meeting meeting;  ///< How the trapped outline meets the ray's line at the crossing.
};

PathPosition BO_SnapHitToEnds(const PathRecord& path, const PathPosition& hit) {
    const Element& element = path[hit.element];
    if (hit.t < kSnapParameter && PointsNear(hit.point, element.start(), kSnapDistance))
        return {hit.element, 0, element.start()};
    if (hit.t > 1 - kSnapParameter && PointsNear(hit.point, element.end(), kSnapDistance))
        return {hit.element, 1, element.end()};
    return hit;
}

/// Where the outlines cross, from their arrangement, as hits on both. `GEO_INCONSISTENT` when no
/// coincidence distance gives a sound arrangement.
GeoResult<Ring<HitNode>> CrossingHits(const LoopNode& trapped, const LoopNode& other) {
    Ring<HitNode> hits;
    // Most outlines whose boxes meet never meet each other.
    if (const GeoResult<PathContact> contact = BZ_PathsCross(trapped.path, other.path);
        contact && *contact == PathContact::Apart)
        return hits;
    for (const double coincidence : kCoincidentDistances) {
        Arrangement arrangement(coincidence);
        arrangement.addLoop(trapped.path, 0, 1);
        arrangement.addLoop(other.path, 1, 1);
        const GeoStatus status = arrangement.build();
        if (status == GEO_ABORT || status == GEO_NOMEM)
            return status;
        if (Failed(status))
            continue;
        for (const Point point : arrangement.crossingsAlongFirst()) {
            const GeoResult<NearestPosition> onTrapped = BZ_NearestOnPath(point, trapped.path);
            const GeoResult<NearestPosition> onOther = BZ_NearestOnPath(point, other.path);
            if (!onTrapped || !onOther)
                return (onTrapped ? onOther : onTrapped).status();
            const PathPosition& a = onTrapped->position;
            const PathPosition& b = onOther->position;
            ListAppend(hits, HitNode{.on = {{{&trapped, a.element, a.t}, {&other, b.element, b.t}}},
                                     .point = a.point});
        }
        return hits;
    }
    return GEO_INCONSISTENT;
}

/// In order along `trapped`; none when there are fewer than two.
GeoResult<std::vector<Crossing>> FindCrossings(const LoopNode& trapped, const LoopNode& other, double width) {
    GeoResult<Ring<HitNode>> hits = CrossingHits(trapped, other);
    if (!hits)
        return hits.status();
    BO_SortHits(HitNode::kSideA, *hits);
    BO_DropNearHits(width, kNearHitParameter, *hits);

    std::vector<Crossing> crossings;
    if (hits->size() < 2)
        return crossings;
    for (const HitNode& hit : *hits) {
        const PathPosition position = BO_SnapHitToEnds(trapped.path, hit.position(HitNode::kSideA));
        const GeoResult<Passage> a = BZ_PassageAt(trapped.path, position);
        const GeoResult<Passage> b = BZ_PassageAt(other.path, hit.position(HitNode::kSideB));
        if (!a || !b)
            return (a ? b : a).status();
        crossings.push_back({position, *a, *b});
    }
    return crossings;
}

Point BlendDirections(TrapType type, const Crossing& crossing, double weight) {
    const auto& [position, a, b] = crossing;
    const double rest = 1 - weight;
    const CrossingClass kind = crossing.kind();
    if (type == TrapType::Spread)
        return kind == CrossingClass::LeaveTogether ? a.in * weight + b.in * rest
                                                    : a.out * weight + b.out * rest;
    if (kind == CrossingClass::Transverse)
        return a.out * weight - b.out * rest;
    const bool arriveTogether = kind == CrossingClass::ArriveTogether;
    const Point parting = (arriveTogether ? b.out : b.in) * weight;
    const Point blend = (arriveTogether ? a.in : a.out) * rest - parting;
    return BZ_Normalize(blend) ? blend : (arriveTogether ? a.out : a.in) * rest - parting;
}

/// Points into the trapped colour, which lies to the left of its outline.
std::optional<Ray> BO_TrapCutDirection(TrapType type, const Crossing& crossing, double weight) {
    const std::optional<Point> direction = BZ_Normalize(BlendDirections(type, crossing, weight));
    if (!direction)
        return std::nullopt;
    const Meeting meeting = BO_CrossOrTouch(crossing.a, {*direction, *direction}, kNearlyZero);
    const bool byWayOut = meeting == Meeting::Cross || crossing.kind() == CrossingClass::ArriveTogether;
    const bool outwards = Cross(byWayOut ? crossing.a.out : crossing.a.in, *direction) < 0;
    return Ray{outwards ? -*direction : *direction, meeting};
}

/// Whether the band's end follows the crossing along the trapped outline, or comes before it.
bool BO_TrapCutsForward(TrapType type, const Crossing& crossing, const Ray& ray) {
    if (ray.meeting == Meeting::Touch)
        return crossing.kind() == CrossingClass::ArriveTogether;
    const bool entersOther = crossing.kind() == CrossingClass::LeaveTogether
                                 ? Cross(crossing.b.in, crossing.a.in) > 0
                                 : Cross(crossing.b.out, crossing.a.out) > 0;
    return entersOther == (type == TrapType::CutBack);
}

/// Where a ray first meets a closed path on the way from one position to another, in either direction.
std::optional<PathPosition> BO_RayHit(const Line& ray, const PathRecord& path, const PathPosition& from,
                                      const PathPosition& limit, bool forward) {
    const auto size = static_cast<double>(path.size());
    const auto wayTo = [&](std::size_t element, double t) {
        const double way = static_cast<double>(element) + t - static_cast<double>(from.element) - from.t;
        return std::fmod((forward ? way : -way) + size, size);
    };
    const Element beam(ray);
    double nearest = wayTo(limit.element, limit.t);
    std::optional<PathPosition> found;
    for (std::size_t element = 0; element < path.size(); ++element) {
        if (!BoxesOverlap(beam.box(), path[element].box()))
            continue;
        const ElementHits hits = BZ_ElementHits(path[element], beam);
        for (const ElementHit& hit : hits.hits) {
            if (const double way = wayTo(element, hit.tA); hits.kind == HitKind::Crossing && way < nearest) {
                nearest = way;
                found = PathPosition{element, hit.tA, hit.point};
            }
        }
    }
    return found;
}

/// The ray has to leave the trapped colour at the point found, or the chord would add to it.
bool BO_TrapTurnCheck(const PathRecord& path, const PathPosition& found, const Ray& ray) {
    const GeoResult<Point> tangent = BZ_TangentAt(path, found, TangentMode::Outgoing);
    return tangent && Cross(*tangent, ray.direction) < -kDirectionTolerance;
}

/// Whether an outline of the other colour lies within the piece between the stretch and its chord, where no
/// test along the piece's own edge finds it: a counter of that colour, say.
bool BO_PieceHoldsOutline(const PathRecord& stretch, std::span<const RegionNode* const> others) {
    PathRecord edge = stretch;
    edge.append(Line{stretch.lastPoint(), stretch.firstPoint()});
    const RegionNode piece = BO_PathToRegion(std::move(edge));
    const auto inPiece = [&](const Element& element) {
        return InterTestelelist(piece.loops, piece.box, element.at(0.5)) == PointPlace::Inside;
    };
    bool holds = false;
    ForEachNearRegion(others, [&](const RegionNode& region) {
        if (!holds && piece.box.contains(region.box))
            holds = std::ranges::any_of(PathOf(region), inPiece);
    });
    return holds;
}

/// Whether a chamfer cuts off only the end of a band: a stretch within the ray's reach of the crossing that
/// lies under the other colour for a cut back and beside it for a spread. A stretch that strays farther goes
/// round some other part of the outline, which the ray only happened to meet again, and one on the other
/// side of the other colour's edge would bare or add to what shows. That edge is not only the outline
/// crossed here: a counter or another piece of the other colour may reach across the stretch, or lie
/// wholly within the piece cut off.
bool BO_ChamferIsBandEnd(TrapType type, const PathRecord& path, const Chamfer& chamfer,
                         const OtherColour& other, Point crossing, double reach) {
    const GeoResult<PathRecord> stretch = BZ_SubPath(path, Wrap::Allowed, chamfer.from, chamfer.to);
    if (!stretch || stretch->empty())
        return false;
    // Every point looked at lies on the stretch or on its chord, within the stretch's box.
    const std::vector<const RegionNode*> others = other.near(stretch->box());
    const double limit = reach * (1 + kReachSlack);
    const PointPlace wanted = type == TrapType::CutBack ? PointPlace::Inside : PointPlace::Outside;
    const auto fits = [&](Point point) {
        if (Distance(point, crossing) > limit)
            return false;
        const PointPlace place = BO_PointInRegions(point, others);
        return place == wanted || place == PointPlace::OnOutline;
    };
    const Line chord{chamfer.to.point, chamfer.from.point};
    // The chord meets the other colour's edge at the crossing, and must nowhere else.
    const Point along = chord.end - chord.start;
    const PathRecord inner{Line{chord.start + along * kChordEndShare, chord.end - along * kChordEndShare}};
    bool crossesEdge = false;
    ForEachNearRegion(others, [&](const RegionNode& region) {
        if (const auto hits = BZ_PathPathHits(region.loops.front().path, inner); !hits || !hits->empty())
            crossesEdge = true;
    });
    if (crossesEdge)
        return false;
    // Cut wherever the other colour's edge meets it, the stretch lies in pieces wholly on one side of that
    // edge or the other.
    std::vector<const PathRecord*> edges;
    ForEachNearRegion(others, [&](const RegionNode& region) {
        if (BoxesOverlap(region.box, stretch->box()))
            edges.push_back(&region.loops.front().path);
    });
    const GeoResult<std::vector<Point>> middles = BZ_StretchMiddles(*stretch, edges);
    return middles && std::ranges::all_of(*middles, fits) &&
           std::ranges::all_of(kChordSamples, [&](double t) { return fits(chord.at(t)); }) &&
           std::ranges::all_of(*stretch,
                               [&](const Element& element) {
                                   return PointsNear(element.end(), crossing, kRayClearance) ||
                                          fits(element.end());
                               }) &&
           !BO_PieceHoldsOutline(*stretch, others);
}

/// The chamfer at one crossing, which must stay within `room`.
std::optional<Chamfer> BO_TrapPiece(TrapType type, double width, const PathRecord& path,
                                    const Crossing& crossing, const Chamfer& room,
                                    const OtherColour& others) {
    const std::optional<Ray> midway = BO_TrapCutDirection(type, crossing, kRayWeights.front());
    if (!midway)
        return std::nullopt;
    const bool forward = BO_TrapCutsForward(type, crossing, *midway);
    const bool transverse = crossing.kind() == CrossingClass::Transverse;
    const double reach = width * (transverse || type == TrapType::Spread ? kLongRay : kShortRay);
    const PathPosition& at = crossing.position;
    for (const double weight : kRayWeights) {
        const std::optional<Ray> ray = BO_TrapCutDirection(type, crossing, weight);
        if (!ray)
            continue;
        const Line beam{at.point + ray->direction * kRayClearance, at.point + ray->direction * reach};
        const auto found = BO_RayHit(beam, path, at, forward ? room.to : room.from, forward);
        if (!found || (transverse && !BO_TrapTurnCheck(path, *found, *ray)))
            continue;
        const Chamfer chamfer = forward ? Chamfer{at, *found} : Chamfer{*found, at};
        if (BO_ChamferIsBandEnd(type, path, chamfer, others, at.point, reach))
            return chamfer;
    }
    return std::nullopt;
}

GeoResult<PathRecord> BO_CutPathWithChords(const PathRecord& path, std::span<const Chamfer> chamfers) {
    PathRecord cut;
    const PathPosition* resume = &chamfers.back().to;
    for (const Chamfer& chamfer : chamfers) {
        if (!PointsMeet(resume->point, chamfer.from.point)) {
            const GeoResult<PathRecord> kept = BZ_SubPath(path, Wrap::Allowed, *resume, chamfer.from);
            if (!kept)
                return kept;
            cut.append(kept->elements());
        }
        cut.append(Line{chamfer.from.point, chamfer.to.point});
        resume = &chamfer.to;
    }
    cut.setLastPoint(cut.firstPoint());
    return cut;
}

/// `BO_UNTOUCHED` when no chamfer was made.
GeoStatus BO_TrapOutlinePair(TrapType type, double width, const RegionNode& other, const OtherColour& others,
                             RegionNode& trapped) {
    if (!BoxesOverlap(other.box, trapped.box))
        return BO_UNTOUCHED;
    LoopNode& loop = trapped.loops.front();
    const GeoResult<std::vector<Crossing>> crossings = FindCrossings(loop, other.loops.front(), width);
    if (!crossings)
        return crossings.status();

    // What each crossing takes up of the outline: itself at first, and then its chamfer.
    std::vector<Chamfer> taken;
    for (const Crossing& crossing : *crossings)
        taken.push_back({crossing.position, crossing.position});
    std::vector<Chamfer> chamfers;
    for (std::size_t i = 0, count = taken.size(); i < count; ++i) {
        const Chamfer room{taken[(i + count - 1) % count].to, taken[(i + 1) % count].from};
        if (const std::optional<Chamfer> chamfer =
                BO_TrapPiece(type, width, loop.path, (*crossings)[i], room, others))
            chamfers.push_back(taken[i] = *chamfer);
    }
    if (chamfers.empty())
        return BO_UNTOUCHED;

    GeoResult<PathRecord> cut = BO_CutPathWithChords(loop.path, chamfers);
    if (!cut)
        return cut.status();
    RegionNode trimmed = BO_PathToRegion(std::move(*cut));
    BO_SwapRegionContents(trapped, trimmed);
    return GEO_OK;
}

GeoStatus BO_TrapOutlineAgainstList(TrapType type, double width, const OtherColour& others,
                                    RegionNode& trapped) {
    // Chamfers only cut the trapped outline back, so what meets it now is all that can meet it.
    for (const RegionNode* near : others.near(trapped.box)) {
        const RegionNode& other = *near;
        if (const GeoStatus status = BO_TrapOutlinePair(type, width, other, others, trapped); Failed(status))
            return status;
        for (const RegionNode& hole : other.children) {
            const GeoStatus status = BO_TrapOutlinePair(type, width, hole, others, trapped);
            if (Failed(status))
                return status;
            if (status == GEO_OK && type == TrapType::CutBack)
                break;
        }
    }
    return UserAbortRequested() ? GEO_ABORT : GEO_OK;
}

}  // namespace

GeoStatus BO_TrapCrossings(TrapType type, double width, const REGLIST& other, REGLIST& trapped) {
    REGLIST copy = other;
    BO_JoinTreeLoops(copy);
    const OtherColour others(std::move(copy));
    BO_JoinTreeLoops(trapped);
    GeoStatus status = GEO_OK;
    ForEachRegion(trapped, [&](RegionNode& region) {
        if (!Failed(status))
            status = BO_TrapOutlineAgainstList(type, width, others, region);
    });
    return status;
}

}  // namespace tavrix
