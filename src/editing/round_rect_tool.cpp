/*
 * Draws a rectangle, with shaped corners if wanted, in one of three ways. The stored options
 * decide between placing a box of fixed size and dragging one out, and a drag that does not move
 * becomes a click that asks for the size. Each way builds its record through
 * `RoundRectParams::rectangle` and hands it to `Create`, unless the user gives up. The size from a
 * drag or from the click's dialog is stored, so the next use starts from it.
 */
#include "editing/round_rect_tool.h"

#include <algorithm>

#include "tavcore/colors.h"
#include "tavcore/dialogs.h"
#include "tavcore/document.h"
#include "tavcore/maths.h"
#include "tavcore/messages.h"
#include "tavcore/params.h"
#include "tavcore/tracking.h"

namespace tavrix {
namespace {

struct RoundRectParams {
    static constexpr CommandId kCommand = CommandId::RoundRect;

    bool fixedSize = false;
    double height = 2;
    double width = 4;
    bool rounded = true;
    int cornerStyle = RectDataRecord::kRounded;
    /// The radius is `ratio` times the size.
    bool proportional = false;
    double angle = 0;
    double radius = 0.25;
    double ratio = 0.2;

    void describe(ParamFields& fields) {
        // Each field starts where the one before it ends: a 16-bit value at 4 takes 2 bytes, so
        // `height` is at 6, and 8 more put `width` at 14. A new field must not shift the others,
        // or parameters already stored would be misread.
        fields.i16(4, fixedSize);
        fields.f64(6, height);
        fields.f64(14, width);
        fields.i16(22, rounded);
        fields.i16(24, cornerStyle);
        fields.i16(26, proportional);
        fields.f64(28, angle);
        fields.f64(36, radius);
        fields.f64(44, ratio);
    }

    RectangleRecord rectangle(const Box& box, Point radii) const {
        // A style outside the range is brought to the nearer end, which relies on `kRounded` being
        // the lowest value and `kScooped` the highest.
        const int style = std::clamp<int>(cornerStyle, RectDataRecord::kRounded, RectDataRecord::kScooped);
        return {{box.centre(), box.width() / 2, box.height() / 2, angle},
                rounded ? RectDataRecord{radii.x, radii.y, style} : RectDataRecord{}};
    }
};

bool IsFlat(const Frame& frame) {
    return IsNearlyEqual(frame.halfWidth, 0) || IsNearlyEqual(frame.halfHeight, 0);
}

int Create(ToolEventRecord& event, const RectangleRecord& rectangle) {
    // A flat rectangle creates nothing, yet counts as done.
    return event.doneIf(IsFlat(rectangle.frame) ||
                        Valid(CreateObj(CurrentLayer(), rectangle, DocState().newPattern)));
}

int PlaceFixedSize(ToolEventRecord& event, const RoundRectParams& params) {
    // The box is centred on the origin, so the offset that `PlaceBox` gives is also the
    // rectangle's centre.
    const Box box = Box::around({}, params.width / 2, params.height / 2);
    const Point radii =
        params.proportional ? box.topRight() * params.ratio : Point{params.radius, params.radius};
    const auto shifted = [&](Point offset) { return params.rectangle(box.shifted(offset), radii); };
    ShowCommandPrompt(Prompt::PlaceBox);
    const auto placement = PlaceBox(
        event, box, [&](Overlay& overlay, Point offset) { overlay.outline(OutlineOf(shifted(offset))); });
    return placement ? Create(event, shifted(placement->offset)) : event.abandoned();
}

int CreateAtClick(ToolEventRecord& event, RoundRectParams params, Point centre) {
    double radius = params.rounded ? params.radius : 0;
    TQXGenericDialog dialog("Rectangle Size");
    dialog.length("width", "Width:", params.width);
    dialog.length("height", "Height:", params.height);
    dialog.length("radius", "Corner radius:", radius).atLeast(0);
    if (!dialog.run())
        return event.done();
    if (params.width <= kNearlyZero || params.height <= kNearlyZero) {
        ShowMessageById(Message::SizeNotPositive);
        return event.nothingDone();
    }
    params.radius = radius;
    // Stored before `rounded` is set from the radius, so a radius of 0 squares this rectangle but
    // leaves the stored choice of shaped corners as it was.
    StoreParams(params);
    params.rounded = radius > 0;
    return Create(
        event, params.rectangle(Box::around(centre, params.width / 2, params.height / 2), {radius, radius}));
}

int DragOut(ToolEventRecord& event, RoundRectParams params) {
    ShowCommandPrompt(Prompt::BoxFirstCorner);
    const auto first = PickWorldPoint(event);
    if (!first)
        return event.abandoned();

    // The preview, the readout and the final record all come from this function, so they follow
    // the same rules. Ctrl is read at each call and so can be pressed or let go during the drag.
    const auto rectangleTo = [&](Point pointer) {
        const Box dragged = Box::spanning(*first, pointer);
        const double radius =
            params.proportional ? std::min(dragged.width(), dragged.height()) * params.ratio : params.radius;
        // `Box::around` takes half sizes, so with Ctrl the first point is the centre and a drag of
        // 3 by 1 gives a rectangle of 6 by 2.
        return params.rectangle(
            HeldKeys().ctrl ? Box::around(*first, dragged.width(), dragged.height()) : dragged,
            {radius, radius});
    };
    const auto draw = [&](Overlay& overlay, Point pointer) {
        overlay.outline(OutlineOf(rectangleTo(pointer)));
    };
    const auto readout = [&](Point pointer) {
        const Box box = rectangleTo(pointer).frame.ownBox();
        return ReadoutFields{{"Width", box.width()}, {"Height", box.height()}};
    };
    ShowCommandPrompt(Prompt::DragToSize);
    const auto second = PickWorldPoint(
        event, {.drag = true, .draw = draw, .constraint = BoxPointFilter(*first), .readout = readout});
    if (!second)
        return event.abandoned();
    if (event.phase != PickPhase::Drag || IsSamePoint(*first, *second))
        return CreateAtClick(event, params, *first);

    const RectangleRecord rectangle = rectangleTo(*second);
    // A flat result is not stored, so a drag along a line cannot leave a width or height of 0 for
    // the next use.
    if (!IsFlat(rectangle.frame)) {
        params.width = 2 * rectangle.frame.halfWidth;
        params.height = 2 * rectangle.frame.halfHeight;
        StoreParams(params);
    }
    return Create(event, rectangle);
}

}  // namespace

bool OPT_DrawRoundRect() {
    return EditParams<RoundRectParams>([](RoundRectParams& params) {
        using enum RectDataRecord::Style;
        TQXGenericDialog dialog("Rounded Rectangle Options");
        dialog.group("Size");
        dialog.choice("fixedSize", params.fixedSize, {"Draw Freehand", "Specify Size:"});
        dialog.length("width", "Width:", params.width).positive().enabledBy("fixedSize");
        dialog.length("height", "Height:", params.height).positive().enabledBy("fixedSize");
        dialog.angle("angle", "Angle:", params.angle);
        dialog.nextColumn();
        dialog.group("Corners");
        dialog.checkBox("rounded", "Shape the corners", params.rounded);
        dialog
            .list("cornerStyle", "Style:", params.cornerStyle,
                  {{"Rounded", kRounded}, {"Bevelled", kBevelled}, {"Scooped", kScooped}})
            .enabledBy("rounded");
        dialog.checkBox("proportional", "In proportion to the size", params.proportional)
            .enabledBy("rounded");
        // Radius and ratio depend on opposite states of `proportional`, so only one of them can be
        // edited at a time.
        dialog.length("radius", "Radius:", params.radius)
            .atLeast(0)
            .enabledBy("rounded")
            .enabledBy("proportional", false);
        dialog.real("ratio", "Ratio:", params.ratio)
            .range(0, 1)
            .enabledBy("rounded")
            .enabledBy("proportional");
        return dialog.run();
    });
}

int HF_DrawRoundRect(ToolEventRecord& event) {
    const auto params = LoadParams<RoundRectParams>();
    return params.fixedSize ? PlaceFixedSize(event, params) : DragOut(event, params);
}

}  // namespace tavrix
