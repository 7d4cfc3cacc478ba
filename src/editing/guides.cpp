/*
 * Turns objects into guides and back, creates guides by dragging, and switches the locked and
 * hidden flags of the document. Being a guide means being owned by the Guides list, so conversion
 * is a move between lists, made through EditEachSelected as one undo step. The converting commands
 * first drop unsuitable entries from the selection, and the two switches deselect the guides after
 * flipping their flag.
 */
#include "editing/guides.h"

#include "editing/arrange/selection_edit.h"
#include "tavcore/changes.h"
#include "tavcore/colors.h"
#include "tavcore/document.h"
#include "tavcore/guide_params.h"
#include "tavcore/messages.h"
#include "tavcore/selection.h"
#include "tavcore/tracking.h"

namespace tavrix {
namespace {

bool IsGuide(EntityHandle object) {
    return ObjPtr(object)->owner == EntityHandle::Guides;
}

bool CanBecomeGuide(EntityHandle entry) {
    using enum EntityKind;
    const EntityKind kind = KindOf(entry);
    return !IsGuide(entry) && (kind == Line || kind == Ellipse || kind == Rectangle || kind == Path);
}

void DeselectGuides() {
    for (const EntityHandle guide : MembersOf(EntityHandle::Guides))
        RemoveFromSelection(guide);
}

}  // namespace

int HF_MakeGuide(ToolEventRecord& event) {
    // A text selected along with two lines is dropped here, and the lines still become guides.
    // Dropped entries are not selected again afterwards.
    for (const EntityHandle entry : SelectionEntries())
        if (!CanBecomeGuide(entry))
            RemoveFromSelection(entry);
    if (!EditEachSelected([](EntityHandle object) { return MoveObjToList(object, EntityHandle::Guides); }))
        return event.nothingDone();
    ClearSelection();
    return event.done();
}

int HF_CreateGuide(ToolEventRecord& event) {
    // Tested before the pick, so that no drag is asked for when no guide can be made.
    if (DocState().panelMode == DocumentMode::Panel || DocState().guidesHidden)
        return event.nothingDone();
    const bool vertical = LoadParams<CreateGuideParams>().vertical;
    const auto draw = [&](Overlay& overlay, Point pointer) {
        overlay.endlessLine(pointer, vertical ? Point{0, 1} : Point{1, 0});
    };
    ShowCommandPrompt("Drag the guide to its place.");
    const auto point = PickWorldPoint(event, {.drag = true, .draw = draw});
    if (!point)
        return event.abandoned();

    const Box page = PageBox();
    // The preview is endless, but the stored line spans just the page, and one coordinate of the
    // point is used: a vertical guide at x = 40 runs from (40, bottom) to (40, top).
    const Line guide = vertical ? Line{{point->x, page.bottom}, {point->x, page.top}}
                                : Line{{page.left, point->y}, {page.right, point->y}};
    return event.doneIf(Valid(CreateObj(EntityHandle::Guides, Outline::of(guide))));
}

int HF_ReleaseAllGuide(ToolEventRecord& event) {
    if (DocState().panelMode == DocumentMode::Panel)
        return event.nothingDone();
    // Without this, ordinary objects in the selection would move to the current layer too.
    for (const EntityHandle entry : SelectionEntries())
        if (!IsGuide(entry))
            RemoveFromSelection(entry);
    return event.doneIf(
        EditEachSelected([](EntityHandle guide) { return MoveObjToList(guide, CurrentLayer()); }));
}

int HF_LockGuides(ToolEventRecord& event) {
    DocState().guidesLocked = !DocState().guidesLocked;
    // Commands act on whatever is selected, so a guide left in the selection could still be edited
    // after locking.
    DeselectGuides();
    return event.done();
}

int HF_HideGuides(ToolEventRecord& event) {
    DocState().guidesHidden = !DocState().guidesHidden;
    DeselectGuides();
    // The flip alters a flag and no object, so the area of the guides is redrawn explicitly.
    RedrawWorldRect(GetObjBox(EntityHandle::Guides));
    return event.done();
}

}  // namespace tavrix
