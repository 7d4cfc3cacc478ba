// A drag knife's tip trails the axis that the cutter moves, like a castor. This turns the path that the tip
// is to take into the one that the axis must: always a little ahead, and round each corner in an arc.
#pragma once

#include <vector>

#include "tavcore/point.h"

namespace tavrix {

class DragKnife {
public:
    /// Every page is taken to find the knife pointing along the feed.
    static constexpr Point kRestHeading{1, 0};

    /// A pen, whose tip is on its axis.
    DragKnife() = default;
    DragKnife(double cornerAngle, double offset) : cornerCosine_(std::cos(cornerAngle)), offset_(offset) {}

    /// Where the axis must go down for the tip to be at `tip`.
    Point lowerAt(Point tip);
    /// Each appends the places that the axis passes through.
    void cutTo(Point tip, std::vector<Point>& axisPath);
    void swivelTo(Point heading, std::vector<Point>& axisPath);

private:
    Point axis() const { return tip_ + heading_ * offset_; }

    double cornerCosine_ = 1;
    double offset_ = 0;
    Point tip_;
    Point heading_ = kRestHeading;
};

}  // namespace tavrix
