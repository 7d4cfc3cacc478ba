// Points, tangents and second derivatives of elements and paths.
// A tangent that cannot be found is `HF_NOTHING`; a parameter out of range is `GEO_BADARG`.
#pragma once

#include "geometry/path.h"

namespace tavrix {

enum class EvalOrder {
    Point,
    Tangent,           ///< Of length 1.
    SecondDerivative,  ///< For an arc, the unit vector towards its centre.
};

GeoResult<Point> BZ_EvalLine(const Line& line, double t, EvalOrder order);

/// Where the derivative vanishes, the tangent is taken from the nearest distinct control point.
GeoResult<Point> BZ_EvalCurve(const Cubic& curve, double t, EvalOrder order);

/// A parameter within 1e-4 of an end is that end.
GeoResult<Point> BZ_EvalArc(const Arc& arc, double t, EvalOrder order);

GeoResult<Point> BZ_EvalElement(const Element& element, double t, EvalOrder order);

/// An element without a tangent borrows that of the nearest neighbour that has one.
GeoResult<Point> BZ_EvalPath(const PathRecord& path, std::size_t element, double t, EvalOrder order);

enum class TangentMode { Incoming, Outgoing };

/// The unit direction in which the path reaches or leaves a position; the two differ at a corner.
GeoResult<Point> BZ_TangentAt(const PathRecord& path, const PathPosition& position, TangentMode mode);

/// The first derivative at its true length; where it vanishes, the next leg of the control polygon.
GeoResult<Point> BZ_CurveDerivative(const Cubic& curve, double t);

}  // namespace tavrix
