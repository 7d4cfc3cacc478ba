/*
 * Holds a few points sorted by size, and finds its way among them by counting those smaller than a
 * given size. In a sorted table that count is also the index of the first point not smaller, so
 * lookups, neighbours and interpolation all build on countBelow(). Whatever adds points must
 * therefore sort afterwards.
 */
#include "kerning/tracking_info.h"

#include <algorithm>

namespace tavrix {

TrackingInfo::TrackingInfo(std::span<const tagTrackPair> points) {
    points = points.first(std::min(points.size(), kMaxPoints));
    points_.assign(points.begin(), points.end());
    sortTrackingTable();
}

void TrackingInfo::addTrackPoint(std::int16_t size, std::int16_t value) {
    // An existing size is looked for first, so its value can be changed even when the table is
    // full.
    if (const auto index = trackPtExisted(size))
        points_[*index].value = value;
    else if (points_.size() < kMaxPoints)
        points_.push_back({size, value});
    else
        return;
    sortTrackingTable();
    changed_ = true;
}

void TrackingInfo::delTrackPoint(int size) {
    if (const auto index = trackPtExisted(size)) {
        points_.erase(points_.begin() + static_cast<std::ptrdiff_t>(*index));
        changed_ = true;
    }
}

void TrackingInfo::replaceTrackPoint(int oldSize, std::int16_t newSize, std::int16_t value) {
    // Deleting first frees a place, so that a full table can take the new point. If `newSize` has
    // a point already, that one is overwritten and the table ends up one shorter.
    delTrackPoint(oldSize);
    addTrackPoint(newSize, value);
}

void TrackingInfo::clearTracking() {
    points_.clear();
    changed_ = true;
}

std::optional<tagTrackPair> TrackingInfo::getTrackPair(std::size_t index) const {
    return index < points_.size() ? std::optional(points_[index]) : std::nullopt;
}

int TrackingInfo::getTrackValue(int size, bool interpolate) const {
    return interpolate || trackPtExisted(size) ? interpretTrackingValue(size) : 0;
}

int TrackingInfo::interpretTrackingValue(int size) const {
    if (points_.empty())
        return 0;
    const std::size_t below = countBelow(size);
    if (below == points_.size())
        return points_.back().value;
    // Past the checks below, lower.size < size < upper.size holds, so the divisor is not 0 even if
    // sizes repeat.
    const tagTrackPair upper = points_[below];
    if (below == 0 || upper.size == size)
        return upper.value;
    const tagTrackPair lower = points_[below - 1];
    // The slope is a float on purpose: texts that are already laid out depend on how it rounds.
    const float slope =
        static_cast<float>(upper.value - lower.value) / static_cast<float>(upper.size - lower.size);
    // The cast cuts towards zero: between (10, -5) and (20, -10) the slope is -0.5, so size 13
    // adds -1.5 cut to -1 and gives -6.
    return lower.value + static_cast<int>((size - lower.size) * static_cast<double>(slope));
}

std::optional<std::size_t> TrackingInfo::getNextTrackPt(int size) const {
    // Counting the points below size + 1 passes over one of exactly `size`.
    const std::size_t index = countBelow(size + 1);
    return index < points_.size() ? std::optional(index) : std::nullopt;
}

std::optional<std::size_t> TrackingInfo::getPrevTrackPt(int size) const {
    const std::size_t below = countBelow(size);
    return below > 0 ? std::optional(below - 1) : std::nullopt;
}

std::optional<std::size_t> TrackingInfo::trackPtExisted(int size, int tolerance) const {
    // With points at 10 and 12, size 11 and tolerance 1 count the points below 10, which gives
    // index 0, and 10 is within the upper limit of 12.
    const std::size_t index = countBelow(size - tolerance);
    const bool found = index < points_.size() && points_[index].size <= size + tolerance;
    return found ? std::optional(index) : std::nullopt;
}

void TrackingInfo::sortTrackingTable() {
    std::ranges::stable_sort(points_, {}, &tagTrackPair::size);
}

std::size_t TrackingInfo::countBelow(int size) const {
    return static_cast<std::size_t>(
        std::ranges::count_if(points_, [size](tagTrackPair point) { return point.size < size; }));
}

}  // namespace tavrix
