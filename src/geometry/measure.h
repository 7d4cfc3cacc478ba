// Lengths along elements and paths, and the side or sense in which they run. Lengths are inches.
#pragma once

#include "geometry/path.h"
#include "geometry/vectors.h"

namespace tavrix {

/// True unless the control points lie on opposite sides of the chord.
bool BZ_CtrlSameSide(const Cubic& curve);

/// How far a cubic strays from its chord at most: the farther control point's distance from the chord,
/// times 4/9 when both controls lie clearly on one side of it and 3/4 otherwise.
double BZ_CubicChordBound(const Cubic& curve);

/// An estimate from chord and control polygon; for a quarter circle it is 1.3% short.
double BZ_BezierLength(const Cubic& curve);

double BZ_ElementLength(const Element& element);
double BZ_PathLength(const PathRecord& path);

/// The length forward from one position to another, running on over the path's end if need be.
GeoResult<double> BZ_LengthBetween(const PathRecord& path, const PathPosition& from, const PathPosition& to);

/// The side of the first of the path's points that is off the line.
LineSide BZ_PathSideOfLine(const Line& line, const PathRecord& path);

struct ChainArea {
    double area = 0;      ///< Never negative.
    int orientation = 0;  ///< 1 clockwise, -1 counter-clockwise, 0 for no area.
};

/// The area within a closed chain of cubics, given as a start and three points for each.
ChainArea BZ_PointsArea(std::span<const Point> points);

}  // namespace tavrix
