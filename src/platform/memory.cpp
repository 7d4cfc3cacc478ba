#include "platform/memory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace tavrix {
namespace {

/// How much free memory at the top of a heap stays with the program rather than going back to the system:
/// enough for the arrays of one command on a drawing of tens of thousands of outlines.
constexpr int kKeptFreeBytes = 256 << 20;

}  // namespace

void KeepFreedMemory() {
#if defined(__GLIBC__)
    // Blocks above glibc's mapping threshold (at most 32 MB) would each be mapped on their own and unmapped
    // when freed; from the heap they are reused, and the heap falls back to mapping when it cannot grow.
    mallopt(M_MMAP_MAX, 0);
    mallopt(M_TRIM_THRESHOLD, kKeptFreeBytes);
#endif
}

}  // namespace tavrix
