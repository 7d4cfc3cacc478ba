/*
 * Draws the overlay's shapes through a QPainter. Lines, boxes and ellipses become outlines, and
 * these all end in `outlines`, which maps them to a device path and strokes it, so a change there
 * affects every one of them. Grips are painted directly, at a size in pixels that zooming does not
 * change.
 */
#include "tavcore/tracking/painter_overlay.h"

#include <QPainter>
#include <QPainterPath>

#include "tavcore/render.h"
#include "tavcore/shapes.h"

namespace tavrix {

void Overlay::line(Point from, Point to, Ink ink) {
    outline(Outline(from).lineTo(to), ink);
}

void Overlay::box(const Box& box, Ink ink) {
    outline(Outline::of(box), ink);
}

void Overlay::ellipse(Point centre, double radiusX, double radiusY, Ink ink) {
    outline(OutlineOf(EllipseRecord{centre, std::abs(radiusX), std::abs(radiusY)}), ink);
}

namespace tracking {
namespace {

/// A wide pen is many times slower than a hairline, and a dense band shows well enough without its rim.
constexpr int kMostElementsWithRim = 400;
constexpr double kRimWidth = 3;
constexpr QColor kRimColor(255, 255, 255, 150);
constexpr QColor kHelperColor(60, 60, 60);

QPen PenOf(Ink ink) {
    switch (ink) {
    case Ink::Dashed: return {kHelperColor, 1, Qt::DashLine};
    case Ink::Handle: return {kHelperColor, 1};
    case Ink::Panel: return {ToQColor(kPanelColor), 1};
    // Left to the return below, which gives the selection colour.
    case Ink::Band: break;
    }
    return {ToQColor(kSelectionColor), 1};
}

}  // namespace

PainterOverlay::PainterOverlay(QPainter& painter, const ViewRecord& view) : painter_(painter), view_(view) {
    // Paired with the restore in the destructor, so pens, brushes and hints set here do not leak
    // to the caller. The painter has to outlive the overlay.
    painter_.save();
    painter_.setRenderHint(QPainter::Antialiasing);
}

PainterOverlay::~PainterOverlay() {
    painter_.restore();
}

void PainterOverlay::outline(const Outline& outline, Ink ink) {
    outlines({&outline, 1}, {}, ink);
}

void PainterOverlay::outlines(std::span<const Outline> outlines, const Affine& map, Ink ink) {
    const QPainterPath path = DevicePath(view_, outlines, map);
    QPen pen = PenOf(ink);
    // The rim goes first so that the line lies on top of it. A path of 400 elements still gets
    // one; from 401 on there is only a pen of width 0, which Qt draws as a one-pixel hairline.
    if (path.elementCount() <= kMostElementsWithRim)
        painter_.strokePath(path, QPen(kRimColor, kRimWidth));
    else
        pen.setWidth(0);
    painter_.strokePath(path, pen);
}

void PainterOverlay::grip(Point at, Grip shape, int pixels, Ink ink) {
    // The view is widened by the grip's size, so a grip whose centre is just outside still shows
    // its inner part.
    if (!view_.worldRect().grown(WindowLengthToWorld(view_, pixels)).contains(at))
        return;
    const Point centre = WorldToWindow(view_, at);
    QRectF square(0, 0, pixels, pixels);
    square.moveCenter({centre.x, centre.y});
    const QColor color = PenOf(ink).color();
    painter_.setPen(color);
    painter_.setBrush(shape == Grip::FilledSquare ? color : ToQColor(kWhite));
    switch (shape) {
    case Grip::Square:
    case Grip::FilledSquare: painter_.drawRect(square); break;
    case Grip::Round: painter_.drawEllipse(square); break;
    case Grip::Cross:
        painter_.drawLine(QLineF(square.left(), centre.y, square.right(), centre.y));
        painter_.drawLine(QLineF(centre.x, square.top(), centre.x, square.bottom()));
        break;
    }
}

void PainterOverlay::endlessLine(Point through, Point direction, Ink ink) {
    const Box window = view_.worldRect();
    const Point along = Normalized(direction);
    const Point nearest = through + along * Dot(window.centre() - through, along);
    // Starting from the line's point nearest the centre of the window, width plus height reaches
    // past every corner: in a window of 30 by 40 the farthest corner is 25 from the centre and the
    // reach is 70.
    const Point reach = along * (window.width() + window.height());
    line(nearest - reach, nearest + reach, ink);
}

}  // namespace tracking
}  // namespace tavrix
