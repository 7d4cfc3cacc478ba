/*
 * Draws the horizontal and vertical rulers and the corner between them, and turns drags that start
 * there into commands on the drawing. All three parts share one drag path: a left press is
 * remembered, a move beyond the threshold calls the part's own startDrag, which posts a command,
 * and from then on the mouse events go to the draw window as if the drag had happened there. The
 * scale is worked out afresh at each paint from the view record and the current unit, so a view
 * change needs no more than a repaint.
 */
#include "tavcore/rulers.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>

#include "tavcore/document.h"
#include "tavcore/guide_params.h"
#include "tavcore/pending_command.h"
#include "tavcore/pick_input.h"
#include "tavcore/render.h"
#include "tavcore/units.h"

namespace tavrix {
namespace {

constexpr double kLeastLabelGap = 56;
constexpr int kLabelPixelSize = 9;
constexpr int kLabelDecimals = 9;
constexpr double kMiddleTick = 6;
constexpr double kSmallTick = 4;

struct Graduation {
    /// The distance between labels, in the current unit.
    double step;
    // How many intervals the ticks cut a step into; the label's own tick counts as the first.
    int divisions;
};

/// The finest round step that leaves room for its labels.
Graduation GraduationFor(double pixelsPerUnit) {
    // The smallest step, in units, whose labels stand far enough apart. At 20 pixels per unit this
    // is 56 / 20 = 2.8, so the decade is 1 and the step 5; at 100 pixels per unit it is 0.56, so
    // the decade is 0.1 and the step 10 * 0.1 = 1.
    const double least = kLeastLabelGap / pixelsPerUnit;
    const double decade = std::pow(10, std::floor(std::log10(least)));
    const double step = decade * (least <= decade       ? 1
                                  : least <= 2 * decade ? 2
                                  : least <= 5 * decade ? 5
                                                        : 10);
    // Whole inches are read in halves, quarters and eighths, and a foot in inches.
    if (CurrentUnit() == Unit::Inches && (step == 1 || step == 2))
        return {step, 8};
    if (CurrentUnit() == Unit::Feet && step == 1)
        return {step, 12};
    // A step of 5 gets five divisions, so that its ticks fall on whole multiples of the decade.
    // The comparison can be exact because the step came from the same product.
    return {step, step == 5 * decade ? 5 : 10};
}

QPointF InDrawWindow(const QWidget& from, const QMouseEvent& event) {
    return DocState().drawWindow->mapFromGlobal(from.mapToGlobal(event.position()));
}

void ForwardToDrawWindow(const QWidget& from, const QMouseEvent& event) {
    // The position is rewritten for the draw window but the global one is kept. sendEvent delivers
    // before it returns and takes no ownership, so the event may live on the stack.
    QMouseEvent forwarded(event.type(), InDrawWindow(from, event), event.globalPosition(), event.button(),
                          event.buttons(), event.modifiers());
    QCoreApplication::sendEvent(DocState().drawWindow, &forwarded);
}

}  // namespace

void RulerPart::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        press_ = event->position();
}

void RulerPart::mouseMoveEvent(QMouseEvent* event) {
    // The move that crosses the threshold both starts the command and is forwarded below, so
    // startDrag has to come first.
    if (press_ && !dragging_ && QLineF(*press_, event->position()).length() > kDragThreshold) {
        dragging_ = true;
        startDrag();
    }
    if (dragging_)
        ForwardToDrawWindow(*this, *event);
}

void RulerPart::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    press_.reset();
    // A click that never became a drag ends here, with nothing posted and nothing forwarded.
    if (!std::exchange(dragging_, false))
        return;
    // Letting go over the drawing finishes the pick there. Letting go anywhere else, such as back
    // on the ruler, cancels it.
    if (QRectF(DocState().drawWindow->rect()).contains(InDrawWindow(*this, *event)))
        ForwardToDrawWindow(*this, *event);
    else
        QueuePickKey(PickKey::Escape);
}

RulerWindow::RulerWindow(Qt::Orientation orientation, QWidget* parent)
    : RulerPart(parent), vertical_(orientation == Qt::Vertical), listener_([this](const Change& change) {
          if (change.kind == Change::Kind::View)
              update();
      }) {
    setObjectName(vertical_ ? "verticalRuler" : "horizontalRuler");
    // Qt erases nothing before the paint, so paintEvent must cover the whole exposed area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    if (vertical_)
        setFixedWidth(kRulerThickness);
    else
        setFixedHeight(kRulerThickness);
    QFont small = font();
    small.setPixelSize(kLabelPixelSize);
    setFont(small);
}

void RulerWindow::showPointer(Point pointer) {
    // The exchange yields the old place while storing the new one, so the old mark is wiped and
    // the new one drawn. Nothing is old on the first call.
    for (const std::optional<Point>& place : {std::exchange(pointer_, pointer), std::optional(pointer)}) {
        // A place this far off cannot be on the ruler, and rounding it to an int could overflow.
        if (!place || std::abs(along(*place)) > QWIDGETSIZE_MAX)
            continue;
        // Five pixels cover the mark however it is rounded: at 100.7 the strip runs from 99 to
        // 103, and paintEvent draws the line at 100.
        const QRect mark(qRound(along(*place)) - 2, 0, 5, kRulerThickness);
        update(vertical_ ? QRect(mark.topLeft().transposed(), mark.size().transposed()) : mark);
    }
}

void RulerWindow::startDrag() {
    // The parameters are stored before the command is posted, so that they are in place whenever
    // it runs.
    StoreParams(CreateGuideParams{vertical_});
    PostCommand(CommandId::CreateGuide);
}

double RulerWindow::along(Point point) const {
    const Point pixel = WorldToWindow(GetViewRecord(), point);
    return vertical_ ? pixel.y : pixel.x;
}

void RulerWindow::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().base());
    // The vertical ruler is the horizontal one turned on its side, so that it is read from the bottom up.
    if (vertical_)
        painter.setTransform(QTransform(0, -1, 1, 0, 0, 0));
    // The event's rectangle is in widget coordinates, while all drawing below uses the turned
    // ones, where row 30 of the vertical ruler is at -30.
    const QRectF exposed = painter.transform().inverted().mapRect(QRectF(event->rect()));
    // drawScale reads this clip to learn which labels to draw, so it must be set first.
    painter.setClipRect(exposed);
    painter.fillRect(QRectF(exposed.left(), kRulerThickness - 1, exposed.width(), 1), palette().mid());
    drawScale(painter);
    if (pointer_) {
        const double at = std::floor(along(*pointer_));
        // Turning reverses the direction, so the pixel row from `at` to `at + 1` becomes the span
        // from `-at - 1` to `-at`.
        painter.fillRect(QRectF(vertical_ ? -at - 1 : at, 0, 1, kRulerThickness), ToQColor(kSelectionColor));
    }
}

void RulerWindow::drawScale(QPainter& painter) const {
    const ViewRecord& view = GetViewRecord();
    const double pixelsPerUnit = view.scale / InfoOf(CurrentUnit()).perInch;
    const auto [step, divisions] = GraduationFor(pixelsPerUnit);
    const double gap = step * pixelsPerUnit;
    const double zero = vertical_ ? -along(view.rulerOrigin) : along(view.rulerOrigin);
    const QRectF exposed = painter.clipBoundingRect();
    // Labels are numbered from the ruler origin and may be negative. With 0 to 200 exposed, the
    // origin at 150 and a gap of 60, the first is -3, at -30, and the count is 3 + 2 = 5, which
    // reaches 210. Starting left of the exposed part also repaints label text that runs into it.
    const double first = std::floor((exposed.left() - zero) / gap);
    const int count = static_cast<int>(exposed.width() / gap) + 2;

    const QColor ink = palette().color(QPalette::PlaceholderText);
    painter.setPen(palette().color(QPalette::Text));
    for (int label = 0; label < count; ++label) {
        const double at = zero + (first + label) * gap;
        for (int tick = 0; tick < divisions; ++tick) {
            // With five divisions no tick is the middle one, since twice a tick number is never
            // odd.
            const double length = tick == 0               ? kRulerThickness
                                  : 2 * tick == divisions ? kMiddleTick
                                                          : kSmallTick;
            painter.fillRect(
                QRectF(std::floor(at + gap * tick / divisions), kRulerThickness - length, 1, length - 1),
                ink);
        }
        painter.drawText(QPointF(std::floor(at) + 3, kLabelPixelSize),
                         QString::fromStdString(FormatNumber((first + label) * step, kLabelDecimals)));
    }
}

RulerCorner::RulerCorner(QWidget* parent) : RulerPart(parent) {
    setObjectName("rulerCorner");
    setFixedSize(kRulerThickness, kRulerThickness);
    setToolTip("Drag to move the ruler origin; double-click to type it");
}

void RulerCorner::startDrag() {
    PostCommand(CommandId::RulerOrigin);
}

// This does not record a press, so moving the mouse after a double click starts no drag.
void RulerCorner::mouseDoubleClickEvent(QMouseEvent*) {
    PostCommand(CommandId::RulerOrigin, true);
}

void RulerCorner::paintEvent(QPaintEvent*) {
    // The edge lines continue those that the two rulers draw along their inner sides.
    constexpr int kEdge = kRulerThickness - 1;
    constexpr int kCrossing = kRulerThickness - 6;
    QPainter painter(this);
    painter.fillRect(rect(), palette().base());
    painter.fillRect(0, kEdge, kRulerThickness, 1, palette().mid());
    painter.fillRect(kEdge, 0, 1, kRulerThickness, palette().mid());
    painter.fillRect(2, kCrossing, kEdge - 3, 1, palette().placeholderText());
    painter.fillRect(kCrossing, 2, 1, kEdge - 3, palette().placeholderText());
}

}  // namespace tavrix
