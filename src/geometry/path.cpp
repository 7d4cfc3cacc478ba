/*
 * Keeps a path's elements together with their box and a flag that all are finite. Building a path
 * and changing its form both run through `append`, which joins starts in short form and grows the
 * box as it goes. Later edits run through `replace` and `store`, which keep the box and flag in
 * step with the elements. The free functions test, convert, count or hash what those leave behind.
 * Closure allows a small gap between the path's ends, while short form compares neighbours
 * exactly.
 */
#include "geometry/path.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <functional>

#include "geometry/vectors.h"

namespace tavrix {
namespace {

constexpr double kClosedGapSquared = 1e-10;

/// A path whose steps from point to point add up to no more than this, each squared, has no extent.
constexpr double kDegenerateStepsSquared = 5e-13;

// Touching counts, since the path's box is the union of its elements' boxes: an element that
// shares an edge may be the one holding it out.
bool ReachesEdge(const Box& inner, const Box& outer) {
    return inner.left <= outer.left || inner.right >= outer.right || inner.bottom <= outer.bottom ||
           inner.top >= outer.top;
}

}  // namespace

PathRecord::PathRecord(std::span<const Element> elements, PathForm form) : form_(form) {
    elements_.reserve(elements.size());
    append(elements);
}

PathRecord PathRecord::polyline(std::span<const Point> points) {
    PathRecord path;
    for (std::size_t i = 1; i < points.size(); ++i)
        path.append(Line{points[i - 1], points[i]});
    return path;
}

void PathRecord::append(const Element& element) {
    finite_ = finite_ && element.finite();
    // `empty()` must come before `lastPoint()`, which reads the last element.
    const bool joined = form_ == PathForm::Long || empty() || element.start() == lastPoint();
    elements_.push_back(joined ? element : element.withStart(lastPoint()));
    // Measures the stored element, as its start may differ from the argument's.
    box_.add(back().box());
}

void PathRecord::append(std::span<const Element> elements) {
    for (const Element& element : elements)
        append(element);
}

// The new element wins and its neighbours give way. The seam of a closed path is not followed: a
// new start on element 0 leaves the last element's end where it was.
void PathRecord::replace(std::size_t index, const Element& element) {
    store(index, element);
    if (form_ == PathForm::Long)
        return;
    const Element& stored = elements_[index];
    if (index > 0 && elements_[index - 1].end() != stored.start())
        store(index - 1, elements_[index - 1].withEnd(stored.start()));
    if (index + 1 < size() && elements_[index + 1].start() != stored.end())
        store(index + 1, elements_[index + 1].withStart(stored.end()));
}

void PathRecord::store(std::size_t index, const Element& element) {
    // Decided before the old element is overwritten. Adding can only widen a box, and the flag can
    // only turn false, so both may need a fresh count. In a box from 0 to 10 across, replacing an
    // element from 0 to 3 recounts them all; one clear of all four edges costs a single addition.
    const bool mayShrink = !finite_ || ReachesEdge(elements_[index].box(), box_);
    elements_[index] = element;
    if (mayShrink) {
        box_ = {};
        finite_ = true;
    }
    for (const Element& counted : mayShrink ? elements() : elements().subspan(index, 1)) {
        box_.add(counted.box());
        finite_ = finite_ && counted.finite();
    }
}

PathRecord BZ_LinePath(Point start, Point end) {
    return {Line{start, end}};
}

PathRecord BZ_PointPath(Point at, ElementKind kind, PathForm form) {
    return {{Element::point(kind, at)}, form};
}

bool BZ_PathInvalid(const PathRecord& path) {
    return path.empty() || !path.finite();
}

bool BZ_PathDegenerate(const PathRecord& path) {
    if (BZ_PathInvalid(path))
        return false;
    // Steps run on across joints, so gaps in long form count too. Two steps of 4e-7 add up to
    // 3.2e-13 and pass as degenerate; one of 1e-6 gives 1e-12 and does not.
    double stepsSquared = 0;
    Point previous = path.firstPoint();
    for (const Element& element : path) {
        for (Point point : element.points())
            stepsSquared += DistanceSquared(std::exchange(previous, point), point);
        if (stepsSquared > kDegenerateStepsSquared)
            return false;
    }
    return true;
}

bool BZ_PathClosed(const PathRecord& path) {
    return !path.empty() && DistanceSquared(path.firstPoint(), path.lastPoint()) < kClosedGapSquared;
}

// Compares neighbours only, never the last element with the first.
bool BZ_PathHasGap(const PathRecord& path) {
    const auto apart = [](const Element& before, const Element& after) {
        return !PointsMeet(before.end(), after.start());
    };
    return std::ranges::adjacent_find(path.elements(), apart) != path.elements().end();
}

void short2long(PathRecord& path) {
    if (path.form() == PathForm::Short)
        path = PathRecord(path.elements(), PathForm::Long);
}

void long2short(PathRecord& path) {
    if (path.form() == PathForm::Long)
        path = PathRecord(path.elements(), PathForm::Short);
}

// A closed path of one element follows itself.
bool BZ_ElementFollows(const PathRecord& path, std::size_t a, std::size_t b) {
    return b > 0 ? b == a + 1 : a + 1 == path.size() && BZ_PathClosed(path);
}

bool BZ_SamePosition(const PathRecord& path, const PathPosition& a, const PathPosition& b, double tolerance) {
    const auto acrossJoint = [&](const PathPosition& first, const PathPosition& second) {
        return std::abs(first.t - 1) < tolerance && std::abs(second.t) < tolerance &&
               BZ_ElementFollows(path, first.element, second.element);
    };
    return (a.element == b.element && std::abs(a.t - b.t) < tolerance) || acrossJoint(a, b) ||
           acrossJoint(b, a);
}

GeoResult<std::size_t> BZ_CountElements(const PathRecord& path, Wrap wrap, std::size_t first,
                                        std::size_t last) {
    if (std::max(first, last) >= path.size() || (first > last && wrap == Wrap::Refused))
        return GEO_BADARG;
    // Adding the size first keeps the unsigned difference from going below zero. Of 5 elements, 3
    // to 1 gives (1 + 5 - 3) % 5 + 1 = 4: elements 3, 4, 0 and 1. An empty path was refused above,
    // so the divisor is not zero.
    return (last + path.size() - first) % path.size() + 1;
}

std::size_t BZ_ElementsHash(std::span<const Element> elements) {
    // Equal runs must hash alike and other runs seldom do, so a few elements spread along the run are enough:
    // whoever asks compares the candidates in full. Hashing every coordinate cost more than what it saves.
    constexpr std::size_t kSampled = 8;
    std::uint64_t hash = elements.size();
    const auto mix = [&](double value) {
        // Adding zero makes -0 into 0, which compares equal to it.
        hash = (hash ^ std::bit_cast<std::uint64_t>(value + 0.0)) * 0x9e3779b97f4a7c15;
        // Multiplying carries bits only upwards; this brings high ones back down.
        hash ^= hash >> 29;
    };
    // Runs of up to 15 elements are hashed whole; from 16 on, some are skipped.
    const std::size_t step = std::max<std::size_t>(1, elements.size() / kSampled);
    for (std::size_t index = 0; index < elements.size(); index += step)
        for (const Point point : elements[index].points()) {
            mix(point.x);
            mix(point.y);
        }
    return static_cast<std::size_t>(hash);
}

}  // namespace tavrix
