/*
 * Converts outlines to painter paths in device coordinates while keeping every coordinate within a
 * border around the view. An outline whose box fits inside the border passes through unchanged. In
 * any other, lines are clamped to the border, and curves are halved until a piece fits inside it
 * or is out of sight and can become a chord.
 */
#include "tavcore/view/device_path.h"

#include <algorithm>
#include <array>

#include "tavcore/curve_maths.h"
#include "tavcore/render.h"

namespace tavrix {
namespace {

constexpr double kPenReachPixels = 50;
constexpr double kBorderPixels = 2000;
/// Enough halvings to bring any curve that the store accepts down to the border at the greatest zoom.
constexpr int kMostHalvings = 60;

}  // namespace

Box TransformedBox(const Box& box, const Affine& map) {
    if (box.empty())
        return box;
    // All four corners are needed because the map may turn the box. A unit square turned by 45
    // degrees sends these first two to (0, 0) and (0, 1.41), a box without width; the other two
    // widen it.
    return Box::spanning(map(box.bottomLeft()), map(box.topRight()))
        .add(map(box.topLeft()))
        .add(map(box.bottomRight()));
}

// The border is made from the visible box, so that member must stay declared first.
DevicePathBuilder::DevicePathBuilder(const ViewRecord& view, const Affine& pageTransform)
    : toDevice_(pageTransform.then(view.toWindow())),
      visible_(TransformedBox(view.worldRect(), view.toWindow()).grown(kPenReachPixels)),
      border_(visible_.grown(kBorderPixels)) {}

void DevicePathBuilder::add(const Outline& outline, QPainterPath& path) const {
    if (outline.hasArcs())
        return add(outline.withoutArcs(), path);

    const bool nearby = border_.contains(TransformedBox(outline.box(), toDevice_));
    Point from = toDevice_(outline.start());
    path.moveTo(clamped(from));
    for (const PathNodeRecord& node : outline.nodes().subspan(1)) {
        const Point to = toDevice_(node.end);
        const CurveDataRecord* curve = node.curve();
        if (curve && nearby)
            path.cubicTo(ToQPointF(toDevice_(curve->control1)), ToQPointF(toDevice_(curve->control2)),
                         ToQPointF(to));
        else if (curve)
            addClipped({from, toDevice_(curve->control1), toDevice_(curve->control2), to}, path, 0);
        else if (nearby)
            path.lineTo(ToQPointF(to));
        else
            addClipped({from, to}, path);
        from = to;
    }
}

/// Between its crossings with the border's four lines, clamping takes a line to a line.
void DevicePathBuilder::addClipped(const Line& line, QPainterPath& path) const {
    const auto reaches = [](double level, double from, double to) {
        // A line parallel to the border never crosses it; 0 avoids the division and is dropped by
        // the test below.
        return from == to ? 0 : (level - from) / (to - from);
    };
    const auto [start, end] = line;
    std::array crossings{reaches(border_.left, start.x, end.x), reaches(border_.right, start.x, end.x),
                         reaches(border_.bottom, start.y, end.y), reaches(border_.top, start.y, end.y)};
    // The crossings must be visited in the order of travel. With a border from 0 to 100, a line
    // from (-100, 50) to (100, 250) bends at t = 0.25 and 0.5, both clamped to (0, 100). Joining
    // only its clamped ends would cut across the view instead.
    std::ranges::sort(crossings);
    for (const double t : crossings)
        if (t > 0 && t < 1)
            path.lineTo(clamped(line.at(t)));
    path.lineTo(clamped(line.end));
}

/// A curve that does not show can give way to its chord: both lie within its control points' box.
void DevicePathBuilder::addClipped(const Cubic& curve, QPainterPath& path, int depth) const {
    const Box hull = ControlBox(curve);
    if (border_.contains(hull))
        return path.cubicTo(ToQPointF(curve.control1), ToQPointF(curve.control2), ToQPointF(curve.end));
    // The depth limit ends the halving even for a piece that still touches the visible box.
    if (!BoxesOverlap(hull, visible_) || depth == kMostHalvings)
        return addClipped(Line{curve.start, curve.end}, path);
    const auto [first, second] = SplitBezierAt(curve, 0.5);
    addClipped(first, path, depth + 1);
    addClipped(second, path, depth + 1);
}

QPointF DevicePathBuilder::clamped(Point point) const {
    return {std::clamp(point.x, border_.left, border_.right),
            std::clamp(point.y, border_.bottom, border_.top)};
}

QPainterPath DevicePath(const ViewRecord& view, std::span<const Outline> outlines, const Affine& transform) {
    const DevicePathBuilder builder(view, transform);
    QPainterPath path;
    for (const Outline& outline : outlines)
        builder.add(outline, path);
    return path;
}

}  // namespace tavrix
