// The inside of the object store: the records, their links, and the journal of their old values.
// Only tavcore's own operations use this. They check their arguments first and write inside a `StoreEdit`.
#pragma once

#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "tavcore/edit_bracket.h"
#include "tavcore/store.h"
#include "tavcore/store/chunked_list.h"
#include "tavcore/store/spare_blocks.h"

namespace tavrix {

inline constexpr std::size_t kFirstJournalChunk = 4;
inline constexpr std::size_t kLargestJournalChunk = 2048;
/// Largest chunks kept for the next journals when one is freed: about 3.7 MB, what an edit of some
/// 60,000 records fills.
inline constexpr std::size_t kSpareJournalChunks = 32;
inline constexpr std::size_t kSlotChunk = 1024;

/// What an edit did: the value that each record had before, and what has to be repainted.
struct Journal {
    struct Entry {
        EntityHandle handle;
        /// What the record is, kept with it to spare reading its content on the way back.
        std::uint8_t kind;
        /// The record's content did not change, and is left out here: going back changes its links alone.
        bool sameContent;
        EntityRecord record;
    };

    /// Exchanged last first, they restore the earlier state and are left holding the later one, which
    /// exchanging them first to last restores again.
    ChunkedList<Entry, kFirstJournalChunk, kLargestJournalChunk,
                SpareBlockAllocator<Entry, kLargestJournalChunk, kSpareJournalChunks>>
        entries;
    Box damage;
    bool colorsChanged = false;
    bool groupLostMember = false;
};

class RecordStore {
public:
    RecordStore();

    /// A record that does not exist, or no longer does, has no content.
    bool exists(EntityHandle handle) const { return index(handle) < slots_.size() && read(handle).content; }
    const EntityRecord& read(EntityHandle handle) const { return slots_[index(handle)].record; }
    /// The same as the record's own, without a visit to its content.
    EntityKind kind(EntityHandle handle) const { return static_cast<EntityKind>(slots_[index(handle)].kind); }
    /// The tight box of an object, or of all that a list holds. Not for groups, whose members lie
    /// elsewhere.
    const Box& box(EntityHandle handle) const;
    std::uint64_t revision() const { return revision_; }

    EntityHandle append(EntityHandle owner, std::shared_ptr<const EntityContent> content,
                        Pattern pattern = Pattern::Hollow);
    void setContent(EntityHandle handle, std::shared_ptr<const EntityContent> content);
    void setPattern(EntityHandle handle, Pattern pattern);
    void setGroupId(EntityHandle handle, int groupId);
    /// Puts a record after `previous` in `owner`, or first when that is `None`.
    void move(EntityHandle handle, EntityHandle owner, EntityHandle previous);
    /// Removes a record with all that it holds.
    void erase(EntityHandle handle);

    /// Every record of this number that was ever a group, whether or not it still exists.
    std::span<const EntityHandle> groupsEverNumbered(int number) const;

    Journal& journal() { return journal_; }
    /// From now on the first write to each record is journalled afresh.
    void startEpoch() { ++epoch_; }
    /// Exchanges a journalled value with the record's present one.
    void exchange(Journal::Entry& entry);
    /// Back to the fixed lists alone.
    void clear();

private:
    /// A record with what is read most often about it, kept beside its links so that walks and kinds
    /// seldom need its content, which lies elsewhere in memory. A drawing has a great many, so a slot
    /// fills one cache line exactly; the boxes lie beside the slots, in a list of their own.
    static constexpr std::size_t kCacheLine = 64;
    struct alignas(kCacheLine) Slot {
        EntityRecord record;
        std::uint8_t kind = static_cast<std::uint8_t>(EntityKind::ListHead);
        /// The box is known until the record changes, and worked out again when next asked for. If a
        /// list's box is unknown, so are those of all the lists that hold it.
        mutable bool boxKnown = false;
        /// Where in the journal the record was put in this epoch.
        std::uint32_t journalIndex = 0;
        std::uint64_t journalledEpoch = 0;
    };
    static_assert(sizeof(Slot) == kCacheLine);

    static std::size_t index(EntityHandle handle) { return static_cast<std::size_t>(handle); }
    EntityRecord& write(EntityHandle handle);
    /// Like `write`, and gives the record new content: the old content moves into the journal. All
    /// changes of content come this way, so that the journal knows of them.
    EntityRecord& replaceContent(EntityHandle handle, std::shared_ptr<const EntityContent> content);
    /// Whose box is known at once if it has no members.
    void setSlotContent(EntityHandle handle, std::shared_ptr<const EntityContent> content);
    void link(EntityHandle handle, EntityHandle owner, EntityHandle previous);
    void unlink(EntityHandle handle);
    void discard(EntityHandle handle);
    void forgetBoxes(EntityHandle list);
    void noteDamage(EntityHandle handle);

    ChunkedList<Slot, kSlotChunk, kSlotChunk> slots_;
    /// The box of each slot, good while the slot's `boxKnown` holds.
    mutable ChunkedList<Box, kSlotChunk, kSlotChunk> boxes_;
    std::unordered_map<int, std::vector<EntityHandle>> groupsByNumber_;
    Journal journal_;
    std::uint64_t epoch_ = 1;
    std::uint64_t revision_ = 0;
};

/// Inline, since almost every reading of the store starts here.
inline RecordStore& Store() {
    static RecordStore store;
    return store;
}

/// Makes one operation an undo step of its own when no bracket is open. It commits as it ends.
class StoreEdit {
public:
    StoreEdit();
    ~StoreEdit();

private:
    std::optional<EditBracket> bracket_;
};

/// The content of a record that has no geometry.
std::shared_ptr<const EntityContent> PlainContent(EntityData data);

/// The content of a drawing object, with its box and outlines worked out, or null when `data` is not
/// that of a sound one.
std::shared_ptr<const EntityContent> ObjectContent(EntityData data);
/// Whether `ObjectContent` takes a path: its numbers are finite, and it lies not absurdly far from the page.
bool IsSoundPath(const Outline& path);
bool IsSoundBox(const Box& box);

/// Puts an object last in `owner`, which must be able to hold it; `content` comes from `ObjectContent`.
EntityHandle AppendObj(EntityHandle owner, std::shared_ptr<const EntityContent> content, Pattern pattern);

/// Deletes the groups that have no objects.
void DeleteEmptyGroups();

/// Makes the first colour current and shows all.
void ResetLayerStatus();

/// The selection's entries, shared for as long as they do not change.
using SelectionSnapshot = std::shared_ptr<const std::vector<EntityHandle>>;
SelectionSnapshot SnapshotSelection();
/// Selects those of `entries` that still exist and show.
void RestoreSelection(const SelectionSnapshot& entries);

}  // namespace tavrix
