/*
 * Draws a small floating palette frame around one content widget and lets the user drag, close or
 * reshape it. The margins reserve room for the caption strip, and painting, tooltips and mouse
 * handling all derive their rectangles from that strip, so what is drawn and what reacts stay in
 * step. A press on the caption stores the grip point, moves shift the frame within its parent, and
 * the release reports the new place. Once docked, the frame has no caption and ignores presses.
 */
#include "tavcore/float_frame.h"

#include <algorithm>

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>
#include <QVBoxLayout>

namespace tavrix {
namespace {

// In pixels.
constexpr qreal kCornerRadius = 3;
/// Half a pixel, so that a one-pixel line lies on the pixels and not between them.
constexpr qreal kHalfPixel = 0.5;
/// The close box's cross and the size box's arrow keep this far from the box's edges.
constexpr qreal kSymbolInset = 3.5;
constexpr qreal kSymbolPenWidth = 1.2;
constexpr float kSymbolOpacity = 0.6F;

/// The grip is two rows of dots along the caption, as many as fit up to five.
constexpr qreal kGripDotStep = 3;
// The gap is split in half on either side of the centre line.
constexpr qreal kGripRowGap = 3;
constexpr qreal kGripLengthPerDot = 8;
constexpr int kGripDotsEachSide = 2;

void DrawGrip(QPainter& painter, const QRectF& strip) {
    const bool across = strip.width() >= strip.height();
    const QPointF step = across ? QPointF(kGripDotStep, 0) : QPointF(0, kGripDotStep);
    const QPointF side = across ? QPointF(0, kGripRowGap / 2) : QPointF(kGripRowGap / 2, 0);
    // A strip 20 pixels long gives a reach of 2 and so five pairs of dots; 15 pixels give 1 and
    // three pairs; below 8 only the middle pair is left.
    const int reach = std::min(kGripDotsEachSide,
                               static_cast<int>(std::max(strip.width(), strip.height()) / kGripLengthPerDot));
    for (int dot = -reach; dot <= reach; ++dot)
        painter.drawPoints(QPolygonF{strip.center() + step * dot - side, strip.center() + step * dot + side});
}

}  // namespace

QRect KeptWithin(QRect rect, const QRect& area) {
    rect.moveRight(std::min(rect.right(), area.right()));
    rect.moveBottom(std::min(rect.bottom(), area.bottom()));
    // Left and top are corrected last, so they win when the rectangle is larger than the area.
    // With an area from 0 to 99 and a width of 120, the right edge first goes to 99 and the left
    // to -20, then the left returns to 0.
    rect.moveTo(std::max(rect.left(), area.left()), std::max(rect.top(), area.top()));
    return rect;
}

QX_FloatFrame::QX_FloatFrame(QWidget* parent, Style style) : QWidget(parent), style_(style) {
    setCursor(Qt::ArrowCursor);
    // Without this, presses and moves that the frame does not accept would reach the parent
    // beneath it.
    setAttribute(Qt::WA_NoMousePropagation);
    updateMargins();
}

// To be called once, as a widget takes only one layout. The layout makes the content a child of
// the frame and keeps it inside the margins set by updateMargins, clear of the caption.
void QX_FloatFrame::setContent(QWidget* content) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    layout->addWidget(content);
}

void QX_FloatFrame::setCaptionOnLeft(bool onLeft) {
    captionOnLeft_ = onLeft;
    updateMargins();
}

void QX_FloatFrame::setDocked(bool docked) {
    docked_ = docked;
    updateMargins();
}

// Docking takes precedence over the side of the caption, so captionOnLeft_ may change while docked
// and takes effect on undocking.
void QX_FloatFrame::updateMargins() {
    // Docked palettes stand side by side, and a pixel apart they do not run into one another.
    constexpr int kDockedSideMargin = 1;
    if (docked_)
        setContentsMargins(kDockedSideMargin, 0, kDockedSideMargin, 0);
    else if (captionOnLeft_)
        setContentsMargins(kBorder + kCaption, kBorder, kBorder, kBorder);
    else
        setContentsMargins(kBorder, kBorder + kCaption, kBorder, kBorder);
    update();
}

// The strip runs the whole length of the frame, along the left edge or the top; the close box
// takes its start and the size box its end.
QRect QX_FloatFrame::captionStrip() const {
    constexpr int kInset = kBorder - 1;
    QRect strip = rect().adjusted(kInset, kInset, -kInset, -kInset);
    captionOnLeft_ ? strip.setWidth(kCaption) : strip.setHeight(kCaption);
    return strip;
}

// The empty rectangle contains no point, so hit tests on a missing or docked box fail without a
// check of their own.
QRect QX_FloatFrame::closeBox() const {
    return style_.closeBox && !docked_ ? QRect(captionStrip().topLeft(), QSize(kCaption, kCaption)) : QRect();
}

QRect QX_FloatFrame::sizeBox() const {
    QRect box(0, 0, kCaption, kCaption);
    box.moveBottomRight(captionStrip().bottomRight());
    return style_.sizeBox && !docked_ ? box : QRect();
}

void QX_FloatFrame::reportPlaced() const {
    if (onPlaced)
        onPlaced();
}

bool QX_FloatFrame::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        if (closeBox().contains(help->pos()))
            QToolTip::showText(help->globalPos(), "Close", this, closeBox());
        else if (sizeBox().contains(help->pos()))
            QToolTip::showText(help->globalPos(), "Change shape", this, sizeBox());
        // Reporting the event as handled, even between the boxes, keeps the parent's tooltip from
        // showing over the frame.
        return true;
    }
    return QWidget::event(event);
}

void QX_FloatFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (docked_) {
        painter.fillRect(rect(), palette().window());
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(palette().color(QPalette::Dark));
    painter.setBrush(palette().window());
    painter.drawRoundedRect(QRectF(rect()).adjusted(kHalfPixel, kHalfPixel, -kHalfPixel, -kHalfPixel),
                            kCornerRadius, kCornerRadius);

    QColor ink = palette().color(QPalette::WindowText);
    ink.setAlphaF(kSymbolOpacity);
    painter.setPen(QPen(ink, kSymbolPenWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The grip starts as the whole strip and gives up one caption's length for each box drawn, so
    // its dots are centred in what remains.
    QRectF grip = captionStrip();
    if (style_.closeBox) {
        const QRectF cross =
            QRectF(closeBox()).adjusted(kSymbolInset, kSymbolInset, -kSymbolInset, -kSymbolInset);
        painter.drawLine(cross.topLeft(), cross.bottomRight());
        painter.drawLine(cross.topRight(), cross.bottomLeft());
        captionOnLeft_ ? grip.adjust(0, kCaption, 0, 0) : grip.adjust(kCaption, 0, 0, 0);
    }
    if (style_.sizeBox) {
        const QRectF arrow =
            QRectF(sizeBox()).adjusted(kSymbolInset, kSymbolInset, -kSymbolInset, -kSymbolInset);
        painter.drawPolyline(QPolygonF{arrow.topRight(), arrow.bottomRight(), arrow.bottomLeft()});
        painter.drawLine(arrow.topLeft(), arrow.bottomRight());
        captionOnLeft_ ? grip.adjust(0, 0, 0, -kCaption) : grip.adjust(0, 0, -kCaption, 0);
    }
    DrawGrip(painter, grip);
}

void QX_FloatFrame::mousePressEvent(QMouseEvent* event) {
    if (docked_ || event->button() != Qt::LeftButton)
        return;
    raise();
    if (sizeBox().contains(event->pos()))
        sizeBoxClicked();
    else if (!closeBox().contains(event->pos()))
        grip_ = event->pos();
    else if (onClose)
        onClose();
}

void QX_FloatFrame::mouseMoveEvent(QMouseEvent* event) {
    // The frame moves under the pointer, so the distance from the grip point is just the step
    // still to be made: pressed at x 10 and now at 14, it moves by 4 and the pointer is at 10
    // again. The frame must have a parent.
    if (grip_)
        setGeometry(KeptWithin(geometry().translated(event->pos() - *grip_), parentWidget()->rect()));
}

void QX_FloatFrame::mouseReleaseEvent(QMouseEvent*) {
    // The exchange ends the drag and tells whether there was one, so releasing after a click on a
    // box reports nothing.
    if (std::exchange(grip_, std::nullopt))
        reportPlaced();
}

}  // namespace tavrix
