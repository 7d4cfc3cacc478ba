// Ellipses, rectangles and the frames that objects are handled by, as values.
// Each turns about its own centre; rotations are radians, counter-clockwise.
#pragma once

#include <array>

#include "tavcore/outline.h"

namespace tavrix {

/// A box that may be turned.
struct Frame {
    Point centre;
    double halfWidth = 0;
    double halfHeight = 0;
    double rotation = 0;

    static Frame of(const Box& box) { return {box.centre(), box.width() / 2, box.height() / 2}; }

    /// From the frame's own axes, with the origin at its centre, to the page.
    Affine toPage() const { return Affine::rotation(rotation).then(Affine::translation(centre)); }
    Affine fromPage() const { return Affine::translation(-centre).then(Affine::rotation(-rotation)); }
    /// The frame in its own axes.
    Box ownBox() const { return Box::around({}, halfWidth, halfHeight); }
    /// Bottom left, top left, top right, bottom right, as the frame sees them.
    std::array<Point, 4> corners() const;

    friend bool operator==(const Frame&, const Frame&) = default;
};

/// The corners at even indexes, in the order of `Frame::corners`, and the middles of the sides between them.
std::array<Point, 8> ComputeFrameHandles(const Frame& frame);

struct EllipseRecord {
    Point centre;
    double rx = 0;
    double ry = 0;
    double rotation = 0;

    Frame frame() const { return {centre, rx, ry, rotation}; }
    friend bool operator==(const EllipseRecord&, const EllipseRecord&) = default;
};

/// How a rectangle's corners are shaped.
struct RectDataRecord {
    enum Style : int { kSquare, kRounded, kBevelled, kScooped };

    double rx = 0;
    double ry = 0;
    /// A file may hold any style up to 15; those without a name are rounded.
    int cornerStyle = kSquare;
    /// These two are kept for the drawing formats and do not change the shape.
    bool cornerFlag = false;
    double cornerValue = 0;

    static RectDataRecord rounded(double rx, double ry) {
        return {.rx = rx, .ry = ry, .cornerStyle = kRounded};
    }
    friend bool operator==(const RectDataRecord&, const RectDataRecord&) = default;
};

struct RectangleRecord {
    Frame frame;
    RectDataRecord corners;

    friend bool operator==(const RectangleRecord&, const RectangleRecord&) = default;
};

/// Closed and counter-clockwise. Curved parts are cubics of 45 degrees each.
Outline OutlineOf(const EllipseRecord& ellipse);
Outline OutlineOf(const RectangleRecord& rectangle);
Outline OutlineOf(const Frame& frame);

/// The nine points by which a box is placed, in the order in which the Tab key offers them.
enum class Anchor { TopLeft = 1, BottomLeft, Centre, TopRight, BottomRight, Top, Bottom, Left, Right };

Point AnchorPoint(const Box& box, Anchor anchor);
Anchor NextAnchor(Anchor anchor);

}  // namespace tavrix
