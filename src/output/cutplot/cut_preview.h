// The Cut/Plot dialog's picture of the media, which runs from left to right and always shows its whole
// height. A click chooses a strip, the box in a strip's corner switches it on and off, and a drag moves the
// job.
#pragma once

#include <functional>
#include <optional>

#include <QAbstractScrollArea>
#include <QImage>

#include "output/cutplot/cut_plot_state.h"
#include "tavcore/view.h"

namespace tavrix {

class CutPreview : public QAbstractScrollArea {
public:
    struct Events {
        /// The user has changed the state.
        std::function<void()> changed;
        std::function<void()> dragEnded;
        std::function<void()> doubleClicked;
    };

    CutPreview(CutPlotState& state, Events events);

    /// Follows a change of the state.
    void refresh();

    /// From inches along and across the media to the viewport.
    ViewRecord mediaView() const;
    /// The box that switches the strip, in the viewport.
    QRectF stripBox(const PlacedStrip& placed) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    /// The artwork, drawn once at the preview's scale so that each tile is a copy of a part of it.
    struct Overview {
        std::vector<EntityHandle> layers;
        tavrix::Box extent;
        double scale = 0;
        /// Null for a job so large that it is drawn object by object.
        QImage image;
    };

    struct Drag {
        QPointF from;
        Point offset;
    };

    QRectF viewportRect(const PlacedStrip& placed, const tavrix::Box& inStrip) const;
    /// False when the point was in a strip's box.
    bool hitTest(QPointF point);

    void renderOverview();
    void drawScale(QPainter& painter) const;
    void drawStrip(QPainter& painter, const PlacedStrip& placed) const;
    void drawArtwork(QPainter& painter, const Affine& toMedia) const;
    void drawStripBox(QPainter& painter, const PlacedStrip& placed) const;

    CutPlotState& state_;
    Events events_;
    Overview overview_;
    std::optional<Drag> drag_;
};

}  // namespace tavrix
