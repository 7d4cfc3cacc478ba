/*
 * Paints a button as a rounded face in a colour chosen by its state, with the command's icon on
 * top, and works out where a button lies in a grid.
 */
#include "shell/palettes/button_face.h"

#include <QPainter>

#include "tavcore/icons.h"

namespace tavrix {
namespace {

constexpr int kIconInset = 3;
constexpr qreal kCornerRadius = 3;

// The icons are drawn for a light ground, so the faces do not follow a dark theme.
constexpr QColor kFace(0xf7, 0xf8, 0xfa);
constexpr QColor kHoveredFace(0xe3, 0xee, 0xfc);
constexpr QColor kDownFace(0xcb, 0xe1, 0xfb);
constexpr QColor kDownEdge(0x1f, 0x6f, 0xd0);

}  // namespace

void DrawButtonFace(QPainter& painter, const QRect& rect, CommandId command, ButtonState state,
                    bool hovered) {
    const bool down = state == ButtonState::Down;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(down ? QPen(kDownEdge) : QPen(Qt::NoPen));
    // Hovering shows only on a button that is up. Disabled ones keep the plain face.
    painter.setBrush(down ? kDownFace : hovered && state == ButtonState::Up ? kHoveredFace : kFace);
    // The outline is one pixel wide and centred on its path, so the extra half pixel puts its
    // outer side where the other faces end.
    const qreal inset = down ? 1.5 : 1;
    painter.drawRoundedRect(QRectF(rect).adjusted(inset, inset, -inset, -inset), kCornerRadius,
                            kCornerRadius);
    CommandIcon(command).paint(&painter, rect.adjusted(kIconInset, kIconInset, -kIconInset, -kIconInset),
                               Qt::AlignCenter,
                               state == ButtonState::Disabled ? QIcon::Disabled : QIcon::Normal);
}

QRect ButtonSquare(QPoint origin, int index, int columns) {
    // With 3 columns, index 4 falls in column 1 of row 1, one button side right of and below the
    // origin. The column count must not be zero.
    return {origin + QPoint(index % columns, index / columns) * kButtonSide, QSize(kButtonSide, kButtonSide)};
}

}  // namespace tavrix
