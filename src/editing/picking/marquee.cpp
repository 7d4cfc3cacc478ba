#include "editing/picking/marquee.h"

#include <algorithm>
#include <functional>

#include "geometry/hits/box_tests.h"
#include "tavcore/colors.h"
#include "tavcore/document.h"
#include "tavcore/groups.h"
#include "tavcore/maths.h"
#include "tavcore/messages.h"
#include "tavcore/objects.h"
#include "tavcore/overloaded.h"
#include "tavcore/selection.h"
#include "tavcore/text_layout.h"
#include "tavcore/tracking.h"
#include "tavcore/view.h"

namespace tavrix {
namespace {

using Area = std::function<bool(Point)>;

/// Only two opposite corners are asked, which for a slanted area is generous.
bool Holds(const Area& area, const Box& box) {
    return area(box.bottomLeft()) && area(box.topRight());
}

bool SegmentTouches(const Segment& segment, const Box& box) {
    // A line through two opposite corners crosses no edge between its ends, so the box is made a hair wider.
    const Box widened{box.left - kNearlyZero, box.bottom, box.right + kNearlyZero, box.top};
    return std::visit(
        Overloaded{
            [&](const Line& line) { return BZ_LNboxintersected(widened, line) != BoxContact::Apart; },
            [&](const Cubic& curve) { return BZ_CVboxintersected(widened, curve) != BoxContact::Apart; },
            [&](const Arc& arc) { return BZ_ARCboxintersected(widened, arc); },
        },
        segment);
}

bool OutlineTouches(const Outline& outline, const Box& box) {
    return BoxesOverlap(outline.box().grown(kNearlyZero), box) &&
           std::ranges::any_of(outline.segments(),
                               [&](const Segment& segment) { return SegmentTouches(segment, box); });
}

/// Paths and lines count by themselves, a text by its baseline, and all else by its frame.
bool IsEntityTouchingBox(EntityHandle object, const Box& box) {
    const EntityRecord& record = *ObjPtr(object);
    if (const StringInfoRecord* text = record.as<StringInfoRecord>())
        return SegmentTouches(text->arc ? Segment(GetArcTextFrame(*text).baseline) : TextBaseline(*text),
                              box);
    if (box.contains(GetObjBox(object)))
        return true;
    if (record.kind() == EntityKind::Path || record.kind() == EntityKind::Line)
        return OutlineTouches(OwnOutlines(record).front(), box);
    return OutlineTouches(OutlineOf(GetObjFrame(object)), box);
}

bool IsEntityInBox(EntityHandle object, const Box& box) {
    const StringInfoRecord* text = ObjAs<StringInfoRecord>(object);
    return box.contains(text && !text->arc ? BoxOf(TextBaseline(*text)) : GetObjBox(object));
}

bool IsEntityInSlantExtent(EntityHandle object, const Area& area) {
    if (const Line* line = ObjAs<Line>(object))
        return area(line->start) && area(line->end);
    return Holds(area, GetObjBox(object));
}

void SelectWhole(EntityHandle object) {
    if (IsObjSelected(object))
        return;
    AddToSelection(object);
    SetAllNodesSelected(object, true);
}

void ToggleMarksIn(EntityHandle object, const Outline& path, const Area& area) {
    for (std::size_t i = 0; i < path.nodes().size(); ++i) {
        if (area(path.nodes()[i].end)) {
            AddToSelection(object);
            SetNodeMarked(object, i, !IsNodeMarked(object, i));
        }
    }
}

void SelectNodes(EntityHandle object, const Area& area) {
    const Outline* path = ObjAs<Outline>(object);
    if (!path)
        return;
    if (!IsObjSelected(object) && Holds(area, path->box()))
        return SelectWhole(object);
    ToggleMarksIn(object, *path, area);
}

/// An object that a marquee takes whole; but one that touches a selected path toggles the marks of the
/// nodes it covers, which the node tool then works on.
void SelectTouched(EntityHandle object, const Area& area) {
    const Outline* path = ObjAs<Outline>(object);
    if (path && IsObjSelected(object))
        ToggleMarksIn(object, *path, area);
    else
        SelectWhole(object);
}

/// The rectangle with a diagonal from `start` to `end` and two sides along `slant`.
Frame SlantFrame(Point start, Point end, Point slant) {
    const double angle = AngleOf(slant);
    const Point diagonal = Affine::rotation(-angle).linear(end - start);
    return {Midpoint(start, end), std::abs(diagonal.x) / 2, std::abs(diagonal.y) / 2, angle};
}

}  // namespace

bool RubberBoxSelect(Point start, ToolEventRecord& event, MarqueeTarget target, MarqueeRule rule) {
    ShowCommandPrompt(Prompt::Marquee);
    const auto end = PickWorldPoint(event, {.drag = true, .draw = RubberMarquee(start), .snap = false});
    if (!end)
        return false;

    const Box box = Box::spanning(start, *end);
    const Area area = [&](Point point) { return box.contains(point); };
    const auto selectIn = [&](EntityHandle list) {
        for (const EntityHandle object : MembersOf(list)) {
            if (ObjPtr(object)->groupId != 0)
                continue;
            if (target == MarqueeTarget::Nodes)
                SelectNodes(object, area);
            else if (rule == MarqueeRule::Touching && IsEntityTouchingBox(object, box))
                SelectTouched(object, area);
            else if (rule == MarqueeRule::Enclosed && IsEntityInBox(object, box))
                SelectWhole(object);
        }
    };

    const DocumentStateRecord& state = DocState();
    std::ranges::for_each(VisibleLayers(), selectIn);
    if (state.panelMode == DocumentMode::Panel) {
        if (target == MarqueeTarget::Objects)
            selectIn(EntityHandle::RegMarks);
        return true;
    }
    for (const EntityHandle group : MembersOf(EntityHandle::Groups))
        if (IsEntityTouchingBox(group, box) && IsGroupSelectable(group))
            AddToSelection(group);
    if (!state.guidesLocked && !state.guidesHidden)
        selectIn(EntityHandle::Guides);
    return true;
}

bool SlantBoxSelect(Point start, ToolEventRecord& event, MarqueeTarget target) {
    ShowCommandPrompt(Prompt::SlantMarquee);
    Point slant;
    const auto RubSlantPoly = [&](Overlay& overlay, Point pointer) {
        if (HeldKeys().ctrl)
            overlay.line(start, pointer, Ink::Dashed);
        else
            overlay.outline(OutlineOf(SlantFrame(start, pointer, slant)), Ink::Dashed);
    };
    const auto followSlant = [&](Point pointer) {
        if (HeldKeys().ctrl)
            slant = pointer - start;
    };
    const auto end =
        PickWorldPoint(event, {.drag = true, .draw = RubSlantPoly, .moved = followSlant, .snap = false});
    if (!end)
        return false;
    if (EqualWithinTol(end->y, start.y, GetPickTolerance(GetViewRecord())))
        return true;

    const Frame frame = SlantFrame(start, *end, slant);
    const Area PtInSlantExtent = [toFrame = frame.fromPage(), box = frame.ownBox()](Point point) {
        return box.contains(toFrame(point));
    };
    std::vector<EntityHandle> lists = VisibleLayers();
    if (DocState().panelMode == DocumentMode::Panel && target == MarqueeTarget::Objects)
        lists.push_back(EntityHandle::RegMarks);
    for (const EntityHandle list : lists) {
        for (const EntityHandle object : MembersOf(list)) {
            if (target == MarqueeTarget::Nodes)
                SelectNodes(object, PtInSlantExtent);
            else if (IsEntityInSlantExtent(object, PtInSlantExtent))
                SelectWhole(object);
        }
    }
    return true;
}

}  // namespace tavrix
