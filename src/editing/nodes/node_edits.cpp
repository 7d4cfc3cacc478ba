/*
 * Computes changed curves and outlines as new values, without touching the store. A NodeJoint
 * keeps a copy of the outline without arcs, together with the node's number in that copy. Its
 * segmentEnd finds the node record that carries the segment on a side, and reading, setting and
 * coupling the handles all build on it. That is also where the first and last nodes of a closed
 * outline are joined up.
 */
#include "editing/nodes/node_edits.h"

#include <algorithm>

#include "tavcore/maths.h"

namespace tavrix {
namespace {

NodeJoint::Side Opposite(NodeJoint::Side side) {
    return side == NodeJoint::Side::Incoming ? NodeJoint::Side::Outgoing : NodeJoint::Side::Incoming;
}

}  // namespace

Cubic BendCurve(const Cubic& curve, double t, Point by) {
    // Close to an end, the controls would have to fly off to move the point at all.
    constexpr double kEndMargin = 0.05;
    constexpr double kLeastSineBetweenTangents = 0.2;
    t = std::clamp(t, kEndMargin, 1 - kEndMargin);
    const Point arm1 = curve.control1 - curve.start;
    const Point arm2 = curve.control2 - curve.end;
    // The weight is how far the curve's point moves when the control moves by one: 0.375 for
    // either control at t = 0.5. A control that lies on its end gets 0 and so stays there.
    const double weight1 = IsSamePoint(arm1, {}) ? 0 : 3 * (1 - t) * (1 - t) * t;
    const double weight2 = IsSamePoint(arm2, {}) ? 0 : 3 * (1 - t) * t * t;

    if (weight1 > 0 && weight2 > 0 &&
        std::abs(Cross(Normalized(arm1), Normalized(arm2))) > kLeastSineBetweenTangents) {
        // by = weight1 * a * arm1 + weight2 * b * arm2, where the arms grow by the shares a and b.
        constexpr double kLeastShare = 0.01;
        // Solves the equation above by cross products. With arms (2, 0) and (0, 2), t = 0.5 and by
        // = (0.75, 0), a is 1.5 / 4 / 0.375 = 1 and b is 0, so the first arm doubles and the point
        // moves by 0.375 * 2 = 0.75.
        const double a = Cross(by, arm2) / Cross(arm1, arm2) / weight1;
        const double b = Cross(arm1, by) / Cross(arm1, arm2) / weight2;
        // The lower limit keeps an arm from shrinking to nothing or turning round. Where it
        // applies, the point no longer follows `by` exactly.
        return {curve.start, curve.start + arm1 * std::max(1 + a, kLeastShare),
                curve.end + arm2 * std::max(1 + b, kLeastShare), curve.end};
    }
    // Taken when the tangents are nearly parallel or just one arm has a length. The controls share
    // the shift by weight, so the point still moves by exactly `by`: at t = 0.5 with both arms,
    // each moves by 0.375 / 0.28125 = 4/3 of it.
    const double total = weight1 * weight1 + weight2 * weight2;
    // Both controls lie on their ends, and the division below would be by zero.
    if (total == 0)
        return curve;
    return {curve.start, curve.control1 + by * (weight1 / total), curve.control2 + by * (weight2 / total),
            curve.end};
}

Outline WithCurve(const Outline& outline, std::size_t node, const Cubic& curve) {
    std::vector nodes(outline.nodes().begin(), outline.nodes().end());
    nodes[node].way = CurveDataRecord{curve.control1, curve.control2};
    return Outline(nodes);
}

// The node's new number is found by converting just the part of the outline up to it and counting
// the segments. If an arc before node 3 became three cubics, the node would be number 5.
NodeJoint::NodeJoint(const Outline& outline, std::size_t node)
    : outline_(outline.withoutArcs()),
      node_(Outline(outline.nodes().first(node + 1)).withoutArcs().segmentCount()) {}

// On a closed outline of 4 segments, the segment coming into node 0 ends at node 4, and the one
// leaving node 4 ends at node 1. At the ends of an open outline the missing side gives nothing.
// The result is at least 1, so a node before it exists.
std::optional<std::size_t> NodeJoint::segmentEnd(Side side) const {
    const std::size_t last = outline_.segmentCount();
    const bool incoming = side == Side::Incoming;
    if (node_ != (incoming ? 0 : last))
        return incoming ? node_ : node_ + 1;
    if (outline_.closed())
        return incoming ? last : 1;
    return std::nullopt;
}

std::optional<Point> NodeJoint::handle(Side side) const {
    const std::optional<std::size_t> end = segmentEnd(side);
    const CurveDataRecord* curve = end ? outline_.nodes()[*end].curve() : nullptr;
    if (!curve)
        return std::nullopt;
    return side == Side::Incoming ? curve->control2 : curve->control1;
}

bool NodeJoint::smooth() const {
    // Imported artwork has only a few decimals, so its smooth nodes are not exactly so.
    constexpr double kGreatestSine = 0.005;
    const std::optional<Point> in = handle(Side::Incoming);
    const std::optional<Point> out = handle(Side::Outgoing);
    if (!in || !out)
        return false;
    const Point arriving = Normalized(point() - *in);
    const Point leaving = Normalized(*out - point());
    // The cross product is also near zero when both handles point the same way, as at a cusp, and
    // the dot product rules that out.
    return Dot(arriving, leaving) > 0 && std::abs(Cross(arriving, leaving)) <= kGreatestSine;
}

void NodeJoint::setHandle(std::vector<PathNodeRecord>& nodes, Side side, Point handle) const {
    const std::optional<std::size_t> end = segmentEnd(side);
    if (!end)
        return;
    PathNodeRecord& node = nodes[*end];
    // A straight segment first becomes a curve with its controls on its ends, which leaves the
    // other end without a visible arm.
    if (!node.curve())
        node.way = CurveDataRecord{nodes[*end - 1].end, node.end};
    (side == Side::Incoming ? node.curve()->control2 : node.curve()->control1) = handle;
}

Outline NodeJoint::reshaped(Side side, Point dragged, Coupling coupling) const {
    std::vector nodes(outline_.nodes().begin(), outline_.nodes().end());
    setHandle(nodes, side, dragged);
    // A handle dropped on the node gives no direction to line up with, so the opposite one is left
    // alone.
    if (coupling != Coupling::Independent && !IsSamePoint(dragged, point())) {
        const Point opposite = handle(Opposite(side)).value_or(point());
        // The opposite handle keeps its length, or takes that of the dragged one if it has none.
        // With the node at (0, 0) and a drag to (3, 0), an opposite handle at (0, 2) goes to (-2,
        // 0), and a missing one appears at (-3, 0).
        const double length = Distance(point(), IsSamePoint(opposite, point()) ? dragged : opposite);
        setHandle(nodes, Opposite(side), PointTowards(point(), dragged, -length));
    }
    return Outline(nodes);
}

}  // namespace tavrix
