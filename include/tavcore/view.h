// The view transform between the page (inches, y up) and a window or other device (pixels, y down).
// Device positions are fractional, and both axes have the same scale.
#pragma once

#include "tavcore/affine.h"
#include "tavcore/box.h"

namespace tavrix {

struct DeviceRect {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;

    friend bool operator==(const DeviceRect&, const DeviceRect&) = default;
};

struct ViewRecord {
    DeviceRect clientRect{0, 0, 800, 600};
    /// Pixels per inch.
    double scale = 72;
    /// The point of the page at the top left of `clientRect`.
    Point topLeft{0, 0};
    Point rulerOrigin;
    /// The distance between grid lines, in inches.
    Point gridSpacing{1, 1};

    Affine toWindow() const;
    /// The part of the page that shows.
    Box worldRect() const;

    friend bool operator==(const ViewRecord&, const ViewRecord&) = default;
};

/// The drawing window's view. The operations below report their changes to it; previews and printing
/// use views of their own.
ViewRecord& GetViewRecord();

Point WorldToWindow(const ViewRecord& view, Point world);
Point WindowToWorld(const ViewRecord& view, Point window);
double WorldLengthToWindow(const ViewRecord& view, double inches);
double WindowLengthToWorld(const ViewRecord& view, double pixels);
bool IsPointInView(const ViewRecord& view, Point world);

/// How far from an outline, in inches, the pointer is near it, and how far it is still on it.
double GetPickAperture(const ViewRecord& view);
double GetPickTolerance(const ViewRecord& view);

/// The scale stays within what doubles can draw.
void SetViewCentreScale(ViewRecord& view, Point centre, double scale);
/// Shows `window` as large as it fits, centred, with `margin` pixels left free on every side.
void SetViewWindow(ViewRecord& view, const Box& window, double margin = 0);
/// `SetViewWindow` with the margin that the screen uses.
void ZoomToWindow(ViewRecord& view, const Box& window);
/// Keeps the scale and the centre.
void ResizeView(ViewRecord& view, const DeviceRect& clientRect);
/// Moves the window over the page by so many pixels to the right and down.
void ScrollView(ViewRecord& view, Point pixels);

/// The nearest grid point. The grid runs through the ruler origin.
Point NearestGridPoint(const ViewRecord& view, Point world);

}  // namespace tavrix
