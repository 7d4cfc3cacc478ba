#include "boolean/hatch/path_positions.h"

#include "boolean/crossings/classify.h"
#include "geometry/sub_path.h"
#include "geometry/vectors.h"

namespace tavrix {
namespace {

/// A parameter this close to an element's end is at the joint there.
constexpr double kNearJoint = 0.01;
/// How far into the element ahead a piece reaches, as a parameter.
constexpr double kPieceReach = 0.1;

std::size_t NextElement(const PathRecord& path, std::size_t element) {
    return (element + 1) % path.size();
}

std::size_t PreviousElement(const PathRecord& path, std::size_t element) {
    return (element + path.size() - 1) % path.size();
}

}  // namespace

GeoResult<bool> BZ_SmoothAtPosition(const LoopNode* loop, std::size_t element, double t) {
    if (!loop || loop->path.empty())
        return GEO_EMPTY;
    const PathRecord& path = loop->path;
    if (element >= path.size())
        return GEO_BADARG;
    const bool atStart = std::abs(t) <= kNearJoint;
    if (!atStart && std::abs(t - 1) > kNearJoint)
        return true;

    const GeoResult<Point> here = BZ_EvalPath(path, element, t, EvalOrder::Tangent);
    const GeoResult<Point> there =
        atStart ? BZ_EvalPath(path, PreviousElement(path, element), 1, EvalOrder::Tangent)
                : BZ_EvalPath(path, NextElement(path, element), 0, EvalOrder::Tangent);
    if (!here || !there)
        return here ? there.status() : here.status();
    const auto relation = BZ_VecsParallel(*here, *there);
    return relation && relation != DirectionRelation::Different;
}

GeoResult<NearPiece> BZ_PieceNearPosition(const PathRecord& path, const PathPosition& at, TangentMode mode) {
    if (path.empty())
        return GEO_EMPTY;
    if (at.element >= path.size())
        return GEO_BADARG;
    const bool forwards = mode == TangentMode::Outgoing;
    const double reach = forwards ? kPieceReach : 1 - kPieceReach;
    const auto step = [&](std::size_t element) {
        return forwards ? NextElement(path, element) : PreviousElement(path, element);
    };

    // The piece must end ahead of the position, so from a point at or beyond the reach of its own element
    // it goes on into the neighbour.
    std::size_t element = at.element;
    if (forwards ? at.t >= reach : at.t <= reach)
        element = step(element);
    for (std::size_t tried = 1; !BO_ChordOnElement(path[element], at.point, mode); ++tried) {
        if (tried == path.size())
            return HF_NOTHING;
        element = step(element);
    }

    const GeoResult<Point> point = BZ_EvalPath(path, element, reach, EvalOrder::Point);
    if (!point)
        return point.status();
    const PathPosition end{element, reach, *point};
    const Wrap wrap = BZ_PathClosed(path) ? Wrap::Allowed : Wrap::Refused;
    GeoResult<PathRecord> piece =
        forwards ? BZ_SubPath(path, wrap, at, end) : BZ_SubPath(path, wrap, end, at);
    if (!piece)
        return piece.status();
    return NearPiece{std::move(*piece), end};
}

}  // namespace tavrix
