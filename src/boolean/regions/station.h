// A station names a place on a closed path by one number: its element plus the parameter on it.
// Stations count on past the path's end, so a stretch always runs from a lower one to a higher one.
#pragma once

#include <array>

#include "geometry/path.h"

namespace tavrix {

inline double StationOf(const PathPosition& position) {
    return static_cast<double>(position.element) + position.t;
}

PathPosition PositionAtStation(const PathRecord& path, double station);

/// Points spread over a stretch, its middle first, by which to tell where it lies.
std::array<Point, 7> SamplesOfStretch(const PathRecord& path, double from, double to);

/// Adds a stretch of `source` to `path`, with its ends moved to `ends`.
void AppendStretch(PathRecord& path, const PathRecord& source, double from, double to, const Line& ends);

}  // namespace tavrix
