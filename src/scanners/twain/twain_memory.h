// The handle allocator of TWAIN containers: a handle names a block of bytes that stays where it is while it
// is locked. Handles are never reused while their block lives.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "scanners/twain/twain_types.h"

namespace tavrix {

/// A zero-filled block of `bytes`; 0 when it cannot be had.
TW_HANDLE TwainAlloc(std::size_t bytes);

/// The block's bytes, empty for a handle that names none. Locks nest.
std::span<std::uint8_t> TwainLock(TW_HANDLE handle);

/// False when the block was not locked.
bool TwainUnlock(TW_HANDLE handle);

void TwainFree(TW_HANDLE handle);

}  // namespace tavrix
