// Deep copies of objects for tavcore's own operations, which copy many objects inside one bracket.
#pragma once

#include "tavcore/store.h"

namespace tavrix {

/// Copies an object with its members, shifted, at the front of `owner`. Unlike `CopyObj` it opens no
/// bracket of its own: the caller's takes everything back on a failure, and the records written for one
/// copy are not journalled again for the next.
[[nodiscard]] EntityHandle CopyWithinEdit(EntityHandle object, EntityHandle owner, Point shift);

}  // namespace tavrix
