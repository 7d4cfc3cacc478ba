/*
 * Groups changes to the record store into steps that can be undone and redone. While a bracket is
 * open, changes gather in the store's journal; committing the outermost bracket moves the journal
 * into the history, and destroying an uncommitted one puts the old values back. Undo and redo swap
 * a step's entries with the store, so the same entries then serve the opposite direction. Brackets
 * form a stack and must close innermost first.
 */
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

void Exchange(Journal::Entry& entry) {
    Store().exchange(entry);
}

/// A step to undo holds the old values, which go back last first; one to redo holds the new ones, which
/// go back first to last.
bool TakeStep(std::vector<UndoStep>& from, std::vector<UndoStep>& to) {
    // While a bracket is open, the store holds changes that are not yet a step, and the finished
    // steps do not fit on top of them.
    if (from.empty() || !TheHistory().openBrackets.empty())
        return false;
    const bool undoing = &from == &TheHistory().done;
    UndoStep& step = to.emplace_back(std::move(from.back()));
    from.pop_back();
    if (undoing)
        step.journal.entries.forEachBackwardFrom(0, Exchange);
    else
        step.journal.entries.forEach(Exchange);
    // The present selection is captured before the stored one replaces it, and stays in the step
    // for the way back.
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

    // Only entries made since this bracket opened are taken back, newest first. If a value went
    // from 1 to 2 to 3, the entries hold 1 and 2, and going backward restores 2 and then 1.
    journal.entries.forEachBackwardFrom(start, Exchange);
    journal.entries.truncate(start);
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
    // This runs while the bracket is still open, so that the deletions join the same step.
    if (history.openBrackets.size() == 1 && journal.groupLostMember)
        DeleteEmptyGroups();
    history.openBrackets.pop_back();
    open_ = false;
    // An inner bracket leaves its entries for the outer one. An edit that changed nothing adds no
    // step and keeps what can be redone.
    if (!history.openBrackets.empty() || journal.entries.empty())
        return;

    journal.entries.shrinkToFit();
    history.undone.clear();
    history.done.push_back({std::exchange(journal, {}), std::move(history.selectionBeforeEdit)});
    DocState().modified = true;
    Report(history.done.back().journal);
}

// Inside an open bracket the edit joins it; alone, it becomes a step of its own.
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
