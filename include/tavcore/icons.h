// The program's pictures. They are drawn from SVG, so they are sharp at any scale factor.
#pragma once

#include <string_view>

#include <QCursor>
#include <QIcon>

#include "tavcore/cursors.h"

namespace tavrix {

/// The icon "resources/icons/NAME.svg".
QIcon NamedIcon(std::string_view name);

QCursor CursorOf(CursorId cursor);

/// From now on `window` shows the active cursor, for as long as it lives.
void ShowActiveCursorIn(QWidget& window);

}  // namespace tavrix
