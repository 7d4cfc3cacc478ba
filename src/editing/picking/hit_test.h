// What lies under the pointer. A point is on an outline within the pick tolerance, and near it within the
// wider pick aperture; both are distances on the page.
#pragma once

#include <optional>

#include "tavcore/handle.h"
#include "tavcore/outline.h"
#include "tavcore/view.h"

namespace tavrix {

struct PickReach {
    double aperture = GetPickAperture(GetViewRecord());
    double tolerance = GetPickTolerance(GetViewRecord());
};

struct PickOptions {
    /// An object of a group is reported as its group.
    bool groups = false;
    /// With no outline near, the body of a text or the inside of a selected object is reported.
    bool inside = false;
    PickReach reach = {};
};

/// The object at a point, or `None`. Being on an outline beats being near one; of those that the point is on,
/// a selected one wins, and then the lowest.
EntityHandle select_entity(Point point, const PickOptions& options = {});

struct PathHit {
    Point point;
    /// The node that ends the segment, or 0 for the start of the path.
    std::size_t node = 0;
    double t = 0;
};

/// The nearest point of the first segment that `point` is near, which need not be the nearest segment.
std::optional<PathHit> ClosestPointOnThePath(Point point, const Outline& path, const PickReach& reach = {});

struct PathPick {
    EntityHandle path;
    PathHit hit;
};

/// The same on the path object `path`, or, if that is `None`, on the one found at `point`.
std::optional<PathPick> IsThisPointOnAPath(Point point, EntityHandle path = EntityHandle::None);

/// Whether a point is on a selection mark drawn at `mark`.
bool PointOnMark(Point point, Point mark);

/// The selection mark at a point: a path's node, or one of the eight handles of another object's frame.
/// Where a closed path's ends meet it is the first node.
std::optional<std::size_t> HitTestObjMarks(EntityHandle object, Point point);

/// The first selected object with a mark at the point, or `None`.
EntityHandle SelectedObjWithMarkAt(Point point);

}  // namespace tavrix
