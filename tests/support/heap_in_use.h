// What the heap holds at a moment, for the tests and benchmarks that count what a drawing keeps.
#pragma once

#include <malloc.h>

namespace tavrix {

/// Bytes handed out by the allocator and not yet freed, whether from its arenas or mapped on their own.
inline double BytesInUse() {
    const auto heap = mallinfo2();
    return static_cast<double>(heap.uordblks + heap.hblkhd);
}

}  // namespace tavrix
