/*
 * Shows the alternatives in a grid and follows a pointer that another widget reports through
 * track(). Each call works out afresh the highlighted cell and whether a tear-off frame is
 * showing. The owner then reads the outcome from choice() and tearOffPlace().
 */
#include "shell/palettes/button_popup.h"

#include <QPainter>

namespace tavrix {
namespace {

constexpr int kBarBorder = 2;
/// How far beyond the bar the pointer may stray without tearing it off.
constexpr int kKeepZone = 30;

}  // namespace

QXBmpBtnPopup::QXBmpBtnPopup(QWidget* parent, QPoint position, std::vector<CommandId> commands, int columns,
                             bool canTearOff)
    : QWidget(parent), commands_(std::move(commands)), columns_(columns), canTearOff_(canTearOff) {
    // Rounds up, so 7 commands in 3 columns get (7 + 2) / 3 = 3 rows.
    const int rows = (cellCount() + columns - 1) / columns;
    setGeometry({position, QSize(columns, rows) * kButtonSide + QSize(2, 2) * kBarBorder});
    show();
}

void QXBmpBtnPopup::track(QPoint pointer) {
    // Cleared first, so a pointer that is on no cell leaves no choice.
    highlighted_.reset();
    for (int cell = 0; cell < cellCount(); ++cell)
        if (cellRect(cell).contains(mapFromParent(pointer)))
            highlighted_ = cell;
    update();

    // Coming back into the zone drops the frame, and with it the place that tearOffPlace() would
    // report.
    if (!canTearOff_ || geometry().marginsAdded(QMargins() + kKeepZone).contains(pointer)) {
        tearOffFrame_.reset();
        return;
    }
    // A child of the parent, since a child of the bar would be clipped to the bar.
    if (!tearOffFrame_)
        tearOffFrame_ = std::make_unique<QRubberBand>(QRubberBand::Rectangle, parentWidget());
    tearOffFrame_->setGeometry({pointer - QPoint(width() / 2, height() / 2), size()});
    tearOffFrame_->show();
}

std::optional<QPoint> QXBmpBtnPopup::tearOffPlace() const {
    return tearOffFrame_ ? std::optional(tearOffFrame_->pos()) : std::nullopt;
}

void QXBmpBtnPopup::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Dark));
    painter.setBrush(palette().window());
    painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    for (int cell = 0; cell < cellCount(); ++cell)
        DrawButtonFace(painter, cellRect(cell), commands_[cell],
                       cell == highlighted_ ? ButtonState::Down : ButtonState::Up);
}

QRect QXBmpBtnPopup::cellRect(int cell) const {
    return ButtonSquare({kBarBorder, kBarBorder}, cell, columns_);
}

}  // namespace tavrix
