// Choosing, among nested outlines that do not cross, those that bound the result of an operation.
// An outline's depth is the winding number, of all operands together, just outside it.
#pragma once

#include <unordered_map>

#include "boolean/combine/combine.h"

namespace tavrix {

/// Outlines that coincide count as one outline that goes round as often as they do together; the others
/// count once.
using Multiplicities = std::unordered_map<const RegionNode*, int>;

/// Marks each region of a tree with its depth: the list's with `depth`, the children of a counter-clockwise
/// region one deeper and those of a clockwise one one shallower.
void BO_MarkDepth(int depth, REGLIST& regions, const Multiplicities& multiplicities = {});

/// Keeps the outlines that part covered from uncovered ground, where covered means a winding of at least
/// `covered`. Those that go carry their children up to their own level, where these are judged in turn.
void BO_KeepByDepth(int covered, REGLIST& regions, const Multiplicities& multiplicities = {});

/// The winding at which ground is covered by the mode's result: once for union, difference and separation,
/// by both for intersection.
int CoveredWinding(CombineMode mode);

/// Outlines that coincide bound nothing between them: those that run opposite ways cancel, and of those that
/// run the same way one stays, counted as often as they were. The count of each one kept that counts more
/// than once is returned.
Multiplicities BO_MergeCoincident(REGLIST& outlines);

}  // namespace tavrix
