/*
 * Turns mouse events and one timer into a single gesture at a time, and calls the subclass's hooks
 * when it ends. A press starts Scrolling on an arrow or Pressed on a colour. From Pressed, moving
 * away leads to Dragging where reordering is allowed, while holding still until the next tick
 * leads to Naming. The release takes the final gesture: Pressed is a click, Dragging a drop, and
 * the others do nothing more.
 */
#include "shell/palettes/color_strip.h"

#include <algorithm>
#include <utility>

#include <QMouseEvent>
#include <QPainter>

#include "shell/palettes/button_face.h"
#include "shell/palettes/name_tag.h"
#include "tavcore/render.h"

namespace tavrix {
namespace {

// Serves both as the wait before a name appears and as the interval at which a held arrow scrolls.
constexpr std::chrono::milliseconds kTick{300};
constexpr int kHiddenMarkSide = 7;

/// A line one pixel wide that runs `inset` pixels inside `rect`.
void DrawRing(QPainter& painter, const QRect& rect, qreal inset, const QColor& color) {
    // Half a pixel more centres the pen on a row of pixels, which keeps the line sharp under
    // antialiasing.
    inset += 0.5;
    painter.setPen(QPen(color, 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.drawRect(QRectF(rect).adjusted(inset, inset, -inset, -inset));
}

bool WithShift(const QMouseEvent* event) {
    return event->modifiers().testFlag(Qt::ShiftModifier);
}

}  // namespace

QXColorStrip::QXColorStrip(int cells, int maximumCells, QWidget* parent)
    : QXGridBase({.fromTop = false, .alongRows = false}, cells, 1, maximumCells, parent),
      nameTag_(new QX_NameTagPOPUP(this)) {
    connect(&timer_, &QTimer::timeout, this, &QXColorStrip::tick);
}

QString QXColorStrip::itemName(int item) const {
    return QString::fromStdString(swatch(item).name);
}

void QXColorStrip::drawItemCell(QPainter& painter, const QRect& rect, int item) const {
    const Swatch color = swatch(item);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect, ToQColor(color.rgb));
    DrawRing(painter, rect, 0, color.status == LayerStatus::Current ? Qt::black : QColor(0, 0, 0, 90));
    // Black, white and black rings, one inside the other, stand out against a cell of any colour.
    if (color.status == LayerStatus::Current) {
        DrawRing(painter, rect, 1, Qt::white);
        DrawRing(painter, rect, 2, Qt::black);
    } else if (color.status == LayerStatus::Hidden) {
        QRect mark(0, 0, kHiddenMarkSide, kHiddenMarkSide);
        mark.moveBottomRight(rect.bottomRight());
        painter.fillRect(mark, Qt::white);
        DrawRing(painter, mark, 0, Qt::black);
        const QRectF inner = QRectF(mark).adjusted(1, 1, -1, -1);
        painter.drawLine(inner.topRight(), inner.bottomLeft());
    }
}

void QXColorStrip::paintEvent(QPaintEvent* event) {
    QXGridBase::paintEvent(event);
    // The list may have become shorter during the drag, and swatch() must not be asked for an item
    // that is gone.
    if (gesture_ != Gesture::Dragging || !hoveredCell_ || pressedItem_ >= itemCount())
        return;
    // Colours take the cells from 1 to this one. In a strip of 8 cells, hovering over cell 7 marks
    // the forward half of cell 6, the place after the last visible cell.
    const int lastItemCell = cellCount() - 2;
    const QRect mark = *hoveredCell_ > lastItemCell ? cellHalf(lastItemCell, Direction::Forward)
                                                    : cellHalf(std::max(*hoveredCell_, 1), Direction::Back);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(mark, ToQColor(swatch(pressedItem_).rgb));
    DrawRing(painter, mark, 0, Qt::white);
}

void QXColorStrip::mousePressEvent(QMouseEvent* event) {
    const std::optional<int> cell = cellAt(event->pos());
    if (event->button() != Qt::LeftButton || !cell)
        return;
    pointer_ = pressPoint_ = event->pos();
    if (const std::optional<Direction> arrow = arrowOfCell(*cell)) {
        gesture_ = Gesture::Scrolling;
        holdArrow(arrow);
        // The first step comes at once. The timer brings the next ones.
        scroll(*arrow);
    } else if (const std::optional<int> item = itemOfCell(*cell)) {
        gesture_ = Gesture::Pressed;
        pressedItem_ = *item;
        // Gives dropPlace() a cell to read even if the drag never passes over another one.
        hoveredCell_ = cell;
    } else {
        return;
    }
    timer_.start(kTick);
}

void QXColorStrip::mouseMoveEvent(QMouseEvent* event) {
    pointer_ = event->pos();
    // Where reordering is not possible, moving away cancels the click. Once Naming has begun,
    // moving only reads names and starts no drag.
    if (gesture_ == Gesture::Pressed && IsBeyondClick(pointer_ - pressPoint_))
        gesture_ = canReorder() ? Gesture::Dragging : Gesture::None;
    if (gesture_ == Gesture::Naming)
        showNameTag();
    // Off the strip the last cell is kept, so a release outside still drops there.
    if (const std::optional<int> cell = cellAt(pointer_); cell && gesture_ == Gesture::Dragging) {
        hoveredCell_ = cell;
        update();
    }
}

void QXColorStrip::tick() {
    if (gesture_ == Gesture::Pressed) {
        gesture_ = Gesture::Naming;
        showNameTag();
    }
    const std::optional<int> cell = cellAt(pointer_);
    const std::optional<Direction> arrow = cell ? arrowOfCell(*cell) : std::nullopt;
    // A drag scrolls at either arrow. Otherwise only the arrow that was pressed repeats, pausing
    // while the pointer is off it.
    if (arrow && (gesture_ == Gesture::Dragging || arrow == heldArrow()))
        scroll(*arrow);
}

void QXColorStrip::showNameTag() {
    const std::optional<int> cell = cellAt(pointer_);
    if (const QString name = cell ? cellName(*cell) : QString(); !name.isEmpty())
        nameTag_->showAt(mapToGlobal(cellRect(*cell).center()), name);
    else
        nameTag_->hide();
}

int QXColorStrip::dropPlace() const {
    // Cell 1 shows the first visible item: with firstItem() at 4, hovering over cell 3 means
    // before item 6. The upper limit, the item count, stands for the end.
    return std::clamp(firstItem() + *hoveredCell_ - 1, 0, itemCount());
}

void QXColorStrip::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    // Applies the release position first, so a release beyond the click distance is not taken for
    // a click.
    mouseMoveEvent(event);
    // The gesture is ended before a hook is called, so code that the hook runs finds the strip
    // idle.
    const Gesture gesture = std::exchange(gesture_, Gesture::None);
    timer_.stop();
    nameTag_->hide();
    holdArrow(std::nullopt);
    // A key pressed meanwhile may have undone the colour.
    if (pressedItem_ >= itemCount())
        return;
    if (gesture == Gesture::Pressed)
        itemClicked(pressedItem_, WithShift(event));
    else if (gesture == Gesture::Dragging)
        itemDropped(pressedItem_, dropPlace());
}

// Qt sends a whole press and release first, so itemClicked() has already run for the same colour.
// The gesture is None here, so the release that follows does not click again. Elsewhere the event
// counts as a press, which lets quick clicks on an arrow each scroll.
void QXColorStrip::mouseDoubleClickEvent(QMouseEvent* event) {
    const std::optional<int> cell = cellAt(event->pos());
    const std::optional<int> item = cell ? itemOfCell(*cell) : std::nullopt;
    if (!item || event->button() != Qt::LeftButton) {
        mousePressEvent(event);
        return;
    }
    itemDoubleClicked(*item, WithShift(event));
    update();
}

}  // namespace tavrix
