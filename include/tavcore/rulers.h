// The rulers along the drawing window, in the current unit and from the ruler origin. Each must start level
// with that window. Guides are dragged out of the rulers, and the ruler origin out of their corner.
#pragma once

#include <optional>

#include <QWidget>

#include "tavcore/changes.h"

namespace tavrix {

inline constexpr int kRulerThickness = 16;

/// A window out of which something is dragged onto the drawing. Letting go anywhere else calls it off.
class RulerPart : public QWidget {
protected:
    using QWidget::QWidget;

    /// Posts the command that follows the drag.
    virtual void startDrag() = 0;

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::optional<QPointF> press_;
    bool dragging_ = false;
};

class RulerWindow final : public RulerPart {
public:
    RulerWindow(Qt::Orientation orientation, QWidget* parent);

    /// Moves the mark that shows where the pointer is.
    void showPointer(Point pointer);

private:
    void startDrag() override;
    void paintEvent(QPaintEvent* event) override;

    /// How many pixels along the ruler a point of the page lies.
    double along(Point point) const;
    void drawScale(QPainter& painter) const;

    bool vertical_;
    std::optional<Point> pointer_;
    ChangeListener listener_;
};

/// A double click on it asks for the origin in a dialog.
class RulerCorner final : public RulerPart {
public:
    explicit RulerCorner(QWidget* parent);

private:
    void startDrag() override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace tavrix
