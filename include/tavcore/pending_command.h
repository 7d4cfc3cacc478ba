// Commands never run where they are chosen. Menus, palettes and rulers leave the id as the document's
// pending command, and the waiting pick takes it from there.
#pragma once

#include "tavcore/tool_event.h"

namespace tavrix {

/// With `optionsVariant` the command's options dialog comes first.
void PostCommand(CommandId command, bool optionsVariant = false);

}  // namespace tavrix
