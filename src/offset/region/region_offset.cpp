#include "offset/region/region_offset.h"

#include <algorithm>
#include <optional>

#include "boolean/combine/arrangement.h"
#include "boolean/combine/operations.h"
#include "boolean/regions/nesting.h"
#include "boolean/regions/region.h"
#include "boolean/regions/region_tree.h"
#include "geometry/convert/arcs_to_curves.h"
#include "geometry/convert/curves_to_arcs.h"
#include "geometry/convert/merge_arc_line.h"
#include "geometry/convert/near_parts.h"
#include "geometry/measure.h"
#include "offset/region/joins.h"
#include "offset/tracing/offset_loops.h"
#include "tavcore/maths.h"
#include "tavcore/progress.h"

namespace tavrix {
namespace {

constexpr double kFinestTolerance = 1e-4;
constexpr double kToleranceShareOfDistance = 0.2;

/// Elements shorter than this share of the tolerance are dropped.
constexpr double kGrainShareOfTolerance = 0.2;

/// How much more than the corner the two corners of a short element that it stands for may turn together,
/// in radians, as where the element's direction is off by its rounding.
constexpr double kSplitTurnSlack = DegToRad(1);

// Where the results come within this many of their finishing tolerances of each other or of themselves, as
// where a growing outline all but closes off a pocket or a shrinking hole all but splits, the merge or the
// fit, each moving either side by up to a little more than its tolerance, could bring the two parts together
// or across; there the elements are written as they are.
constexpr double kNearReachInTolerances = 3;

// A loop is dropped when its area is below either of these shares.
constexpr double kTinyShareOfSourceArea = 5e-6;
constexpr double kTinyShareOfToleranceSquared = 0.1;

double ToleranceOf(const OffsetParams& params) {
    return BO_OffsetTolerance(params.distance, params.tolerance);
}

double GrainOf(const OffsetParams& params) {
    return kGrainShareOfTolerance * ToleranceOf(params);
}

bool TooNearToMove(const OffsetParams& params) {
    return std::abs(params.distance) < ToleranceOf(params);
}

double DistanceToLeft(const OffsetParams& params) {
    return params.side == OffsetSide::Left ? params.distance : -params.distance;
}

/// A shrinking outline leaves nothing unless a disc of that radius can fit into it.
bool FailsSizeGate(const RegionNode& region, double toLeft) {
    const bool shrinks = toLeft * region.area < 0;
    const double radius = std::abs(toLeft);
    return shrinks && (2 * radius > std::min(region.box.width(), region.box.height()) ||
                       kPi * radius * radius > std::abs(region.area));
}

/// An element of the source too short to keep, which the tidy chain leaves out: where it was, and which way
/// it ran.
struct DroppedElement {
    Point at;
    Point direction;
};

/// The boundary as tidy lines and arcs of at most a half turn, the elements that it leaves out, and the
/// sense in which the boundary ran before: a slit narrower than the grain tidies to a hair that runs out and
/// back and encloses nothing, and yet it is a hole to be widened.
struct Source {
    ElementChain chain;
    std::vector<DroppedElement> dropped;
    int sense = 1;
};

/// Of a chain, the elements shorter than `grain` that have a direction.
std::vector<DroppedElement> ShortElements(std::span<const Element> chain, double grain) {
    std::vector<DroppedElement> dropped;
    for (const Element& element : chain) {
        const Point span = element.end() - element.start();
        if (const double length = Length(span); length < grain && length > 0)
            dropped.push_back({Lerp(element.start(), element.end(), 0.5), span * (1 / length)});
    }
    return dropped;
}

/// The direction of the short element that a straight or mitred corner stands for, if it stands for one: an
/// element that the tidy chain left out there, or, at a cusp between two lines, one straight across it. At a
/// cusp the sides run back along each other, as the sides of a hair do once its flat end has been merged
/// away before it came here; the mitre lies at infinity and a bevel would run through the corner itself.
std::optional<Point> DroppedDirection(const Source& source, double grain, const OuterCorner& corner) {
    const auto dropped = std::ranges::find_if(source.dropped, [&](const DroppedElement& element) {
        return PointsNear(element.at, corner.pivot, grain);
    });
    if (dropped != source.dropped.end())
        return dropped->direction;
    const bool betweenLines = corner.before && corner.after && corner.before->line() && corner.after->line();
    if (betweenLines && !corner.mitreLength())
        return Normalized(corner.to - corner.from);
    return std::nullopt;
}

/// A straight or mitred corner where the source turns back on itself once its short elements are left out,
/// as at the flat end of a hair. The corner is then the two corners that the short element made, at either
/// end of it, so that a hair whose end turns by two right angles gets its square end as the exact outline
/// would, and not a bevel across its tip. False where the corner stands for no short element.
bool JoinAcrossDropped(const Source& source, double grain, JoinStyle style, double tolerance,
                       const OuterCorner& corner, ElementChain& outline) {
    if (style == JoinStyle::Round || corner.mitreWithinLimit())
        return false;
    const std::optional<Point> direction = DroppedDirection(source, grain, corner);
    if (!direction)
        return false;
    const Point normal = corner.from - corner.pivot;
    const double side = Cross(corner.tangentIn, normal) > 0 ? 1 : -1;
    const Point middle = corner.pivot + LeftNormal(*direction) * (side * corner.radius());
    const auto turnBetween = [&](Point from, Point to) {
        const Point a = from - corner.pivot;
        const Point b = to - corner.pivot;
        return std::atan2(Cross(a, b), Dot(a, b));
    };
    const double first = turnBetween(corner.from, middle);
    const double second = turnBetween(middle, corner.to);
    // The short element must lie between the two sides, turning the same way as the corner.
    if (first * corner.turn <= 0 || second * corner.turn <= 0 ||
        std::abs(first) + std::abs(second) > std::abs(corner.turn) + kSplitTurnSlack)
        return false;
    const Element between = Line{middle, middle + *direction * corner.radius()};
    OuterCorner before = corner;
    before.to = middle;
    before.tangentOut = *direction;
    before.turn = first;
    before.after = &between;
    OuterCorner after = corner;
    after.from = middle;
    after.tangentIn = *direction;
    after.turn = second;
    after.before = &between;
    BZ_JoinCorner(style, tolerance, before, outline);
    BZ_JoinCorner(style, tolerance, after, outline);
    return true;
}

/// Whether a closed chain runs clockwise, as a hole, round an area narrower on average than the coincidence
/// distance: a slit whose sides are one, which is no hole.
bool IsCoincidentSlit(std::span<const Element> chain) {
    double length = 0;
    for (const Element& element : chain)
        length += BZ_ElementLength(element);
    const double area = ZOQ_PathArea(chain);
    return area < 0 && 2 * -area < kCoincidentDistance * length;
}

/// The boundary as tidy lines and arcs of at most a half turn; for straight and mitred corners also the
/// short elements that it leaves out. Nothing for a slit whose sides coincide.
GeoResult<Source> SourceChain(const RegionNode& region, const OffsetParams& params) {
    PathRecord path = BoundaryPath(region);
    if (BZ_PathInvalid(path))
        return GEO_BADARG;
    if (!params.noConvert)
        if (const GeoStatus status =
                BZ_CurvesToArcs(BO_ConversionTolerance(region, ToleranceOf(params)), path);
            Failed(status))
            return status;

    ElementChain chain;
    chain.reserve(path.size());
    for (const Element& element : path) {
        if (element.cubic())
            return GEO_BADARG;
        if (element.arc() && std::abs(element.arc()->sweep) > kPi)
            chain.insert(chain.end(), {CopyElementPiece(element, 0, 0.5), CopyElementPiece(element, 0.5, 1)});
        else
            chain.push_back(element);
    }
    if (!region.open && IsCoincidentSlit(chain))
        return Source();
    Source tidy{TidyChain(chain, region.open ? Closure::Open : Closure::Closed, GrainOf(params)),
                {},
                ChainSense(chain)};
    if (params.join != JoinStyle::Round)
        tidy.dropped = ShortElements(chain, GrainOf(params));
    return tidy;
}

/// The offset of one boundary, as lines and arcs.
GeoResult<LoopSet> OffsetBoundary(OpenOffset mode, const RegionNode& region, const OffsetParams& params) {
    if (UserAbortRequested())
        return GEO_ABORT;
    const double toLeft = DistanceToLeft(params);
    if (!std::isfinite(toLeft))
        return GEO_BADARG;
    if (FailsSizeGate(region, toLeft))
        return LoopSet();
    const GeoResult<Source> tidied = SourceChain(region, params);
    if (!tidied)
        return tidied.status();
    const ElementChain& source = tidied->chain;
    if (source.empty())
        return LoopSet();

    const double tolerance = ToleranceOf(params);
    const bool capped = region.open && mode == OpenOffset::Outline;
    const CornerJoin join = [&](const OuterCorner& corner, ElementChain& outline) {
        if (capped && IsPathEnd(corner, source))
            BZ_EndCap(params.buttEnds ? JoinStyle::Bevel : params.join, corner, outline);
        else if (!JoinAcrossDropped(*tidied, GrainOf(params), params.join, tolerance, corner, outline))
            BZ_JoinCorner(params.join, tolerance, corner, outline);
    };
    GeoResult<LoopSet> loops =
        capped        ? BO_CloseOpenOutline(source, toLeft, GrainOf(params), join)
        : region.open ? BO_OpenOffsetEnds(source, toLeft, GrainOf(params), join)
                      : BO_ResolveOffsetLoop(source, tidied->sense, toLeft, GrainOf(params), join);
    if (loops)
        DropMinorLoops(*loops, std::max(kTinyShareOfSourceArea * std::abs(region.area),
                                        kTinyShareOfToleranceSquared * tolerance * tolerance));
    return loops;
}

/// For each path, the elements that come within `reach` of another part of any of them; none for no reach.
std::vector<std::vector<bool>> NearParts(const std::vector<PathRecord>& paths, double reach) {
    if (reach > 0) {
        std::vector<const PathRecord*> all;
        all.reserve(paths.size());
        for (const PathRecord& path : paths)
            all.push_back(&path);
        return BZ_NearParts(all, reach, kNeighbourhoodInReaches * reach);
    }
    std::vector<std::vector<bool>> none;
    none.reserve(paths.size());
    for (const PathRecord& path : paths)
        none.emplace_back(path.size(), false);
    return none;
}

/// The loops as regions, their lines and arcs merged or fitted with cubics within the finishing tolerance,
/// save where they come near each other.
GeoResult<REGLIST> ResultRegions(const LoopSet& loops, const OffsetParams& params) {
    const double tolerance = (params.keepArcs ? params.mergeShare : 1) * ToleranceOf(params);
    std::vector<PathRecord> paths(loops.begin(), loops.end());
    std::vector<std::vector<bool>> pinned = NearParts(paths, kNearReachInTolerances * tolerance);
    REGLIST regions;
    for (std::size_t index = 0; index < paths.size(); ++index) {
        PathRecord& path = paths[index];
        const GeoStatus status = params.keepArcs ? BZ_MergeArcLineExcept(tolerance, path, pinned[index])
                                                 : BZ_ArcsToCurvesExcept(tolerance, path, pinned[index]);
        if (Failed(status))
            return status;
        ListAppend(regions, BO_PathToRegion(std::move(path)));
    }
    return regions;
}

GeoResult<REGLIST> OffsetOne(OpenOffset mode, const RegionNode& region, const OffsetParams& params) {
    if (TooNearToMove(params))
        return ListOf(BO_CopyBoundary(region));
    const GeoResult<LoopSet> loops = OffsetBoundary(mode, region, params);
    return loops ? ResultRegions(*loops, params) : loops.status();
}

bool LeftOut(OpenOffset mode, const RegionNode& region, const OffsetParams& params) {
    return region.open && mode == OpenOffset::Outline && params.side == OffsetSide::Left;
}

enum class Order { RegionFirst, ChildrenFirst };
enum class Results { Flat, Nested };

/// Offsets each region, and its children with the driver `offsetChildren`.
GeoResult<REGLIST> OffsetFamilies(OpenOffset mode, const REGLIST& regions, const OffsetParams& params,
                                  decltype(BO_OffsetList)& offsetChildren, Order order, Results arrangement) {
    REGLIST results;
    for (const RegionNode& region : regions) {
        GeoResult<REGLIST> own = LeftOut(mode, region, params) ? REGLIST() : OffsetOne(mode, region, params);
        if (!own)
            return own;
        GeoResult<REGLIST> children = offsetChildren(mode, region.children, params);
        if (!children)
            return children;
        REGLIST family = std::move(order == Order::RegionFirst ? *own : *children);
        ListConnect(family, std::move(order == Order::RegionFirst ? *children : *own));
        if (arrangement == Results::Nested)
            BO_NestRegions(NestMode::MayCross, family);
        ListConnect(results, std::move(family));
    }
    return results;
}

GeoResult<REGLIST> OffsetNone(OpenOffset, const REGLIST&, const OffsetParams&) {
    return REGLIST();
}

bool IsLooseHole(const RegionNode& region) {
    return !region.open && IsClockwise(region);
}

/// With no distance to go, the curves are united as they are. Solids that come nested keep their own
/// holes: nesting them afresh would hang the holes of coincident copies all under one of them. Only a flat
/// list, whose holes lie loose beside their solids, is nested by the way its outlines run.
GeoResult<REGLIST> UniteUnmoved(REGLIST regions) {
    REGLIST open = BO_SplitOpenTree(regions);
    if (std::ranges::any_of(regions, IsLooseHole))
        BO_NestByDirection(regions);
    GeoResult<REGLIST> united = BO_UnionList(std::move(regions));
    if (united) {
        BO_FlattenTree(*united);
        ListConnect(*united, std::move(open));
    }
    return united;
}

}  // namespace

double BO_OffsetTolerance(double distance, double tolerance) {
    return std::max(kFinestTolerance, std::min(tolerance, kToleranceShareOfDistance * std::abs(distance)));
}

GeoResult<REGLIST> BO_OffsetRegion(const RegionNode& region, const OffsetParams& params) {
    return OffsetOne(OpenOffset::OneSide, region, params);
}

GeoResult<REGLIST> BO_OffsetRegionOutline(const RegionNode& region, const OffsetParams& params) {
    return OffsetOne(OpenOffset::Outline, region, params);
}

GeoResult<REGLIST> BO_OffsetLoops(OpenOffset mode, Ring<LoopNode> loops, const OffsetParams& params) {
    return loops.empty() ? REGLIST() : OffsetOne(mode, BO_NewRegion(std::move(loops)), params);
}

GeoResult<REGLIST> BO_OffsetPath(OpenOffset mode, PathRecord path, const OffsetParams& params) {
    return path.empty() ? REGLIST() : OffsetOne(mode, BO_PathToRegion(std::move(path)), params);
}

GeoResult<REGLIST> BO_OffsetList(OpenOffset mode, const REGLIST& regions, const OffsetParams& params) {
    return OffsetFamilies(mode, regions, params, OffsetNone, Order::RegionFirst, Results::Flat);
}

GeoResult<REGLIST> BO_OffsetListWithChildren(OpenOffset mode, const REGLIST& regions,
                                             const OffsetParams& params) {
    return OffsetFamilies(mode, regions, params, BO_OffsetList, Order::RegionFirst, Results::Flat);
}

GeoResult<REGLIST> BO_OffsetTree(OpenOffset mode, const REGLIST& regions, const OffsetParams& params) {
    return OffsetFamilies(mode, regions, params, BO_OffsetTree, Order::ChildrenFirst, Results::Flat);
}

GeoResult<REGLIST> BO_OffsetListNested(OpenOffset mode, const REGLIST& regions, const OffsetParams& params) {
    return OffsetFamilies(mode, regions, params, BO_OffsetList, Order::RegionFirst, Results::Nested);
}

GeoResult<REGLIST> BO_OffsetTreeNested(OpenOffset mode, const REGLIST& regions, const OffsetParams& params) {
    return OffsetFamilies(mode, regions, params, BO_OffsetTree, Order::ChildrenFirst, Results::Nested);
}

/// The loops of every boundary that takes part, closed ones and those that stay open apart.
GeoStatus OffsetBoundaries(OpenOffset mode, const REGLIST& regions, const OffsetParams& params,
                           LoopSet& closed, LoopSet& sidelong) {
    std::vector<const RegionNode*> boundaries;
    ForEachRegion(regions, [&](const RegionNode& region) {
        if (!LeftOut(mode, region, params))
            boundaries.push_back(&region);
    });
    // Each boundary is offset by itself, so many are offset at once, and their loops taken in their order.
    std::vector<LoopSet> offsets(boundaries.size());
    if (const GeoStatus status =
            ForEachAtOnce(boundaries.size(),
                          [&](std::size_t i) {
                              GeoResult<LoopSet> loops = OffsetBoundary(mode, *boundaries[i], params);
                              if (!loops)
                                  return Failed(loops.status()) ? loops.status() : GEO_NONE;
                              offsets[i] = std::move(*loops);
                              return GEO_OK;
                          });
        Failed(status))
        return status;
    for (std::size_t i = 0; i < boundaries.size(); ++i) {
        const bool enclosesArea = !boundaries[i]->open || mode == OpenOffset::Outline;
        std::ranges::move(offsets[i], std::back_inserter(enclosesArea ? closed : sidelong));
    }
    return GEO_OK;
}

GeoResult<REGLIST> BO_OffsetUnited(OpenOffset mode, const REGLIST& regions, const OffsetParams& params) {
    if (TooNearToMove(params))
        return UniteUnmoved(regions);

    LoopSet closed;
    LoopSet sidelong;
    if (const GeoStatus status = OffsetBoundaries(mode, regions, params, closed, sidelong); Failed(status))
        return status;

    // Uniting the exact lines and arcs spares the crossings of cubics that were fitted to the same edge.
    GeoResult<LoopSet> united = UniteOffsetLoops(closed, GrainOf(params));
    if (!united)
        return united.status();
    DropMinorLoops(*united, kNegligibleArea);
    std::ranges::move(sidelong, std::back_inserter(*united));
    return ResultRegions(*united, params);
}

GeoResult<LoopSet> BO_OffsetBoundaryLoops(OpenOffset mode, const REGLIST& regions,
                                          const OffsetParams& params) {
    LoopSet closed;
    LoopSet sidelong;
    if (const GeoStatus status = OffsetBoundaries(mode, regions, params, closed, sidelong); Failed(status))
        return status;
    return closed;
}

GeoResult<REGLIST> BO_OffsetTreeAndNest(OpenOffset mode, const REGLIST& regions, bool unite,
                                        const OffsetParams& params) {
    GeoResult<REGLIST> results = (unite ? BO_OffsetUnited : BO_OffsetTree)(mode, regions, params);
    if (results)
        BO_NestRegions(unite ? NestMode::NoCrossing : NestMode::MayCross, *results);
    return results;
}

}  // namespace tavrix
