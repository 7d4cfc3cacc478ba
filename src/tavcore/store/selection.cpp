#include "tavcore/selection.h"

#include <algorithm>
#include <unordered_map>

#include "tavcore/changes.h"
#include "tavcore/colors.h"
#include "tavcore/groups.h"
#include "tavcore/store/record_store.h"

namespace tavrix {
namespace {

struct Selection {
    struct Entry {
        std::size_t position;
        std::vector<bool> nodeMarks;
    };

    /// A removed entry leaves `None` behind until the order is next read.
    std::vector<EntityHandle> order;
    std::unordered_map<EntityHandle, Entry> entries;
    SelectionSnapshot snapshot;

    Entry* find(EntityHandle object) {
        const auto found = entries.find(object);
        return found == entries.end() ? nullptr : &found->second;
    }

    const std::vector<EntityHandle>& compacted() {
        if (std::erase(order, EntityHandle::None) > 0)
            for (std::size_t i = 0; i < order.size(); ++i)
                entries[order[i]].position = i;
        return order;
    }

    void changed() {
        snapshot.reset();
        ReportChange({Change::Kind::Selection});
    }
};

Selection& LEStack() {
    static Selection selection;
    return selection;
}

bool IsShown(EntityHandle entry) {
    if (KindOf(entry) == EntityKind::Group)
        return CurrentLayers() == EntityHandle::DrawLayers && IsGroupSelectable(entry);
    const EntityHandle layer = GetObjLayer(entry);
    return !Valid(layer) ||
           (ObjPtr(layer)->owner == CurrentLayers() && GetLayerStatus(layer) != LayerStatus::Hidden);
}

std::size_t NodeCount(EntityHandle object) {
    const Outline* path = ObjAs<Outline>(object);
    return path ? path->nodes().size() : 0;
}

}  // namespace

std::size_t SelectionCount() {
    return LEStack().entries.size();
}

std::vector<EntityHandle> SelectionEntries() {
    return LEStack().compacted();
}

std::vector<EntityHandle> SelectedObjects() {
    std::vector<EntityHandle> objects;
    for (const EntityHandle entry : LEStack().compacted()) {
        if (KindOf(entry) != EntityKind::Group) {
            objects.push_back(entry);
            continue;
        }
        for (const EntityHandle member : GroupMembers(entry))
            if (!IsObjSelected(member))
                objects.push_back(member);
    }
    return objects;
}

bool IsObjSelected(EntityHandle object) {
    return LEStack().entries.contains(object);
}

bool IsObjOrGroupSelected(EntityHandle object) {
    const int groupId = ObjPtr(object)->groupId;
    return IsObjSelected(object) || (groupId != 0 && IsObjSelected(FindGroupById(groupId)));
}

void AddToSelection(EntityHandle object) {
    Selection& selection = LEStack();
    if (!ObjExists(object) ||
        !selection.entries.try_emplace(object, Selection::Entry{selection.order.size()}).second)
        return;
    selection.order.push_back(object);
    selection.changed();
}

void RemoveFromSelection(EntityHandle object) {
    ReplaceInSelection(object, EntityHandle::None);
}

void ReplaceInSelection(EntityHandle object, EntityHandle replacement) {
    Selection& selection = LEStack();
    const auto removed = selection.entries.extract(object);
    if (!removed)
        return;
    const std::size_t position = removed.mapped().position;
    const bool added = ObjExists(replacement) &&
                       selection.entries.try_emplace(replacement, Selection::Entry{position}).second;
    selection.order[position] = added ? replacement : EntityHandle::None;
    selection.changed();
}

void SetSelection(std::span<const EntityHandle> entries) {
    ClearSelection();
    for (const EntityHandle entry : entries)
        AddToSelection(entry);
}

void ClearSelection() {
    Selection& selection = LEStack();
    if (selection.order.empty())
        return;
    selection = {};
    selection.changed();
}

Box GetSelectionBox() {
    Box box;
    for (const EntityHandle entry : LEStack().compacted())
        box.add(GetObjBox(entry));
    return box;
}

SelectionSnapshot SnapshotSelection() {
    Selection& selection = LEStack();
    if (!selection.snapshot)
        selection.snapshot = std::make_shared<std::vector<EntityHandle>>(selection.compacted());
    return selection.snapshot;
}

void RestoreSelection(const SelectionSnapshot& entries) {
    std::vector<EntityHandle> wanted = *entries;
    std::erase_if(wanted, [](EntityHandle entry) { return !ObjExists(entry) || !IsShown(entry); });
    if (wanted != LEStack().compacted())
        SetSelection(wanted);
}

bool IsNodeMarked(EntityHandle path, std::size_t node) {
    const Selection::Entry* entry = LEStack().find(path);
    return entry && node < entry->nodeMarks.size() && entry->nodeMarks[node];
}

void SetNodeMarked(EntityHandle path, std::size_t node, bool marked) {
    Selection::Entry* entry = LEStack().find(path);
    if (!entry || node >= NodeCount(path))
        return;
    entry->nodeMarks.resize(NodeCount(path));
    entry->nodeMarks[node] = marked;
    ReportChange({Change::Kind::Selection});
}

void SetAllNodesSelected(EntityHandle path, bool marked) {
    if (Selection::Entry* entry = LEStack().find(path)) {
        entry->nodeMarks.assign(NodeCount(path), marked);
        ReportChange({Change::Kind::Selection});
    }
}

bool PathHasNodeMarks(EntityHandle path) {
    const Selection::Entry* entry = LEStack().find(path);
    return entry &&
           std::find(entry->nodeMarks.begin(), entry->nodeMarks.end(), true) != entry->nodeMarks.end();
}

bool AnyNodesMarked() {
    return std::ranges::any_of(LEStack().compacted(), PathHasNodeMarks);
}

}  // namespace tavrix
