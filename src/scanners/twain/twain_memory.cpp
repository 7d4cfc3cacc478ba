#include "scanners/twain/twain_memory.h"

#include <map>
#include <new>
#include <vector>

namespace tavrix {

namespace {

struct Block {
    std::vector<std::uint8_t> bytes;
    int locks = 0;
};

struct Blocks {
    std::map<TW_HANDLE, Block> live;
    TW_HANDLE last = 0;
};

Blocks& AllBlocks() {
    static Blocks blocks;
    return blocks;
}

}  // namespace

TW_HANDLE TwainAlloc(std::size_t bytes) {
    Blocks& blocks = AllBlocks();
    TW_HANDLE handle = blocks.last + 1;
    while (handle == 0 || blocks.live.contains(handle))
        ++handle;
    try {
        blocks.live[handle].bytes.assign(bytes, 0);
    } catch (const std::bad_alloc&) {
        blocks.live.erase(handle);
        return 0;
    }
    blocks.last = handle;
    return handle;
}

std::span<std::uint8_t> TwainLock(TW_HANDLE handle) {
    const auto found = AllBlocks().live.find(handle);
    if (found == AllBlocks().live.end())
        return {};
    ++found->second.locks;
    return found->second.bytes;
}

bool TwainUnlock(TW_HANDLE handle) {
    const auto found = AllBlocks().live.find(handle);
    if (found == AllBlocks().live.end() || found->second.locks == 0)
        return false;
    --found->second.locks;
    return true;
}

void TwainFree(TW_HANDLE handle) {
    AllBlocks().live.erase(handle);
}

}  // namespace tavrix
