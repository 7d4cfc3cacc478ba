// Diagnostic traces. They are off unless QT_LOGGING_RULES="tavrix.debug=true".
#pragma once

namespace tavrix {

[[gnu::format(printf, 1, 2)]] void DebugPrintf(const char* format, ...);

}  // namespace tavrix
