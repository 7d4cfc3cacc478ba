#include "offset/tracing/winding.h"

#include <limits>

#include "tavcore/maths.h"

namespace tavrix {

Box WindingCounter::Span::box() const {
    // A ray that comes from far below only asks how high the span can reach.
    Box box = Box::spanning(start, end);
    if (upperHalf && box.left <= centre.x && centre.x <= box.right)
        box.top = centre.y + radius;
    return box;
}

bool WindingCounter::Span::passesAbove(Point point) const {
    if (radius == 0)
        return (Cross(end - start, point - start) < 0) == (start.x < end.x);
    const bool inCircle = Distance(point, centre) < radius;
    const bool belowCentre = point.y < centre.y;
    return upperHalf ? inCircle || belowCentre : !inCircle && belowCentre;
}

std::vector<WindingCounter::Span> WindingCounter::spansOf(std::span<const Element> loop) {
    std::vector<Span> spans;
    spans.reserve(loop.size() + loop.size() / 4);
    for (const Element& element : loop) {
        const ArcElement* arc = element.arc();
        if (!arc) {
            spans.push_back({element.start(), element.end(), {}});
            continue;
        }
        // Half turn n runs from the angle n pi to the next multiple, so the even ones are the upper halves.
        const double radius = arc->radius();
        const int step = arc->sweep > 0 ? 1 : -1;
        const int last = static_cast<int>(std::floor((arc->startAngle + arc->sweep) / kPi));
        Point start = arc->start;
        for (int half = static_cast<int>(std::floor(arc->startAngle / kPi));; half += step) {
            const bool upper = half % 2 == 0;
            const Point extreme = arc->centre + Point{upper == (step > 0) ? -radius : radius, 0};
            spans.push_back({start, half == last ? arc->end : extreme, arc->centre, radius, upper});
            if (half == last)
                break;
            start = extreme;
        }
    }
    return spans;
}

std::optional<BoxTree> WindingCounter::indexOf(std::span<const Span> spans) {
    constexpr std::size_t kFewestIndexed = 32;
    if (spans.size() < kFewestIndexed)
        return std::nullopt;
    std::vector<Box> boxes;
    boxes.reserve(spans.size());
    for (const Span& span : spans)
        boxes.push_back(span.box());
    return BoxTree(boxes);
}

WindingCounter::WindingCounter(std::span<const Element> loop)
    : spans_(spansOf(loop)), index_(indexOf(spans_)) {}

int WindingCounter::at(Point point) const {
    const Box ray{point.x, point.y, point.x, std::numeric_limits<double>::max()};
    int winding = 0;
    // A span that the ray meets has an end on either side of it; whether it passes above the point is
    // answered rightly for any point between its ends, so the index only spares trying the others.
    const auto count = [&](std::size_t index) {
        // A joint on the ray counts as left of it, for both of the spans that share it.
        const Span& span = spans_[index];
        const bool endsLeft = span.end.x <= point.x;
        if ((span.start.x <= point.x) != endsLeft && span.passesAbove(point))
            winding += endsLeft ? 1 : -1;
    };
    if (index_)
        index_->forEachOverlapping(ray, count);
    else
        for (std::size_t index = 0; index < spans_.size(); ++index)
            count(index);
    return winding;
}

}  // namespace tavrix
