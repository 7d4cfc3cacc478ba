#include "editing/picking/handle_drag.h"

#include "editing/picking/preview.h"
#include "tavcore/maths.h"
#include "tavcore/objects.h"
#include "tavcore/text.h"
#include "tavcore/tracking.h"
#include "tavcore/transform.h"

namespace tavrix {
namespace {

/// A scaling along the axes of a frame, about a point given in those axes.
struct FrameScaling {
    Frame frame;
    Point centre;
    Point factors;

    Affine map() const {
        return frame.fromPage().then(Affine::scaling(factors.x, factors.y, centre)).then(frame.toPage());
    }
};

FrameScaling ScalingTo(const Frame& frame, std::size_t handle, Point pointer, bool proportional) {
    const Point held = ComputeFrameHandles(Frame::of(frame.ownBox()))[handle];
    const bool corner = handle % 2 == 0;
    const Point centre = proportional && !corner ? Point{} : -held;
    const Point before = held - centre;
    const Point after = frame.fromPage()(pointer) - centre;

    // Along an axis on which the handle has no reach, nothing can be stretched.
    const auto ratio = [](double to, double from) { return IsNearlyEqual(from, 0) ? 1 : to / from; };
    if (!proportional)
        return {frame, centre, {ratio(after.x, before.x), ratio(after.y, before.y)}};
    const double factor = ratio(Dot(after, Normalized(before)), Length(before));
    return {frame, centre, {factor, factor}};
}

std::optional<StringInfoRecord> ScaledText(const StringInfoRecord& text, const FrameScaling& scaling,
                                           bool refit) {
    const auto& [frame, centre, factors] = scaling;
    const Affine toPage = frame.toPage();
    if (refit)
        return ReshapeTextObj(text, toPage(centre), factors.x, factors.y);
    return ScaleTextObj(text, toPage(centre), toPage(centre + Point{1, 0}), factors.x, factors.y);
}

}  // namespace

bool DragFrameHandle(EntityHandle object, std::size_t handle, ToolEventRecord& event) {
    const bool refit = event.has(ToolEventRecord::kOptions);
    const Frame frame = GetObjFrame(object);
    const DragPreview preview(std::array{object});
    const auto scalingTo = [&](Point pointer) { return ScalingTo(frame, handle, pointer, HeldKeys().shift); };
    const auto draw = [&](Overlay& overlay, Point pointer) {
        preview.draw(overlay, scalingTo(pointer).map());
    };
    const auto readout = [&](Point pointer) {
        const Point factors = scalingTo(pointer).factors;
        return ReadoutFields{{"W", std::abs(2 * frame.halfWidth * factors.x)},
                             {"H", std::abs(2 * frame.halfHeight * factors.y)}};
    };
    const auto end = PickWorldPoint(event, {.drag = true, .draw = draw, .readout = readout});
    // An immediate command may have removed the object meanwhile.
    if (!end || !ObjExists(object))
        return false;

    const StringInfoRecord* text = ObjAs<StringInfoRecord>(object);
    if (!text)
        return TransformObj(object, scalingTo(*end).map());
    const std::optional<StringInfoRecord> scaled = ScaledText(*text, scalingTo(*end), refit);
    return scaled && SetObjData(object, *scaled);
}

}  // namespace tavrix
