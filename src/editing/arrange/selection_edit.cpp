#include "editing/arrange/selection_edit.h"

#include "tavcore/document.h"
#include "tavcore/edit_bracket.h"
#include "tavcore/groups.h"
#include "tavcore/progress.h"
#include "tavcore/transform.h"

namespace tavrix {

bool EditEachSelected(const std::function<bool(EntityHandle)>& edit) {
    const BusyIndicator busy;
    EditBracket bracket;
    for (const EntityHandle object : SelectedObjects())
        if (UserAbortRequested() || !edit(object))
            return false;
    bracket.commit();
    return true;
}

bool TransformSelectionOrCopy(const Affine& map, bool copy) {
    EditBracket edit;
    if ((copy && !CopySelectionBy({})) || !TransformSelection(map))
        return false;
    edit.commit();
    return true;
}

void SelectEverything(std::span<const EntityHandle> layers) {
    ClearSelection();
    for (const EntityHandle layer : layers)
        for (const EntityHandle object : MembersOf(layer))
            if (ObjPtr(object)->groupId == 0)
                AddToSelection(object);
    if (DocState().panelMode != DocumentMode::Draw)
        return;
    for (const EntityHandle group : MembersOf(EntityHandle::Groups))
        if (IsGroupSelectable(group))
            AddToSelection(group);
}

}  // namespace tavrix
