// The program's pictures. They are drawn from SVG, so they are sharp at any scale factor.
#pragma once

#include <string_view>

#include <QCursor>
#include <QIcon>

#include "tavcore/command_id.h"
#include "tavcore/cursors.h"
#include "tavcore/rgb.h"

namespace tavrix {

/// The icon "resources/icons/NAME.svg".
QIcon NamedIcon(std::string_view name);

/// For palettes and menus. It is null for a command that has none.
QIcon CommandIcon(CommandId command);

/// A square of one colour.
QIcon SwatchIcon(RGBRecord color);

QCursor CursorOf(CursorId cursor);

/// From now on `window` shows the active cursor, for as long as it lives.
void ShowActiveCursorIn(QWidget& window);

}  // namespace tavrix
