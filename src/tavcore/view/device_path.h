// Turns outlines into a painter path in device coordinates, without handing the painter any coordinate
// that lies far outside the device.
#pragma once

#include <QPainterPath>

#include "tavcore/outline.h"
#include "tavcore/view.h"

namespace tavrix {

class DevicePathBuilder {
public:
    DevicePathBuilder(const ViewRecord& view, const Affine& pageTransform);

    /// What shows of an outline, and what it encloses there, stay exactly as they are.
    /// What lies far outside is pressed flat against a border that does not show.
    void add(const Outline& outline, QPainterPath& path) const;

private:
    void addClipped(const Line& line, QPainterPath& path) const;
    void addClipped(const Cubic& curve, QPainterPath& path, int depth) const;
    QPointF clamped(Point point) const;

    Affine toDevice_;
    /// In device coordinates: a little more than the device, and as much as the painter may be given.
    Box visible_;
    Box border_;
};

/// The box of the image of a box.
Box TransformedBox(const Box& box, const Affine& map);

}  // namespace tavrix
