// The menu bar: its items, their shortcuts, and which of them are grey or ticked.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "tavcore/command_id.h"

class QAction;
class QMainWindow;

namespace tavrix {

class Menus {
public:
    /// Fills the frame's menu bar. `chosen` hears of every item chosen and shortcut pressed.
    Menus(QMainWindow& frame, const std::function<void(CommandId)>& chosen);

    /// Greys and ticks the items as the document now is.
    void refresh();

private:
    std::vector<std::pair<CommandId, QAction*>> actions_;
};

}  // namespace tavrix
