// Work spread over the machine's cores, for steps of a long operation whose parts do not depend on each
// other. A part may ask whether the user has asked to stop; only the thread that runs the operation shows
// its progress.
#pragma once

#include <cstddef>
#include <functional>

namespace tavrix {

/// Calls `work(i)` once for each `i` below `count`, on as many threads as the machine has cores, the calling
/// one among them, and returns when all calls have returned. Each call must touch only what is its own.
/// Where a call throws, the others still run, and the first exception is thrown again here.
void ForEachInParallel(std::size_t count, const std::function<void(std::size_t)>& work);

}  // namespace tavrix
