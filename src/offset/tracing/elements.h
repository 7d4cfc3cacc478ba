// Lines and arcs as both offset engines handle them. There are no cubics here, and no arc is much more than
// a half turn. Lengths are inches, and a positive distance goes to the left of the direction of travel.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "geometry/hits/element_hits.h"

namespace tavrix {

/// Elements in the order of travel.
using ElementChain = std::vector<Element>;

/// An end that comes this near to another element touches it.
inline constexpr double kTouchDistance = 3e-6;

/// The unit direction of travel.
Point ElementTangent(const Element& element, double t);

/// The element between two of its parameters.
Element CopyElementPiece(const Element& element, double from, double to);

/// The element with other ends. An arc keeps its sweep and so stays a true arc through both.
Element StretchElement(const Element& element, Point start, Point end);

/// A parallel line or a concentric arc. Nothing for an arc that the distance takes to or past its centre.
std::optional<Element> OffsetOneElement(const Element& element, double distance);

/// The arc's parameter in the direction of `point`, if the arc reaches there.
std::optional<double> ArcParamOfPoint(Point point, const ArcElement& arc);

/// The parameter at which the element passes `point` within `kTouchDistance`, if it does.
std::optional<double> ParamOfPointNear(Point point, const Element& element);

/// The true crossings, followed by each end of one element that touches the other. The latter cover what
/// rounding hides at a joint, and bound any stretch that the two share.
BoundedList<ElementHit, 6> ElementCrossings(const Element& a, const Element& b);

/// The area within a closed chain. Unlike a region's it is positive when counter-clockwise.
double ZOQ_PathArea(std::span<const Element> loop);

enum class Closure { Open, Closed };

/// The same way with no element shorter than `grain`, every joint exact, and straight runs as one line.
/// It is empty when nothing of that size remains.
ElementChain TidyChain(std::span<const Element> chain, Closure closure, double grain);

}  // namespace tavrix
