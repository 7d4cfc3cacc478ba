/*
 * Draws an outline as a stroke of up to three loops: a lead-in arc, the outline restarted half way
 * along its first element, and a lead-out arc. All three meet at one position, so the pen can stay
 * down between them. To place an arc, the loop's owner is looked up in the region tree, which
 * tells what the arc must keep clear of, and the rise is then halved until the arc fits or is at
 * its lowest. That lookup goes by address, so the loop must be the tree's own, not a copy.
 */
#include "boolean/hatch/outline_strokes.h"

#include <algorithm>

#include "boolean/hatch/hatch_strokes.h"
#include "boolean/regions/containment.h"
#include "boolean/regions/region.h"
#include "geometry/evaluate.h"
#include "geometry/hits/path_hits.h"
#include "geometry/sub_path.h"
#include "tavcore/curve_maths.h"
#include "tavcore/maths.h"

namespace tavrix {
namespace {

constexpr double kAxisGrain = 1e-4;
constexpr double kNoArea = 1e-13;
constexpr double kShrinkGrain = 1e-8;
/// The smallest lead arc rises by this many half widths.
constexpr double kLowestRise = 1.5;
constexpr double kStartT = 0.5;

/// The region whose boundary is `loop`, the ring of its siblings, and the region that holds it, if any.
struct LoopOwner {
    const RegionNode* region = nullptr;
    const REGLIST* siblings = nullptr;
    const RegionNode* parent = nullptr;
};

// Only a region's first loop can match. A whole level is searched before the levels below it, and
// each descent hands down the region above as `parent`, so a top-level owner has none.
LoopOwner FindOwner(const LoopNode& loop, const REGLIST& ring, const RegionNode* parent) {
    for (const RegionNode& region : ring)
        if (!region.loops.empty() && &region.loops.front() == &loop)
            return {&region, &ring, parent};
    for (const RegionNode& region : ring)
        if (const LoopOwner owner = FindOwner(loop, region.children, &region); owner.region)
            return owner;
    return {};
}

bool Meets(const PathRecord& a, const PathRecord& b) {
    if (!BoxesOverlap(a.box(), b.box()))
        return false;
    const auto hits = BZ_PathPathHits(a, b);
    // A search that fails counts as no contact.
    return hits && !hits->empty();
}

/// Whether the arc meets the first loop of a region of `ring` other than `loop` itself.
bool MeetsOtherLoops(const REGLIST& ring, const LoopNode& loop, const PathRecord& arc) {
    return std::ranges::any_of(ring, [&](const RegionNode& region) {
        return !region.loops.empty() && &region.loops.front().path != &loop.path &&
               Meets(region.loops.front().path, arc);
    });
}

// A point on the outline is neither inside nor outside, so it is wrong for both sides.
bool OnWrongSide(const RegionNode& region, LeadSide side, Point point) {
    const PointPlace place = InterTestelelist(region.loops, region.box, point);
    const bool inside = place == PointPlace::Inside;
    const bool outside = place == PointPlace::Outside;
    // Clockwise outlines have a positive area: their left is their outside.
    if (region.area >= kNoArea)
        return side == LeadSide::Left ? !outside : !inside;
    if (region.area <= -kNoArea)
        return side == LeadSide::Left ? !inside : !outside;
    return false;
}

PathRecord ArcPath(const Arc& arc) {
    std::vector<Element> pieces;
    for (const Cubic& cubic : ArcToBezier(arc))
        pieces.emplace_back(cubic);
    return PathRecord(pieces);
}

}  // namespace

// The arctangent covers only -pi/2 to pi/2, so leftward directions get pi added: (-1, 1) gives
// -pi/4 + pi = 3 pi/4, while (1, -1) gives -pi/4 + 2 pi = 7 pi/4. Where |dx| is below 1e-4 there
// is no division: the direction counts as vertical, or as 0 if dy is as small.
double BZ_TangentAngle(Point direction) {
    const auto [dx, dy] = direction;
    if (std::abs(dx) >= kAxisGrain) {
        const double angle = std::atan(dy / dx);
        if (dx <= -kAxisGrain)
            return angle + kPi;
        return dy <= -kAxisGrain ? angle + kTwoPi : angle;
    }
    if (dy > kAxisGrain)
        return kHalfPi;
    return dy >= -kAxisGrain ? 0 : 3 * kHalfPi;
}

GeoResult<PathRecord> BO_LeadArc(const HatchParams& params, const PathPosition& at, const LoopNode& loop,
                                 const REGLIST& tree, LeadEnd end, LeadSide side) {
    const PathRecord& path = loop.path;
    if (BZ_PathDegenerate(path))
        return BZ_PointPath(path.firstPoint(), path.front().kind());
    const LoopOwner owner = FindOwner(loop, tree, nullptr);
    if (!owner.region)
        return GEO_BADARG;
    const RegionNode& region = *owner.region;
    // An arc inside the outline is tested against the region's children, one outside it against
    // the parent's outline and the siblings.
    const bool holdsChildren = (side == LeadSide::Left && region.area <= -kNoArea) ||
                               (side == LeadSide::Right && region.area >= kNoArea);
    const bool facesOutward = (side == LeadSide::Left && region.area >= kNoArea) ||
                              (side == LeadSide::Right && region.area <= -kNoArea);
    if (!holdsChildren && !facesOutward)
        return GEO_NONE;

    const GeoResult<Point> tangent = BZ_EvalPath(path, at.element, at.t, EvalOrder::Tangent);
    if (!tangent)
        return tangent.status();
    const double angle = BZ_TangentAngle(*tangent);
    const double radius = params.arcRadius;
    const Point toCentre = LeftNormal(*tangent) * radius;
    const Point centre = side == LeadSide::Left ? at.point + toCentre : at.point - toCentre;
    // This is the direction from the centre back to the position: for a tangent (1, 0) at the
    // origin, `Left` and radius 2, the centre is (0, 2) and -pi/2 leads to (0, 0).
    const double startAngle = side == LeadSide::Left ? angle - kHalfPi : angle + kHalfPi;
    // Both arcs are built starting from the outline, so a lead-in first runs against the outline's
    // direction and is reversed once it fits.
    const bool clockwise = (side == LeadSide::Left) == (end == LeadEnd::In);

    const double lowest = kLowestRise * params.halfWidth();
    for (double rise = params.arcRise;;) {
        // With radius 2 and rise 1 the sweep is acos(0.5), or 60 degrees. The clamp holds rises
        // beyond twice the radius to a half turn.
        double sweep = std::abs(std::acos(std::clamp((radius - rise) / radius, -1.0, 1.0)));
        if (clockwise)
            sweep = -sweep;
        const Arc arc{centre, radius, startAngle, sweep};
        PathRecord lead = ArcPath(arc);
        const bool conflict =
            OnWrongSide(region, side, lead.lastPoint()) || OnWrongSide(region, side, arc.at(0.5)) ||
            (holdsChildren ? MeetsOtherLoops(region.children, loop, lead)
                           : (owner.parent && Meets(owner.parent->loops.front().path, lead)) ||
                                 MeetsOtherLoops(*owner.siblings, loop, lead));
        if (!conflict) {
            if (end == LeadEnd::In)
                BZ_ReversePath(lead);
            return lead;
        }
        // Testing before halving gives the lowest rise a try of its own: from 0.4 with a lowest of
        // 0.075, the rises are 0.4, 0.2, 0.1 and 0.075.
        if (rise - lowest <= kShrinkGrain)
            return PathRecord();
        rise = std::max(lowest, rise / 2);
    }
}

GeoResult<Ring<LoopNode>> BO_OutlineStroke(const HatchParams& params, const LoopNode& loop,
                                           const REGLIST& tree, LeadSide side) {
    const PathPosition middle = PathPosition::on(loop.path, 0, kStartT);
    Ring<LoopNode> stroke;
    const auto lead = [&](LeadEnd end) -> GeoStatus {
        if (!params.leadArcs)
            return GEO_OK;
        GeoResult<PathRecord> arc = BO_LeadArc(params, middle, loop, tree, end, side);
        if (!arc)
            return arc.status();
        // An arc that did not fit arrives as an empty path and is dropped, so the stroke goes on
        // without it.
        BO_EmitStrokeLoop(std::move(*arc), stroke);
        return GEO_OK;
    };
    if (const GeoStatus status = lead(LeadEnd::In); Failed(status))
        return status;
    GeoResult<PathRecord> restarted = BZ_RestartPathAt(loop.path, middle);
    if (!restarted)
        return restarted.status();
    BO_EmitStrokeLoop(std::move(*restarted), stroke);
    if (const GeoStatus status = lead(LeadEnd::Out); Failed(status))
        return status;
    return stroke;
}

}  // namespace tavrix
