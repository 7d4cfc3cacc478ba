// What a rubber band draws with. The overlay lies over the drawing and is painted afresh whenever the
// pointer moves, so nothing on it is ever erased. Places are on the page; sizes of marks are in pixels.
#pragma once

#include <span>

#include "tavcore/outline.h"

namespace tavrix {

enum class Ink {
    Band,    ///< The shape that the tool is about to make.
    Dashed,  ///< Marquees, axes and other lines that only help.
    Handle,  ///< The arm from a node to its control point.
    Panel,   ///< A panel under edit.
};

enum class Grip { Square, FilledSquare, Round, Cross };

class Overlay {
public:
    virtual ~Overlay() = default;

    virtual void outline(const Outline& outline, Ink ink = Ink::Band) = 0;
    virtual void grip(Point at, Grip shape = Grip::Square, int pixels = 7, Ink ink = Ink::Band) = 0;
    /// A line right across the window.
    virtual void endlessLine(Point through, Point direction, Ink ink = Ink::Dashed) = 0;

    /// The outlines as `map` leaves them. Those that would be out of sight cost next to nothing.
    virtual void outlines(std::span<const Outline> outlines, const Affine& map = {}, Ink ink = Ink::Band) = 0;

    void line(Point from, Point to, Ink ink = Ink::Band);
    void box(const Box& box, Ink ink = Ink::Band);
    void ellipse(Point centre, double radiusX, double radiusY, Ink ink = Ink::Band);
};

}  // namespace tavrix
