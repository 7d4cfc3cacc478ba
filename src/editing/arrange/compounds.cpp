/*
 * Gathers the selected objects into compounds and takes compounds apart again. Each compound is
 * made in the layer of its members, so objects of different layers never share one. Both commands
 * end by selecting their results.
 */
#include <unordered_map>

#include "editing/arrange/arrange_commands.h"
#include "editing/arrange/selection_edit.h"
#include "tavcore/colors.h"
#include "tavcore/edit_bracket.h"
#include "tavcore/groups.h"
#include "tavcore/selection.h"

namespace tavrix {

int HF_Compound(ToolEventRecord& event) {
    std::unordered_map<EntityHandle, EntityHandle> compoundOfLayer;
    std::vector<EntityHandle> compounds;
    const bool made = EditEachSelected([&](EntityHandle object) {
        const EntityHandle layer = GetObjLayer(object);
        if (!Valid(layer) || KindOf(object) == EntityKind::Panel)
            return true;
        // The first object of a layer finds no valid handle here, so its compound is created;
        // later ones reuse it.
        EntityHandle& compound = compoundOfLayer[layer];
        if (!Valid(compound))
            compounds.push_back(compound = CreateObj(layer, CompoundRecord{}));
        return MoveObjToList(object, compound);
    });
    if (!made || compounds.empty())
        return event.nothingDone();
    SetSelection(compounds);
    return event.done();
}

int HF_UnCompound(ToolEventRecord& event) {
    if (SelectionCount() == 0)
        return event.nothingDone();

    EditBracket edit;
    std::vector<EntityHandle> released;
    for (const EntityHandle entry : SelectionEntries()) {
        if (KindOf(entry) != EntityKind::Compound) {
            released.push_back(entry);
            continue;
        }
        EntityHandle below = entry;
        for (const EntityHandle member : MembersOf(entry)) {
            // Each member goes after the one moved before it, so members A and B of compound C end
            // up as C, A, B and keep their order.
            if (!MoveObjAfter(member, std::exchange(below, member)))
                return event.nothingDone();
            AddObjToGroup(member, ObjPtr(entry)->groupId);
            released.push_back(member);
        }
        DeleteObj(entry);
    }
    edit.commit();
    SetSelection(released);
    return event.done();
}

}  // namespace tavrix
