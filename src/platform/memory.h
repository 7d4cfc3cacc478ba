// How the program's memory is handed back to the system. Commands on large drawings build and drop arrays of
// tens of megabytes many times over; taken fresh from the system each time, every page of them faults in
// again.
#pragma once

namespace tavrix {

/// Lets freed memory, up to a bound, stay with the program for the next allocation, instead of being mapped
/// apart and returned to the system as soon as it is freed. Called once at start-up, before any thread.
void KeepFreedMemory();

}  // namespace tavrix
