// The arc-based offset over region lists. Lengths are inches, and the results hold only cubics.
#pragma once

#include "geometry/regions.h"
#include "offset/arcs/path_offset.h"
#include "tavcore/handle.h"

namespace tavrix {

enum class OutlineSide {
    Inside,   ///< Towards each loop's own interior; with a fixed side, to its left.
    Outside,  ///< With a fixed side, to its right.
};

struct OutlineOffset {
    double distance = 0;   ///< Ring k lies k times as far away.
    double factor = 0.01;  ///< The joint tolerance, as a share of the ring's distance.
    OutlineSide side = OutlineSide::Outside;
    int rings = 1;
    JointKind join = JointKind::Round;
    CapKind cap = CapKind::Butt;
    /// The side goes by the direction of travel, so that holes shrink as their outlines grow.
    bool fixedSide = false;
};

/// The distance of the first ring, to the left of a path.
double BO_OutlineSide(const OutlineOffset& offset, bool counterClockwise);

/// The loops of one ring round a source, counted from 1.
GeoResult<LoopSet> BO_OffsetRing(const SourceElements& source, const OutlineOffset& offset, double toLeft,
                                 int ring);

/// The lines and arcs of all rings of each region and of its direct holes.
GeoResult<LoopSet> BO_OffsetLoopSet(const REGLIST& regions, const OutlineOffset& offset);

/// One region of cubics for each loop.
REGLIST BO_ResultToRegions(const LoopSet& loops, double tolerance);

/// Two levels deep; islands within holes are left out. With `unite`, only the edge of what the results of an
/// oriented tree fill remains. A distance of at most 0.0001 gives a copy.
GeoResult<REGLIST> BO_OffsetOutlines(const REGLIST& regions, const OutlineOffset& offset, bool unite = false);

/// Offsets the selected objects into one new compound. Only a single ring is united.
GeoStatus OffsetSelectionOutlines(EntityHandle owner, OutlineOffset offset, bool unite);

}  // namespace tavrix
