// The window in which the drawing is shown and every tool takes the pointer. Its viewport is the shared
// view's client rectangle. It queues input for the pick loop and decides nothing about it.
#pragma once

#include <QAbstractScrollArea>
#include <QTimer>

#include "shell/windows/drawing_image.h"
#include "tavcore/changes.h"
#include "tavcore/pick_input.h"

namespace tavrix {

class TQXDrawWindow final : public QAbstractScrollArea {
public:
    explicit TQXDrawWindow(QWidget* parent);
    ~TQXDrawWindow() override;

    /// Repaints the rubber band, if there is one or has just been.
    void showRubberBand();

private:
    void hear(const Change& change);
    void updateScrollBars();
    void queuePointer(PointerAction action, Qt::KeyboardModifiers modifiers);
    void autoScroll();

    bool viewportEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;

    DrawingImage picture_;
    /// The last place of the pointer in the viewport.
    QPointF pointer_;
    bool bandShown_ = false;
    bool scrolling_ = false;
    bool settingScrollBars_ = false;
    QTimer fillTimer_;
    /// Sets the scroll bars once after any number of changes.
    QTimer rangeTimer_;
    QTimer autoScrollTimer_;
    ChangeListener listener_;
};

}  // namespace tavrix
