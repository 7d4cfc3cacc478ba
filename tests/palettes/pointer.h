// The left button and the pointer, as a widget hears them.
#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace tavrix::test {

inline void Send(QWidget* widget, QEvent::Type type, QPoint point, Qt::KeyboardModifiers keys = {}) {
    QMouseEvent event(type, point, widget->mapToGlobal(point),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, keys);
    QApplication::sendEvent(widget, &event);
}

inline void Click(QWidget* widget, QPoint point, Qt::KeyboardModifiers keys = {}) {
    Send(widget, QEvent::MouseButtonPress, point, keys);
    Send(widget, QEvent::MouseButtonRelease, point, keys);
}

inline void DoubleClick(QWidget* widget, QPoint point, Qt::KeyboardModifiers keys = {}) {
    Click(widget, point, keys);
    Send(widget, QEvent::MouseButtonDblClick, point, keys);
    Send(widget, QEvent::MouseButtonRelease, point, keys);
}

/// The points are where the widget has them at the press, even if it moves.
inline void Drag(QWidget* widget, QPoint from, QPoint to) {
    const QPoint end = widget->mapToGlobal(to);
    Send(widget, QEvent::MouseButtonPress, from);
    Send(widget, QEvent::MouseMove, to);
    Send(widget, QEvent::MouseButtonRelease, widget->mapFromGlobal(end));
}

}  // namespace tavrix::test
