// The selection: objects and groups in the order in which they were picked, none twice.
// Adding, removing and asking cost O(1), and a deleted object leaves it by itself.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "tavcore/box.h"
#include "tavcore/handle.h"

namespace tavrix {

std::size_t SelectionCount();

/// The entries as picked, with each group as its one record.
std::vector<EntityHandle> SelectionEntries();

/// The selected objects, with each group replaced by its objects. It is a copy, so a walk may delete on its
/// way.
std::vector<EntityHandle> SelectedObjects();

/// True when the object is an entry itself.
bool IsObjSelected(EntityHandle object);
/// True also when it is selected through its group.
bool IsObjOrGroupSelected(EntityHandle object);

void AddToSelection(EntityHandle object);
void RemoveFromSelection(EntityHandle object);
/// `replacement` takes the place of `object` in the order, if that is selected.
void ReplaceInSelection(EntityHandle object, EntityHandle replacement);
void SetSelection(std::span<const EntityHandle> entries);
void ClearSelection();

Box GetSelectionBox();

// The nodes of a selected path can be marked for node editing. The marks go when it leaves the selection.

bool IsNodeMarked(EntityHandle path, std::size_t node);
void SetNodeMarked(EntityHandle path, std::size_t node, bool marked);
void SetAllNodesSelected(EntityHandle path, bool marked);
bool PathHasNodeMarks(EntityHandle path);
bool AnyNodesMarked();

}  // namespace tavrix
