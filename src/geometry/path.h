// The engines' working copy of one contour, open or closed: a sequence of elements with its box.
// Elements are addressed by their number in the path. An empty path stands for "no path".
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "geometry/element.h"
#include "geometry/status.h"

namespace tavrix {

enum class PathForm {
    Short,  ///< Each element starts exactly where the one before it ends.
    Long,   ///< Each element has a start of its own, so there may be gaps, as in a raw offset.
};

class PathRecord {
public:
    PathRecord() = default;
    explicit PathRecord(PathForm form) : form_(form) {}
    explicit PathRecord(std::span<const Element> elements, PathForm form = PathForm::Short);
    PathRecord(std::initializer_list<Element> elements, PathForm form = PathForm::Short)
        : PathRecord(std::span(elements.begin(), elements.size()), form) {}

    /// Lines from each point to the next. To close it, repeat the first point.
    static PathRecord polyline(std::span<const Point> points);

    PathForm form() const { return form_; }
    const Box& box() const { return box_; }
    bool finite() const { return finite_; }

    bool empty() const { return elements_.empty(); }
    std::size_t size() const { return elements_.size(); }
    const Element& operator[](std::size_t index) const { return elements_[index]; }
    const Element& front() const { return elements_.front(); }
    const Element& back() const { return elements_.back(); }
    auto begin() const { return elements_.begin(); }
    auto end() const { return elements_.end(); }
    std::span<const Element> elements() const { return elements_; }

    Point firstPoint() const { return front().start(); }
    Point lastPoint() const { return back().end(); }

    /// Makes room for this many elements in all.
    void reserve(std::size_t count) { elements_.reserve(count); }

    /// In short form the element's start is moved onto the path's last point.
    void append(const Element& element);
    void append(std::span<const Element> elements);

    /// In short form the neighbours' ends follow the new element's.
    void replace(std::size_t index, const Element& element);

    void setFirstPoint(Point point) { replace(0, front().withStart(point)); }
    void setLastPoint(Point point) { replace(size() - 1, back().withEnd(point)); }

    friend bool operator==(const PathRecord&, const PathRecord&) = default;

private:
    void store(std::size_t index, const Element& element);

    std::vector<Element> elements_;
    PathForm form_ = PathForm::Short;
    Box box_;
    bool finite_ = true;
};

/// A place on a path. Where a path is cut, `point` is the exact cut and `t` only divides the element.
struct PathPosition {
    std::size_t element = 0;
    double t = 0;
    Point point;

    static PathPosition startOf(const PathRecord& path) { return {0, 0, path.firstPoint()}; }
    static PathPosition endOf(const PathRecord& path) { return {path.size() - 1, 1, path.lastPoint()}; }
    static PathPosition on(const PathRecord& path, std::size_t element, double t) {
        return {element, t, path[element].at(t)};
    }
};

PathRecord BZ_LinePath(Point start, Point end);

/// One element of no extent.
PathRecord BZ_PointPath(Point at, ElementKind kind, PathForm form = PathForm::Short);

/// True for an empty path and for one with a coordinate that is not finite.
bool BZ_PathInvalid(const PathRecord& path);

/// True for a valid path whose points all but coincide.
bool BZ_PathDegenerate(const PathRecord& path);

/// True when the path's ends are less than 1e-5 apart.
bool BZ_PathClosed(const PathRecord& path);

/// True when an element starts away from the end of the one before it, as only the long form allows.
bool BZ_PathHasGap(const PathRecord& path);

void short2long(PathRecord& path);

/// Gaps close: each element's start moves to the end of the element before it.
void long2short(PathRecord& path);

/// True when element `b` comes directly after element `a`, also across the seam of a closed path.
bool BZ_ElementFollows(const PathRecord& path, std::size_t a, std::size_t b);

/// True when the positions' parameters agree within `tolerance`, on one element or across a joint.
bool BZ_SamePosition(const PathRecord& path, const PathPosition& a, const PathPosition& b, double tolerance);

/// True when `a` lies strictly farther along the path than `b`.
constexpr bool BZ_PositionAfter(const PathPosition& a, const PathPosition& b) {
    return a.element != b.element ? a.element > b.element : a.t > b.t;
}

/// A hash of the elements, the same for equal runs of elements, so that copies are found without
/// comparing every pair.
std::size_t BZ_ElementsHash(std::span<const Element> elements);

/// Whether a range whose end lies before its start runs on over the path's end or is refused.
enum class Wrap { Allowed, Refused };

/// The number of elements from `first` to `last`, both included.
GeoResult<std::size_t> BZ_CountElements(const PathRecord& path, Wrap wrap, std::size_t first,
                                        std::size_t last);

}  // namespace tavrix
