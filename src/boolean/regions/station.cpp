/*
 * Turns stations back into points and pieces of a closed path. Element numbers wrap round the
 * path's size, so the path must not be empty, and stations must not be negative: on four elements,
 * 5.25 is parameter 0.25 on element 1.
 */
#include "boolean/regions/station.h"

#include "geometry/sub_path.h"

namespace tavrix {

PathPosition PositionAtStation(const PathRecord& path, double station) {
    const double whole = std::floor(station);
    const std::size_t element = static_cast<std::size_t>(whole) % path.size();
    if (station == whole)
        return {element, 0, path[element].start()};
    return PathPosition::on(path, element, station - whole);
}

std::array<Point, 7> SamplesOfStretch(const PathRecord& path, double from, double to) {
    const auto at = [&](double eighths) {
        return PositionAtStation(path, std::lerp(from, to, eighths / 8)).point;
    };
    return {at(4), at(2), at(6), at(1), at(7), at(3), at(5)};
}

void AppendStretch(PathRecord& path, const PathRecord& source, double from, double to, const Line& ends) {
    // From 1.5 to 3.25 this adds the second half of element 1, all of element 2 and the first
    // quarter of element 3. Without the second test, a stretch from 2.5 to 2.5 would still enter,
    // as its floor is 2.
    for (double whole = std::floor(from); whole < to && from < to; ++whole) {
        const Element& element = source[static_cast<std::size_t>(whole) % source.size()];
        const bool first = whole <= from;
        const bool last = whole + 1 >= to;
        if (!first && !last) {
            path.append(element);
            continue;
        }
        const Point start = first ? ends.start : element.start();
        const Point end = last ? ends.end : element.end();
        // An element covered in full is not cut; only its ends are moved.
        if (whole >= from && whole + 1 <= to)
            path.append(element.withStart(start).withEnd(end));
        else
            path.append(
                BZ_ElementPiece(element, std::max(from - whole, 0.0), start, std::min(to - whole, 1.0), end));
    }
}

}  // namespace tavrix
