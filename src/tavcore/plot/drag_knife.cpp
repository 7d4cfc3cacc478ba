/*
 * Follows the tip and heading from call to call: lowerAt() sets the first tip, and at a sharp
 * corner cutTo() swings the axis round the old tip before it moves on.
 */
#include "tavcore/plot/drag_knife.h"

#include "tavcore/maths.h"

namespace tavrix {
namespace {

/// Chords this short stay within one per cent of the offset from their arc.
constexpr double kSwivelStep = DegToRad(15);

}  // namespace

Point DragKnife::lowerAt(Point tip) {
    tip_ = tip;
    return axis();
}

void DragKnife::cutTo(Point tip, std::vector<Point>& axisPath) {
    if (offset_ > 0 && !IsSamePoint(tip, tip_)) {
        const Point heading = Normalized(tip - tip_);
        if (Dot(heading, heading_) < cornerCosine_)
            swivelTo(heading, axisPath);
        heading_ = heading;
    }
    tip_ = tip;
    axisPath.push_back(axis());
}

void DragKnife::swivelTo(Point heading, std::vector<Point>& axisPath) {
    if (offset_ == 0)
        return;
    const double start = AngleOf(heading_);
    // Signed, so the knife turns the shorter way: 100 degrees to the left take seven steps of
    // about 14.3 degrees.
    const double turn = std::atan2(Cross(heading_, heading), Dot(heading_, heading));
    const int steps = static_cast<int>(std::ceil(std::abs(turn) / kSwivelStep));
    for (int step = 1; step <= steps; ++step)
        axisPath.push_back(tip_ + Direction(start + turn * step / steps) * offset_);
    heading_ = heading;
}

}  // namespace tavrix
