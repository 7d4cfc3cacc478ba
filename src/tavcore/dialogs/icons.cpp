#include "tavcore/icons.h"

#include <utility>

#include <QGuiApplication>
#include <QPainter>
#include <QPointer>
#include <QSvgRenderer>
#include <QWidget>

namespace tavrix {
namespace {

constexpr int kCursorSide = 32;

CursorId activeCursor = CursorId::Arrow;
QPointer<QWidget> cursorWindow;

QCursor DrawnCursor(const QString& name, QPoint hotSpot) {
    const qreal scale = qApp->devicePixelRatio();
    QPixmap picture(QSize(kCursorSide, kCursorSide) * scale);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    QSvgRenderer(":/cursors/" + name + ".svg").render(&painter);
    painter.end();
    picture.setDevicePixelRatio(scale);
    return QCursor(picture, hotSpot.x(), hotSpot.y());
}

}  // namespace

QIcon NamedIcon(std::string_view name) {
    return QIcon(":/icons/" + QString::fromUtf8(name) + ".svg");
}

QCursor CursorOf(CursorId cursor) {
    switch (cursor) {
    case CursorId::Arrow: break;
    case CursorId::IBeam: return Qt::IBeamCursor;
    case CursorId::Cross: return DrawnCursor("cross", {15, 15});
    case CursorId::SnapCross: return DrawnCursor("snap-cross", {15, 15});
    case CursorId::ZoomIn: return DrawnCursor("zoom-in", {11, 11});
    case CursorId::ZoomOut: return DrawnCursor("zoom-out", {11, 11});
    case CursorId::Pan: return Qt::OpenHandCursor;
    case CursorId::Move: return Qt::SizeAllCursor;
    case CursorId::Rotate: return DrawnCursor("rotate", {15, 15});
    case CursorId::Knife: return DrawnCursor("knife", {3, 26});
    case CursorId::Blank: return Qt::BlankCursor;
    case CursorId::Pencil: return DrawnCursor("pencil", {3, 26});
    case CursorId::Eraser: return DrawnCursor("eraser", {7, 23});
    case CursorId::Marquee: return DrawnCursor("marquee", {9, 9});
    case CursorId::Lasso: return DrawnCursor("lasso", {7, 26});
    case CursorId::Resize: return Qt::SizeFDiagCursor;
    case CursorId::CurveArrow: return DrawnCursor("curve-arrow", {3, 2});
    case CursorId::Bucket: return DrawnCursor("bucket", {24, 25});
    }
    return Qt::ArrowCursor;
}

void ShowActiveCursorIn(QWidget& window) {
    cursorWindow = &window;
    window.setCursor(CursorOf(activeCursor));
}

CursorId ActiveCursor() {
    return activeCursor;
}

CursorId SetActiveCursor(CursorId cursor) {
    if (cursorWindow && cursor != activeCursor)
        cursorWindow->setCursor(CursorOf(cursor));
    return std::exchange(activeCursor, cursor);
}

}  // namespace tavrix
