#include "tavcore/edit_bracket.h"

#include <algorithm>
#include <cassert>

#include "tavcore/changes.h"
#include "tavcore/document.h"
#include "tavcore/store/record_store.h"

namespace tavrix {
namespace {

struct UndoStep {
    Journal journal;
    /// The selection on the other side of the step.
    SelectionSnapshot selection;
};

struct History {
    std::vector<UndoStep> done;
    std::vector<UndoStep> undone;
    /// How long the journal was when each open bracket was opened, outermost first.
    std::vector<std::size_t> openBrackets;
    SelectionSnapshot selectionBeforeEdit;
};

History& TheHistory() {
    static History history;
    return history;
}

void Report(const Journal& journal) {
    if (journal.colorsChanged) {
        ReportChange({Change::Kind::Colors});
        RedrawDrawing();
    } else if (!journal.damage.empty()) {
        RedrawWorldRect(journal.damage);
    }
    ReportChange({Change::Kind::Selection});
}

/// Exchanging the entries, last first, restores the earlier state and leaves the later one in them.
/// Turned round, they are then the journal of the way back.
void Revert(std::span<Journal::Entry> entries) {
    std::ranges::reverse(entries);
    for (Journal::Entry& entry : entries)
        Store().exchange(entry);
}

/// The journal of a finished edit, in memory of its own size. The working journal keeps its room, so that
/// the next long edit journals without moving what it has journalled as it grows.
Journal TakeJournal(Journal& journal) {
    std::vector<Journal::Entry> room = std::move(journal.entries);
    Journal finished = std::exchange(journal, {});
    finished.entries.assign(std::make_move_iterator(room.begin()), std::make_move_iterator(room.end()));
    room.clear();
    journal.entries = std::move(room);
    return finished;
}

bool TakeStep(std::vector<UndoStep>& from, std::vector<UndoStep>& to) {
    if (from.empty() || !TheHistory().openBrackets.empty())
        return false;
    UndoStep& step = to.emplace_back(std::move(from.back()));
    from.pop_back();
    Revert(step.journal.entries);
    RestoreSelection(std::exchange(step.selection, SnapshotSelection()));
    DocState().modified = true;
    Report(step.journal);
    return true;
}

}  // namespace

EditBracket::EditBracket() {
    History& history = TheHistory();
    if (history.openBrackets.empty())
        history.selectionBeforeEdit = SnapshotSelection();
    history.openBrackets.push_back(Store().journal().entries.size());
    Store().startEpoch();
}

EditBracket::~EditBracket() {
    if (!open_)
        return;
    History& history = TheHistory();
    Journal& journal = Store().journal();
    const std::size_t start = history.openBrackets.back();
    history.openBrackets.pop_back();

    Revert(std::span(journal.entries).subspan(start));
    journal.entries.resize(start);
    Store().startEpoch();

    if (history.openBrackets.empty()) {
        RestoreSelection(history.selectionBeforeEdit);
        Report(std::exchange(journal, {}));
    } else {
        RestoreSelection(SnapshotSelection());
    }
}

void EditBracket::commit() {
    assert(open_);
    History& history = TheHistory();
    Journal& journal = Store().journal();
    if (history.openBrackets.size() == 1 && journal.groupLostMember)
        DeleteEmptyGroups();
    history.openBrackets.pop_back();
    open_ = false;
    if (!history.openBrackets.empty() || journal.entries.empty())
        return;

    history.undone.clear();
    history.done.push_back({TakeJournal(journal), std::move(history.selectionBeforeEdit)});
    DocState().modified = true;
    Report(history.done.back().journal);
}

StoreEdit::StoreEdit() {
    if (TheHistory().openBrackets.empty())
        bracket_.emplace();
}

StoreEdit::~StoreEdit() {
    if (bracket_)
        bracket_->commit();
}

bool CanUndo() {
    return !TheHistory().done.empty();
}

bool CanRedo() {
    return !TheHistory().undone.empty();
}

bool Undo() {
    return TakeStep(TheHistory().done, TheHistory().undone);
}

bool Redo() {
    return TakeStep(TheHistory().undone, TheHistory().done);
}

void ClearUndoHistory() {
    TheHistory().done.clear();
    TheHistory().undone.clear();
}

}  // namespace tavrix
