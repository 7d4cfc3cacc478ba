#include "boolean/commands/knife_command.h"

#include "boolean/commands/read_regions.h"
#include "boolean/commands/region_command.h"
#include "boolean/commands/result_bounds.h"
#include "boolean/commands/write_regions.h"
#include "boolean/cut/knife.h"
#include "boolean/regions/key_groups.h"
#include "boolean/regions/region.h"
#include "geometry/vectors.h"
#include "tavcore/colors.h"
#include "tavcore/document.h"
#include "tavcore/groups.h"
#include "tavcore/messages.h"
#include "tavcore/progress.h"
#include "tavcore/selection.h"
#include "tavcore/tracking.h"
#include "tavcore/view.h"

namespace tavrix {
namespace {

void BO_SelectAllForCut() {
    for (const EntityHandle layer : VisibleLayers(EntityHandle::DrawLayers))
        for (const EntityHandle object : MembersOf(layer))
            if (ObjPtr(object)->groupId == 0)
                AddToSelection(object);
    if (DocState().panelMode == DocumentMode::Draw)
        for (const EntityHandle group : MembersOf(EntityHandle::Groups))
            if (IsGroupSelectable(group))
                AddToSelection(group);
}

/// Into how many pieces to divide a line so that their boxes hug it on the screen: more for a long line, and
/// more for a diagonal one.
int LinePieceCount(const Line& line) {
    constexpr double kLeastExtent = 0.001;
    constexpr double kMostSlant = 2;
    constexpr double kShortLinePixels = 300;
    constexpr double kPixelsPerPiece = 120;
    constexpr double kMostPieces = 1000;
    // The nearer the line is to a diagonal, the more slant steps it counts, up to four, each a third of a
    // piece.
    constexpr double kSlantStepsPerUnit = 2.2;
    constexpr double kPiecesPerSlantStep = 0.35;

    const double width = std::abs(line.end.x - line.start.x);
    const double height = std::abs(line.end.y - line.start.y);
    const double slant =
        std::min(std::max({width, height, kLeastExtent}) / std::max(std::abs(width - height), kLeastExtent),
                 kMostSlant);
    const double forSlant = kPiecesPerSlantStep * (std::ceil((slant - 1) * kSlantStepsPerUnit) + 1);
    const double pixels = WorldLengthToWindow(GetViewRecord(), Distance(line.start, line.end));
    const double forLength = std::max((pixels - kShortLinePixels) / kPixelsPerPiece + 2, 1.0);
    return static_cast<int>(std::clamp(std::round(forLength * forSlant), 1.0, kMostPieces));
}

std::vector<Box> BO_LinePieceBoxes(const Line& line) {
    const int count = LinePieceCount(line);
    std::vector<Box> boxes;
    for (int piece = 0; piece < count; ++piece)
        boxes.push_back(Box::spanning(line.at(1.0 * piece / count), line.at((piece + 1.0) / count)));
    return boxes;
}

void BO_NarrowSelectionToLine(const Line& line) {
    const std::vector<Box> pieces = BO_LinePieceBoxes(line);
    for (const EntityHandle entry : SelectionEntries()) {
        const Box extent = GetObjBox(entry);
        if (std::ranges::none_of(pieces, [&](const Box& piece) { return BoxesOverlap(piece, extent); }))
            RemoveFromSelection(entry);
    }
}

/// What a tree fills by the even-odd rule: each level below takes away from or gives back to the one above.
double EvenOddArea(const REGLIST& regions) {
    double area = 0;
    for (const RegionNode& region : regions)
        area += std::abs(region.area) - EvenOddArea(region.children);
    return area;
}

/// What a region fills by the even-odd rule, and how far the area of its pieces may stray from that: a cut
/// neither loses material nor adds any, and the outlines it makes along the line are twice the width of the
/// region long at most. Taken before the cut, which may then have the region itself.
struct AreaToKeep {
    double area;
    double slack;
};

AreaToKeep AreaToKeepOf(const RegionNode& region) {
    const double cutLength = 2 * std::hypot(region.box.width(), region.box.height());
    return {std::abs(region.area) - EvenOddArea(region.children),
            BO_AreaSlack(BO_OutlineLength(region) + cutLength, kWideCoincidentDistance)};
}

/// A slit outline, which is open, fills nothing and is not weighed.
bool KeepsItsArea(const AreaToKeep& before, const REGLIST& pieces) {
    bool slit = false;
    ForEachRegion(pieces, [&](const RegionNode& piece) { slit = slit || piece.open; });
    if (slit)
        return true;
    return std::abs(EvenOddArea(pieces) - before.area) <= before.slack;
}

/// Replaces the members of each group by their pieces.
GeoStatus BO_KnifeCutGroups(const Line& line, REGLIST& groups) {
    for (RegionNode& group : groups) {
        for (RegionNode& region : std::exchange(group.children, {})) {
            if (UserAbortRequested())
                return GEO_ABORT;
            if (region.open) {
                auto pieces = BO_KnifeCutOpenPath(line, std::move(region));
                if (!pieces)
                    return pieces.status();
                ListConnect(group.children, std::move(*pieces));
                continue;
            }
            const AreaToKeep before = AreaToKeepOf(region);
            auto pieces = BO_KnifeCutRegion(line, std::move(region));
            if (!pieces)
                return pieces.status();
            if (!KeepsItsArea(before, *pieces))
                return GEO_UNVERIFIED;
            ListConnect(group.children, std::move(*pieces));
        }
    }
    return GEO_OK;
}

GeoResult<std::vector<EntityHandle>> BO_KnifeCutObjects(const Line& line) {
    GeoResult<REGLIST> closedGroups = BO_SelectionToColourGroups(ObjectNesting::ByContainment);
    if (!closedGroups)
        return closedGroups.status();
    REGLIST groups = BO_SplitOpenGroups(*closedGroups);
    ListConnect(groups, std::move(*closedGroups));
    if (const GeoStatus status = BO_KnifeCutGroups(line, groups); Failed(status))
        return status;
    return BO_ColourGroupsToObjsEach(groups);
}

GeoStatus CutAlong(const Line& line) {
    const bool hadSelection = SelectionCount() > 0;
    if (!hadSelection)
        BO_SelectAllForCut();
    BO_NarrowSelectionToLine(line);
    const auto pieces = BO_KnifeCutObjects(line);
    if (!pieces)
        return pieces.status();
    const GeoStatus status = BO_DeleteSelection();
    if (hadSelection)
        SetSelection(*pieces);
    return status;
}

}  // namespace

int HF_GinsuCut(ToolEventRecord& event) {
    ShowCommandPrompt("Knife: drag a line across the objects to cut.");
    const std::optional<Point> from = PickWorldPoint(event);
    if (!from)
        return event.abandoned();
    ShowCommandPrompt("Knife: give the end of the cut. Shift keeps the line level, upright or diagonal.");
    const std::optional<Point> to = PickWorldPoint(event, {.drag = event.phase == PickPhase::Drag,
                                                           .draw = RubberLine(*from),
                                                           .constraint = AnchorPointFilter(*from)});
    if (!to)
        return event.abandoned();
    return BO_KnifeCutSelection(event, {*from, *to});
}

int BO_KnifeCutSelection(ToolEventRecord& event, const Line& line) {
    if (PointsMeet(line.start, line.end))
        return event.nothingDone();
    const GeoStatus status = RunRegionCommand(
        event, "Cutting", [&] { return CutAlong(line); }, FailureReport::NoticeOnly);
    return event.doneIf(!Failed(status));
}

}  // namespace tavrix
