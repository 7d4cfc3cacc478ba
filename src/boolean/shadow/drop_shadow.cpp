#include "boolean/shadow/drop_shadow.h"

#include "boolean/combine/operations.h"
#include "boolean/commands/read_regions.h"
#include "boolean/commands/region_command.h"
#include "boolean/commands/result_bounds.h"
#include "boolean/commands/write_regions.h"
#include "boolean/regions/key_groups.h"
#include "boolean/regions/region.h"
#include "boolean/regions/region_tree.h"
#include "geometry/transform.h"
#include "offset/region/region_offset.h"
#include "offset/tracing/raw_outline.h"
#include "tavcore/colors.h"
#include "tavcore/dialogs.h"
#include "tavcore/maths.h"
#include "tavcore/parallel.h"
#include "tavcore/selection.h"

namespace tavrix {
namespace {

constexpr double kShadowTolerance = 1e-4;
constexpr double kNoShift = 1e-5;

GeoResult<REGLIST> Offset(const REGLIST& solids, double distance, OffsetSide side) {
    GeoResult<REGLIST> moved = BO_OffsetTreeAndNest(OpenOffset::OneSide, solids, true,
                                                    {distance, kShadowTolerance, side, JoinStyle::Mitre});
    if (moved)
        BO_LiftIslands(*moved);
    return moved;
}

/// What lies deeper within overlapping solids than `distance`, shrunk as one since the edge of one that runs
/// within another is not an edge. Only what lies within the solids themselves is kept, so that a counter
/// that their union fills by mistake stays out. Nothing where the union is not to be trusted.
std::optional<REGLIST> SharedCore(const REGLIST& solids, double distance) {
    const OperandAreas parts(solids);
    GeoResult<REGLIST> united = BO_UnionList(solids);
    if (!united || Failed(BO_CheckUnion(parts, *united)))
        return std::nullopt;
    GeoResult<REGLIST> core = Offset(*united, distance, OffsetSide::Left);
    if (!core)
        return std::nullopt;
    GeoResult<REGLIST> shared = BO_CommonOfLists(std::move(*core), solids);
    return shared ? std::optional(std::move(*shared)) : std::nullopt;
}

/// What lies deeper within the solids than `distance`, given their own cores and, if it could be had, their
/// shared one. The shared core holds each solid's own, so where it is smaller than the largest of those, or
/// could not be had, the solids' own cores stand. Solids too thin to keep a core of their own may still keep
/// one together where they overlap.
GeoResult<REGLIST> Shrunk(const REGLIST& solids, GeoResult<REGLIST> own, std::optional<REGLIST> shared) {
    if (!own)
        return own;
    const OperandAreas ownAreas(*own);
    const double largest = ownAreas.regions.empty() ? 0 : std::ranges::max(ownAreas.regions);
    const double least = largest - ownAreas.slack - OperandAreas(solids).slack;
    if (!shared || BO_FilledArea(*shared) < least)
        return own;
    return std::move(*shared);
}

REGLIST Shifted(REGLIST regions, Point by) {
    BO_TransformRegions(FrameMode::ToWorld, {by, {}}, regions);
    return regions;
}

GeoResult<REGLIST> Minus(GeoResult<REGLIST> a, GeoResult<REGLIST> b) {
    if (!a || !b)
        return (a ? b : a).status();
    return BO_Difference(std::move(*a), std::move(*b));
}

/// The solids grown by `depth` and shifted, minus what lies deeper within them than `depth`. The growth, the
/// solids' own cores and their shared core need nothing of each other, so each is worked out on a thread of
/// its own.
GeoResult<REGLIST> TuckedShadow(const REGLIST& solids, Point shift, double depth) {
    GeoResult<REGLIST> grown = GEO_ABORT;
    GeoResult<REGLIST> own = GEO_ABORT;
    std::optional<REGLIST> shared;
    ForEachInParallel(3, [&](std::size_t part) {
        switch (part) {
        case 0: grown = Offset(solids, depth, OffsetSide::Right); break;
        case 1: own = Offset(solids, depth, OffsetSide::Left); break;
        default: shared = SharedCore(solids, depth); break;
        }
    });
    if (!grown)
        return grown;
    return Minus(Shifted(std::move(*grown), shift), Shrunk(solids, std::move(own), std::move(shared)));
}

GeoResult<REGLIST> DetachedShadow(const REGLIST& solids, Point shift, double depth) {
    const Point push = Normalized(shift) * depth;
    const REGLIST pushed = Shifted(solids, push);
    // The gap is measured along one axis only, so it depends on the direction of the shadow.
    const double gap = std::abs(std::max(push.x, push.y));
    return Minus(BO_Difference(Shifted(pushed, shift), pushed), Offset(solids, gap, OffsetSide::Right));
}

/// Adds to each solid, as holes, what remains of it when it is shrunk by `width`.
GeoStatus MakeBands(REGLIST& solids, double width) {
    BO_LiftIslands(solids);
    for (RegionNode& solid : solids) {
        GeoResult<REGLIST> core = Offset(ListOf(solid), width, OffsetSide::Left);
        if (!core)
            return core.status();
        BO_ReverseRegions(*core);
        ListConnect(solid.children, std::move(*core));
    }
    return GEO_OK;
}

GeoStatus ReplaceSelectionByBands(REGLIST groups, REGLIST openGroups, double width) {
    for (RegionNode& group : groups)
        if (const GeoStatus status = MakeBands(group.children, width); Failed(status))
            return status;
    BO_MergeKeyGroups(std::move(openGroups), groups);
    const GeoStatus status = BO_ColourGroups2Objs(groups);
    return Failed(status) ? status : BO_DeleteSelection();
}

/// Where any shadow of solids in `box` may lie: grown by the depth, with a mitred corner reaching a little
/// beyond `kMitreLimit` depths, and shifted, a detached one pushed by the depth as well.
Box ShadowReach(const DropShadowParams& params, const Box& box) {
    constexpr double kTolerances = 10;
    const Point shift{params.dx, params.dy};
    const Box grown = box.grown((kMitreLimit + 1) * params.depth + kTolerances * kShadowTolerance);
    Box reach = grown;
    reach.add(grown.shifted(shift));
    if (params.type == ShadowType::Detached)
        reach.add(grown.shifted(shift + Normalized(shift) * params.depth));
    return reach;
}

bool RunShadowOptions(DropShadowParams& params) {
    using enum ShadowType;
    TQXGenericDialog dialog("Drop Shadow Options");
    dialog.group("Type");
    dialog.choice("type", params.type,
                  {{"Behind the objects", Behind},
                   {"Merged with the objects", Merged},
                   {"Tucked under their edges", Tucked},
                   {"Relief, with a gap", Relief},
                   {"Detached", Detached},
                   {"Merged with an outline", Outlined},
                   {"Relief as a band", Band},
                   {"Relief and objects as bands", BandWithObjects}});
    dialog.nextColumn();
    dialog.group("Shadow");
    dialog.length("dx", "Horizontal offset:", params.dx);
    dialog.length("dy", "Vertical offset:", params.dy);
    dialog.length("depth", "Depth:", params.depth);
    dialog.length("width", "Band width:", params.width).nonZero().enabledIf([&] {
        return dialog.value("type") >= FieldValue(Band).number;
    });
    dialog.color("colour", "Color:", params.colour);
    return dialog.run();
}

}  // namespace

GeoResult<REGLIST> BO_ShadowOfGroup(const DropShadowParams& params, const REGLIST& solids) {
    using enum ShadowType;
    const Point shift{params.dx, params.dy};
    if (params.type == Detached)
        return DetachedShadow(solids, shift, params.depth);
    if (params.type == Tucked)
        return TuckedShadow(solids, shift, params.depth);

    GeoResult<REGLIST> grown = Offset(solids, params.depth, OffsetSide::Right);
    if (!grown)
        return grown;
    REGLIST shadow = Shifted(*grown, shift);
    switch (params.type) {
    case Behind: return BO_Difference(std::move(shadow), solids);
    case Merged: return BO_Union2(solids, std::move(shadow));
    case Outlined: return BO_Union2(std::move(*grown), std::move(shadow));
    case Relief:
    case Band:
    case BandWithObjects: return BO_Difference(std::move(shadow), std::move(*grown));
    default: return GEO_BADARG;
    }
}

GeoStatus BO_ShadowColourGroups(DropShadowParams& params, EntityHandle owner) {
    params.depth = std::abs(params.depth);
    params.width = std::abs(params.width);
    GeoResult<REGLIST> read = BO_SelectionToColourGroups(ObjectNesting::ByContainment);
    if (!read)
        return read.status();
    REGLIST& groups = *read;
    REGLIST openGroups = BO_SplitOpenGroups(groups);
    // Open paths and slivers cast no shadow, so a selection of nothing else would be done without a change.
    if (groups.empty())
        return NoClosedRegion(SelectedObjects(), GEO_NOREGION);

    REGLIST pieces;
    Box reach;
    for (RegionNode& group : groups) {
        BO_OrientByNesting(group.children);
        BO_LiftIslands(group.children);
        reach.add(ShadowReach(params, BO_ListBox(group.children)));
        GeoResult<REGLIST> shadow = BO_ShadowOfGroup(params, group.children);
        if (!shadow)
            return shadow.status();
        ListConnect(pieces, std::move(*shadow));
    }
    GeoResult<REGLIST> shadow = BO_UnionList(std::move(pieces));
    if (!shadow)
        return shadow.status();
    if (!shadow->empty() && !reach.contains(BO_ListBox(*shadow)))
        return GEO_UNVERIFIED;

    if (params.type == ShadowType::Band || params.type == ShadowType::BandWithObjects)
        if (const GeoStatus status = MakeBands(*shadow, params.width); Failed(status))
            return status;
    if (params.type == ShadowType::BandWithObjects)
        if (const GeoStatus status =
                ReplaceSelectionByBands(std::move(groups), std::move(openGroups), params.width);
            Failed(status))
            return status;
    return BO_RegList2Obj(*shadow, owner).status();
}

int HF_DropShadow(ToolEventRecord& event) {
    if (SelectionCount() == 0) {
        event.nothingDone();
        return static_cast<int>(GEO_OK);
    }
    DropShadowParams params = LoadParams<DropShadowParams>();
    if (EqualWithinTol(params.dx, 0, kNoShift) && EqualWithinTol(params.dy, 0, kNoShift))
        return static_cast<int>(GEO_BADARG);

    const GeoStatus status = RunRegionCommand(event, "Making the shadow", [&] {
        const EntityHandle colour = GetColorHandle(params.colour);
        const GeoStatus outcome =
            Valid(colour) ? BO_ShadowColourGroups(params, DrawLayerOf(colour)) : GEO_BADARG;
        ClearSelection();
        return outcome;
    });
    StoreParams(params);
    return static_cast<int>(status);
}

bool OPT_DropShadow() {
    return EditParams<DropShadowParams>(RunShadowOptions);
}

}  // namespace tavrix
