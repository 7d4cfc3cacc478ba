// What the commands on the selection share.
#pragma once

#include <functional>
#include <span>

#include "tavcore/affine.h"
#include "tavcore/selection.h"

namespace tavrix {

/// Edits every selected object in one undo step, which is taken back when `edit` fails or the user stops it.
bool EditEachSelected(const std::function<bool(EntityHandle)>& edit);

/// Transforms the selection, or copies of it that become the selection.
bool TransformSelectionOrCopy(const Affine& map, bool copy);

/// Selects the ungrouped objects of `layers` and, in draw mode, every group that shows.
void SelectEverything(std::span<const EntityHandle> layers);

}  // namespace tavrix
