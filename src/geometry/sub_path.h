// Cutting and joining paths. New paths keep the form of the path that they come from, and a cut
// ends exactly at the position's point, so two paths cut with one point can be joined there.
#pragma once

#include "geometry/path.h"

namespace tavrix {

/// What lies before a cut and what lies after it.
template <class T>
struct Halves {
    T first;
    T second;
};

/// `GEO_BADARG` unless `t` is in [0, 1]. Without `at`, the halves meet at the arc's own point.
GeoResult<Halves<ArcElement>> BZ_SplitArc(const ArcElement& arc, double t, std::optional<Point> at = {});

Halves<Element> BZ_SplitElement(const Element& element, double t, Point at);

/// The part of an element between two parameters, with the given ends.
Element BZ_ElementPiece(const Element& element, double tStart, Point start, double tEnd, Point end);

/// The path from one position to another. An empty range gives one element of no extent, and a range
/// that covers only a gap of a long-form path gives an empty path.
GeoResult<PathRecord> BZ_SubPath(const PathRecord& path, Wrap wrap, PathPosition from, PathPosition to);

/// A cut at an end of the path gives one element of no extent on that side.
GeoResult<Halves<PathRecord>> BZ_SplitPathAt(const PathRecord& path, const PathPosition& at);

/// `GEO_BADARG` when the paths do not meet or both are empty. An empty or degenerate one is left out.
GeoResult<PathRecord> BZ_JoinPaths(const PathRecord& first, const PathRecord& second);

/// Once round a closed path, from a position back to it.
GeoResult<PathRecord> BZ_RestartPathAt(const PathRecord& path, const PathPosition& at);

/// Joins in place. A short-form `addition` has to start where `path` ends.
GeoStatus BZ_AppendPath(PathRecord& path, const PathRecord& addition);

}  // namespace tavrix
