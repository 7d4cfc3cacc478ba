// Undo and redo. Everything that the store does between the opening and the commit of the outermost
// bracket is one undo step.
#pragma once

namespace tavrix {

/// A scope guard. Brackets nest; one that is left without `commit` takes back all that was done inside it.
class EditBracket {
public:
    EditBracket();
    ~EditBracket();
    EditBracket(const EditBracket&) = delete;
    EditBracket& operator=(const EditBracket&) = delete;

    /// Closes the bracket. The outermost one marks the drawing as modified, if anything changed.
    void commit();

private:
    bool open_ = true;
};

bool CanUndo();
bool CanRedo();

/// Each also brings back the selection of that time. They do nothing while a bracket is open.
bool Undo();
bool Redo();

/// Makes the drawing as it now is the earliest that Undo can reach, as after opening a file.
void ClearUndoHistory();

}  // namespace tavrix
