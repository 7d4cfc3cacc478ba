// How the geometry, boolean and offset engines report the outcome of an operation.
// Negative statuses are failures; positive ones other than `GEO_OK` are results.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

namespace tavrix {

enum class GeoStatus : std::int16_t {
    GEO_OK = 10,
    GEO_UNREFINED = 11,      ///< A subdivision stopped at its limit, so the result is coarser than asked.
    GEO_NONE = -1,           ///< There is no result.
    HF_DONE = -2,            ///< A command finished and changed the drawing.
    HF_NOTHING = -3,         ///< Nothing was done; the input is degenerate.
    GEO_BADARG = -4,         ///< An argument is out of range or not finite.
    GEO_NOMEM = -5,          ///< The result would not fit in memory.
    GEO_EMPTY = -6,          ///< There is nothing to work on.
    GEO_GAP = -7,            ///< A range covers only the gap between two elements.
    GEO_NOREGION = -8,       ///< There is no closed region to work on.
    GEO_BADKIND = -9,        ///< An object is of a kind that has no outline.
    GEO_TOOCOMPLEX = -10,    ///< The shapes are too intricate for the operation.
    GEO_NOTCLOSED = -11,     ///< An outline that has to be closed is not.
    GEO_STOREFAIL = -12,     ///< The store refused to create an object.
    GEO_FULL = -13,          ///< A subdivision went too deep.
    GEO_BADCODE = -14,       ///< An element is of a kind that the operation cannot take.
    GEO_INCONSISTENT = -17,  ///< Crossings contradict each other.
    GEO_ABORT = -18,         ///< The user stopped the operation.
    GEO_UNVERIFIED = -19,    ///< The result failed the operation's own check of it, so it must not be used.
    GEO_NOTHINGLEFT = -20,   ///< The operation would leave nothing in place of what it works on.
    GEO_SLIVERS = -21,       ///< Closed outlines that fill nothing but slivers, so nothing to work on.
    GEO_PIECEINHOLE = -22,   ///< A piece would share the outline of the hole it lies in.
    GEO_UNRESOLVED = -23,    ///< Outlines that cross could not be resolved into what they paint.
    GEO_UNDECIDED = -100,    ///< A classification is still open.
    BO_UNTOUCHED = 30,       ///< The step left the region as it was.
    BO_OPENLOOP = 50,        ///< The boundary is open, so it has no area.
    GEO_COLLINEAR = 101,     ///< Three points lie on a line, so no arc passes through them.
};
using enum GeoStatus;

constexpr bool Failed(GeoStatus status) {
    return static_cast<int>(status) < 0;
}

/// A value, or the status that says why there is none. Both convert to it, so either can be returned.
template <class T>
class [[nodiscard]] GeoResult {
public:
    GeoResult(T value, GeoStatus status = GEO_OK) : value_(std::move(value)), status_(status) {}
    GeoResult(GeoStatus status) : status_(status) {}

    GeoStatus status() const { return status_; }

    /// True when there is a value.
    explicit operator bool() const { return value_.has_value(); }

    T& operator*() & { return *value_; }
    const T& operator*() const& { return *value_; }
    T operator*() && { return std::move(*value_); }
    T* operator->() { return &*value_; }
    const T* operator->() const { return &*value_; }
    T valueOr(T fallback) const { return value_.value_or(std::move(fallback)); }

private:
    std::optional<T> value_;
    GeoStatus status_;
};

/// Shows the message that belongs to a failure. Success, results and a stop by the user show nothing.
void BZ_ReportStatus(GeoStatus status);

/// `operation(i)` for each `i` below `count`, spread over the machine's cores where there are enough to be
/// worth it; each call must touch only what is its own. The first failure in their order, or `GEO_OK`.
GeoStatus ForEachAtOnce(std::size_t count, const std::function<GeoStatus(std::size_t)>& operation);

}  // namespace tavrix
