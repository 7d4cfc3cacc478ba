// A grid of equal cells that scrolls through a longer list of items. Its first and last cells are the
// scroll arrows, and the cells are numbered in a walk that may start from any corner.
#pragma once

#include <optional>

#include <QWidget>

namespace tavrix {

struct GridWalkOrder {
    bool fromLeft = true;
    bool fromTop = true;
    bool alongRows = true;
};

class QXGridBase : public QWidget {
    Q_OBJECT

public:
    static constexpr int kCellSide = 18;
    static constexpr int kMinimumCells = 3;

    enum class Direction { Back, Forward };

    QXGridBase(GridWalkOrder order, int rows, int columns, int maximumCells, QWidget* parent);

    int cellCount() const { return rows_ * columns_; }
    /// A single row or column is lengthened or shortened to stay within the limits.
    void setRowsCols(int rows, int columns);
    /// The most cells that are of use: one for each item, and the arrows.
    int usefulCells() const;

    QRect cellRect(int cell) const;
    std::optional<int> cellAt(QPoint point) const;
    /// Nothing for an arrow or an empty cell.
    std::optional<int> itemOfCell(int cell) const;
    std::optional<Direction> arrowOfCell(int cell) const;

    /// The item in the cell next to the back arrow.
    int firstItem() const;
    bool canScroll(Direction direction) const;
    void scroll(Direction direction);
    void scrollToItem(int item);

protected:
    virtual int itemCount() const = 0;
    virtual QString itemName(int item) const = 0;
    virtual void drawItemCell(QPainter& painter, const QRect& rect, int item) const = 0;

    QString cellName(int cell) const;
    /// The half of a cell that is nearer to the arrow of `side`.
    QRect cellHalf(int cell, Direction side) const;

    std::optional<Direction> heldArrow() const { return heldArrow_; }
    void holdArrow(std::optional<Direction> arrow);

    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    /// One cell's step on the screen, along the walk.
    QPoint stepTowards(Direction direction) const;
    void drawArrow(QPainter& painter, const QRect& rect, Direction direction) const;

    GridWalkOrder order_;
    int maximumCells_;
    int rows_ = 1;
    int columns_ = 1;
    int firstItem_ = 0;
    std::optional<Direction> heldArrow_;
};

}  // namespace tavrix
