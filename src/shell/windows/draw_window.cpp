/*
 * Shows the drawing from a cached picture with the overlay painted on top, and turns Qt's mouse
 * and key events into queued input for the tools. Changes to the document arrive in `hear`, which
 * marks parts of the picture stale and schedules a repaint and new scroll bar ranges. Scrolling
 * runs the other way, from the bars through `scrollContentsBy` to the shared view. The flags
 * `scrolling_` and `settingScrollBars_` keep these two directions from setting each other off.
 */
#include "shell/windows/draw_window.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>

#include "tavcore/colors.h"
#include "tavcore/document.h"
#include "tavcore/icons.h"

namespace tavrix {
namespace {

constexpr QPoint kLineStep(40, 30);
/// The scroll bars count pixels, and have to fit an `int` at any zoom.
constexpr double kFarthestScroll = 5e8;
/// A scroll step only moves pixels. What it uncovers is rendered this much later, with that of the next
/// steps.
constexpr int kFillDelayMs = 40;
// That is 20 steps a second, or up to 800 pixels across and 600 down with the steps above.
constexpr int kAutoScrollIntervalMs = 50;

ModifierKeys KeysOf(Qt::KeyboardModifiers modifiers) {
    return {modifiers.testFlag(Qt::ShiftModifier), modifiers.testFlag(Qt::ControlModifier),
            modifiers.testFlag(Qt::AltModifier)};
}

bool IsModifierKey(int key) {
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt;
}

/// `before` and `after` are the pixels that can be scrolled into sight on either side.
void SetScrollRange(QScrollBar& bar, double before, double after, int page) {
    // With 300 pixels before and 200 after, the range is 0 to 500 and the value 300. Each side is
    // capped at 5e8, so the sum of at most 1e9 fits a 32-bit `int`. The range is set ahead of the
    // value, which Qt would otherwise clamp to the old range.
    const int position = qRound(std::clamp(before, 0.0, kFarthestScroll));
    bar.setRange(0, position + qRound(std::clamp(after, 0.0, kFarthestScroll)));
    bar.setPageStep(page);
    bar.setValue(position);
}

bool ShowsWholePage(const ViewRecord& view) {
    // Fits a copy, so the shared view is left as it is.
    ViewRecord fitted = view;
    ZoomToWindow(fitted, PageBox());
    return fitted == view;
}

}  // namespace

TQXDrawWindow::TQXDrawWindow(QWidget* parent)
    : QAbstractScrollArea(parent), listener_([this](const Change& change) { hear(change); }) {
    setObjectName("drawWindow");
    setFrameShape(NoFrame);
    setLayoutDirection(Qt::LeftToRight);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    horizontalScrollBar()->setSingleStep(kLineStep.x());
    verticalScrollBar()->setSingleStep(kLineStep.y());
    // `updateScrollBars` does nothing while a slider is held, so the ranges are brought up to date
    // on its release.
    for (QScrollBar* bar : {horizontalScrollBar(), verticalScrollBar()})
        connect(bar, &QScrollBar::sliderReleased, this, [this] { rangeTimer_.start(); });

    // Without tracking Qt reports moves only while a button is down, and a preview between two
    // clicks would stand still.
    viewport()->setMouseTracking(true);
    // Qt no longer clears the background, so `paintEvent` has to cover the whole viewport.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    ShowActiveCursorIn(*viewport());
    DocState().drawWindow = viewport();

    fillTimer_.setSingleShot(true);
    fillTimer_.callOnTimeout([this] {
        picture_.fillUncovered();
        viewport()->update();
    });
    rangeTimer_.setSingleShot(true);
    rangeTimer_.callOnTimeout([this] { updateScrollBars(); });
    autoScrollTimer_.callOnTimeout([this] { autoScroll(); });
}

TQXDrawWindow::~TQXDrawWindow() {
    DocState().drawWindow = nullptr;
}

void TQXDrawWindow::showRubberBand() {
    // `bandShown_` asks for one more repaint after the band is gone, to wipe it off.
    if (bandShown_ || GetTrackRecord().live.draw)
        viewport()->update();
}

void TQXDrawWindow::hear(const Change& change) {
    switch (change.kind) {
    case Change::Kind::Drawing:
        if (change.area)
            picture_.invalidate(*change.area);
        else
            picture_.invalidateAll();
        [[fallthrough]];
    case Change::Kind::Selection: picture_.invalidateMarks(); break;
    case Change::Kind::View: break;
    case Change::Kind::Colors: return;
    }
    // A change of selection does not alter the extent, and during a scroll the bars are already
    // where they belong.
    if (change.kind != Change::Kind::Selection && !scrolling_)
        rangeTimer_.start();
    viewport()->update();
}

void TQXDrawWindow::updateScrollBars() {
    if (horizontalScrollBar()->isSliderDown() || verticalScrollBar()->isSliderDown())
        return;
    // Setting a bar's value calls `scrollContentsBy`, which would move the view a second time.
    const QScopedValueRollback setting(settingScrollBars_, true);
    const ViewRecord& view = GetViewRecord();
    // Any corner of the page or of the artwork can be brought to the middle of the window.
    const auto reach = PageBox().add(GetDrawingBox());
    const Point middle = view.worldRect().centre();
    // With the middle at x = 5, the left reach at 0 and a scale of 100, 500 pixels lie before.
    // World y grows upwards, so vertically the part before is measured from the top.
    SetScrollRange(*horizontalScrollBar(), (middle.x - reach.left) * view.scale,
                   (reach.right - middle.x) * view.scale, viewport()->width());
    SetScrollRange(*verticalScrollBar(), (reach.top - middle.y) * view.scale,
                   (middle.y - reach.bottom) * view.scale, viewport()->height());
}

void TQXDrawWindow::paintEvent(QPaintEvent*) {
    const ViewRecord& view = GetViewRecord();
    picture_.follow(view, devicePixelRatioF());
    // Asked after `follow`, which brings the picture to the current view. A running timer is not
    // restarted, so steady scrolling cannot put off the filling for ever.
    if (picture_.hasUncovered() && !fillTimer_.isActive())
        fillTimer_.start(kFillDelayMs);
    QPainter painter(viewport());
    painter.drawImage(0, 0, picture_.image());
    bandShown_ = GetTrackRecord().live.draw != nullptr;
    DrawOverlay(painter, view);
}

void TQXDrawWindow::resizeEvent(QResizeEvent*) {
    ViewRecord& view = GetViewRecord();
    // Has to be asked before `ResizeView` changes the view. A window that showed the whole page
    // goes on doing so at its new size.
    const bool wholePage = ShowsWholePage(view);
    ResizeView(view,
               {0, 0, static_cast<double>(viewport()->width()), static_cast<double>(viewport()->height())});
    if (wholePage)
        ZoomToWindow(view, PageBox());
}

void TQXDrawWindow::scrollContentsBy(int dx, int dy) {
    if (settingScrollBars_)
        return;
    const QScopedValueRollback scrolling(scrolling_, true);
    // Qt passes how far the contents move, the opposite of the view: a bar moved on by 40 gives
    // `dx` = -40, and the view goes 40 to the right.
    ScrollView(GetViewRecord(), -Point{static_cast<double>(dx), static_cast<double>(dy)});
    // The page has moved under the pointer.
    queuePointer(PointerAction::Move, QApplication::keyboardModifiers());
}

void TQXDrawWindow::autoScroll() {
    // Ends the scrolling even when no release event has reached this window.
    if (!QApplication::mouseButtons().testFlag(Qt::LeftButton))
        autoScrollTimer_.stop();
    else if (const TrackState& track = GetTrackRecord().live; !track.drag || track.autoScroll) {
        const auto step = [](QScrollBar& bar, double at, int extent) {
            // In a viewport 800 wide, x = -1 steps back, 801 steps on, and 0 to 800 does nothing.
            if (at < 0 || at > extent)
                bar.triggerAction(at < 0 ? QScrollBar::SliderSingleStepSub : QScrollBar::SliderSingleStepAdd);
        };
        step(*horizontalScrollBar(), pointer_.x(), viewport()->width());
        step(*verticalScrollBar(), pointer_.y(), viewport()->height());
    }
}

void TQXDrawWindow::queuePointer(PointerAction action, Qt::KeyboardModifiers modifiers) {
    // The point is converted with the view of this moment, so `pointer_` has to be set, and any
    // scroll made, before the call.
    QueuePointer(action, WindowToWorld(GetViewRecord(), {pointer_.x(), pointer_.y()}), KeysOf(modifiers));
}

void TQXDrawWindow::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    pointer_ = event->position();
    if (event->button() == Qt::LeftButton) {
        // Double clicks are passed on to this handler, and only the event type tells them from a
        // first press.
        const bool second = event->type() == QEvent::MouseButtonDblClick;
        queuePointer(second ? PointerAction::DoublePress : PointerAction::Press, event->modifiers());
        autoScrollTimer_.start(kAutoScrollIntervalMs);
    } else if (event->button() == Qt::RightButton) {
        QueuePickKey(PickKey::Enter);
    }
}

void TQXDrawWindow::mouseDoubleClickEvent(QMouseEvent* event) {
    mousePressEvent(event);
}

bool TQXDrawWindow::viewportEvent(QEvent* event) {
    // A window shown under a still pointer hears of it only this way, and the read-out and the rulers
    // would go on showing where the pointer was before.
    if (event->type() == QEvent::Enter) {
        pointer_ = static_cast<QEnterEvent*>(event)->position();
        queuePointer(PointerAction::Move, QApplication::keyboardModifiers());
    }
    return QAbstractScrollArea::viewportEvent(event);
}

void TQXDrawWindow::mouseMoveEvent(QMouseEvent* event) {
    pointer_ = event->position();
    queuePointer(PointerAction::Move, event->modifiers());
}

void TQXDrawWindow::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    autoScrollTimer_.stop();
    pointer_ = event->position();
    queuePointer(PointerAction::Release, event->modifiers());
}

// A modifier key queues a move at the last pointer position, so a preview that depends on Ctrl
// changes without the mouse moving.
void TQXDrawWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape)
        QueuePickKey(PickKey::Escape);
    else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        QueuePickKey(PickKey::Enter);
    else if (event->key() == Qt::Key_Tab)
        QueuePickKey(PickKey::Tab);
    else if (IsModifierKey(event->key()))
        queuePointer(PointerAction::Move, event->modifiers());
    else
        QAbstractScrollArea::keyPressEvent(event);
}

void TQXDrawWindow::keyReleaseEvent(QKeyEvent* event) {
    // Qt gives the modifiers as they are after the event, so the queued move no longer carries the
    // released key.
    if (IsModifierKey(event->key()))
        queuePointer(PointerAction::Move, event->modifiers());
}

// Tab belongs to the tools.
bool TQXDrawWindow::focusNextPrevChild(bool) {
    // Refusing the focus change lets Tab arrive in `keyPressEvent` as an ordinary key.
    return false;
}

}  // namespace tavrix
