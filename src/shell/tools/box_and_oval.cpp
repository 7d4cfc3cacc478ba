/*
 * Runs the interactive rectangle and oval tools and the dialogs that set their options. One set of
 * functions serves both, and a `Shape` passed down the calls supplies what differs. In freehand
 * mode two picks span the box, and a second pick too close to the first leads to a size dialog
 * instead. In sized mode the stored size is placed with one pick. The paths that make something
 * end in `Create`, and sizes are stored under the shape's own command, so the two tools remember
 * theirs separately.
 */
#include "shell/tools/shape_tools.h"
#include "tavcore/colors.h"
#include "tavcore/dialogs.h"
#include "tavcore/document.h"
#include "tavcore/maths.h"
#include "tavcore/messages.h"
#include "tavcore/params.h"
#include "tavcore/tracking.h"
#include "tavcore/view.h"

namespace tavrix {
namespace {

/// A drag shorter than this many pixels is a click, which asks for the size.
constexpr double kClickPixels = 3;

struct SizedShapeParams {
    // The order matches the labels given to `dialog.choice` in `RunOptions`, and the mode is
    // stored as a number, so reordering changes the meaning of both.
    enum class Mode { Freehand, Sized };

    Mode mode = Mode::Freehand;
    double height = 1;
    double width = 2;

    bool hasSize() const { return width > kNearlyZero && height > kNearlyZero; }
    // `Box::around` takes half sizes: the default 2 by 1 about (0, 0) reaches from (-1, -0.5) to
    // (1, 0.5).
    Box around(Point centre) const { return Box::around(centre, width / 2, height / 2); }

    void describe(ParamFields& fields) {
        fields.i16(4, mode);
        fields.f64(6, height);
        fields.f64(14, width);
    }
};

using Mode = SizedShapeParams::Mode;

/// All that tells the two tools apart.
struct Shape {
    CommandId command;
    std::string_view name;
    Prompt firstCorner;
    // A plain function pointer, so the lambdas below can capture nothing and work from the box
    // alone.
    EntityData (*filling)(const Box&);
    void (*draw)(Overlay&, const Box&);
};

constexpr Shape kBox{
    CommandId::Box,
    "Rectangle",
    Prompt::BoxFirstCorner,
    [](const Box& box) -> EntityData { return RectangleRecord{Frame::of(box)}; },
    [](Overlay& overlay, const Box& box) { overlay.box(box); },
};

constexpr Shape kOval{
    CommandId::Oval,
    "Oval",
    Prompt::OvalFirstCorner,
    [](const Box& box) -> EntityData {
        // An ellipse is held by its half axes: a box 4 wide and 2 high gives 2 and 1.
        return EllipseRecord{box.centre(), box.width() / 2, box.height() / 2};
    },
    [](Overlay& overlay, const Box& box) {
        overlay.ellipse(box.centre(), box.width() / 2, box.height() / 2);
    },
};

bool RunOptions(const Shape& shape) {
    const auto edit = [&](SizedShapeParams& params) {
        TQXGenericDialog dialog(std::string(shape.name) + " Options");
        dialog.choice("mode", params.mode, {"Draw Freehand", "Specify Size:"});
        dialog.length("width", "Width:", params.width).enabledBy("mode", Mode::Sized);
        dialog.length("height", "Height:", params.height).enabledBy("mode", Mode::Sized);
        // Reads the values now in the dialog. The mode is not consulted, so the size has to be
        // positive for freehand drawing too.
        dialog.check([&]() -> std::optional<std::string> {
            if (dialog.value("width") > kNearlyZero && dialog.value("height") > kNearlyZero)
                return std::nullopt;
            return TextOf(Message::SizeNotPositive);
        });
        return dialog.run();
    };
    return EditParams<SizedShapeParams>(edit, shape.command);
}

bool IsFlat(const Box& box) {
    return box.width() / 2 <= kNearlyZero || box.height() / 2 <= kNearlyZero;
}

// A flat box makes no object and still ends the tool as done. Otherwise the outcome depends on
// whether the store returned a valid object.
int Create(ToolEventRecord& event, const Shape& shape, const Box& box) {
    return IsFlat(box)
               ? event.done()
               : event.doneIf(Valid(CreateObj(CurrentLayer(), shape.filling(box), DocState().newPattern)));
}

// The clicked point becomes the centre. `params` is a copy, so cancelling leaves the stored size
// alone, and storing it keeps the mode it came with.
int CreateAtClick(ToolEventRecord& event, const Shape& shape, SizedShapeParams params, Point centre) {
    TQXGenericDialog dialog(std::string(shape.name) + " Size");
    dialog.length("width", "Width:", params.width);
    dialog.length("height", "Height:", params.height);
    if (!dialog.run())
        return event.done();
    // This dialog has no check of its own, so the size is tested after it closes and before
    // anything is stored.
    if (!params.hasSize()) {
        ShowMessageById(Message::SizeNotPositive);
        return event.nothingDone();
    }
    StoreParams(params, shape.command);
    return Create(event, shape, params.around(centre));
}

int DrawFreehand(ToolEventRecord& event, const Shape& shape, SizedShapeParams params) {
    ShowCommandPrompt(shape.firstCorner);
    const std::optional<Point> first = PickWorldPoint(event);
    if (!first)
        return event.abandoned();

    // Ctrl draws from the centre.
    const auto boxTo = [&](Point pointer) {
        // Mirrors the pointer through the first point: from (5, 5) to (8, 7) the other corner is
        // (2, 3), and (5, 5) is the middle. Ctrl is read at each call, so the preview follows it
        // during the drag.
        return Box::spanning(HeldKeys().ctrl ? *first * 2 - pointer : *first, pointer);
    };
    ShowCommandPrompt(Prompt::DragToSize);
    const std::optional<Point> second = PickWorldPoint(
        event, {
                   .drag = true,
                   .draw = [&](Overlay& overlay, Point pointer) { shape.draw(overlay, boxTo(pointer)); },
                   .constraint = BoxPointFilter(*first),
                   .readout = [&](Point pointer) -> ReadoutFields {
                       return {{"Width", boxTo(pointer).width()}, {"Height", boxTo(pointer).height()}};
                   },
               });
    if (!second)
        return event.abandoned();
    // The limit is turned into world units, so the same movement of the hand counts as a click at
    // any zoom. Exactly 3 pixels is already a drag.
    if (Distance(*first, *second) < WindowLengthToWorld(GetViewRecord(), kClickPixels))
        return CreateAtClick(event, shape, params, *first);

    const Box box = boxTo(*second);
    // A flat drag must not replace the last usable size, which `CreateAtClick` offers.
    if (!IsFlat(box))
        StoreParams(SizedShapeParams{params.mode, box.height(), box.width()}, shape.command);
    return Create(event, shape, box);
}

}  // namespace

bool DoBoxOptions() {
    return RunOptions(kBox);
}

bool OPT_DrawOval() {
    return RunOptions(kOval);
}

int DoDrawBox(ToolEventRecord& event) {
    const auto params = LoadParams<SizedShapeParams>(kBox.command);
    if (params.mode != Mode::Sized)
        return DrawFreehand(event, kBox, params);
    ShowCommandPrompt(Prompt::PlaceBox);
    // Built around the origin, so the offset from `PlaceBox` alone carries it to its place.
    const Box box = params.around({});
    const std::optional<BoxPlacement> placement = PlaceBox(event, box);
    return placement ? Create(event, kBox, box.shifted(placement->offset)) : event.abandoned();
}

int HF_DrawOval(ToolEventRecord& event) {
    const auto params = LoadParams<SizedShapeParams>(kOval.command);
    if (params.mode != Mode::Sized)
        return DrawFreehand(event, kOval, params);

    // It hangs on the pointer by its centre, and with Ctrl by the bottom left corner of its box.
    const auto boxAt = [&](Point pointer) {
        // Half the size is added to the pointer: a 2 by 1 oval with Ctrl at (3, 3) has its centre
        // at (4, 3.5), so its box starts at (3, 3).
        return params.around(HeldKeys().ctrl ? pointer + Point{params.width, params.height} / 2 : pointer);
    };
    ShowCommandPrompt(Prompt::PlaceOval);
    const std::optional<Point> point = PickWorldPoint(
        event, {.draw = [&](Overlay& overlay, Point pointer) { kOval.draw(overlay, boxAt(pointer)); }});
    return point ? Create(event, kOval, boxAt(*point)) : event.abandoned();
}

}  // namespace tavrix
