/*
 * A group is a record that holds just a number; its objects stay on their layers and carry that
 * number in `groupId`. Membership is thus found by matching numbers in a scan of both layer lists,
 * cached by store revision. `Group` and `Ungroup` renumber the selected objects inside one bracket
 * and then set the selection anew.
 */
#include "tavcore/groups.h"

#include <algorithm>
#include <unordered_map>

#include "tavcore/colors.h"
#include "tavcore/selection.h"
#include "tavcore/store/record_store.h"

namespace tavrix {
namespace {

int GroupNumber(EntityHandle group) {
    return ObjAs<GroupRecord>(group)->number;
}

/// One pass over the drawing serves every question about groups until the store next changes.
const std::vector<EntityHandle>& MembersByNumber(int number) {
    static std::unordered_map<int, std::vector<EntityHandle>> members;
    static std::uint64_t revision = 0;
    // `exchange` stores the present revision and yields the old one, so the scan runs just when
    // the two differ.
    if (std::exchange(revision, StoreRevision()) != StoreRevision()) {
        members.clear();
        for (const EntityHandle layers : {EntityHandle::DrawLayers, EntityHandle::PanelLayers})
            for (const EntityHandle layer : MembersOf(layers))
                for (const EntityHandle object : MembersOf(layer))
                    if (const int groupId = ObjPtr(object)->groupId)
                        members[groupId].push_back(object);
    }
    // An unknown number gets an empty list. The reference lasts until the next rescan, so code
    // that writes to the store while walking needs the copy from `GroupMembers`.
    return members[number];
}

}  // namespace

// Gaps are not filled: 1, 2 and 5 give 6. The first number is 1, since 0 means ungrouped.
int NextGroupNumber() {
    int highest = 0;
    for (const EntityHandle group : MembersOf(EntityHandle::Groups))
        highest = std::max(highest, GroupNumber(group));
    return highest + 1;
}

// A number can be given out again after its group is deleted, so several records may share it; the
// one that exists is wanted.
EntityHandle FindGroupById(int number) {
    const std::span<const EntityHandle> candidates = Store().groupsEverNumbered(number);
    const auto group = std::ranges::find_if(candidates, ObjExists);
    return group == candidates.end() ? EntityHandle::None : *group;
}

// Number 0 takes the object out of its group. Objects inside a compound are skipped, as only those
// directly on a layer are scanned for membership.
void AddObjToGroup(EntityHandle object, int number) {
    const EntityRecord& record = *ObjPtr(object);
    if (record.groupId == number || KindOf(record.owner) != EntityKind::Layer)
        return;
    const StoreEdit edit;
    if (number != 0 && !Valid(FindGroupById(number)))
        Store().append(EntityHandle::Groups, PlainContent(GroupRecord{number}));
    Store().setGroupId(object, number);
}

std::vector<EntityHandle> GroupMembers(EntityHandle group) {
    return MembersByNumber(GroupNumber(group));
}

bool IsGroupSelectable(EntityHandle group) {
    return std::ranges::any_of(MembersByNumber(GroupNumber(group)), [](EntityHandle member) {
        return GetLayerStatus(ObjPtr(member)->owner) != LayerStatus::Hidden;
    });
}

void DeleteEmptyGroups() {
    std::vector<EntityHandle> groups = MembersOf(EntityHandle::Groups).toVector();
    // Picks all the empty groups before erasing, because an erase changes the revision and would
    // force a new scan for the next question.
    std::erase_if(groups, [](EntityHandle group) { return !MembersByNumber(GroupNumber(group)).empty(); });
    for (const EntityHandle group : groups)
        Store().erase(group);
}

bool Group() {
    std::vector<EntityHandle> objects = SelectedObjects();
    std::erase_if(objects, [](EntityHandle object) { return !Valid(GetObjLayer(object)); });
    if (SelectionCount() < 2 || objects.size() < 2 || CurrentLayers() != EntityHandle::DrawLayers)
        return false;

    EditBracket edit;
    const int number = NextGroupNumber();
    for (const EntityHandle object : objects)
        AddObjToGroup(object, number);
    edit.commit();
    SetSelection(std::array{FindGroupById(number)});
    return true;
}

bool Ungroup() {
    const std::vector<EntityHandle> objects = SelectedObjects();
    std::vector<EntityHandle> members = objects;
    // What remains was reached through a selected group and not selected itself.
    std::erase_if(members, IsObjSelected);
    if (members.empty())
        return false;

    EditBracket edit;
    for (const EntityHandle member : members)
        AddObjToGroup(member, 0);
    edit.commit();
    RestoreSelection(std::make_shared<std::vector<EntityHandle>>(objects));
    return true;
}

}  // namespace tavrix
