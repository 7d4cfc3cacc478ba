/*
 * Lays out, scrolls and paints a grid of square cells over a list whose length and item names a
 * subclass supplies. Cells are numbered along the walk, and cellRect turns a number into a place,
 * so hit testing, painting and tool tips follow whichever walk order was chosen. Cell 0 and the
 * last cell are arrows; those between show consecutive items from firstItem(). The stored scroll
 * position may be out of date, so the methods here read it through firstItem().
 */
#include "shell/palettes/grid_base.h"

#include <algorithm>

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

namespace tavrix {
namespace {

constexpr int kArrowCells = 2;

}  // namespace

// A maximum below kMinimumCells is raised to it, because std::clamp in setRowsCols needs a lower
// bound that does not exceed the upper one.
QXGridBase::QXGridBase(GridWalkOrder order, int rows, int columns, int maximumCells, QWidget* parent)
    : QWidget(parent), order_(order), maximumCells_(std::max(maximumCells, kMinimumCells)) {
    setRowsCols(rows, columns);
}

// Three cells leave room for two arrows and one item, and 1 by 1 becomes a column of 3. So
// cellCount() is never below 3, on which scrollToItem relies. A block of several rows and columns
// is not held to the maximum.
void QXGridBase::setRowsCols(int rows, int columns) {
    rows_ = std::max(rows, 1);
    columns_ = std::max(columns, 1);
    if (columns_ == 1)
        rows_ = std::clamp(rows_, kMinimumCells, maximumCells_);
    else if (rows_ == 1)
        columns_ = std::clamp(columns_, kMinimumCells, maximumCells_);
    setFixedSize(QSize(columns_, rows_) * kCellSide);
}

int QXGridBase::usefulCells() const {
    return std::clamp(itemCount() + kArrowCells, kMinimumCells, maximumCells_);
}

// Counts from the top left first, then mirrors. With 2 rows of 3, walked along rows from the
// bottom left, cell 4 is first row 1, column 1, and then row 0.
QRect QXGridBase::cellRect(int cell) const {
    int row = order_.alongRows ? cell / columns_ : cell % rows_;
    int column = order_.alongRows ? cell % columns_ : cell / rows_;
    if (!order_.fromTop)
        row = rows_ - 1 - row;
    if (!order_.fromLeft)
        column = columns_ - 1 - column;
    return {column * kCellSide, row * kCellSide, kCellSide, kCellSide};
}

std::optional<int> QXGridBase::cellAt(QPoint point) const {
    for (int cell = 0; cell < cellCount(); ++cell)
        if (cellRect(cell).contains(point))
            return cell;
    return std::nullopt;
}

std::optional<int> QXGridBase::itemOfCell(int cell) const {
    // Cell 1 shows firstItem(), hence the -1. Cell 0 would give the item before it, so arrows are
    // ruled out below.
    const int item = firstItem() + cell - 1;
    return !arrowOfCell(cell) && item < itemCount() ? std::optional(item) : std::nullopt;
}

std::optional<QXGridBase::Direction> QXGridBase::arrowOfCell(int cell) const {
    if (cell == 0)
        return Direction::Back;
    return cell == cellCount() - 1 ? std::optional(Direction::Forward) : std::nullopt;
}

// With 20 items in 10 cells, 8 show at once and the largest first item is 12. If the list shrinks
// to 15, a stored 12 reads as 7. A list shorter than the grid gives a negative limit, which
// becomes 0.
int QXGridBase::firstItem() const {
    // Clamped as it is read, because the list may shrink at any time.
    return std::max(0, std::min(firstItem_, itemCount() + kArrowCells - cellCount()));
}

bool QXGridBase::canScroll(Direction direction) const {
    return direction == Direction::Back ? firstItem() > 0
                                        : firstItem() + cellCount() - kArrowCells < itemCount();
}

void QXGridBase::scroll(Direction direction) {
    // Steps from the clamped position, so that a stored value beyond the end does not swallow the
    // step.
    if (canScroll(direction))
        firstItem_ = firstItem() + (direction == Direction::Back ? -1 : 1);
    update();
}

// Scrolls no further than needed. In 10 cells starting at item 0, item 15 allows first items 8 to
// 15, so 8 is taken and item 15 lands in cell 8, just before the forward arrow.
void QXGridBase::scrollToItem(int item) {
    firstItem_ = std::clamp(firstItem(), item + 1 + kArrowCells - cellCount(), item);
    update();
}

QString QXGridBase::cellName(int cell) const {
    if (arrowOfCell(cell))
        return "Scroller";
    const std::optional<int> item = itemOfCell(cell);
    return item ? itemName(*item) : QString();
}

QPoint QXGridBase::stepTowards(Direction direction) const {
    const QPoint forward =
        order_.alongRows ? QPoint(order_.fromLeft ? 1 : -1, 0) : QPoint(0, order_.fromTop ? 1 : -1);
    return direction == Direction::Forward ? forward : -forward;
}

QRect QXGridBase::cellHalf(int cell, Direction side) const {
    // The cell is cut with itself moved 9 pixels towards the arrow, which leaves a strip 9 pixels
    // deep.
    return cellRect(cell) & cellRect(cell).translated(stepTowards(side) * (kCellSide / 2));
}

void QXGridBase::holdArrow(std::optional<Direction> arrow) {
    heldArrow_ = arrow;
    update();
}

bool QXGridBase::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    // The name is escaped because the tag makes the tip rich text. Passing the cell's rectangle
    // hides the tip once the pointer leaves that cell.
    if (const std::optional<int> cell = cellAt(help->pos()); cell && itemOfCell(*cell))
        QToolTip::showText(help->globalPos(), "<nobr>" + cellName(*cell).toHtmlEscaped(), this,
                           cellRect(*cell));
    return true;
}

void QXGridBase::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    for (int cell = 0; cell < cellCount(); ++cell) {
        // Drawing a cell may change the pen or the render hints; restoring them keeps that from
        // reaching the next cell.
        painter.save();
        if (const std::optional<Direction> arrow = arrowOfCell(cell))
            drawArrow(painter, cellRect(cell), *arrow);
        else if (const std::optional<int> item = itemOfCell(cell))
            drawItemCell(painter, cellRect(cell), *item);
        painter.restore();
    }
}

void QXGridBase::drawArrow(QPainter& painter, const QRect& rect, Direction direction) const {
    const bool enabled = isEnabled() && canScroll(direction);
    if (enabled && heldArrow_ == direction)
        painter.fillRect(rect, palette().mid());
    const QPointF centre = QRectF(rect).center();
    const QPointF along = stepTowards(direction) * 2;
    // One coordinate of `along` is zero, so swapping the two gives a perpendicular. For a step to
    // the right, the points are (-2, -4), (2, 0) and (-2, 4) from the centre.
    const QPointF across(along.y() * 2, along.x() * 2);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(
        QPen(palette().color(enabled ? QPalette::Normal : QPalette::Disabled, QPalette::WindowText), 1.5,
             Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(QPolygonF{centre - along - across, centre + along, centre - along + across});
}

}  // namespace tavrix
