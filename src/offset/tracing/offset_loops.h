// What both offset engines do between choosing their joins and fitting cubics: from chains of lines and arcs
// to the simple loops at a distance from them. `grain` is the size, in inches, below which detail is dropped.
#pragma once

#include "geometry/status.h"
#include "offset/tracing/raw_outline.h"

namespace tavrix {

using LoopSet = std::vector<ElementChain>;

/// Which way a closed chain runs: 1 counter-clockwise, -1 clockwise.
int ChainSense(std::span<const Element> loop);

/// The offset of a closed chain, in its sense `sense` as `ChainSense` gives it. When the chain grows, the
/// pockets that it closes off run the other way and come before it. The sense is the caller's to give since
/// a tidy chain may enclose nothing: a slit narrower than the grain tidies to a chain that runs out and back.
GeoResult<LoopSet> BO_ResolveOffsetLoop(std::span<const Element> source, int sense, double distance,
                                        double grain, const CornerJoin& join);

/// The loops round an open chain: counter-clockwise for a negative distance, else clockwise.
/// `join` also makes the caps.
GeoResult<LoopSet> BO_CloseOpenOutline(std::span<const Element> source, double distance, double grain,
                                       const CornerJoin& join);

/// Whether a corner of such an outline, which runs along `source` and back, is one of the source's ends.
inline bool IsPathEnd(const OuterCorner& corner, std::span<const Element> source) {
    return (corner.index + 1) % source.size() == 0;
}

/// The offset of an open chain to one side: open chains, and a loop for each pocket.
GeoResult<LoopSet> BO_OpenOffsetEnds(std::span<const Element> source, double distance, double grain,
                                     const CornerJoin& join);

/// The edge of the area that more counter-clockwise than clockwise loops enclose. The loops must be tidy
/// and none may cross or touch itself, as those of an offset are.
GeoResult<LoopSet> UniteOffsetLoops(const LoopSet& loops, double grain);

/// Drops the loops that enclose no more than `area`.
void DropMinorLoops(LoopSet& loops, double area);

ElementChain ReversedChain(std::span<const Element> chain);

}  // namespace tavrix
