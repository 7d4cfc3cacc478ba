// Deciding which members of a compound are holes, for drawings whose files do not say so.
#pragma once

#include "tavcore/handle.h"

namespace tavrix {

/// Turns every closed path of a compound so that one lying inside an even number of the others runs
/// counter-clockwise (solid) and one inside an odd number clockwise (a hole). Open paths stay as they are.
bool SetPathSolidHoleByNesting(EntityHandle compound);

}  // namespace tavrix
