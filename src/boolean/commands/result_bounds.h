// Bounds that the area of a combined result must keep whatever the engine did to reach it, so that a
// command can refuse a result that is plainly wrong. Areas are square inches of filled regions; the trees
// are oriented by nesting, so that holes run against the outline that holds them.
#pragma once

#include <vector>

#include "boolean/combine/arrangement.h"
#include "boolean/combine/result_check.h"
#include "geometry/regions.h"

namespace tavrix {

/// One operand of an operation: what each of its top-level regions fills, by itself.
struct OperandAreas {
    explicit OperandAreas(const REGLIST& regions);

    std::vector<double> regions;
    double total = 0;
    /// By how much a sound result may differ from the exact one where the engine takes nearly coincident
    /// pieces as one, at the widest distance at which it does.
    double slack = 0;
    Box box;
};

/// By how much a sound result may differ in area from the exact one near a region's outlines and its
/// descendants', at the widest distance at which the engine takes pieces as one.
double BO_AreaSlack(const RegionNode& region);

// Each is `GEO_UNVERIFIED` for a result that breaks its bounds, and else `GEO_OK`. An empty result counts
// as one that fills nothing.

/// A union of one list fills at least its largest region and at most all of them together.
GeoStatus BO_CheckUnion(const OperandAreas& parts, const REGLIST& result);

/// The outlines of a union lie apart: no corner of one top-level region lies in the material of another.
/// A few corners of each are tried, and those within a millionth of an inch of the other's outline or of one
/// of its holes' are not.
GeoStatus BO_CheckApart(const REGLIST& result);

/// `a` minus `b` fills no more than `a`, and each region of `a` keeps at least what `b` cannot cover.
/// Nothing is left only where `b` could cover all of `a`.
GeoStatus BO_CheckDifference(const OperandAreas& a, const OperandAreas& b, const REGLIST& result);

/// Each pair of regions has in common no more than the smaller of them.
GeoStatus BO_CheckIntersection(const OperandAreas& a, const OperandAreas& b, const REGLIST& result);

/// Both differences, so at least what each keeps and at most both; nothing only for two equal operands.
GeoStatus BO_CheckXor(const OperandAreas& a, const OperandAreas& b, const REGLIST& result);

/// Two results that share out one whole along the outlines of `cut`: what is left of `whole` and what
/// was taken from it fill the whole together.
GeoStatus BO_CheckShares(const OperandAreas& whole, const OperandAreas& cut, const REGLIST& left,
                         const REGLIST& taken);

}  // namespace tavrix
