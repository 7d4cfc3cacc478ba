/*
 * Makes a colour the current one or moves the selected objects to it; a number without a colour
 * changes nothing.
 */
#include "interchange/colors/foreground.h"

#include "tavcore/colors.h"
#include "tavcore/edit_bracket.h"
#include "tavcore/selection.h"

namespace tavrix {
namespace {

void MoveSelectionTo(EntityHandle color) {
    const EntityHandle layer = FindColorLayer(CurrentLayers(), color);
    EditBracket edit;
    for (const EntityHandle object : SelectedObjects()) {
        // Guides and registration marks have no colour.
        const EntityHandle from = GetObjLayer(object);
        // Objects already on the target layer are skipped. A failed move leaves before commit.
        if (Valid(from) && from != layer && !MoveObjToList(object, layer))
            return;
    }
    // What was moved to a hidden colour is no longer visible, so it does not stay selected.
    if (GetLayerStatus(color) == LayerStatus::Hidden)
        ClearSelection();
    edit.commit();
}

}  // namespace

void SetNewForeground(int colorNumber, bool moveSelection) {
    const EntityHandle color = GetColorHandle(colorNumber);
    if (!Valid(color))
        return;
    if (moveSelection && SelectionCount() > 0)
        MoveSelectionTo(color);
    else
        SetLayerStatus(color, LayerStatus::Current);
}

}  // namespace tavrix
