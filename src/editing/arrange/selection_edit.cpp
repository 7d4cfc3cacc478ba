/*
 * Wraps edits of the selection in one undo step and builds the selection of everything. The two
 * editing helpers hand a lambda to ReportedEdit, which commits its bracket only when the lambda
 * returns true.
 */
#include "editing/arrange/selection_edit.h"

#include <algorithm>

#include "tavcore/document.h"
#include "tavcore/edit_bracket.h"
#include "tavcore/groups.h"
#include "tavcore/messages.h"
#include "tavcore/progress.h"
#include "tavcore/selection.h"
#include "tavcore/transform.h"

namespace tavrix {

bool ReportedEdit(const std::function<bool()>& edit) {
    // Held here, so that the user's stop can still be told from a refusal once the edit is over.
    const BusyIndicator busy;
    {
        // The inner scope closes the bracket before the failure message is shown.
        EditBracket bracket;
        if (edit()) {
            bracket.commit();
            return true;
        }
    }
    if (!UserAbortRequested())
        ShowCommandFailed();
    return false;
}

bool EditEachSelected(const std::function<bool(EntityHandle)>& edit) {
    return ReportedEdit([&] {
        // Stops at the first refusal or at the user's stop, either of which fails the whole step.
        // An empty selection gives true.
        return std::ranges::all_of(
            SelectedObjects(), [&](EntityHandle object) { return !UserAbortRequested() && edit(object); });
    });
}

bool TransformSelectionOrCopy(const Affine& map, bool copy) {
    // The copies are made first, without an offset, and a failed copy skips the transform.
    return ReportedEdit([&] { return (!copy || CopySelectionBy({})) && TransformSelection(map); });
}

void SelectEverything(std::span<const EntityHandle> layers, Groups groups) {
    ClearSelection();
    for (const EntityHandle layer : layers)
        for (const EntityHandle object : MembersOf(layer))
            if (ObjPtr(object)->groupId == 0)
                AddToSelection(object);
    // Grouped objects were passed over above, as they come in through their group.
    if (DocState().panelMode != DocumentMode::Draw)
        return;
    for (const EntityHandle group : MembersOf(EntityHandle::Groups))
        if (groups == Groups::All || IsGroupSelectable(group))
            AddToSelection(group);
}

}  // namespace tavrix
