// A column of colour cells, with the first colour at the bottom, and the gestures that it knows: scrolling by
// a held arrow, reading names with a held button, clicking and dragging.
#pragma once

#include <string>

#include <QTimer>

#include "shell/palettes/grid_base.h"
#include "tavcore/colors.h"

namespace tavrix {

class QX_NameTagPOPUP;

class QXColorStrip : public QXGridBase {
    Q_OBJECT

protected:
    struct Swatch {
        RGBRecord rgb;
        LayerStatus status;
        std::string name;
    };

    QXColorStrip(int cells, int maximumCells, QWidget* parent);

    virtual Swatch swatch(int item) const = 0;
    virtual void itemClicked(int item, bool shift) = 0;
    virtual void itemDoubleClicked(int item, bool shift) = 0;

    virtual bool canReorder() const { return false; }
    /// `item` was dropped just before the item `before`, which is the item count for the end.
    virtual void itemDropped(int /*item*/, int /*before*/) {}

    QString itemName(int item) const override;
    void drawItemCell(QPainter& painter, const QRect& rect, int item) const override;

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    enum class Gesture { None, Scrolling, Pressed, Naming, Dragging };

    void tick();
    void showNameTag();
    int dropPlace() const;

    Gesture gesture_ = Gesture::None;
    QTimer timer_;
    QPoint pressPoint_;
    QPoint pointer_;
    int pressedItem_ = 0;
    /// The cell that a drag last passed over.
    std::optional<int> hoveredCell_;
    QX_NameTagPOPUP* nameTag_;
};

}  // namespace tavrix
