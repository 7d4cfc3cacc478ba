// What the commands on the selection share.
#pragma once

#include <functional>
#include <span>

#include "tavcore/affine.h"
#include "tavcore/handle.h"

namespace tavrix {

/// Runs `edit` as one undo step, which is taken back when it fails. The user is told when the drawing
/// refused it, though not when he stopped it himself.
bool ReportedEdit(const std::function<bool()>& edit);

/// Edits every selected object in one undo step, as `ReportedEdit` does.
bool EditEachSelected(const std::function<bool(EntityHandle)>& edit);

/// Transforms the selection, or copies of it that become the selection.
bool TransformSelectionOrCopy(const Affine& map, bool copy);

enum class Groups { Shown, All };

/// Selects the ungrouped objects of `layers` and, in draw mode, the groups: those that show, or all of them.
void SelectEverything(std::span<const EntityHandle> layers, Groups groups = Groups::Shown);

}  // namespace tavrix
