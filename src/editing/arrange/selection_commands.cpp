/*
 * Carries out the simple commands on the selection, and the one that changes the status of layers.
 * Those that edit objects pass a function for one object to EditEachSelected and turn its result
 * into the event's answer. The layer command works on colours instead, setting their statuses one
 * by one.
 */
#include "editing/arrange/arrange_commands.h"
#include "editing/arrange/selection_edit.h"
#include "interchange/colors/foreground.h"
#include "interchange/colors/layer_status_params.h"
#include "tavcore/colors.h"
#include "tavcore/objects.h"
#include "tavcore/selection.h"

namespace tavrix {

int HF_SelectAll(ToolEventRecord& event) {
    SelectEverything(VisibleLayers());
    return event.done();
}

int HF_Clear(ToolEventRecord& event) {
    return event.doneIf(EditEachSelected(DeleteObj));
}

int HF_ConvertToPath(ToolEventRecord& event) {
    if (!EditEachSelected(ConvertToPathObjs))
        return event.nothingDone();
    ClearSelection();
    return event.done();
}

int HF_BringToFront(ToolEventRecord& event) {
    // The target is the list that already owns the object, so it keeps its layer.
    return event.doneIf(
        EditEachSelected([](EntityHandle object) { return MoveObjToList(object, ObjPtr(object)->owner); }));
}

int HF_SendToBack(ToolEventRecord& event) {
    return event.doneIf(EditEachSelected(MoveObjToBack));
}

int HF_ChangeLayerStatus(ToolEventRecord& event) {
    using Mode = LayerStatusParams::Mode;
    const auto [mode, colorNumber] = LoadParams<LayerStatusParams>();
    const EntityHandle chosen = GetColorHandle(colorNumber);
    if (!Valid(chosen))
        return event.nothingDone();

    // The current layer is left as it is, yet the command still counts as done.
    if (mode == Mode::Toggle) {
        if (const LayerStatus status = GetLayerStatus(chosen); status != LayerStatus::Current)
            SetLayerStatus(chosen, status == LayerStatus::Shown ? LayerStatus::Hidden : LayerStatus::Shown);
        return event.done();
    }
    // Emptied before the other layers are hidden, so that nothing on them stays selected.
    if (mode == Mode::ShowOnly)
        ClearSelection();
    // The chosen colour becomes the foreground first, and the loop then passes over it, so Show
    // Only cannot hide it.
    SetNewForeground(colorNumber, false);
    if (mode == Mode::ShowAll || mode == Mode::ShowOnly)
        for (const EntityHandle color : MembersOf(EntityHandle::Colors))
            if (color != chosen)
                SetLayerStatus(color, mode == Mode::ShowAll ? LayerStatus::Shown : LayerStatus::Hidden);
    return event.done();
}

}  // namespace tavrix
