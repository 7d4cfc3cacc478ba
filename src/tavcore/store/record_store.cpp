#include "tavcore/store/record_store.h"

#include <cassert>

#include "tavcore/selection.h"

namespace tavrix {

RecordStore& Store() {
    static RecordStore store;
    return store;
}

std::shared_ptr<const EntityContent> PlainContent(EntityData data) {
    return std::make_shared<EntityContent>(EntityContent{.data = std::move(data)});
}

RecordStore::RecordStore() {
    clear();
}

void RecordStore::clear() {
    using enum EntityHandle;
    slots_.clear();
    while (slots_.size() <= index(Root))
        slots_.emplace_back();
    for (const EntityHandle list : {Colors, Groups, Guides, DrawLayers, PanelLayers, RegMarks, Images, Root})
        slots_[index(list)].record.content = PlainContent(ListHeadRecord{});
    groupsByNumber_.clear();
    journal_ = {};
    ++revision_;
}

const Box& RecordStore::memberBox(EntityHandle list) const {
    std::optional<Box>& box = slots_[index(list)].memberBox;
    if (!box) {
        Box all;
        for (const EntityHandle member : MembersOf(list))
            all.add(GetObjBox(member));
        box = all;
    }
    return *box;
}

EntityHandle RecordStore::append(EntityHandle owner, std::shared_ptr<const EntityContent> content) {
    const auto handle = static_cast<EntityHandle>(slots_.size());
    slots_.emplace_back();
    if (const auto* group = std::get_if<GroupRecord>(&content->data))
        groupsByNumber_[group->number].push_back(handle);
    write(handle).content = std::move(content);
    link(handle, owner, read(owner).last);
    return handle;
}

void RecordStore::setContent(EntityHandle handle, std::shared_ptr<const EntityContent> content) {
    noteDamage(handle);
    write(handle).content = std::move(content);
    forgetBoxes(read(handle).owner);
    noteDamage(handle);
}

void RecordStore::setPattern(EntityHandle handle, Pattern pattern) {
    write(handle).pattern = pattern;
    noteDamage(handle);
}

void RecordStore::setGroupId(EntityHandle handle, int groupId) {
    journal_.groupLostMember |= read(handle).groupId != 0;
    write(handle).groupId = groupId;
}

void RecordStore::move(EntityHandle handle, EntityHandle owner, EntityHandle previous) {
    assert(previous != handle);
    unlink(handle);
    link(handle, owner, previous);
}

void RecordStore::erase(EntityHandle handle) {
    unlink(handle);
    discard(handle);
}

std::span<const EntityHandle> RecordStore::groupsEverNumbered(int number) const {
    const auto found = groupsByNumber_.find(number);
    return found == groupsByNumber_.end() ? std::span<const EntityHandle>() : found->second;
}

void RecordStore::exchange(Journal::Entry& entry) {
    Slot& slot = slots_[index(entry.handle)];
    std::swap(slot.record, entry.record);
    slot.memberBox.reset();
    forgetBoxes(slot.record.owner);
    forgetBoxes(entry.record.owner);
    ++revision_;
}

EntityRecord& RecordStore::write(EntityHandle handle) {
    Slot& slot = slots_[index(handle)];
    if (std::exchange(slot.journalledEpoch, epoch_) != epoch_)
        journal_.entries.emplace_back(Journal::Entry{handle, slot.record});
    ++revision_;
    return slot.record;
}

void RecordStore::link(EntityHandle handle, EntityHandle owner, EntityHandle previous) {
    const EntityHandle next = Valid(previous) ? read(previous).next : read(owner).first;
    EntityRecord& record = write(handle);
    record.owner = owner;
    record.previous = previous;
    record.next = next;
    (Valid(previous) ? write(previous).next : write(owner).first) = handle;
    (Valid(next) ? write(next).previous : write(owner).last) = handle;
    forgetBoxes(owner);
    noteDamage(handle);
}

void RecordStore::unlink(EntityHandle handle) {
    noteDamage(handle);
    const EntityRecord& record = read(handle);
    (Valid(record.previous) ? write(record.previous).next : write(record.owner).first) = record.next;
    (Valid(record.next) ? write(record.next).previous : write(record.owner).last) = record.previous;
    forgetBoxes(record.owner);
}

void RecordStore::discard(EntityHandle handle) {
    for (const EntityHandle member : MembersOf(handle))
        discard(member);
    journal_.groupLostMember |= read(handle).groupId != 0;
    RemoveFromSelection(handle);
    write(handle) = {};
}

void RecordStore::forgetBoxes(EntityHandle list) {
    for (; Valid(list) && slots_[index(list)].memberBox; list = read(list).owner)
        slots_[index(list)].memberBox.reset();
}

void RecordStore::noteDamage(EntityHandle handle) {
    switch (read(handle).kind()) {
    case EntityKind::Color:
    case EntityKind::Layer: journal_.colorsChanged = true; break;
    case EntityKind::Group: break;
    default: journal_.damage.add(GetObjBox(handle));
    }
}

}  // namespace tavrix
