/*
 * Converts between world inches, with y growing upwards, and window pixels, with y growing
 * downwards, and changes what a view shows. Everything rests on the view's scale, the world point
 * at its top left and its client rectangle. Centring, zooming and resizing end in
 * SetViewCentreScale, which clamps the scale, while scrolling moves the corner directly.
 */
#include "tavcore/view.h"

#include <algorithm>

#include "tavcore/changes.h"

namespace tavrix {
namespace {

// Pixels per inch. Beyond these a pixel is lost in the rounding of page coordinates, or the page in a pixel.
constexpr double kLeastScale = 1e-6;
constexpr double kGreatestScale = 1e9;

constexpr double kPickAperturePixels = 6;
constexpr double kPickTolerancePixels = 2;
/// Room for the palettes that float beside the page, unless the window is small.
constexpr double kScreenMarginPixels = 48;
constexpr double kGreatestMarginShare = 0.1;

// The test is by address, so changing a copy of the shared view reports nothing.
void Changed(const ViewRecord& view) {
    if (&view == &GetViewRecord())
        ReportChange({Change::Kind::View});
}

}  // namespace

// Must agree with WorldToWindow. With scale 100, top left (1, 10) and a client rectangle starting
// at (0, 0), world point (2, 9) lands on pixel (100, 100) either way.
Affine ViewRecord::toWindow() const {
    return {
        {scale, 0}, {0, -scale}, {clientRect.left - topLeft.x * scale, clientRect.top + topLeft.y * scale}};
}

Box ViewRecord::worldRect() const {
    return {topLeft.x, topLeft.y - clientRect.height / scale, topLeft.x + clientRect.width / scale,
            topLeft.y};
}

ViewRecord& GetViewRecord() {
    static ViewRecord view;
    return view;
}

Point WorldToWindow(const ViewRecord& view, Point world) {
    return {view.clientRect.left + (world.x - view.topLeft.x) * view.scale,
            view.clientRect.top + (view.topLeft.y - world.y) * view.scale};
}

Point WindowToWorld(const ViewRecord& view, Point window) {
    return {view.topLeft.x + (window.x - view.clientRect.left) / view.scale,
            view.topLeft.y - (window.y - view.clientRect.top) / view.scale};
}

double WorldLengthToWindow(const ViewRecord& view, double inches) {
    return inches * view.scale;
}

double WindowLengthToWorld(const ViewRecord& view, double pixels) {
    return pixels / view.scale;
}

bool IsPointInView(const ViewRecord& view, Point world) {
    return view.worldRect().contains(world);
}

double GetPickAperture(const ViewRecord& view) {
    return WindowLengthToWorld(view, kPickAperturePixels);
}

double GetPickTolerance(const ViewRecord& view) {
    return WindowLengthToWorld(view, kPickTolerancePixels);
}

void SetViewCentreScale(ViewRecord& view, Point centre, double scale) {
    // NaN has to be caught here because clamping cannot bring it into range; an infinite scale is
    // simply clamped.
    if (!IsFinite(centre) || std::isnan(scale))
        return;
    view.scale = std::clamp(scale, kLeastScale, kGreatestScale);
    // Uses the clamped scale, so the centre holds even at a limit. For 800 by 600 pixels at scale
    // 100, centre (5, 5) puts the top left at (1, 8).
    view.topLeft = centre + Point{-view.clientRect.width, view.clientRect.height} / (2 * view.scale);
    Changed(view);
}

void SetViewWindow(ViewRecord& view, const Box& window, double margin) {
    if (window.empty())
        return;
    // The axis that needs more inches per pixel wins, so the whole window fits: 8 by 3 inches in
    // 800 by 600 pixels without margin gives 0.01, hence scale 100. The floor of one pixel keeps
    // the divisor positive when the margins use up the client area.
    const double inchesPerPixel =
        std::max(window.width() / std::max(view.clientRect.width - 2 * margin, 1.0),
                 window.height() / std::max(view.clientRect.height - 2 * margin, 1.0));
    SetViewCentreScale(view, window.centre(), inchesPerPixel > 0 ? 1 / inchesPerPixel : view.scale);
}

void ZoomToWindow(ViewRecord& view, const Box& window) {
    const double shorterSide = std::min(view.clientRect.width, view.clientRect.height);
    // The full margin applies from a shorter side of 480 pixels; at 300 it is 30.
    SetViewWindow(view, window, std::min(kScreenMarginPixels, shorterSide * kGreatestMarginShare));
}

void ResizeView(ViewRecord& view, const DeviceRect& clientRect) {
    // The centre must be read before the client rectangle changes, since worldRect depends on its
    // size.
    const Point centre = view.worldRect().centre();
    view.clientRect = clientRect;
    SetViewCentreScale(view, centre, view.scale);
}

void ScrollView(ViewRecord& view, Point pixels) {
    // Positive pixels move the view right and down across the world, hence the negated y.
    view.topLeft += Point{pixels.x, -pixels.y} / view.scale;
    Changed(view);
}

Point NearestGridPoint(const ViewRecord& view, Point world) {
    const auto nearest = [](double value, double origin, double step) {
        // A step of zero or less leaves that axis unsnapped. With origin 0.1 and step 0.5, 1.3 is
        // 2.4 steps away, rounds to 2 and gives 1.1.
        return step > 0 ? origin + std::round((value - origin) / step) * step : value;
    };
    return {nearest(world.x, view.rulerOrigin.x, view.gridSpacing.x),
            nearest(world.y, view.rulerOrigin.y, view.gridSpacing.y)};
}

}  // namespace tavrix
