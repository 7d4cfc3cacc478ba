// Moving, turning, mirroring, scaling and copying objects. Every object keeps its kind and its handle.
// An operation that fails answers false and changes nothing.
#pragma once

#include <optional>
#include <vector>

#include "tavcore/store.h"

namespace tavrix {

/// The image of a record's own geometry. It is exact but for two cases: a turned rectangle cannot be skewed,
/// and takes the page's scale factors along its own sides instead; a panel is only moved and turned.
/// Nothing, when `map` flattens a text.
std::optional<EntityData> Transformed(const EntityData& data, const Affine& map);

/// An object with its members, or a group's objects.
[[nodiscard]] bool TransformObj(EntityHandle object, const Affine& map);

[[nodiscard]] bool TransformSelection(const Affine& map);

/// Copies the selected objects and groups, each to the front of its own list, and selects the copies instead.
[[nodiscard]] bool CopySelectionBy(Point shift);

/// Under node edit only the marked nodes of the selected paths move, with their handles; otherwise the
/// selected objects move whole.
[[nodiscard]] bool MoveSelectionBy(Point shift);

enum class Handles { MoveAlong, Stay };

/// Moves the nodes for which `moved` is set. An arc that has only one end moved becomes cubics.
Outline MoveNodes(const Outline& outline, std::vector<bool> moved, Point by, Handles handles);

}  // namespace tavrix
