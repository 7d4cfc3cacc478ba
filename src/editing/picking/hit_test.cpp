#include "editing/picking/hit_test.h"

#include <algorithm>

#include "boolean/commands/read_regions.h"
#include "boolean/regions/containment.h"
#include "tavcore/colors.h"
#include "tavcore/curve_maths.h"
#include "tavcore/document.h"
#include "tavcore/groups.h"
#include "tavcore/maths.h"
#include "tavcore/objects.h"
#include "tavcore/overloaded.h"
#include "tavcore/panels.h"
#include "tavcore/render.h"
#include "tavcore/selection.h"
#include "tavcore/text_layout.h"

namespace tavrix {
namespace {

enum class HitCode { Miss, On, Near, Inside };

struct Hit {
    HitCode code = HitCode::Miss;
    double distance = 0;

    explicit operator bool() const { return code != HitCode::Miss; }

    /// On before near, near before inside, and the nearer of two that are near.
    bool beats(const Hit& other) const {
        return *this && (!other || std::pair(code, distance) < std::pair(other.code, other.distance));
    }
};

/// Nothing when the segment's box alone shows it to be out of reach.
std::optional<NearestPoint> NearestWithin(const Segment& segment, Point point, double reach) {
    if (!BoxOf(segment).grown(reach).contains(point))
        return std::nullopt;
    const NearestPoint nearest =
        std::visit(Overloaded{
                       [&](const Line& line) { return NearestPointOnSegment(line, point); },
                       [&](const Cubic& curve) { return NearestPointOnBezier(curve, point); },
                       [&](const Arc& arc) { return NearestPointOnArc(arc, point); },
                   },
                   segment);
    return nearest.distance <= reach ? std::optional(nearest) : std::nullopt;
}

bool IsPointInPathRegion(const Outline& path, Point point) {
    const std::optional<RegionNode> region = BO_Link2reg(path);
    return region && InterTestelelist(region->loops, region->box, point) != PointPlace::Outside;
}

bool IsPointInArcBand(Point point, const ArcTextFrame& band) {
    const Arc& arc = band.baseline;
    const double radius = Distance(arc.centre, point);
    return band.innerRadius <= radius && radius <= band.outerRadius &&
           AngleSweep(arc.startAngle, AngleOf(point - arc.centre)) <= arc.sweep;
}

class HitTester {
public:
    HitTester(Point point, const PickReach& reach, bool insideAllowed)
        : point_(point), reach_(reach), insideAllowed_(insideAllowed) {}

    Hit HitTestEntity(EntityHandle object) const {
        if (!GetObjBox(object).grown(reach_.aperture).contains(point_) && !IsTurnable(object))
            return {};
        return std::visit(Overloaded{
                              [&](const StringInfoRecord& text) { return HitTestText(text); },
                              [&](const PanelInfoRecord& panel) {
                                  return HitTestOutline(OutlineOf(PlotInfoOf(panel).frame));
                              },
                              [&](const RectangleRecord& rectangle) {
                                  return Better(HitTestOutline(OutlineOf(rectangle.frame)),
                                                HitTestOwnOutlines(object));
                              },
                              [&](const CompoundRecord&) { return HitTestChildren(object); },
                              [&](const auto&) { return HitTestOwnOutlines(object); },
                          },
                          ObjPtr(object)->data());
    }

private:
    /// The frame of such an object may reach beyond the box of its outlines.
    static bool IsTurnable(EntityHandle object) {
        return KindOf(object) == EntityKind::Rectangle || KindOf(object) == EntityKind::Text;
    }

    static Hit Better(const Hit& a, const Hit& b) { return b.beats(a) ? b : a; }

    Hit HitTestSegment(const Segment& segment) const {
        const std::optional<NearestPoint> nearest = NearestWithin(segment, point_, reach_.aperture);
        if (!nearest)
            return {};
        return nearest->distance <= reach_.tolerance ? Hit{HitCode::On}
                                                     : Hit{HitCode::Near, nearest->distance};
    }

    Hit HitTestOutline(const Outline& outline) const {
        if (!outline.box().grown(reach_.aperture).contains(point_))
            return {};
        Hit best;
        for (std::size_t i = 0; i < outline.segmentCount() && best.code != HitCode::On; ++i)
            best = Better(best, HitTestSegment(outline.segment(i)));
        if (!best && insideAllowed_ && outline.closed() && IsPointInPathRegion(outline, point_))
            return {HitCode::Inside};
        return best;
    }

    Hit HitTestOwnOutlines(EntityHandle object) const {
        Hit best;
        for (const Outline& outline : OwnOutlines(*ObjPtr(object)))
            best = Better(best, HitTestOutline(outline));
        return best;
    }

    Hit HitTestChildren(EntityHandle compound) const {
        Hit best;
        for (const EntityHandle member : MembersOf(compound))
            best = Better(best, HitTestEntity(member));
        return best;
    }

    /// A text is taken by its baseline, and its body counts as inside whether or not it is selected.
    Hit HitTestText(const StringInfoRecord& text) const {
        const Frame frame = GetTextFrame(text);
        if (!frame.ownBox().grown(reach_.aperture).contains(frame.fromPage()(point_)))
            return {};
        if (!text.arc)
            return Better(HitTestSegment(TextBaseline(text)), {HitCode::Inside});
        const ArcTextFrame band = GetArcTextFrame(text);
        return Better(HitTestSegment(band.baseline),
                      {IsPointInArcBand(point_, band) ? HitCode::Inside : HitCode::Miss});
    }

    Point point_;
    PickReach reach_;
    bool insideAllowed_;
};

std::vector<EntityHandle> PickableLists() {
    std::vector<EntityHandle> lists = VisibleLayers();
    if (DocState().panelMode == DocumentMode::Panel)
        lists.push_back(EntityHandle::RegMarks);
    else if (!DocState().guidesLocked && !DocState().guidesHidden)
        lists.push_back(EntityHandle::Guides);
    return lists;
}

EntityHandle FindObjAt(Point point, const PickOptions& options) {
    EntityHandle insideHit = EntityHandle::None;
    const HitTester selectedTester(point, options.reach, true);
    for (const EntityHandle object : SelectedObjects()) {
        const HitCode code = selectedTester.HitTestEntity(object).code;
        if (code == HitCode::On)
            return object;
        if (code == HitCode::Inside)
            insideHit = object;
    }

    EntityHandle nearHit = EntityHandle::None;
    Hit nearest;
    const HitTester tester(point, options.reach, false);
    for (const EntityHandle list : PickableLists()) {
        for (const EntityHandle object : MembersOf(list)) {
            const Hit hit = tester.HitTestEntity(object);
            if (hit.code == HitCode::On)
                return object;
            if (hit.code == HitCode::Inside) {
                insideHit = object;
            } else if (hit.beats(nearest)) {
                nearest = hit;
                nearHit = object;
            }
        }
    }
    return Valid(nearHit) || !options.inside ? nearHit : insideHit;
}

std::optional<std::size_t> NearestMark(Point point, std::size_t count, auto markAt) {
    std::optional<std::size_t> nearest;
    for (std::size_t i = 0; i < count; ++i)
        if (PointOnMark(point, markAt(i)) &&
            (!nearest || Distance(point, markAt(i)) < Distance(point, markAt(*nearest))))
            nearest = i;
    return nearest;
}

}  // namespace

EntityHandle select_entity(Point point, const PickOptions& options) {
    const EntityHandle object = FindObjAt(point, options);
    const EntityHandle group =
        Valid(object) && options.groups ? FindGroupById(ObjPtr(object)->groupId) : EntityHandle::None;
    return Valid(group) ? group : object;
}

std::optional<PathHit> ClosestPointOnThePath(Point point, const Outline& path, const PickReach& reach) {
    if (PointsNear(point, path.start(), reach.aperture))
        return PathHit{path.start()};
    for (std::size_t i = 0; i < path.segmentCount(); ++i)
        if (const std::optional<NearestPoint> nearest = NearestWithin(path.segment(i), point, reach.aperture))
            return PathHit{nearest->point, i + 1, nearest->t};
    return std::nullopt;
}

std::optional<PathPick> IsThisPointOnAPath(Point point, EntityHandle path) {
    const EntityHandle object = Valid(path) ? path : select_entity(point);
    if (!Valid(object) || !IsPathObj(object))
        return std::nullopt;
    const std::optional<PathHit> hit = ClosestPointOnThePath(point, *ObjAs<Outline>(object));
    return hit ? std::optional(PathPick{object, *hit}) : std::nullopt;
}

bool PointOnMark(Point point, Point mark) {
    const double reach = WindowLengthToWorld(GetViewRecord(), kMarkRadius + 1);
    return Box::around(mark, reach, reach).contains(point);
}

std::optional<std::size_t> HitTestObjMarks(EntityHandle object, Point point) {
    if (IsPathObj(object) || KindOf(object) == EntityKind::Line) {
        const Outline& path = OwnOutlines(*ObjPtr(object)).front();
        return NearestMark(point, path.nodes().size() - path.closed(),
                           [&](std::size_t i) { return path.nodes()[i].end; });
    }
    const std::array<Point, 8> handles = ComputeFrameHandles(GetObjFrame(object));
    return NearestMark(point, handles.size(), [&](std::size_t i) { return handles[i]; });
}

EntityHandle SelectedObjWithMarkAt(Point point) {
    for (const EntityHandle object : SelectionEntries())
        if (HitTestObjMarks(object, point))
            return object;
    return EntityHandle::None;
}

}  // namespace tavrix
