// What every scanner adapter library does when it is loaded and unloaded. Loading fetches the program's
// application and document records, which the adapter keeps for its own use.
#pragma once

#include "tavcore/document.h"

namespace tavrix {

/// The records fetched when this library was loaded.
const AppDocRecords& AdapterRecords();

}  // namespace tavrix

/// The library's exit entry; there is nothing to undo, so it always succeeds with 1.
extern "C" int AdapterLibExit();
