// The changes that node editing makes, on outlines as values. A closed outline stays closed: its first and
// last nodes are one.
#pragma once

#include <optional>
#include <vector>

#include "tavcore/outline.h"

namespace tavrix {

/// Bends a curve, whose ends stay, so that its point at `t` moves by `by`. Its end tangents keep their
/// directions where they can, and a control point that lies on its end stays there.
Cubic BendCurve(const Cubic& curve, double t, Point by);

/// The outline with the segment that ends at `node` replaced.
Outline WithCurve(const Outline& outline, std::size_t node, const Cubic& curve);

/// The two segments that meet at a node, and the handles that shape them there.
class NodeJoint {
public:
    enum class Side { Incoming, Outgoing };

    /// What the opposite handle does when one is dragged.
    enum class Coupling {
        /// It stays in line, at its length.
        KeepSmooth,
        Independent,
        /// It comes into line, and a straight segment becomes a curve for that.
        MakeSmooth,
    };

    /// The outline's arcs become cubics.
    NodeJoint(const Outline& outline, std::size_t node);

    std::size_t node() const { return node_; }
    Point point() const { return outline_.nodes()[node_].end; }
    /// Nothing where there is no curve.
    std::optional<Point> handle(Side side) const;
    bool hasSegment(Side side) const { return segmentEnd(side).has_value(); }
    bool smooth() const;

    Outline reshaped(Side side, Point dragged, Coupling coupling) const;

private:
    std::optional<std::size_t> segmentEnd(Side side) const;
    void setHandle(std::vector<PathNodeRecord>& nodes, Side side, Point handle) const;

    Outline outline_;
    std::size_t node_;
};

}  // namespace tavrix
