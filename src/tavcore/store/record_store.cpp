/*
 * Carries out changes to records and journals the old values so that they can be put back. Apart
 * from `clear` and `exchange`, changes pass through `write` or `replaceContent`, which save a
 * record the first time it is touched in an epoch. The public operations combine these with
 * `link`, `unlink` and `discard`, which also gather the damage to repaint and drop cached boxes. A
 * handle is a slot number, and an erased slot stays empty until `clear`.
 */
#include "tavcore/store/record_store.h"

#include <cassert>

#include "tavcore/selection.h"

namespace tavrix {
namespace {

bool HoldsMembers(EntityKind kind) {
    return kind == EntityKind::ListHead || kind == EntityKind::Layer || kind == EntityKind::Compound;
}

}  // namespace

std::shared_ptr<const EntityContent> PlainContent(EntityData data) {
    return std::make_shared<EntityContent>(EntityContent{.data = std::move(data)});
}

RecordStore::RecordStore() {
    clear();
}

void RecordStore::clear() {
    using enum EntityHandle;
    slots_.clear();
    boxes_.clear();
    while (slots_.size() <= index(Root)) {
        slots_.emplace_back();
        boxes_.emplace_back();
    }
    for (const EntityHandle list : {Colors, Groups, Guides, DrawLayers, PanelLayers, RegMarks, Images, Root})
        setSlotContent(list, PlainContent(ListHeadRecord{}));
    groupsByNumber_.clear();
    journal_ = {};
    // The revision goes on rising instead of starting over, so caches that compare it, such as the
    // group members, notice the change.
    ++revision_;
}

const Box& RecordStore::box(EntityHandle handle) const {
    const Slot& slot = slots_[index(handle)];
    if (!slot.boxKnown) {
        assert(kind(handle) != EntityKind::Group);
        // Asking for the members' boxes makes those known first, which keeps the rule that a
        // list's box is known only if those of the lists in it are.
        if (HoldsMembers(kind(handle))) {
            Box all;
            for (const EntityHandle member : MembersOf(handle))
                all.add(GetObjBox(member));
            boxes_[index(handle)] = all;
        } else {
            boxes_[index(handle)] = slot.record.content->box;
        }
        slot.boxKnown = true;
    }
    return boxes_[index(handle)];
}

EntityHandle RecordStore::append(EntityHandle owner, std::shared_ptr<const EntityContent> content,
                                 Pattern pattern) {
    const auto handle = static_cast<EntityHandle>(slots_.size());
    slots_.emplace_back();
    boxes_.emplace_back();
    // Noted before `content` is moved away. The entry is never removed on erase, as the record may
    // come back through the journal.
    if (const auto* group = std::get_if<GroupRecord>(&content->data))
        groupsByNumber_[group->number].push_back(handle);
    // The journal holds the empty record from before, so the pattern is written with the content.
    replaceContent(handle, std::move(content)).pattern = pattern;
    link(handle, owner, read(owner).last);
    return handle;
}

void RecordStore::setContent(EntityHandle handle, std::shared_ptr<const EntityContent> content) {
    // Damage is noted before and after, so that both the old place and the new one are repainted.
    noteDamage(handle);
    replaceContent(handle, std::move(content));
    forgetBoxes(read(handle).owner);
    noteDamage(handle);
}

void RecordStore::setPattern(EntityHandle handle, Pattern pattern) {
    write(handle).pattern = pattern;
    noteDamage(handle);
}

void RecordStore::setGroupId(EntityHandle handle, int groupId) {
    // Read before the write. Going from group 3 to 4 counts as a loss just as going to 0 does.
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
    // With the content left out, the entry's is null. This swap gives it the slot's, and the swap
    // of whole records below brings it back, so the slot ends with the old links and its content,
    // and the entry with the newer links and null again.
    if (entry.sameContent) {
        // The content stays with the record.
        std::swap(slot.record.content, entry.record.content);
    } else {
        std::swap(slot.kind, entry.kind);
        slot.boxKnown = false;
    }
    std::swap(slot.record, entry.record);
    // The record may have moved between lists, so both the owner it now has and the one it had
    // must forget their boxes.
    forgetBoxes(slot.record.owner);
    forgetBoxes(entry.record.owner);
    ++revision_;
}

EntityRecord& RecordStore::write(EntityHandle handle) {
    Slot& slot = slots_[index(handle)];
    if (std::exchange(slot.journalledEpoch, epoch_) != epoch_) {
        // Set aside, the content is not copied, so the record's neighbours are all that is touched.
        std::shared_ptr<const EntityContent> content = std::move(slot.record.content);
        slot.journalIndex = static_cast<std::uint32_t>(journal_.entries.size());
        journal_.entries.emplace_back(Journal::Entry{handle, slot.kind, true, slot.record});
        slot.record.content = std::move(content);
    }
    ++revision_;
    return slot.record;
}

EntityRecord& RecordStore::replaceContent(EntityHandle handle, std::shared_ptr<const EntityContent> content) {
    Slot& slot = slots_[index(handle)];
    // There are three cases. A first touch moves the whole record into the journal. If `write`
    // came earlier, its entry lacks the content, which is handed over now. If the entry already
    // has content, that is the oldest value and stays. Moving empties just the content pointer;
    // the links are plain values and remain in the slot, where `setContent` reads the owner
    // afterwards.
    if (std::exchange(slot.journalledEpoch, epoch_) != epoch_) {
        slot.journalIndex = static_cast<std::uint32_t>(journal_.entries.size());
        journal_.entries.emplace_back(Journal::Entry{handle, slot.kind, false, std::move(slot.record)});
    } else if (Journal::Entry& entry = journal_.entries[slot.journalIndex]; entry.sameContent) {
        entry.record.content = std::move(slot.record.content);
        entry.sameContent = false;
    }
    ++revision_;
    setSlotContent(handle, std::move(content));
    return slot.record;
}

void RecordStore::link(EntityHandle handle, EntityHandle owner, EntityHandle previous) {
    // Found before anything is written. Linking X after A in A B gives `next` = B, then A and B
    // are both pointed at X. Without a neighbour on one side, the owner's `first` or `last` takes
    // its place.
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
    // Must come first, while the record is still in place. Its own links are left as they were for
    // `link` or `discard` to overwrite.
    noteDamage(handle);
    const EntityRecord& record = read(handle);
    (Valid(record.previous) ? write(record.previous).next : write(record.owner).first) = record.next;
    (Valid(record.next) ? write(record.next).previous : write(record.owner).last) = record.previous;
    forgetBoxes(record.owner);
}

void RecordStore::discard(EntityHandle handle) {
    // Members are emptied without being unlinked one by one, since their whole list goes with the
    // owner.
    for (const EntityHandle member : MembersOf(handle))
        discard(member);
    journal_.groupLostMember |= read(handle).groupId != 0;
    RemoveFromSelection(handle);
    replaceContent(handle, nullptr) = {};
}

void RecordStore::setSlotContent(EntityHandle handle, std::shared_ptr<const EntityContent> content) {
    Slot& slot = slots_[index(handle)];
    // The kind is the index of the variant's alternative, so `EntityKind` and `EntityData` must
    // keep the same order.
    const EntityKind kind = content ? static_cast<EntityKind>(content->data.index()) : EntityKind::ListHead;
    slot.kind = static_cast<std::uint8_t>(kind);
    slot.boxKnown = content && !HoldsMembers(kind) && kind != EntityKind::Group;
    if (slot.boxKnown)
        boxes_[index(handle)] = content->box;
    slot.record.content = std::move(content);
}

void RecordStore::forgetBoxes(EntityHandle list) {
    // Stopping at the first unknown box is enough, because the lists above it are then unknown
    // too. This keeps repeated changes in one list cheap.
    for (; Valid(list) && slots_[index(list)].boxKnown; list = read(list).owner)
        slots_[index(list)].boxKnown = false;
}

void RecordStore::noteDamage(EntityHandle handle) {
    switch (kind(handle)) {
    case EntityKind::Color:
    case EntityKind::Layer: journal_.colorsChanged = true; break;
    case EntityKind::Group: break;
    default: journal_.damage.add(GetObjBox(handle));
    }
}

}  // namespace tavrix
