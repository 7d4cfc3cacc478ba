// The arc-based offset of a drawing object, written straight into the store as new paths.
#pragma once

#include "offset/arcs/outline_offset.h"

namespace tavrix {

/// Makes a path in `owner` for each loop of each ring, all in one undo step; a failure makes nothing.
/// The results of a compound are gathered in a new compound, unless `inPlace`. The outlines of anything
/// but a plain path always have a fixed side, so that its holes shrink as it grows.
GeoStatus OffsetEntity(EntityHandle entity, EntityHandle owner, const OutlineOffset& offset,
                       bool inPlace = false);

}  // namespace tavrix
