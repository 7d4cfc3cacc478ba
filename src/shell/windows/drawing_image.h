// The off-screen picture of the drawing, with the selection marks on top. It renders only what is out of
// date, and follows a scroll by moving the pixels that it has.
#pragma once

#include <QImage>
#include <QRegion>

#include "tavcore/view.h"

namespace tavrix {

class DrawingImage {
public:
    void invalidateAll() { stale_ = QRect({}, size_); }
    void invalidate(const Box& area);
    void invalidateMarks() { marksStale_ = true; }

    /// Brings the picture to this view. After a plain scroll it renders nothing: what has come into sight
    /// shows the bare page until `fillUncovered`.
    void follow(const ViewRecord& view, double pixelRatio);

    bool hasUncovered() const { return !uncovered_.isEmpty(); }
    void fillUncovered() { stale_ += std::exchange(uncovered_, {}); }

    /// The picture, up to date but for what a scroll has uncovered.
    const QImage& image();

private:
    std::optional<QPoint> scrollTo(const ViewRecord& view) const;
    void render();

    ViewRecord view_;
    QSize size_;
    QImage drawing_;
    /// `drawing_` with the marks. It is null when nothing is selected.
    QImage marked_;
    QRegion stale_;
    QRegion uncovered_;
    bool marksStale_ = true;
};

}  // namespace tavrix
