/*
 * Keeps a rendered picture of the drawing between paints and redraws only the pieces that are out
 * of date. Changes collect in a stale region, in window units, and `image` renders that region
 * before it hands the picture out. `follow` has to come first, since it allocates the picture and
 * sets the view that the rest relies on. A scroll by whole pixels moves the pixels and lists the
 * gap as uncovered, not stale, so it costs no rendering until the caller asks.
 */
#include "shell/windows/drawing_image.h"

#include <cstring>

#include <QPainter>

#include "tavcore/maths.h"
#include "tavcore/render.h"
#include "tavcore/selection.h"

namespace tavrix {
namespace {

/// How far, in pixels, an outline's pen and its soft edge reach beyond its box.
constexpr double kPenReach = 3;
constexpr double kWholePixelTolerance = 1e-3;
/// More pieces than this are rendered as one.
constexpr int kMostStalePieces = 4;

bool IsWhole(double pixels) {
    return EqualWithinTol(pixels, std::round(pixels), kWholePixelTolerance);
}

/// Moves the pixels of a picture in place. Those that nothing moves onto stay as they are.
void Shift(QImage& image, QPoint by) {
    // Only pixels whose source also lies inside the picture are written. Moved by (-3, 0), a
    // picture 10 wide gets columns 0 to 6 from columns 3 to 9.
    const QRect target = image.rect() & image.rect().translated(by);
    for (int i = 0; i < target.height(); ++i) {
        // A downward move runs from the bottom row up, or it would overwrite rows that it has yet
        // to read. Within a row `memmove` copes with the overlap.
        const int y = by.y() > 0 ? target.bottom() - i : target.top() + i;
        std::memmove(image.scanLine(y) + target.left() * sizeof(QRgb),
                     image.constScanLine(y - by.y()) + (target.left() - by.x()) * sizeof(QRgb),
                     target.width() * sizeof(QRgb));
    }
}

}  // namespace

void DrawingImage::invalidate(const Box& area) {
    const Box window = view_.worldRect();
    const Box reach = area.grown(WindowLengthToWorld(view_, kPenReach));
    if (!BoxesOverlap(reach, window))
        return;
    const Point topLeft =
        WorldToWindow(view_, {std::max(reach.left, window.left), std::min(reach.top, window.top)});
    const Point bottomRight =
        WorldToWindow(view_, {std::min(reach.right, window.right), std::max(reach.bottom, window.bottom)});
    stale_ += QRectF(ToQPointF(topLeft), ToQPointF(bottomRight)).toAlignedRect();
    if (stale_.rectCount() > kMostStalePieces)
        stale_ = stale_.boundingRect();
}

std::optional<QPoint> DrawingImage::scrollTo(const ViewRecord& view) const {
    ViewRecord scrolled = view_;
    scrolled.topLeft = view.topLeft;
    if (scrolled != view)
        return std::nullopt;
    // Where the old corner lies in the new view is how far the picture has moved. The move must be
    // whole in device pixels too: at a ratio of 1.5, 4 pixels make 6 and pass, but 3 make 4.5 and
    // force a full render.
    const Point by = WorldToWindow(view, view_.topLeft);
    const double ratio = drawing_.devicePixelRatio();
    if (std::abs(by.x) >= size_.width() || std::abs(by.y) >= size_.height() ||
        !std::ranges::all_of(std::array{by.x, by.y, by.x * ratio, by.y * ratio}, IsWhole))
        return std::nullopt;
    return QPoint(qRound(by.x), qRound(by.y));
}

void DrawingImage::follow(const ViewRecord& view, double pixelRatio) {
    const bool sameRatio = !drawing_.isNull() && drawing_.devicePixelRatio() == pixelRatio;
    if (sameRatio && view == view_)
        return;
    const std::optional<QPoint> by = sameRatio ? scrollTo(view) : std::nullopt;
    view_ = view;
    size_ = QSizeF(view.clientRect.width, view.clientRect.height).toSize().expandedTo({1, 1});
    const QRegion whole(QRect({}, size_));
    if (by) {
        const QRegion bare = whole - whole.translated(*by);
        for (QImage* image : {&drawing_, &marked_}) {
            if (image->isNull())
                continue;
            Shift(*image, *by * pixelRatio);
            QPainter painter(image);
            painter.setClipRegion(bare);
            DrawPage(painter, view_);
        }
        // Both regions describe pixels that have just moved, so they move too, and what leaves the
        // window is dropped.
        stale_ = stale_.translated(*by) & whole;
        uncovered_ = (uncovered_.translated(*by) & whole) + bare;
        return;
    }
    drawing_ =
        QImage(qCeil(size_.width() * pixelRatio), qCeil(size_.height() * pixelRatio), QImage::Format_RGB32);
    drawing_.setDevicePixelRatio(pixelRatio);
    // The new image starts with undefined pixels, so all of it is stale.
    stale_ = whole;
    uncovered_ = {};
}

const QImage& DrawingImage::image() {
    if (!stale_.isEmpty())
        render();
    if (std::exchange(marksStale_, false)) {
        marked_ = SelectionCount() > 0 ? drawing_ : QImage();
        if (!marked_.isNull()) {
            // Painting detaches `marked_` from the pixels it shares with `drawing_`, which stays
            // free of marks.
            QPainter painter(&marked_);
            DrawSelectionMarks(painter, view_);
        }
    }
    return marked_.isNull() ? drawing_ : marked_;
}

void DrawingImage::render() {
    marked_ = {};
    marksStale_ = true;
    uncovered_ -= stale_;
    const QRegion stale = std::exchange(stale_, {});
    for (const QRect& piece : stale.rectCount() > kMostStalePieces ? QRegion(stale.boundingRect()) : stale) {
        QPainter painter(&drawing_);
        painter.setClipRect(piece);
        RenderDrawing(painter, view_);
    }
}

}  // namespace tavrix
