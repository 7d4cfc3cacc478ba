// Chamfers the ends of trap bands, so that no square corner of a band shows where two outlines cross.
// From each crossing a short ray is cast across the band, and the corner that it cuts off gives way to it.
#pragma once

#include "offset/trap/trap_groups.h"

namespace tavrix {

/// Trims the outlines and holes of `trapped` where they cross those of `other`. `type` is the trap that
/// made the bands, and `width` their width in inches. Both lists hold only lines and cubics.
GeoStatus BO_TrapCrossings(TrapType type, double width, const REGLIST& other, REGLIST& trapped);

}  // namespace tavrix
