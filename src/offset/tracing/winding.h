// How often a closed chain of lines and arcs winds round a point, counter-clockwise counting as positive.
// The count is exact however a joint or a tangent lies, as long as the point is off the chain itself.
#pragma once

#include <optional>

#include "geometry/hits/box_tree.h"
#include "offset/tracing/elements.h"

namespace tavrix {

class WindingCounter {
public:
    explicit WindingCounter(std::span<const Element> loop);

    int at(Point point) const;

private:
    /// A line, or a part of an arc that runs only leftwards or only rightwards.
    struct Span {
        Point start;
        Point end;
        Point centre;
        double radius = 0;  ///< 0 for a line.
        bool upperHalf = false;

        Box box() const;
        bool passesAbove(Point point) const;
    };

    static std::vector<Span> spansOf(std::span<const Element> loop);
    /// Nothing for a loop of so few spans that trying each costs less than building an index.
    static std::optional<BoxTree> indexOf(std::span<const Span> spans);

    std::vector<Span> spans_;
    std::optional<BoxTree> index_;
};

}  // namespace tavrix
