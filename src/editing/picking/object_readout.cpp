#include "editing/picking/object_readout.h"

#include <algorithm>

#include "tavcore/maths.h"
#include "tavcore/messages.h"
#include "tavcore/objects.h"
#include "tavcore/selection.h"
#include "tavcore/transform.h"

namespace tavrix {
namespace {

using Kind = ReadoutField::Kind;

/// A field whose new value gives the map that is applied to the object.
ReadoutField MapField(EntityHandle object, std::string label, double value, Kind kind, auto mapFor) {
    return {std::move(label), value, kind, [=](double wanted) {
                if (kind == Kind::Length && wanted <= kNearlyZero)
                    ShowMessageById(Message::SizeNotPositive);
                else if (!TransformObj(object, mapFor(wanted)))
                    ShowCommandFailed();
            }};
}

ReadoutField RadiusField(EntityHandle object, const RectangleRecord& rectangle) {
    const bool square = rectangle.corners.cornerStyle == RectDataRecord::kSquare;
    return {"R", square ? 0 : rectangle.corners.rx, Kind::Length, [=](double radius) {
                RectangleRecord changed = rectangle;
                changed.corners.rx = changed.corners.ry = std::max(radius, 0.0);
                if (square)
                    changed.corners.cornerStyle = RectDataRecord::kRounded;
                if (!SetObjData(object, changed))
                    ShowCommandFailed();
            }};
}

ReadoutFields FrameFields(EntityHandle object) {
    const Frame frame = GetObjFrame(object);
    const double width = 2 * std::abs(frame.halfWidth);
    const double height = 2 * std::abs(frame.halfHeight);
    const auto stretch = [frame](double sx, double sy) {
        return frame.fromPage().then(Affine::scaling(sx, sy)).then(frame.toPage());
    };
    ReadoutFields fields = {
        MapField(object, "X", frame.centre.x, Kind::X,
                 [=](double x) {
                     return Affine::translation({x - frame.centre.x, 0});
                 }),
        MapField(object, "Y", frame.centre.y, Kind::Y,
                 [=](double y) {
                     return Affine::translation({0, y - frame.centre.y});
                 }),
        MapField(object, "W", width, Kind::Length, [=](double wanted) { return stretch(wanted / width, 1); }),
        MapField(object, "H", height, Kind::Length,
                 [=](double wanted) { return stretch(1, wanted / height); }),
        MapField(object, "Angle", frame.rotation, Kind::Angle,
                 [=](double angle) { return Affine::rotation(angle - frame.rotation, frame.centre); }),
    };
    if (const RectangleRecord* rectangle = ObjAs<RectangleRecord>(object))
        fields.push_back(RadiusField(object, *rectangle));
    return fields;
}

}  // namespace

ReadoutSource SelectedObjReadout() {
    if (SelectionCount() != 1)
        return {};
    const EntityHandle object = SelectionEntries().front();
    const EntityKind kind = KindOf(object);
    if (kind != EntityKind::Ellipse && kind != EntityKind::Rectangle && kind != EntityKind::Text)
        return {};
    return [object](Point) { return ObjExists(object) ? FrameFields(object) : ReadoutFields{}; };
}

}  // namespace tavrix
