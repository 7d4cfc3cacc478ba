// The print options' picture of the drawing with the page over it, at a zoom of its own. The move tool drags
// the page over the drawing, or picks a margin band to measure from; zoom and pan change only the picture.
// The zoom tool's cursor shows which way a click zooms: out while Ctrl is held, wherever the keyboard focus
// is.
#pragma once

#include <functional>
#include <optional>

#include <QAbstractScrollArea>

#include "output/print/print_layout.h"
#include "tavcore/view.h"

namespace tavrix {

class PagePreview : public QAbstractScrollArea {
public:
    enum class Tool { MovePage = 0, Zoom = 1, Pan = 2 };

    struct Events {
        /// The page was moved, or a side chosen.
        std::function<void()> changed;
    };

    PagePreview(PrintLayout& layout, Events events);

    Tool tool() const { return tool_; }
    void setTool(Tool tool);

    /// Shows the whole drawing.
    void fitAll();
    /// Follows a change of the layout.
    void refresh();

    const ViewRecord& view() const { return view_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Drag {
        Point start;
        QPoint startPixel;
        Point now;
        int moves = 0;
        Point origin;
    };

    void showCursor(bool controlHeld);
    void paintPageOverlay(QPainter& painter) const;
    void paintTileOverlay(QPainter& painter) const;
    /// The range that the scroll bars run over, in drawing inches.
    tavrix::Box scrollRange() const;
    void updateScrollBars();
    PaperSide sideAt(Point world) const;
    void zoomAbout(Point centre, bool out);

    PrintLayout& layout_;
    Events events_;
    ViewRecord view_;
    Tool tool_ = Tool::Zoom;
    std::optional<Drag> drag_;
    bool updatingBars_ = false;
};

}  // namespace tavrix
