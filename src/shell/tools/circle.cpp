/*
 * Draws circles by a drag, through three points, as a concentric series or with a given radius, as
 * the stored mode selects. Each way ends in a `RoundShape`, which draws the preview while a pick
 * waits and is then handed to `Create`. `Create` stores the circle as an ellipse with equal radii
 * and remembers its radius for the next use. The concentric series alone holds an edit bracket
 * open over several circles.
 */
#include "shell/tools/shape_tools.h"
#include "tavcore/changes.h"
#include "tavcore/colors.h"
#include "tavcore/curve_maths.h"
#include "tavcore/dialogs.h"
#include "tavcore/document.h"
#include "tavcore/edit_bracket.h"
#include "tavcore/maths.h"
#include "tavcore/messages.h"
#include "tavcore/params.h"
#include "tavcore/tracking.h"
#include "tavcore/view.h"

namespace tavrix {
namespace {

/// No circle is made of a drag, or of a given radius, shorter than this many pixels.
constexpr double kLeastPixels = 2;

struct CircleParams {
    // Lets `LoadParams`, `StoreParams` and `EditParams` be called here without naming a command.
    static constexpr CommandId kCommand = CommandId::Circle;
    // The order has to agree with the labels in `DoCircleOptions`, and the number itself is
    // stored.
    enum class Mode { Freehand, ThreePoints, Concentric, Sized };

    Mode mode = Mode::Freehand;
    double radius = 1;

    void describe(ParamFields& fields) {
        fields.i16(4, mode);
        fields.f64(6, radius);
    }
};

struct RoundShape {
    Point centre;
    double radius = 0;

    void draw(Overlay& overlay) const { overlay.ellipse(centre, radius, radius); }
};

/// A circle of no size is passed over. False when the store refuses it.
bool Create(const RoundShape& circle) {
    // True, because nothing has failed: a concentric series goes on after a click on its own
    // centre.
    if (circle.radius <= kNearlyZero)
        return true;
    if (!Valid(CreateObj(CurrentLayer(), EllipseRecord{circle.centre, circle.radius, circle.radius},
                         DocState().newPattern)))
        return false;
    // Reached only once the circle is stored. The mode is loaded afresh so that only the radius
    // changes.
    StoreParams(CircleParams{LoadParams<CircleParams>().mode, circle.radius});
    return true;
}

// The limit depends on the zoom: where a pixel covers half a world unit, lengths below 1 are too
// small.
bool IsTooSmall(double length) {
    return length < WindowLengthToWorld(GetViewRecord(), kLeastPixels);
}

/// It fills the square on the longer side of the drag; with Ctrl the drag is its radius.
RoundShape Dragged(Point from, Point to) {
    // `from` is then the centre: a drag from (0, 0) to (3, 4) has radius 5.
    if (HeldKeys().ctrl)
        return {from, Distance(from, to)};
    const Point corner = BoxPointFilter(from)(to);
    // Only the x extent is measured, so this relies on the filter giving a corner with equal
    // sides. From (0, 0) to a corner at (4, 4) the centre is (2, 2) and the radius 2.
    return {Midpoint(from, corner), std::abs(corner.x - from.x) / 2};
}

// Empty when the points lie on one line, or when no arc can be made of them. Both the preview and
// the final step have to allow for that.
std::optional<RoundShape> CircleFromThreePoints(Point a, Point b, Point c) {
    const std::optional<Arc> arc = IsCollinear(a, b, c) ? std::nullopt : ArcThroughThreePoints(a, b, c);
    return arc ? std::optional(RoundShape{arc->centre, arc->radius}) : std::nullopt;
}

int DrawFreehand(ToolEventRecord& event) {
    ShowCommandPrompt(Prompt::CircleCentre);
    const std::optional<Point> first = PickWorldPoint(event);
    if (!first)
        return event.abandoned();
    ShowCommandPrompt(Prompt::DragToSize);
    // The drawing window does not scroll at its edges during a drag unless `autoScroll` is set as
    // well.
    const std::optional<Point> second = PickWorldPoint(
        event, {
                   .drag = true,
                   .autoScroll = true,
                   .draw = [&](Overlay& overlay, Point pointer) { Dragged(*first, pointer).draw(overlay); },
                   .constraint = AnchorPointFilter(*first),
                   .readout = [&](Point pointer) -> ReadoutFields {
                       return {{"Radius", Dragged(*first, pointer).radius}};
                   },
               });
    if (!second)
        return event.abandoned();
    // The length of the drag is tested, not the circle's radius. A drag that is too short never
    // reaches `Create`, so the remembered radius stays as it was.
    return event.doneIf(!IsTooSmall(Distance(*first, *second)) && Create(Dragged(*first, *second)));
}

int DrawThroughThreePoints(ToolEventRecord& event) {
    ShowCommandPrompt(Prompt::CircleFirstPoint);
    const std::optional<Point> first = PickWorldPoint(event);
    if (!first)
        return event.abandoned();
    ShowCommandPrompt(Prompt::CircleSecondPoint);
    const std::optional<Point> second = PickWorldPoint(event, {.draw = RubberLine(*first)});
    if (!second)
        return event.abandoned();

    // The circle disappears while the pointer is in line with the two points, but their grips are
    // still drawn.
    const auto band = [&](Overlay& overlay, Point pointer) {
        if (const std::optional<RoundShape> circle = CircleFromThreePoints(*first, *second, pointer))
            circle->draw(overlay);
        overlay.grip(*first, Grip::Round);
        overlay.grip(*second, Grip::Round);
    };
    ShowCommandPrompt(Prompt::CircleThirdPoint);
    const std::optional<Point> third = PickWorldPoint(event, {.draw = band});
    if (!third)
        return event.abandoned();
    const std::optional<RoundShape> circle = CircleFromThreePoints(*first, *second, *third);
    // Points that give no circle end the tool as done with nothing made. Only a refusal by the
    // store counts against it.
    return event.doneIf(!circle || Create(*circle));
}

/// The radius clicked or typed into the read-out.
std::optional<double> PickRadius(ToolEventRecord& event, Point centre) {
    // Filled by the read-out's edit callback and used when the pick ends without a point. It
    // starts empty at each call, so a typed radius serves for one circle only. With neither a
    // point nor a typed value the result is empty, which ends the series.
    std::optional<double> typed;
    ShowCommandPrompt(Prompt::ConcentricRadius);
    const std::optional<Point> point =
        PickWorldPoint(event, {
                                  .draw =
                                      [&](Overlay& overlay, Point pointer) {
                                          RoundShape{centre, Distance(centre, pointer)}.draw(overlay);
                                          overlay.grip(centre, Grip::Cross, 11);
                                      },
                                  .readout = [&](Point pointer) -> ReadoutFields {
                                      return {{.label = "Radius",
                                               .value = Distance(centre, pointer),
                                               .edit = [&](double radius) { typed = radius; }}};
                                  },
                                  .acceptAllowed = true,
                              });
    return point ? Distance(centre, *point) : typed;
}

int DrawConcentric(ToolEventRecord& event) {
    ShowCommandPrompt(Prompt::ConcentricCentre);
    const std::optional<Point> centre = PickWorldPoint(event);
    if (!centre)
        return event.abandoned();

    // However the series ends, the circles made so far stay, as one step of Undo.
    EditBracket series;
    // The condition asks whether there is a radius, not whether it is above zero: 0 goes on to
    // `Create`, which passes it over.
    while (const std::optional<double> radius = PickRadius(event, *centre)) {
        if (!Create({*centre, *radius})) {
            // The loop is left by `break` and not by a return, so that the commit below still runs
            // and keeps the earlier circles.
            event.nothingDone();
            break;
        }
        // The store itself asks for a repaint only when the series is committed.
        RedrawWorldRect(Box::around(*centre, *radius, *radius));
    }
    series.commit();
    // The bracket is already committed, so the status decides only how the tool reports its end,
    // not what stays in the drawing.
    return event.status == ToolStatus::Accepted ? event.done() : event.abandoned();
}

int DrawSized(ToolEventRecord& event, double radius) {
    // Tested before the pick, as the radius is fixed and its size in pixels depends only on the
    // zoom.
    if (IsTooSmall(radius)) {
        ShowMessage(Severity::Information,
                    "The circle would be too small to see. Zoom in, or give a larger radius.");
        return event.nothingDone();
    }
    ShowCommandPrompt(Prompt::PlaceCircle);
    const std::optional<Point> centre = PickWorldPoint(event, {.draw = [&](Overlay& overlay, Point pointer) {
                                                           RoundShape{pointer, radius}.draw(overlay);
                                                       }});
    return centre ? event.doneIf(Create({*centre, radius})) : event.abandoned();
}

}  // namespace

bool DoCircleOptions() {
    return EditParams<CircleParams>([](CircleParams& params) {
        // A working value for the dialog. Only the radius is kept in the parameters.
        double diameter = 2 * params.radius;
        TQXGenericDialog dialog("Circle Options");
        dialog.choice("mode", params.mode,
                      {"Draw Freehand", "3 Points Circle", "Concentric Circles", "Specify Size:"});
        // The two fields drive each other: a radius of 3 sets the diameter to 6, and 6 halves back
        // to 3, so neither handler upsets the other's value. That is also why checking the radius
        // alone is enough.
        dialog.length("radius", "Radius:", params.radius)
            .enabledBy("mode", CircleParams::Mode::Sized)
            .onChange([&] { dialog.setValue("diameter", 2 * dialog.value("radius")); });
        dialog.length("diameter", "Diameter:", diameter)
            .enabledBy("mode", CircleParams::Mode::Sized)
            .onChange([&] { dialog.setValue("radius", dialog.value("diameter") / 2); });
        dialog.check([&]() -> std::optional<std::string> {
            return dialog.value("radius") > kNearlyZero ? std::nullopt
                                                        : std::optional(TextOf(Message::SizeNotPositive));
        });
        return dialog.run();
    });
}

int DoDrawCircle(ToolEventRecord& event) {
    const auto params = LoadParams<CircleParams>();
    switch (params.mode) {
    case CircleParams::Mode::ThreePoints: return DrawThroughThreePoints(event);
    case CircleParams::Mode::Concentric: return DrawConcentric(event);
    case CircleParams::Mode::Sized: return DrawSized(event, params.radius);
    // Leaves the switch for the call below, where a mode that matches no case ends up too.
    case CircleParams::Mode::Freehand: break;
    }
    return DrawFreehand(event);
}

}  // namespace tavrix
