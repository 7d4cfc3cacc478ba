/*
 * Combines the selected objects into new ones and then deletes the sources. HF_MergeObjects loads
 * the stored options, checks the number and colours of the objects, and runs the work function
 * that the command table holds for the kind. The work functions read objects into region lists,
 * take the open paths out, combine the closed regions and write the result. Weld and the pair
 * commands measure areas before the operands are moved away and hold the result against them.
 * Deletion comes last, after the work has succeeded, because the work reads the same selection.
 */
#include "boolean/commands/merge.h"

#include "boolean/combine/operations.h"
#include "boolean/commands/read_regions.h"
#include "boolean/commands/region_command.h"
#include "boolean/commands/result_bounds.h"
#include "boolean/commands/write_regions.h"
#include "boolean/regions/key_groups.h"
#include "boolean/regions/region.h"
#include "boolean/regions/region_tree.h"
#include "offset/trap/trap_groups.h"
#include "tavcore/colors.h"
#include "tavcore/messages.h"
#include "tavcore/objects.h"
#include "tavcore/selection.h"

namespace tavrix {
namespace {

/// The bounds hold for trees oriented by nesting only; without that, holes are not told from outlines.
GeoStatus Checked(const MergeParamBlock& params, GeoStatus bounds) {
    // The caller has already worked out `bounds`, so a false `fOrient` discards the verdict but
    // does not save the work.
    return params.fOrient ? bounds : GEO_OK;
}

ObjectNesting NestingOf(const MergeParamBlock& params) {
    return params.fOrient ? ObjectNesting::ByContainment : ObjectNesting::BySize;
}

// Mask is excluded because BO_MaskPair puts its two results back on the layers of their own
// objects; a stored Chosen mode is then ignored, also by the colour check in MergeSelection.
bool UsesChosenColor(const MergeParamBlock& params) {
    return params.fColorMode == MergeParamBlock::ColorMode::Chosen && params.fKind != MergeKind::Mask;
}

/// Where the result of `source` goes.
EntityHandle TargetLayer(const MergeParamBlock& params, EntityHandle source) {
    return UsesChosenColor(params) ? DrawLayerOf(GetColorHandle(params.fColorIndex)) : GetObjLayer(source);
}

/// Regions as the engine takes them, and the open ones, which it cannot combine.
struct Operand {
    Operand(REGLIST regions, const MergeParamBlock& params)
        : closed(std::move(regions)), open(BO_SplitOpenTree(closed)) {
        // Orientation follows from the nesting, so it has to be settled before flattening takes
        // the levels away.
        if (params.fOrient) {
            BO_OrientByNesting(closed);
            BO_FlattenChildren(closed);
        }
    }

    // Must stay declared before `open`: members are initialised in order of declaration, and the
    // initialiser of `open` works on `closed`.
    REGLIST closed;
    REGLIST open;
};

GeoResult<Operand> ReadOperand(GeoResult<REGLIST> regions, const MergeParamBlock& params) {
    if (!regions)
        return regions.status();
    return Operand(std::move(*regions), params);
}

GeoResult<Operand> ReadOperand(EntityHandle object, const MergeParamBlock& params) {
    return ReadOperand(BO_Obj2RegList(object, NestingOf(params)), params);
}

// Objects are united per target layer. Three objects on layers A, A and B give two groups and the
// overlap of A with B remains; with a chosen colour all three share one key and weld together.
GeoStatus BO_WeldSelection(const MergeParamBlock& params) {
    REGLIST groups;
    const std::vector<EntityHandle> objects = SelectedObjects();
    for (const EntityHandle object : objects)
        if (const GeoStatus status =
                BO_AddObjToColourGroup(object, TargetLayer(params, object), groups, NestingOf(params));
            Failed(status))
            return status;

    REGLIST openGroups;
    for (RegionNode& group : groups) {
        Operand members(std::move(group.children), params);
        // A group with nothing but open paths fails the whole weld. The group does not record its
        // sources, so they are found again by key for the report.
        if (members.closed.empty()) {
            std::vector<EntityHandle> ofGroup;
            std::ranges::copy_if(objects, std::back_inserter(ofGroup), [&](EntityHandle object) {
                return KeyOfLayer(TargetLayer(params, object)) == group.key;
            });
            return NoClosedRegion(ofGroup, GEO_BADARG);
        }
        // Open paths wait under the same key until union and trapping are over, and rejoin their
        // colour just before writing.
        BO_AddRingToKeyGroup(std::move(members.open), group.key, openGroups);
        // Measured here because the next line moves the regions into the union.
        const OperandAreas parts(members.closed);
        auto united = BO_UnionList(std::move(members.closed));
        if (!united)
            return united.status();
        if (const GeoStatus status = Checked(params, BO_CheckUnion(parts, *united)); Failed(status))
            return status;
        if (const GeoStatus status = Checked(params, BO_CheckApart(*united)); Failed(status))
            return status;
        group.children = std::move(*united);
    }
    // Trapping concerns the overlap between colours, so it runs once, after the loop has united
    // every group.
    if (params.fDistancePass)
        if (const GeoStatus status = BO_TrapGroups(TrapType::CutBack, params.fDistance, groups);
            Failed(status))
            return status;
    BO_MergeKeyGroups(std::move(openGroups), groups);
    return BO_ColourGroups2Objs(groups);
}

using PairOperation = GeoResult<REGLIST> (*)(REGLIST, REGLIST);
using PairCheck = GeoStatus (*)(const OperandAreas&, const OperandAreas&, const REGLIST&);

// Operation and check are template arguments, so that each instance is a plain function that fits
// `MergeCommand::work`.
template <PairOperation operation, PairCheck check>
GeoStatus CombinePair(const MergeParamBlock& params) {
    // Indexing 0 and 1 relies on HF_MergeObjects having refused any count other than two.
    const std::vector<EntityHandle> pair = SelectionEntries();
    GeoResult<Operand> firstRead = ReadOperand(pair[0], params);
    if (!firstRead)
        return firstRead.status();
    GeoResult<Operand> secondRead = ReadOperand(pair[1], params);
    if (!secondRead)
        return secondRead.status();
    Operand& first = *firstRead;
    Operand& second = *secondRead;
    if (first.closed.empty())
        return NoClosedRegion({&pair[0], 1}, GEO_BADARG);
    if (second.closed.empty())
        return NoClosedRegion({&pair[1], 1}, GEO_BADARG);
    // Both areas are taken while the operands still hold their regions; the operation consumes
    // them.
    const OperandAreas firstAreas(first.closed);
    const OperandAreas secondAreas(second.closed);
    auto result = operation(std::move(first.closed), std::move(second.closed));
    if (!result)
        return result.status();
    if (const GeoStatus status = Checked(params, check(firstAreas, secondAreas, *result)); Failed(status))
        return status;
    ListConnect(*result, std::move(first.open));
    // In Cut Out the second object only takes away, so its open paths do not join the result. The
    // other pair commands keep those of both.
    if (params.fKind != MergeKind::CutOut)
        ListConnect(*result, std::move(second.open));
    return BO_RegList2Obj(*result, TargetLayer(params, pair[0])).status();
}

/// Nothing in common is believed only where the first loses nothing to the second either.
GeoResult<REGLIST> BO_CheckedIntersection(REGLIST a, REGLIST b) {
    // With boxes apart an empty result is expected, and the costly second opinion below is
    // skipped.
    if (!BoxesOverlap(BO_ListBox(a), BO_ListBox(b)))
        return BO_Intersection(std::move(a), std::move(b));
    // The first operand is consumed by the intersection but needed again for the difference, hence
    // the copy; `b` is passed without a move for the same reason.
    REGLIST first = BO_CopyRegList(CopyDepth::WholeTree, a);
    auto common = BO_Intersection(std::move(a), b);
    if (!common || !common->empty())
        return common;
    const OperandAreas whole(first);
    const double slack = whole.slack + OperandAreas(b).slack;
    auto kept = BO_Difference(std::move(first), std::move(b));
    if (!kept)
        return kept.status();
    // Suppose the first fills 100 and the slacks add up to 1. If 98 is left after the difference,
    // something was shared and the empty intersection is refused; if 99.5 is left, it is believed.
    return BO_FilledArea(*kept) < whole.total - slack ? GEO_UNVERIFIED : std::move(common);
}

/// Of two colour groups, the first loses what the second covers, and the second what lies outside the first.
GeoStatus BO_Mask(const MergeParamBlock& params, REGLIST& groups) {
    // A copy from before the trap, since the figure must be clipped to the full ground. Clipped to
    // the knocked-out ground, it would lose the very part that both share.
    REGLIST ground = groups.front().children;
    const OperandAreas whole(ground);
    const OperandAreas cut(groups.back().children);
    const TrapType trap = params.fDistancePass ? TrapType::Spread : TrapType::Knockout;
    if (const GeoStatus status = BO_TrapGroups(trap, params.fDistance, groups); Failed(status))
        return status;
    // Looked up only after trapping, which may have changed the list of groups.
    REGLIST& figure = groups.back().children;
    auto common = BO_Intersection(std::move(ground), std::move(figure));
    if (!common)
        return common.status();
    figure = std::move(*common);
    // Knocked out exactly, the ground is shared out between what is left of it and the common part; a
    // spread band overlaps on purpose.
    if (params.fDistancePass)
        return GEO_OK;
    // Stands in for a ground of which nothing is left. With fewer than two groups after the trap,
    // `front()` would be the figure itself.
    const REGLIST knockedOut;
    return BO_CheckShares(whole, cut, groups.size() == 2 ? groups.front().children : knockedOut, figure);
}

GeoStatus BO_MaskPair(const MergeParamBlock& params) {
    const std::vector<EntityHandle> pair = SelectionEntries();
    REGLIST groups;
    // The second pick goes in first, as the ground, and the first pick becomes the figure that is
    // clipped to it. BO_Mask tells them apart by front and back alone.
    for (const EntityHandle object : {pair[1], pair[0]}) {
        GeoResult<Operand> operand = ReadOperand(object, params);
        if (!operand)
            return operand.status();
        if (operand->closed.empty())
            return NoClosedRegion({&object, 1}, GEO_BADARG);
        auto united = BO_UnionList(std::move(operand->closed));
        if (!united)
            return united.status();
        if (united->empty())
            return GEO_EMPTY;
        ListAppend(groups,
                   RegionNode{.children = std::move(*united), .key = KeyOfLayer(GetObjLayer(object))});
    }
    if (const GeoStatus status = BO_Mask(params, groups); Failed(status))
        return status;
    return BO_ColourGroups2Objs(groups);
}

GeoStatus BO_SeparateSelection(const MergeParamBlock& params) {
    GeoResult<Operand> read = ReadOperand(BO_SelectionToRegList(NestingOf(params)), params);
    if (!read)
        return read.status();
    Operand& all = *read;
    if (all.closed.empty())
        return NoClosedRegion(SelectedObjects(), GEO_NOREGION);
    // The whole selection is separated as one operand, not object by object.
    auto loops = BO_SeparateLoops(std::move(all.closed));
    if (!loops)
        return loops.status();
    ListConnect(*loops, std::move(all.open));
    // This command demands a common layer, so without a chosen colour the last object's layer
    // stands for them all.
    return BO_RegList2Obj(*loops, TargetLayer(params, SelectedObjects().back())).status();
}

enum class Operands { AnyNumber, Two };
// SameUnlessChosen admits differing layers when a chosen colour settles where the result goes;
// Same insists on one layer even then.
enum class Colors { Any, SameUnlessChosen, Same };

struct MergeCommand {
    CommandId id;
    const char* optionsCaption;
    const char* activity;
    Operands operands;
    Colors colors;
    /// Writes the results.
    GeoStatus (*work)(const MergeParamBlock&);
};

/// In the order of `MergeKind`.
constexpr MergeCommand kCommands[] = {
    {CommandId::Weld, "Weld Options", "Welding", Operands::AnyNumber, Colors::Any, BO_WeldSelection},
    {CommandId::CutOut, "Cut Out Options", "Cutting out", Operands::Two, Colors::Any,
     CombinePair<BO_Difference, BO_CheckDifference>},
    {CommandId::Common, "Common Options", "Finding the common area", Operands::Two, Colors::SameUnlessChosen,
     CombinePair<BO_CheckedIntersection, BO_CheckIntersection>},
    {CommandId::ExcludeCommon, "Exclude Common Options", "Excluding the common area", Operands::Two,
     Colors::SameUnlessChosen, CombinePair<BO_Xor, BO_CheckXor>},
    {CommandId::Mask, "Mask Options", "Masking", Operands::Two, Colors::Any, BO_MaskPair},
    {CommandId::Separate, "Separate Options", "Separating loops", Operands::AnyNumber, Colors::Same,
     BO_SeparateSelection},
};

// The enumerator is the index, unchecked: Mask has the value 4 and takes the fifth row. A new kind
// needs its row at the same position.
const MergeCommand& CommandFor(MergeKind kind) {
    return kCommands[static_cast<std::size_t>(kind)];
}

bool ColorsSuit(Colors colors, const MergeParamBlock& params) {
    if (colors == Colors::Any || (colors == Colors::SameUnlessChosen && UsesChosenColor(params)))
        return true;
    const std::vector<EntityHandle> objects = SelectedObjects();
    // Looks for two neighbours on different layers: A, A, B fails at the second A, while a single
    // object passes.
    return std::ranges::adjacent_find(objects, std::not_equal_to(), GetObjLayer) == objects.end();
}

GeoStatus MergeSelection(const MergeParamBlock& params) {
    // The index comes from stored options, so it is tested against the document's colours before
    // any work is done.
    if (UsesChosenColor(params) && !Valid(GetColorHandle(params.fColorIndex)))
        return GEO_BADARG;
    if (const GeoStatus status = CommandFor(params.fKind).work(params); Failed(status))
        return status;
    // The second object leaves the selection so that the deletion passes it over. This has to wait
    // until CombinePair has read both from there.
    if (params.fKind == MergeKind::CutOut && params.fKeepSecond)
        RemoveFromSelection(SelectionEntries().back());
    return BO_DeleteSelection();
}

}  // namespace

CommandId CommandOf(MergeKind kind) {
    return CommandFor(kind).id;
}

std::string_view OptionsCaptionOf(MergeKind kind) {
    return CommandFor(kind).optionsCaption;
}

MergeParamBlock LoadMergeParams(MergeKind kind) {
    auto params = LoadParams<MergeParamBlock>(CommandOf(kind));
    // Later branches go by `fKind`, so it is set to the command asked for, whatever the stored
    // block held.
    params.fKind = kind;
    return params;
}

int HF_MergeObjects(ToolEventRecord& event, MergeKind kind) {
    const MergeCommand& command = CommandFor(kind);
    MergeParamBlock params = LoadMergeParams(kind);
    if (command.operands == Operands::Two ? SelectionCount() != 2 : SelectionCount() == 0)
        return event.nothingDone();
    if (!ColorsSuit(command.colors, params)) {
        ShowErrorById(Error::DifferentColors);
        return event.nothingDone();
    }
    // Mask needs regions oriented by nesting and its dialog offers no choice, so the flag is
    // forced on and stored.
    if (kind == MergeKind::Mask) {
        params.fOrient = true;
        StoreParams(params, command.id);
    }
    const GeoStatus status =
        RunRegionCommand(event, command.activity, [&] { return MergeSelection(params); });
    return event.doneIf(!Failed(status));
}

}  // namespace tavrix
