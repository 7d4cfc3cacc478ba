// The region offset engine: the outlines that lie at a distance, in inches, from those of a region list.
// Lines and arcs are offset exactly; cubics become lines and arcs first and cubics again at the end.
// Results run in the sense of their sources, so in an oriented tree `Right` grows the filled area.
#pragma once

#include "geometry/regions.h"
#include "offset/tracing/offset_loops.h"

namespace tavrix {

/// As seen in the direction of travel.
enum class OffsetSide { Left, Right };

/// How the gap at an outer corner is closed. The ends of an open path are cut off, round or square with it.
enum class JoinStyle { Bevel, Round, Mitre };

/// What becomes of an open path.
enum class OpenOffset {
    OneSide,  ///< It is offset to one side and stays open.
    Outline,  ///< A closed outline is put round it. The list drivers leave it out for `OffsetSide::Left`.
};

struct OffsetParams {
    double distance = 0;  ///< A negative one goes to the other side.
    double tolerance = 0;
    OffsetSide side = OffsetSide::Right;
    JoinStyle join = JoinStyle::Round;
    bool noConvert = false;  ///< The source holds no cubics; `GEO_BADARG` if it does.
    bool keepArcs = false;   ///< The results stay lines and arcs.
    /// The share of the tolerance by which lines and arcs that stay may be merged, for a caller that fits
    /// cubics to them later and needs the rest of the tolerance for that.
    double mergeShare = 1;
    /// The outline round an open path is cut off straight across at its ends, whatever the join.
    bool buttEnds = false;
};

/// The tolerance that an offset works to: at most a fifth of the distance, and at least 0.0001.
double BO_OffsetTolerance(double distance, double tolerance);

// One boundary; children are not looked at. One that vanishes gives an empty list, and a distance below the
// tolerance a copy. The pockets that a growing outline closes off come before it.

GeoResult<REGLIST> BO_OffsetRegion(const RegionNode& region, const OffsetParams& params);
GeoResult<REGLIST> BO_OffsetRegionOutline(const RegionNode& region, const OffsetParams& params);
GeoResult<REGLIST> BO_OffsetLoops(OpenOffset mode, Ring<LoopNode> loops, const OffsetParams& params);
GeoResult<REGLIST> BO_OffsetPath(OpenOffset mode, PathRecord path, const OffsetParams& params);

// Every boundary by itself, into one flat list. The results of different boundaries may cross.

/// The list's own regions.
GeoResult<REGLIST> BO_OffsetList(OpenOffset mode, const REGLIST& regions, const OffsetParams& params);
/// Each region, then its direct children.
GeoResult<REGLIST> BO_OffsetListWithChildren(OpenOffset mode, const REGLIST& regions,
                                             const OffsetParams& params);
/// The whole tree, children first.
GeoResult<REGLIST> BO_OffsetTree(OpenOffset mode, const REGLIST& regions, const OffsetParams& params);

// The same, with the results of each region and its children nested among themselves by containment.

GeoResult<REGLIST> BO_OffsetListNested(OpenOffset mode, const REGLIST& regions, const OffsetParams& params);
GeoResult<REGLIST> BO_OffsetTreeNested(OpenOffset mode, const REGLIST& regions, const OffsetParams& params);

/// Grows or shrinks the area that an oriented tree fills: where outlines run into each other or a hole
/// breaks through, only the edge of the area remains. The list is flat, and open results come last.
GeoResult<REGLIST> BO_OffsetUnited(OpenOffset mode, const REGLIST& regions, const OffsetParams& params);

/// The lines and arcs that `BO_OffsetUnited` unites, for a caller that unites them with others first.
/// Open results of `OpenOffset::OneSide` are left out.
GeoResult<LoopSet> BO_OffsetBoundaryLoops(OpenOffset mode, const REGLIST& regions,
                                          const OffsetParams& params);

/// `BO_OffsetUnited` with `unite`, else `BO_OffsetTree`, nested by containment.
GeoResult<REGLIST> BO_OffsetTreeAndNest(OpenOffset mode, const REGLIST& regions, bool unite,
                                        const OffsetParams& params);

}  // namespace tavrix
