/*
 * Shows the drawing with the page frame or the tile grid over it, and lets the mouse zoom, pan or
 * move the page according to the tool. `view_` holds what is shown: `updateScrollBars` sets the
 * bars from it, and `scrollContentsBy` sets it from the bars when the user moves them. A drag runs
 * from press to release through `drag_`, which keeps its points in the drawing's coordinates, and
 * the release ends in `refresh`. Moving the page or choosing a margin writes into the shared
 * `layout_` and calls `events_.changed`; zooming and panning touch the view alone.
 */
#include "output/print/page_preview.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include "tavcore/icons.h"
#include "tavcore/render.h"

namespace tavrix {
namespace {

/// One step of a scroll bar, in pixels.
constexpr double kScrollStepPixels = 20;
/// A press that moves less often than this before its release is a click.
constexpr int kLeastDragMoves = 3;
/// A zoom stops when the half of the window that would show is below this share of the drawing's longer side.
constexpr double kLeastZoomShare = 0.03;
/// A click zooms in by two; with Ctrl, out by two.
constexpr double kZoomInHalf = 0.25;
constexpr double kZoomOutHalf = 1;

// The margins print nothing, so they hide the drawing under them; the band that the offset measures from is
// grey.
constexpr QColor kMarginColor{255, 255, 255};
constexpr QColor kChosenBandColor{128, 128, 128};
constexpr QColor kPageLineColor{90, 90, 90};
constexpr QColor kTileTargetColor{200, 30, 140};

/// A scroll bar's position, which stays within what the bar can hold however far the page is dragged.
int ScrollUnits(double steps) {
    // A value that is not finite becomes 0, and the rest is kept far below the largest `int`, so
    // the cast is always defined.
    constexpr double kMostSteps = 1e6;
    return static_cast<int>(NearestWhole(std::isfinite(steps) ? std::clamp(steps, 0.0, kMostSteps) : 0));
}

QPointF Pixel(const ViewRecord& view, Point world) {
    const Point at = WorldToWindow(view, world);
    return {at.x, at.y};
}

}  // namespace

PagePreview::PagePreview(PrintLayout& layout, Events events) : layout_(layout), events_(std::move(events)) {
    setObjectName("preview");
    setMouseTracking(false);
    horizontalScrollBar()->setObjectName("horizontalScroll");
    verticalScrollBar()->setObjectName("verticalScroll");
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Ctrl goes to whichever control has the focus, and the cursor has to follow it all the same.
    qApp->installEventFilter(this);
}

QSize PagePreview::sizeHint() const {
    return {360, 300};
}

void PagePreview::setTool(Tool tool) {
    // The page of a fitted layout cannot be moved, so the request falls back to zooming; `refresh`
    // relies on this when the layout has become fitted.
    tool_ = layout_.fitted() && tool == Tool::MovePage ? Tool::Zoom : tool;
    showCursor(QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier));
}

void PagePreview::showCursor(bool controlHeld) {
    const CursorId zoom = controlHeld ? CursorId::ZoomOut : CursorId::ZoomIn;
    const CursorId cursor = tool_ == Tool::Zoom ? zoom : tool_ == Tool::Pan ? CursorId::Pan : CursorId::Move;
    viewport()->setCursor(CursorOf(cursor));
}

// Sees the events of the whole application, so it tests the type first and passes each event on to
// the base class. Ctrl counts only when it goes to a widget in this preview's window.
bool PagePreview::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress || type == QEvent::KeyRelease) {
        const auto* target = qobject_cast<QWidget*>(watched);
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Control && target &&
            target->window() == window())
            showCursor(type == QEvent::KeyPress);
    } else if (type == QEvent::Enter && watched == viewport()) {
        // Ctrl may have been pressed or let go while the pointer was in another window.
        showCursor(QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier));
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}

void PagePreview::fitAll() {
    const QSize size = viewport()->size();
    view_.clientRect = {0, 0, static_cast<double>(size.width()), static_cast<double>(size.height())};
    ZoomToWindow(view_, layout_.extent);
    refresh();
}

void PagePreview::refresh() {
    if (tool_ == Tool::MovePage && layout_.fitted())
        setTool(Tool::Zoom);
    updateScrollBars();
    viewport()->update();
}

void PagePreview::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // A view without a width, or still the default one, has nothing to preserve, so the whole
    // extent is fitted; `fitAll` sets the bars itself.
    const bool first = view_.clientRect.width <= 0 || view_ == ViewRecord{};
    const QSize size = viewport()->size();
    if (first)
        return fitAll();
    ResizeView(view_, {0, 0, static_cast<double>(size.width()), static_cast<double>(size.height())});
    updateScrollBars();
}

tavrix::Box PagePreview::scrollRange() const {
    tavrix::Box range = layout_.extent;
    range.add(layout_.paper());
    // Half a window more on each side lets any edge be scrolled to the middle. With drawing and
    // paper from 0 to 20 and a window 10 wide, the range runs from -5 to 25.
    const double halfWidth = view_.clientRect.width / view_.scale / 2;
    const double halfHeight = view_.clientRect.height / view_.scale / 2;
    return {range.left - halfWidth, range.bottom - halfHeight, range.right + halfWidth,
            range.top + halfHeight};
}

void PagePreview::updateScrollBars() {
    const tavrix::Box range = scrollRange();
    const double step = kScrollStepPixels / view_.scale;
    const tavrix::Box shown = view_.worldRect();
    // Setting a range or a value can call `scrollContentsBy`, which would write the rounded
    // position back and shift the view by up to half a step, or 10 pixels.
    updatingBars_ = true;
    horizontalScrollBar()->setRange(0, ScrollUnits(range.width() / step));
    horizontalScrollBar()->setValue(ScrollUnits((shown.left - range.left) / step));
    verticalScrollBar()->setRange(0, ScrollUnits(range.height() / step));
    verticalScrollBar()->setValue(ScrollUnits((range.top - shown.top) / step));
    updatingBars_ = false;
}

void PagePreview::scrollContentsBy(int, int) {
    if (updatingBars_)
        return;
    // Both axes are set afresh from the bars' positions, so the distances passed in are not
    // needed.
    const tavrix::Box range = scrollRange();
    const double step = kScrollStepPixels / view_.scale;
    view_.topLeft = {range.left + horizontalScrollBar()->value() * step,
                     range.top - verticalScrollBar()->value() * step};
    viewport()->update();
}

void PagePreview::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), palette().base());
    DrawDocument(painter, view_, RenderOptions::ofDocument());
    if (layout_.params.printAs != PrintParamBlock::kTiles)
        paintPageOverlay(painter);
    else
        paintTileOverlay(painter);
    // The count is the one that `mouseReleaseEvent` tests, so the frame appears only once the
    // release would zoom to it, Ctrl aside.
    if (drag_ && tool_ == Tool::Zoom && drag_->moves >= kLeastDragMoves) {
        painter.setPen(QPen(kPageLineColor, 1, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(DeviceRectOf(view_, tavrix::Box::spanning(drag_->start, drag_->now)));
    }
    if (drag_ && tool_ == Tool::Pan) {
        painter.setPen(QPen(kPageLineColor, 1));
        painter.drawLine(Pixel(view_, drag_->start), Pixel(view_, drag_->now));
    }
}

void PagePreview::paintPageOverlay(QPainter& painter) const {
    const QRectF paper = DeviceRectOf(view_, layout_.paper());
    const QRectF inner = DeviceRectOf(view_, layout_.page().tile);
    // Indexed by the value of `PaperSide`, so the order has to follow the enumerators: none, left,
    // right, top, bottom. The corners belong to no band, as in `sideAt`.
    const QRectF bands[] = {
        {},
        QRectF(QPointF(paper.left(), inner.top()), QPointF(inner.left(), inner.bottom())),
        QRectF(QPointF(inner.right(), inner.top()), QPointF(paper.right(), inner.bottom())),
        QRectF(QPointF(inner.left(), paper.top()), QPointF(inner.right(), inner.top())),
        QRectF(QPointF(inner.left(), inner.bottom()), QPointF(inner.right(), paper.bottom())),
    };
    QPainterPath frame;
    frame.addRect(paper);
    QPainterPath hole;
    hole.addRect(inner);
    painter.fillPath(frame.subtracted(hole), kMarginColor);
    if (layout_.side != PaperSide::None)
        painter.fillRect(bands[static_cast<int>(layout_.side)], kChosenBandColor);
    painter.setPen(QPen(kPageLineColor, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(paper);
    painter.drawRect(inner);

    painter.setPen(QPen(kPageLineColor, 1, Qt::DotLine));
    if (layout_.fitted()) {
        painter.drawLine(QPointF(inner.left(), paper.top()), QPointF(inner.left(), paper.bottom()));
        painter.drawLine(QPointF(inner.right(), paper.top()), QPointF(inner.right(), paper.bottom()));
        painter.drawLine(QPointF(paper.left(), inner.top()), QPointF(paper.right(), inner.top()));
        painter.drawLine(QPointF(paper.left(), inner.bottom()), QPointF(paper.right(), inner.bottom()));
        return;
    }
    // The edges of the other pages, each the paper less its margins, as the pages print.
    const QRectF all = viewport()->rect();
    const double stepX = inner.width();
    const double stepY = inner.height();
    // Pages under two pixels would cover the view with lines, and a step of zero would never end
    // the loops.
    if (stepX < 2 || stepY < 2)
        return;
    // Starts at the page edge on or just before the viewport's left side: with `inner.left()` at
    // 130, the viewport at 0 and a step of 50, ceil(2.6) is 3 and x starts at -20.
    for (double x = inner.left() - std::ceil((inner.left() - all.left()) / stepX) * stepX; x <= all.right();
         x += stepX)
        painter.drawLine(QPointF(x, all.top()), QPointF(x, all.bottom()));
    for (double y = inner.top() - std::ceil((inner.top() - all.top()) / stepY) * stepY; y <= all.bottom();
         y += stepY)
        painter.drawLine(QPointF(all.left(), y), QPointF(all.right(), y));
}

void PagePreview::paintTileOverlay(QPainter& painter) const {
    const std::optional<TileGrid> grid = layout_.tileGrid();
    if (!grid)
        return;
    const double inset = kTileAllowance * layout_.params.ratio;
    const tavrix::Box area = grid->area;
    painter.setPen(QPen(kPageLineColor, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(DeviceRectOf(view_, area));
    painter.setPen(QPen(kPageLineColor, 1, Qt::DotLine));
    // Tiles 8 wide at steps of 7.5 overlap by 0.5, so the first boundary has lines at 7.5 and 8
    // from the left, and its targets at 7.75. Without an overlap the two lines would coincide, and
    // one is drawn.
    const double overlap = grid->tile.x - grid->step.x;
    const auto columnEdge = [&](double x) {
        painter.drawLine(Pixel(view_, {x, area.bottom}), Pixel(view_, {x, area.top}));
    };
    const auto rowEdge = [&](double y) {
        painter.drawLine(Pixel(view_, {area.left, y}), Pixel(view_, {area.right, y}));
    };
    columnEdge(area.left + inset);
    columnEdge(area.right - inset);
    rowEdge(area.top - inset);
    rowEdge(area.bottom + inset);
    std::vector<QPointF> targets;
    for (int column = 1; column < grid->across; ++column) {
        const double x = area.left + column * grid->step.x;
        columnEdge(x);
        if (overlap > 0)
            columnEdge(x + overlap);
        const double middle = x + overlap / 2;
        targets.push_back(Pixel(view_, {middle, area.top - inset / 2}));
        targets.push_back(Pixel(view_, {middle, area.bottom + inset / 2}));
    }
    const double overlapY = grid->tile.y - grid->step.y;
    for (int row = 1; row < grid->down; ++row) {
        // Rows count down from the top, so the overlap reaches from y downwards.
        const double y = area.top - row * grid->step.y;
        rowEdge(y);
        if (overlapY > 0)
            rowEdge(y - overlapY);
        const double middle = y - overlapY / 2;
        targets.push_back(Pixel(view_, {area.left + inset / 2, middle}));
        targets.push_back(Pixel(view_, {area.right - inset / 2, middle}));
    }
    // The width of the outer band in pixels. Each target sits in the middle of that band, so arms
    // of half the width just span it.
    const double reach = WorldLengthToWindow(view_, inset);
    painter.setPen(QPen(kTileTargetColor, 1));
    for (const QPointF& target : targets) {
        painter.drawEllipse(target, reach / 3, reach / 3);
        painter.drawLine(target - QPointF(reach / 2, 0), target + QPointF(reach / 2, 0));
        painter.drawLine(target - QPointF(0, reach / 2), target + QPointF(0, reach / 2));
    }
}

PaperSide PagePreview::sideAt(Point world) const {
    const tavrix::Box paper = layout_.paper();
    const tavrix::Box inner = layout_.page().tile;
    if (!paper.contains(world) || inner.contains(world))
        return PaperSide::None;
    // The point is in the margins here. Beside the inner box it is left or right, above or below
    // it top or bottom. On paper from (0, 0) to (8.5, 11) with half-inch margins, (0.2, 5) is left
    // and the corner point (0.2, 0.2) is none.
    if (world.y <= inner.top && world.y >= inner.bottom)
        return world.x < inner.left ? PaperSide::Left : PaperSide::Right;
    if (world.x >= inner.left && world.x <= inner.right)
        return world.y > inner.top ? PaperSide::Top : PaperSide::Bottom;
    return PaperSide::None;
}

void PagePreview::zoomAbout(Point centre, bool out) {
    const tavrix::Box shown = view_.worldRect();
    // A share of the whole window, taken as half of the new one. From 10 wide, 0.25 gives 2.5 on
    // either side and so 5, and 1 gives 20.
    const double share = out ? kZoomOutHalf : kZoomInHalf;
    const double halfWidth = std::abs(shown.width()) * share;
    const double halfHeight = std::abs(shown.height()) * share;
    const double longer = std::max(layout_.extent.width(), layout_.extent.height());
    // A zoom below the limit is dropped, not cut short: with a drawing 100 long, half a window
    // under 3 changes nothing.
    if (std::min(halfWidth, halfHeight) >= kLeastZoomShare * longer)
        SetViewWindow(view_, tavrix::Box::around(centre, halfWidth, halfHeight));
}

void PagePreview::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    const Point at = WindowToWorld(view_, {event->position().x(), event->position().y()});
    drag_ = Drag{.start = at, .startPixel = event->pos(), .now = at, .origin = layout_.params.origin};
    if (tool_ != Tool::MovePage)
        return;
    const bool onPage = layout_.params.printAs != PrintParamBlock::kTiles
                            ? layout_.paper().contains(at)
                            : layout_.tileGrid() && layout_.tileGrid()->area.contains(at);
    if (!onPage) {
        drag_.reset();
        return;
    }
    if (layout_.params.printAs != PrintParamBlock::kTiles) {
        // The press also chooses the margin that the offset measures from; one inside the margins
        // or in a corner clears the choice.
        layout_.side = sideAt(at);
        events_.changed();
    }
}

void PagePreview::mouseMoveEvent(QMouseEvent* event) {
    if (!drag_)
        return;
    drag_->now = WindowToWorld(view_, {event->position().x(), event->position().y()});
    ++drag_->moves;
    if (tool_ == Tool::MovePage) {
        // Reckoned from the origin at the press, so that errors do not add up over many moves.
        layout_.params.origin = drag_->origin + (drag_->now - drag_->start);
        events_.changed();
    }
    viewport()->update();
}

void PagePreview::mouseReleaseEvent(QMouseEvent* event) {
    if (!drag_ || event->button() != Qt::LeftButton)
        return;
    // Cleared before the work, so that the paint after `refresh` shows no drag frame or line.
    const Drag drag = *drag_;
    drag_.reset();
    const Point at = WindowToWorld(view_, {event->position().x(), event->position().y()});
    switch (tool_) {
    case Tool::Zoom:
        // With Ctrl a drag of any length counts as a click, and zooms out about the point of the
        // press.
        if (drag.moves < kLeastDragMoves || event->modifiers() & Qt::ControlModifier)
            zoomAbout(drag.start, event->modifiers() & Qt::ControlModifier);
        else
            SetViewWindow(view_, tavrix::Box::spanning(drag.start, at));
        break;
    // Puts the grabbed point under the pointer: grabbed at 4 and let go at 6, the left edge moves
    // by -2.
    case Tool::Pan: view_.topLeft += drag.start - at; break;
    case Tool::MovePage:
        layout_.params.origin = drag.origin + (at - drag.start);
        events_.changed();
        break;
    }
    refresh();
}

// Qt sends this in place of the second press, so `drag_` is empty and the release that follows
// does not zoom again. The fit replaces the zoom of the first click.
void PagePreview::mouseDoubleClickEvent(QMouseEvent* event) {
    if (tool_ == Tool::Zoom && !(event->modifiers() & Qt::ControlModifier))
        fitAll();
}

}  // namespace tavrix
