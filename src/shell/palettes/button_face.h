// What palette buttons and the cells of their pop-up bars look like, and what they stand for.
#pragma once

#include <functional>

#include <QRect>

#include "tavcore/command_id.h"

class QPainter;

namespace tavrix {

inline constexpr int kButtonSide = 30;
/// The most buttons of a palette, and cells of a pop-up bar.
inline constexpr int kMaxButtons = 15;
/// A pointer that has moved no further than this from a press, in x or y, is still clicking.
inline constexpr int kClickSlop = 2;

inline bool IsBeyondClick(QPoint moved) {
    return qAbs(moved.x()) > kClickSlop || qAbs(moved.y()) > kClickSlop;
}

enum class ButtonState { Up, Down, Disabled };

/// Hears that a command was chosen, and whether with its options.
using CommandSink = std::function<void(CommandId command, bool optionsVariant)>;

void DrawButtonFace(QPainter& painter, const QRect& rect, CommandId command, ButtonState state,
                    bool hovered = false);

/// The square of the button at `index` of a grid that is filled row by row from `origin`.
QRect ButtonSquare(QPoint origin, int index, int columns);

}  // namespace tavrix
