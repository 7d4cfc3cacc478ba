/*
 * Keeps one selection for the whole program: an ordered list of handles, a table telling where a
 * handle stands in that list, and marks on the nodes of selected paths. The free functions work on
 * the single static object that LEStack() returns. Adding appends to the list and removal leaves a
 * hole in it, so the functions that hand out entries go through compacted() first. A change to the
 * entries ends in changed(), which drops the shared snapshot and reports; a change to the marks
 * alone only reports, since a snapshot holds no marks.
 */
#include "tavcore/selection.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <unordered_map>
#include <utility>

#include "tavcore/changes.h"
#include "tavcore/colors.h"
#include "tavcore/groups.h"
#include "tavcore/store/record_store.h"

namespace tavrix {
namespace {

/// Handles are small and dense, so where each entry stands is kept in an array indexed by handle: asking
/// and adding touch one word, and selecting thousands of objects allocates nothing per object.
struct Selection {
    static constexpr std::uint32_t kNotSelected = std::numeric_limits<std::uint32_t>::max();

    /// A removed entry leaves `None` behind until the order is next read.
    std::vector<EntityHandle> order;
    // While an object is selected, `order[positions[handle]]` is that object, holes included; code
    // that shifts the order must rewrite these.
    std::vector<std::uint32_t> positions;
    std::size_t count = 0;
    /// Only the paths under node edit have marks.
    std::unordered_map<EntityHandle, std::vector<bool>> nodeMarks;
    // Null until SnapshotSelection() fills it, and null again after the next change to the
    // entries.
    SelectionSnapshot snapshot;

    static std::size_t index(EntityHandle object) { return static_cast<std::size_t>(object); }

    bool contains(EntityHandle object) const {
        return index(object) < positions.size() && positions[index(object)] != kNotSelected;
    }

    /// False when the object is an entry already.
    bool insert(EntityHandle object, std::size_t position) {
        // Doubling keeps rising handles from resizing at each step: with 8 slots, handle 8 asks
        // for max(9, 16) and gets 16.
        if (index(object) >= positions.size())
            positions.resize(std::max(index(object) + 1, positions.size() * 2), kNotSelected);
        if (positions[index(object)] != kNotSelected)
            return false;
        positions[index(object)] = static_cast<std::uint32_t>(position);
        ++count;
        return true;
    }

    /// Where the entry stood, or nothing when it is not one.
    std::optional<std::size_t> erase(EntityHandle object) {
        if (!contains(object))
            return std::nullopt;
        const std::size_t position = std::exchange(positions[index(object)], kNotSelected);
        --count;
        // The marks leave with the entry, so a path that is removed and selected again starts with
        // no node marked.
        if (!nodeMarks.empty())
            nodeMarks.erase(object);
        return position;
    }

    std::vector<bool>* marksOf(EntityHandle object) {
        if (!contains(object))
            return nullptr;
        // Makes an empty set of marks on first use, so only callers about to write should come
        // here; findMarks() looks without making one.
        return &nodeMarks[object];
    }

    const std::vector<bool>* findMarks(EntityHandle object) const {
        const auto found = nodeMarks.find(object);
        return found == nodeMarks.end() ? nullptr : &found->second;
    }

    void clear() {
        // Resets only the slots of present entries, so clearing costs by the number selected, not
        // by the highest handle. Holes have no slot to reset.
        for (const EntityHandle entry : order)
            if (Valid(entry))
                positions[index(entry)] = kNotSelected;
        order.clear();
        count = 0;
        nodeMarks.clear();
    }

    const std::vector<EntityHandle>& compacted() {
        // The two sizes differ exactly when there are holes. With order {5, None, 9} and a count
        // of 2, the order becomes {5, 9} and the position of 9 drops from 2 to 1.
        if (order.size() != count) {
            std::erase(order, EntityHandle::None);
            for (std::size_t i = 0; i < order.size(); ++i)
                positions[index(order[i])] = static_cast<std::uint32_t>(i);
        }
        return order;
    }

    void changed() {
        // Dropped before the report, so that whoever answers it by asking for a snapshot gets the
        // new entries.
        snapshot.reset();
        ReportChange({Change::Kind::Selection});
    }
};

Selection& LEStack() {
    static Selection selection;
    return selection;
}

/// Whether an entry may stay selected: it lies in a layer of the present mode that shows, or in no layer.
/// A returning selection asks it of every entry, so it follows the records' links rather than reading
/// their contents, and asks about each layer once.
class ShownTest {
public:
    bool operator()(EntityHandle entry) {
        const EntityHandle owner = ObjPtr(entry)->owner;
        if (owner == EntityHandle::Groups)
            return CurrentLayers() == EntityHandle::DrawLayers && IsGroupSelectable(entry);
        EntityHandle layer = owner;
        while (Valid(layer) && KindOf(layer) != EntityKind::Layer)
            layer = ObjPtr(layer)->owner;
        // The walk outwards ended without meeting a layer, so no layer can hide the entry.
        if (!Valid(layer))
            return true;
        // The answers are not refreshed, so a test object should serve one pass and not be kept
        // while layers change.
        const auto known = std::ranges::find(layers_, layer, &std::pair<EntityHandle, bool>::first);
        if (known != layers_.end())
            return known->second;
        const bool shown =
            ObjPtr(layer)->owner == CurrentLayers() && GetLayerStatus(layer) != LayerStatus::Hidden;
        layers_.emplace_back(layer, shown);
        return shown;
    }

private:
    /// There are a few dozen at most.
    std::vector<std::pair<EntityHandle, bool>> layers_;
};

std::size_t NodeCount(EntityHandle object) {
    const Outline* path = ObjAs<Outline>(object);
    return path ? path->nodes().size() : 0;
}

}  // namespace

std::size_t SelectionCount() {
    return LEStack().count;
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
        // A member that is also an entry is left to its own turn, so no object is listed twice.
        // With entries {G, 7} and G holding 7 and 8, the result is {8, 7}.
        for (const EntityHandle member : GroupMembers(entry))
            if (!IsObjSelected(member))
                objects.push_back(member);
    }
    return objects;
}

bool IsObjSelected(EntityHandle object) {
    return LEStack().contains(object);
}

bool IsObjOrGroupSelected(EntityHandle object) {
    const int groupId = ObjPtr(object)->groupId;
    return IsObjSelected(object) || (groupId != 0 && IsObjSelected(FindGroupById(groupId)));
}

void AddToSelection(EntityHandle object) {
    Selection& selection = LEStack();
    // The position is the length of the order with its holes, which is where push_back puts the
    // handle next.
    if (!ObjExists(object) || !selection.insert(object, selection.order.size()))
        return;
    selection.order.push_back(object);
    selection.changed();
}

void RemoveFromSelection(EntityHandle object) {
    ReplaceInSelection(object, EntityHandle::None);
}

// The replacement takes over the place in the order but not the node marks. If it does not exist
// or is already an entry, the place becomes a hole, which is how RemoveFromSelection() works.
void ReplaceInSelection(EntityHandle object, EntityHandle replacement) {
    Selection& selection = LEStack();
    const std::optional<std::size_t> position = selection.erase(object);
    if (!position)
        return;
    const bool added = ObjExists(replacement) && selection.insert(replacement, *position);
    selection.order[*position] = added ? replacement : EntityHandle::None;
    selection.changed();
}

// Handles that do not exist and repeats are passed over, so the first occurrence sets the order.
void SetSelection(std::span<const EntityHandle> entries) {
    ClearSelection();
    for (const EntityHandle entry : entries)
        AddToSelection(entry);
}

void ClearSelection() {
    Selection& selection = LEStack();
    if (selection.order.empty())
        return;
    selection.clear();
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
    // Calls between two changes share one copy. Later changes let go of this pointer without
    // touching the list, so a holder's snapshot stays as it was.
    if (!selection.snapshot)
        selection.snapshot = std::make_shared<std::vector<EntityHandle>>(selection.compacted());
    return selection.snapshot;
}

void RestoreSelection(const SelectionSnapshot& entries) {
    std::vector<EntityHandle> wanted = *entries;
    ShownTest isShown;
    // Existence is asked first, because the layer test reads the entry's record.
    std::erase_if(wanted, [&](EntityHandle entry) { return !ObjExists(entry) || !isShown(entry); });
    // Setting equal entries again would lose the node marks and send needless reports.
    if (wanted != LEStack().compacted())
        SetSelection(wanted);
}

bool IsNodeMarked(EntityHandle path, std::size_t node) {
    const std::vector<bool>* marks = LEStack().findMarks(path);
    return marks && node < marks->size() && (*marks)[node];
}

void SetNodeMarked(EntityHandle path, std::size_t node, bool marked) {
    std::vector<bool>* marks = node < NodeCount(path) ? LEStack().marksOf(path) : nullptr;
    if (!marks)
        return;
    // The path may have gained or lost nodes since the marks were made; added ones start unmarked.
    marks->resize(NodeCount(path));
    (*marks)[node] = marked;
    ReportChange({Change::Kind::Selection});
}

void SetAllNodesSelected(EntityHandle path, bool marked) {
    if (std::vector<bool>* marks = LEStack().marksOf(path)) {
        marks->assign(NodeCount(path), marked);
        ReportChange({Change::Kind::Selection});
    }
}

bool PathHasNodeMarks(EntityHandle path) {
    const std::vector<bool>* marks = LEStack().findMarks(path);
    // Unmarking leaves a set of false values behind, so the presence of a set proves nothing and
    // its values must be searched.
    return marks && std::ranges::find(*marks, true) != marks->end();
}

bool AnyNodesMarked() {
    const Selection& selection = LEStack();
    return std::ranges::any_of(selection.nodeMarks, [](const auto& entry) {
        return std::ranges::find(entry.second, true) != entry.second.end();
    });
}

}  // namespace tavrix
