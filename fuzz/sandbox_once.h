// The sandbox that a fuzz target which touches the program's state runs in: no display, no settings of
// the user's own. It is entered on the first input and kept for the whole run.
#pragma once

#include "support/sandbox.h"

namespace tavrix::fuzz {

/// Qt must end before the statics that it makes on the way, and thread-local objects do.
inline void EnterSandbox() {
    thread_local const test::Sandbox sandbox;
}

}  // namespace tavrix::fuzz
