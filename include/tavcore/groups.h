// Groups: objects of any colours that are selected and changed as one. Groups do not nest.
// An object names its group by number; the group's record is what the selection holds.
#pragma once

#include <vector>

#include "tavcore/handle.h"

namespace tavrix {

/// A number above that of every group: what a merge adds to the numbers of a file.
int NextGroupNumber();

/// `None` when no group has this number.
EntityHandle FindGroupById(int number);

/// Puts an object in the group of this number, which is made if need be; 0 takes it out of its group.
/// Only the objects of layers belong to groups, so this does nothing for a member of a compound.
void AddObjToGroup(EntityHandle object, int number);

/// A group's objects, bottom first.
std::vector<EntityHandle> GroupMembers(EntityHandle group);

/// False when all its objects are hidden.
bool IsGroupSelectable(EntityHandle group);

/// Makes one group of the selection and selects it. It takes at least two entries, in draw mode.
bool Group();
/// Dissolves the selected groups and selects their objects. False when there is none.
bool Ungroup();

}  // namespace tavrix
