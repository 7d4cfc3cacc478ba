#include "offset/commands/contour.h"

#include <algorithm>
#include <numbers>
#include <span>
#include <vector>

#include "boolean/combine/operations.h"
#include "boolean/combine/ordering.h"
#include "boolean/combine/result_check.h"
#include "boolean/commands/read_regions.h"
#include "boolean/commands/region_command.h"
#include "boolean/commands/write_regions.h"
#include "boolean/regions/containment.h"
#include "boolean/regions/nesting.h"
#include "boolean/regions/region.h"
#include "boolean/regions/region_index.h"
#include "boolean/regions/region_tree.h"
#include "geometry/convert/arcs_to_curves.h"
#include "geometry/convert/curves_to_arcs.h"
#include "geometry/convert/merge_arc_line.h"
#include "geometry/convert/near_parts.h"
#include "geometry/hits/box_tree.h"
#include "offset/region/protruding.h"
#include "offset/tracing/raw_outline.h"
#include "tavcore/colors.h"
#include "tavcore/dialogs.h"
#include "tavcore/edit_bracket.h"
#include "tavcore/maths.h"
#include "tavcore/selection.h"

namespace tavrix {
namespace {

constexpr double kContourTolerance = 0.001;

// A ring is the exact offset of lines and arcs, but three steps may each move it a little: the source's
// conversion into lines and arcs, the merging of the ring's own, and the fit of cubics to them. Each keeps
// within its share of the tolerance at the points at which it is checked, and the shares leave over what it
// may stray between them: a few per cent for the conversion and the merge, up to a fifth for the fit.
constexpr double kSourceShare = 0.4;
constexpr double kMergeShare = 0.25;
constexpr double kFitShare = 0.28;
constexpr double kFitStray = 1.2;
static_assert(kSourceShare + kMergeShare + kFitStray * kFitShare < 1);
constexpr double kNarrowestBand = 2e-6;

// Where a ring comes near itself or its band's other edge, the merging and the fit, each moving either
// side by its share, could bring the two parts together or across, so there the ring is written as it is.
// Elsewhere a gap of one tolerance stays clear, which the flattening of a cutter or a screen does not close.
constexpr double kNearReachInTolerances = 2 * (kMergeShare + kFitShare) + 1;

/// A selection whose box is flat has no size to take a percentage of. The status is the one whose message
/// says that a part is too small or too flat to work on.
constexpr GeoStatus kFlatSelection = HF_DONE;
constexpr int kMostRings = 100;

void BO_DropChildren(REGLIST& regions) {
    for (RegionNode& region : regions)
        region.children = {};
}

double BO_OpenLoopArea(const RegionNode& region) {
    Ring<LoopNode> loops = region.loops;
    const Point start = loops.front().path.firstPoint();
    loops.back().path.append(Line{loops.back().path.lastPoint(), start});
    return BO_LoopsArea(loops).value_or(0);
}

bool DropsHoles(const MultiContourOptions& options) {
    return options.ringMode == RingMode::OutwardWithoutHoles;
}

bool NestsSelection(const MultiContourOptions& options) {
    return options.nestFirst || DropsHoles(options);
}

bool WritesSelection(const MultiContourOptions& options) {
    return options.d2 < kNarrowestBand && !options.ringsAlone;
}

/// The selected objects' outlines, whether any of them cross, and whether any may touch: those of
/// different objects whose boxes meet, or of an object whose own were not looked at as it was read.
struct Selection {
    REGLIST regions;
    bool crosses = true;
    bool mayTouch = true;
};

/// Whether outlines of the objects cross, and whether any were looked at, where the outlines of each
/// object that `apart` marks are known not to cross or run along one another, as those looked at as they
/// were read are: such an object whose outlines' box meets no other object's is left out of the look.
std::pair<bool, bool> ObjectsCross(std::vector<REGLIST>& objects, std::span<const char> apart) {
    std::vector<Box> boxes(objects.size());
    for (std::size_t object = 0; object < objects.size(); ++object)
        ForEachRegion(objects[object], [&](const RegionNode& region) {
            if (!region.open)
                for (const LoopNode& loop : region.loops)
                    for (const Element& element : loop.path)
                        boxes[object].add(element.box());
        });
    // Objects of one box meet each other, and the pairs of the rest are looked for once for each box, so
    // that a stack of copies costs no more than one of them.
    const DistinctBoxes distinct = BZ_DistinctBoxes(boxes);
    std::vector<char> meets(distinct.boxes.size());
    for (std::size_t number = 0; number < distinct.boxes.size(); ++number)
        meets[number] = distinct.counts[number] > 1 && !distinct.boxes[number].empty();
    BoxTree(distinct.boxes).forEachOverlappingPair([&](std::size_t first, std::size_t second) {
        meets[first] = meets[second] = 1;
    });
    std::vector<char> looked(objects.size());
    for (std::size_t object = 0; object < objects.size(); ++object)
        looked[object] = apart[object] == 0 || meets[distinct.of[object]] != 0;
    // Looked at together, and then each object's regions handed back in their order.
    REGLIST together;
    std::vector<std::size_t> counts(objects.size());
    for (std::size_t object = 0; object < objects.size(); ++object)
        if (looked[object] != 0) {
            counts[object] = objects[object].size();
            ListConnect(together, std::move(objects[object]));
        }
    const bool cross = BO_OutlinesCross(together);
    const bool lookedAtAny = !together.empty();
    for (std::size_t object = 0; object < objects.size(); ++object)
        for (std::size_t count = 0; count < counts[object]; ++count)
            ListAppend(objects[object], ListRemoveHead(together));
    return {cross, lookedAtAny};
}

GeoResult<Selection> ReadSelection(const MultiContourOptions& options) {
    GeoResult<std::vector<ObjectRegions>> read = BO_SelectionToObjectRegions(ObjectNesting::Flat);
    if (!read)
        return read.status();
    Selection selection;
    std::vector<REGLIST> objects;
    // A vector of bools packs its bits, so the look for crossings reads plain marks.
    std::vector<char> apart;
    for (ObjectRegions& object : *read) {
        objects.push_back(std::move(object.regions));
        apart.push_back(object.apart);
    }
    // One look for crossings serves both the nesting here and the nesting of each ring with the selection.
    if (NestsSelection(options) || (options.splitOpen && WritesSelection(options)))
        std::tie(selection.crosses, selection.mayTouch) = ObjectsCross(objects, apart);
    for (REGLIST& regions : objects)
        ListConnect(selection.regions, std::move(regions));
    if (NestsSelection(options)) {
        BO_NestRegions(selection.crosses ? NestMode::MayCross : NestMode::NoCrossing, selection.regions);
        // Near copies lie within the coincidence distance of each other, which no crossing is looked for in.
        BO_LiftProtrudingChildren(selection.regions, kTouchSlack, selection.crosses);
        BO_OrientByNesting(selection.regions);
    }
    if (DropsHoles(options))
        BO_DropChildren(selection.regions);
    return selection;
}

/// How far, in near copies' widths, the sides of a near copy's box may lie from those of its original's: a
/// copy scaled about a point a few diagonals away moves its box by several times the band it leaves.
constexpr double kCopyBoxSlackInCopyWidths = 5;

/// Whether two regions of one level of the tree, at any depth, are near copies that the nesting set side by
/// side: they have nearly the same box, or one lies in the other's box and leaves it only a sliver, as a copy
/// flattened into chords that touch its curves does.
bool CopiesBeside(REGLIST& level) {
    if (level.size() > 1) {
        const RegionIndex index(level);
        for (const RegionNode& region : level) {
            const Box& box = region.box;
            const double diagonal = Distance(box.bottomLeft(), box.topRight());
            const double slack =
                std::max(kSliverWidth, kCopyBoxSlackInCopyWidths * kNearCopyScale * diagonal);
            for (const std::size_t other : index.overlapping(box)) {
                const RegionNode& near = index[other];
                if (&near != &region && box.grown(slack).contains(near.box) &&
                    (near.box.grown(slack).contains(box) || BO_LeavesOnlyASliver(near, region)))
                    return true;
            }
        }
    }
    return std::ranges::any_of(level, [](RegionNode& region) { return CopiesBeside(region.children); });
}

/// What the closed outlines of the selection's tree fill together, flat, its open outlines kept: the sum of
/// their windings where they are oriented by nesting, and each as a hole of the smallest outline round it
/// that runs the other way where not. A region whose box meets no other's stays as it is, unless it has holes
/// that may cross it or each other, as where any outlines `cross`, or near copies side by side.
GeoResult<REGLIST> BO_UniteOutlines(const REGLIST& selection, bool oriented, bool cross) {
    REGLIST regions = BO_CopyRegList(CopyDepth::WholeTree, selection);
    REGLIST open = BO_SplitOpenTree(regions);
    if (!oriented)
        BO_NestByDirection(regions);
    REGLIST united = BO_SplitIsolated(regions);
    ListConnect(regions, ListRemoveIf(united, [&](RegionNode& region) {
                    return cross ? !region.children.empty() : CopiesBeside(region.children);
                }));
    // Near copies and crossing outlines may each hold the other's holes, so they are united loop by loop.
    BO_FlattenTree(regions);
    GeoResult<REGLIST> overlapping = BO_UnionList(std::move(regions));
    if (!overlapping)
        return overlapping;
    ListConnect(united, std::move(*overlapping));
    BO_FlattenTree(united);
    ListConnect(united, std::move(open));
    return united;
}

/// Copies of the boundaries of the holes of an oriented tree, at any depth, into `holes`.
void CollectHoles(const REGLIST& level, bool areHoles, REGLIST& holes) {
    for (const RegionNode& region : level) {
        if (areHoles)
            ListAppend(holes, BO_CopyBoundary(region));
        CollectHoles(region.children, !areHoles, holes);
    }
}

/// Copies of the hairs of an oriented tree that are material, at any depth: outlines narrower on average
/// than a sliver. Offset, a hair grows into a band as wide as any other, but a union may tidy it away where
/// it reaches into a hole, as it does the hairs that are holes.
void CollectHairs(const REGLIST& level, bool areHoles, REGLIST& hairs) {
    for (const RegionNode& region : level) {
        if (!areHoles && !region.open && BO_IsHair(region))
            ListAppend(hairs, BO_CopyBoundary(region));
        CollectHairs(region.children, !areHoles, hairs);
    }
}

/// Whether a hole of an oriented tree runs along the outline that holds it, at any depth.
bool HoleRunsAlongItsHolder(const REGLIST& level) {
    return std::ranges::any_of(level, [](const RegionNode& region) {
        if (region.children.empty())
            return false;
        REGLIST family;
        ListAppend(family, BO_CopyBoundary(region));
        for (const RegionNode& hole : region.children)
            ListAppend(family, BO_CopyBoundary(hole));
        return BO_OutlinesCrossOrOverlap(family) ||
               std::ranges::any_of(region.children, [](const RegionNode& hole) {
                   return HoleRunsAlongItsHolder(hole.children);
               });
    });
}

/// Whether holes of an oriented tree cross or run along each other or the outline that holds them. The area
/// that the tree fills grows by a distance as its outlines do one by one, the holes shrinking, only where no
/// place lies in two holes and no hole opens onto the outside: where letters are stacked, one letter's
/// counter and another letter that lies in it as a hole can leave a place empty together, and each shrunk by
/// itself they leave a hole whose edges lie farther from the area than the distance; a hole that shares a
/// stretch of its holder's outline is a notch, whose mouth the holder's growth would close.
bool HolesMeet(const REGLIST& tree) {
    REGLIST holes;
    CollectHoles(tree, false, holes);
    return (holes.size() > 1 && BO_OutlinesCrossOrOverlap(holes)) || HoleRunsAlongItsHolder(tree);
}

/// How closely a ring's lines and arcs, and the cubics written for them, follow the exact offset.
enum class Fidelity {
    Shared,  ///< Each step within its share of the tolerance.
    Pinned,  ///< The same, save that the elements where the ring comes near itself stay as they are.
    Exact,   ///< No merging, and every arc as the cubics that stand for it best.
};

/// The next ring after a flat list of lines and arcs, as the exact offset of them.
GeoResult<REGLIST> BO_ContourRing(const REGLIST& base, const MultiContourOptions& options, double distance,
                                  double tolerance) {
    const OffsetSide side = options.ringMode == RingMode::Inward ? OffsetSide::Left : OffsetSide::Right;
    constexpr double kUnmerged = 0;
    const OffsetParams params{distance, tolerance, side, options.join, true, true, kUnmerged};
    // Only in an oriented selection does a clockwise outline have to be a hole of some other.
    const bool asOneArea = options.splitOpen && NestsSelection(options);
    GeoResult<REGLIST> ring =
        (asOneArea ? BO_OffsetUnited : BO_OffsetList)(OpenOffset::Outline, base, params);
    if (ring && options.splitOpen && !asOneArea) {
        REGLIST open = BO_SplitOpenTree(*ring);
        BO_NestByDirection(*ring);
        if ((ring = BO_UnionList(std::move(*ring))))
            ListConnect(*ring, std::move(open));
    }
    if (!ring)
        return ring;
    if (DropsHoles(options)) {
        BO_NestRegions(NestMode::MayCross, *ring);
        BO_DropChildren(*ring);
    }
    BO_FlattenTree(*ring);
    return ring;
}

/// A ring as the exact offset of lines and arcs, and the outer edge of its band, when it has one, as the
/// exact offset of the ring. The next ring is made from these and not from what is merged and fitted for
/// writing: each ring merged would move the next by its share again, and after a few rings the shares
/// would add up to more than the tolerance.
struct ExactRing {
    REGLIST ring;
    REGLIST farEdge;
};

/// A ring as lines and arcs, and the outer edge of its band when it has one. With `Fidelity::Pinned`,
/// `pinned` marks for each path of the far edge and then of the ring the elements that must stay as they are.
struct RingArcs {
    REGLIST ring;
    REGLIST farEdge;
    std::vector<std::vector<bool>> pinned;
};

/// The regions again, those of one loop made afresh from its path so that their box and area follow a
/// change of it.
REGLIST Remade(REGLIST regions) {
    REGLIST remade;
    while (std::unique_ptr<RegionNode> region = ListRemoveHead(regions)) {
        if (region->loops.size() == 1)
            ListAppend(remade, BO_PathToRegion(std::move(region->loops.front().path)));
        else
            ListAppend(remade, std::move(region));
    }
    return remade;
}

/// For each path of the far edge and then of the ring, the elements that come within `reach` of another
/// part of either.
std::vector<std::vector<bool>> NearParts(RingArcs& arcs, double reach) {
    const std::vector<PathRecord*> paths = PathsOf({&arcs.farEdge, &arcs.ring});
    const std::vector<const PathRecord*> readOnly(paths.begin(), paths.end());
    return BZ_NearParts(readOnly, reach, kNeighbourhoodInReaches * reach);
}

/// Whether a ring merged within its share of the tolerance may have come near itself: with each side
/// merged the other part may have been that much nearer before.
bool ComesNearItself(RingArcs& arcs, double tolerance) {
    const std::vector<std::vector<bool>> near =
        NearParts(arcs, (kNearReachInTolerances + 2 * kMergeShare) * tolerance);
    return std::ranges::any_of(
        near, [](const std::vector<bool>& path) { return std::ranges::find(path, true) != path.end(); });
}

/// Merges the lines and arcs of a ring and its band within their share of the tolerance; with
/// `Fidelity::Pinned`, save where they come near another part of either.
GeoStatus MergeRing(RingArcs& arcs, double tolerance, Fidelity fidelity) {
    const std::vector<PathRecord*> paths = PathsOf({&arcs.farEdge, &arcs.ring});
    if (fidelity == Fidelity::Pinned)
        arcs.pinned = NearParts(arcs, kNearReachInTolerances * tolerance);
    if (const GeoStatus status = ForEachAtOnce(
            paths.size(),
            [&](std::size_t index) {
                PathRecord& path = *paths[index];
                return fidelity == Fidelity::Pinned
                           ? BZ_MergeArcLineExcept(kMergeShare * tolerance, path, arcs.pinned[index])
                           : BZ_MergeArcLine(kMergeShare * tolerance, path);
            });
        Failed(status))
        return status;
    arcs.farEdge = Remade(std::move(arcs.farEdge));
    arcs.ring = Remade(std::move(arcs.ring));
    return GEO_OK;
}

/// A cheap check of a ring against its base: it reaches no further than a mitre may, and an inward one
/// stays within the base's box. In an oriented selection an outward ring also holds the base's box.
bool WithinReach(const MultiContourOptions& options, const REGLIST& base, const REGLIST& ring, double step,
                 double tolerance) {
    const Box from = BO_ListBox(base);
    const bool grows = options.ringMode != RingMode::Inward && NestsSelection(options);
    if (ring.empty())
        return !grows || base.empty();
    const Box to = BO_ListBox(ring);
    if (options.ringMode == RingMode::Inward)
        return from.grown(tolerance).contains(to);
    return from.grown(kMitreLimit * step + tolerance).contains(to) &&
           (!grows || to.grown(tolerance).contains(from));
}

/// The ring `distance` from the base, and its band's outer edge `band` beyond it.
GeoResult<ExactRing> BO_ExactRing(const REGLIST& base, const MultiContourOptions& options, double distance,
                                  double band, double tolerance) {
    GeoResult<REGLIST> ring = BO_ContourRing(base, options, distance, tolerance);
    if (!ring)
        return ring.status();
    if (!WithinReach(options, base, *ring, distance, tolerance))
        return GEO_UNVERIFIED;
    GeoResult<REGLIST> farEdge =
        band >= kNarrowestBand ? BO_ContourRing(*ring, options, band, tolerance) : REGLIST();
    if (!farEdge)
        return farEdge.status();
    return ExactRing{std::move(*ring), std::move(*farEdge)};
}

/// The ring's lines and arcs as they are to be fitted with `fidelity`.
GeoResult<RingArcs> BO_RingArcs(ExactRing exact, double tolerance, Fidelity fidelity) {
    RingArcs arcs{std::move(exact.ring), std::move(exact.farEdge), {}};
    if (fidelity != Fidelity::Exact)
        if (const GeoStatus status = MergeRing(arcs, tolerance, fidelity); Failed(status))
            return status;
    return arcs;
}

GeoStatus BO_ArcsToExactCurves(REGLIST& regions) {
    return ForEachPath(regions, [](PathRecord& path) {
        PathRecord curves;
        for (const Element& element : path)
            curves.append(BZ_ElementToCubics(element));
        path = std::move(curves);
        return GEO_OK;
    });
}

/// The outlines of a ring and its band as cubics, outer edge first.
GeoResult<REGLIST> RingCurves(RingArcs arcs, double tolerance, Fidelity fidelity) {
    REGLIST curves = std::move(arcs.farEdge);
    ListConnect(curves, std::move(arcs.ring));
    if (fidelity == Fidelity::Exact) {
        if (const GeoStatus status = BO_ArcsToExactCurves(curves); Failed(status))
            return status;
        return curves;
    }
    const std::vector<PathRecord*> paths = PathsOf({&curves});
    const GeoStatus status = ForEachAtOnce(paths.size(), [&](std::size_t index) {
        return fidelity == Fidelity::Pinned
                   ? BZ_ArcsToCurvesExcept(kFitShare * tolerance, *paths[index], arcs.pinned[index])
                   : BZ_ArcsToCurves(kFitShare * tolerance, *paths[index]);
    });
    if (Failed(status))
        return status;
    return curves;
}

/// Writes a ring's cubics, together with the selection's outlines if any, as one oriented compound.
/// `NestMode::NoCrossing` where none of all these outlines cross, which spares looking for crossings.
GeoStatus BO_WriteContourPair(EntityHandle owner, NestMode mode, REGLIST curves, REGLIST selection) {
    ListConnect(curves, std::move(selection));
    REGLIST open = BO_SplitOpenTree(curves);
    BO_NestRegions(mode, curves);
    BO_OrientByNesting(curves);
    ListConnect(curves, std::move(open));
    return BO_RegList2Obj(curves, owner).status();
}

/// A ring without a band, written by itself and nested by size.
GeoStatus BO_WriteLoneRing(EntityHandle owner, REGLIST curves) {
    BO_NestBySize(curves);
    return BO_RegList2Obj(curves, owner).status();
}

/// Whether each ring may be made in one offset, by the whole distance, from the selection outward or from
/// the first ring inward, rather than from the ring before. Growing an area by round corners one distance
/// and then another grows it by both, and shrinking likewise; but a ring made from the one before inherits
/// the small moves by which the offset closes the gaps too short for a corner, where the lines and arcs
/// turn a little from one to the next, and after some tens of rings they add up to more than the tolerance.
/// A straight or mitred corner grows by another rule, and dropping holes changes the area before each ring.
bool ReachesOnFromTheFirst(const MultiContourOptions& options) {
    return options.join == JoinStyle::Round && options.ringMode != RingMode::OutwardWithoutHoles &&
           options.splitOpen && NestsSelection(options);
}

/// The rings grow from `selection`; `outlines` are written with each ring where the options ask for it, and
/// `crosses` tells whether they may cross.
GeoResult<Box> WriteRings(EntityHandle owner, const MultiContourOptions& options, REGLIST selection,
                          REGLIST outlines, bool crosses, double step, double band) {
    const double tolerance = BO_OffsetTolerance(step, kContourTolerance);
    Box box = BO_ListBox(selection);
    // Each ring lies `reach` from `base`, the selection's lines and arcs or a ring before.
    REGLIST base = std::move(selection);
    if (const GeoStatus status = BO_CurvesToArcs(kSourceShare * tolerance, base); Failed(status))
        return status;
    double reach = 0;
    const bool fromFirst = ReachesOnFromTheFirst(options);

    const bool banded = options.d2 >= kNarrowestBand;
    const bool withSelection = WritesSelection(options);
    // A ring lies a distance away from the selection, and its outlines, united and checked, cross neither
    // each other nor those of its band. Only the selection's own may cross each other.
    const bool noCrossing = options.splitOpen && step >= tolerance && !(withSelection && crosses);
    const NestMode pairNesting = noCrossing ? NestMode::NoCrossing : NestMode::MayCross;
    bool wroteAny = false;
    for (int number = 0; number < options.ringCount; ++number) {
        // The outlines written with the rings are wanted no more once the last ring is written.
        const bool last = number + 1 == options.ringCount;
        // The next ring is made from this one, or from the same lines and arcs as this one further on.
        const bool nextFromThis =
            !last && (!fromFirst || (number == 0 && options.ringMode == RingMode::Inward));
        reach += step;
        GeoResult<ExactRing> exact = BO_ExactRing(base, options, reach, band, tolerance);
        if (!exact)
            return exact.status();
        Fidelity fidelity = Fidelity::Shared;
        GeoResult<RingArcs> arcs = BO_RingArcs(*exact, tolerance, fidelity);
        // Most rings keep well clear of themselves; the few that do not are merged again, to be kept as they
        // are where they come near.
        if (arcs && options.splitOpen && ComesNearItself(*arcs, tolerance)) {
            fidelity = Fidelity::Pinned;
            arcs = BO_RingArcs(*exact, tolerance, fidelity);
        }
        GeoResult<REGLIST> curves = arcs ? RingCurves(std::move(*arcs), tolerance, fidelity) : arcs.status();
        // Where the ring nearly touches itself, or a narrow band's edges run close, outlines that the exact
        // offset keeps apart may be moved across each other by the merging and the fit.
        if (curves && options.splitOpen && BO_OutlinesCross(*curves)) {
            arcs = BO_RingArcs(*exact, tolerance, Fidelity::Exact);
            curves = arcs ? RingCurves(std::move(*arcs), tolerance, Fidelity::Exact) : arcs.status();
            if (curves && BO_OutlinesCross(*curves))
                return GEO_UNVERIFIED;
        }
        if (!curves)
            return curves.status();
        reach += banded ? band : 0;
        if (nextFromThis) {
            base = std::move(banded ? exact->farEdge : exact->ring);
            reach = 0;
        }

        box.add(BO_ListBox(*curves));
        REGLIST written = !withSelection ? REGLIST() : last ? std::move(outlines) : REGLIST(outlines);
        wroteAny = wroteAny || !curves->empty() || !written.empty();
        const GeoStatus status =
            !banded && options.ringsAlone
                ? BO_WriteLoneRing(owner, std::move(*curves))
                : BO_WriteContourPair(owner, pairNesting, std::move(*curves), std::move(written));
        if (Failed(status))
            return status;
    }
    // Rings asked for and shrunk to nothing would leave no object in place of the selection, were it to go.
    if (options.ringCount > 0 && !wroteAny && !options.keepOriginals)
        return GEO_NOTHINGLEFT;
    return box;
}

bool RunContourOptions(MultiContourOptions& options) {
    TQXGenericDialog dialog("Contour Options");
    dialog.group("Rings");
    dialog.length("d1", "Distance:", options.d1);
    dialog.length("d2", "Band width:", options.d2);
    dialog.checkBox("scaleBySize", "Take both as percentages of the size", options.scaleBySize);
    dialog.integer("ringCount", "Number of rings:", options.ringCount).range(1, kMostRings);
    dialog.list("ringMode", "Direction:", options.ringMode, {"Outward", "Inward", "Outward, without holes"});
    dialog.list("join", "Corners:", options.join, {"Beveled", "Round", "Mitered"});
    dialog.group("Outlines");
    dialog.checkBox("nestFirst", "Treat enclosed outlines as holes", options.nestFirst);
    dialog.checkBox("splitOpen", "Weld contours that overlap", options.splitOpen);
    dialog.checkBox("ringsAlone", "Leave the objects' own outlines out of the rings", options.ringsAlone);
    dialog.checkBox("keepOriginals", "Keep the original objects", options.keepOriginals);
    dialog.check([&]() -> std::optional<std::string> {
        if (dialog.value("d1") == 0 && dialog.value("d2") == 0)
            return "Enter a distance or a band width.";
        return std::nullopt;
    });
    return dialog.run();
}

}  // namespace

GeoResult<double> BO_ScaleContourDistance(double percent, const REGLIST& regions) {
    const Box box = BO_ListBox(regions);
    if (box.empty() || std::min(box.width(), box.height()) <= kNearlyZero)
        return kFlatSelection;
    double area = 0;
    for (const RegionNode& region : regions)
        area += std::abs(region.open ? BO_OpenLoopArea(region) : region.area);
    const double fullness = std::min(1.0, std::sqrt(area / (box.width() * box.height())));
    const double side = Distance(box.bottomLeft(), box.topRight()) / std::numbers::sqrt2;
    return side * fullness * percent / 100;
}

GeoResult<Box> BO_MultiContour(EntityHandle owner, MultiContourOptions& options) {
    options.d1 = std::abs(options.d1);
    options.d2 = std::abs(options.d2);
    GeoResult<Selection> read = ReadSelection(options);
    if (!read)
        return read.status();
    Selection& selection = *read;
    if (selection.regions.empty())
        return NoClosedRegion(SelectedObjects(), GEO_EMPTY);
    const GeoResult<double> scale = options.scaleBySize ? BO_ScaleContourDistance(1, selection.regions) : 1.0;
    if (!scale)
        return scale.status();
    // Written with a ring, outlines of the selection that cross would cross in that object too, and fill
    // what they overlap; the rings grow from what they fill together, and that is what is written with them.
    // Outlines that neither cross nor lie over each other as near copies are written as they are. Where
    // holes cross, the rings too grow from what the outlines fill together. Inward they always shrink from
    // it, for an area shrinks as a whole: a place deeper in it than the distance may lie nearer than that to
    // the edges of each of two outlines that overlap or touch there.
    const bool inward = options.ringMode == RingMode::Inward;
    const bool growUnited =
        options.splitOpen &&
        (inward || (NestsSelection(options) && selection.mayTouch && HolesMeet(selection.regions)));
    // Rings grown from the union lie the distance from it, not from outlines that it joins where they
    // touch, as a copy flattened into chords touches its curves, so the union is what goes with them.
    const bool unite = WritesSelection(options) && options.splitOpen &&
                       (selection.crosses || growUnited || CopiesBeside(selection.regions));
    REGLIST united;
    if (unite || growUnited) {
        GeoResult<REGLIST> filled =
            BO_UniteOutlines(selection.regions, NestsSelection(options), selection.crosses || growUnited);
        if (!filled)
            return filled.status();
        united = std::move(*filled);
    }
    // Growing distributes over a union, so the rings grow from the union and from each hair that it may
    // have tidied away. Shrunk, a hair leaves nothing.
    REGLIST hairs;
    if (growUnited && !inward)
        CollectHairs(selection.regions, false, hairs);
    BO_FlattenTree(selection.regions);
    REGLIST outlines;
    if (unite)
        outlines = growUnited ? united : std::move(united);
    else if (WritesSelection(options))
        outlines = selection.regions;
    REGLIST base = growUnited ? std::move(united) : std::move(selection.regions);
    ListConnect(base, std::move(hairs));
    // What the rings grow from reaches as far as the selection: else the union has lost a piece that sticks
    // out for no area, and the rings would leave out its growth.
    if (growUnited && !inward &&
        !BO_ListBox(base).grown(kContourTolerance).contains(BO_ListBox(selection.regions)))
        return GEO_UNVERIFIED;

    EditBracket edit;
    const GeoResult<Box> box =
        WriteRings(owner, options, std::move(base), std::move(outlines), selection.crosses && !unite,
                   options.d1 * *scale, options.d2 * *scale);
    if (!box)
        return box;
    if (!options.keepOriginals && Failed(BO_DeleteSelection()))
        return GEO_STOREFAIL;
    edit.commit();
    return box;
}

int HF_Contour(ToolEventRecord& event) {
    if (SelectionCount() == 0)
        return event.nothingDone();
    MultiContourOptions options = LoadParams<MultiContourOptions>();
    const GeoStatus status = RunRegionCommand(event, "Contouring", [&] {
        const GeoStatus outcome = BO_MultiContour(CurrentLayer(), options).status();
        ClearSelection();
        return outcome;
    });
    StoreParams(options);
    return !Failed(status);
}

bool OPT_Contour() {
    return EditParams<MultiContourOptions>(RunContourOptions);
}

}  // namespace tavrix
