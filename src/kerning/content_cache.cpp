/*
 * Moves style contents between memory and swap files. A key has one map entry, whose variant says
 * where the content is. The rising clock stamps a record as it enters memory, and the lowest stamp
 * is swapped out first.
 */
#include "kerning/content_cache.h"

#include <algorithm>
#include <limits>

namespace tavrix {

void ContentCache::store(Key key, StyleContent content) {
    // A known key stays on its side; a new one needs a free memory place. The content is passed by
    // reference, so after a failed write it is still whole for the move below.
    if ((entries_.contains(key) ? !inMemory(key) : memCount() >= kMemoryRecords) &&
        storeInTempFile(key, content))
        return;
    // Where the temporary folder is full or cannot be written, memory holds what the swap files would.
    entries_.insert_or_assign(key, MemoryRecord{std::move(content), ++clock_});
}

std::optional<StyleContent> ContentCache::fetch(Key key) {
    std::optional<StyleContent> content = peek(key);
    if (!content || inMemory(key))
        return content;
    if (memCount() >= kMemoryRecords)
        swapMemToTempFile();
    entries_.insert_or_assign(key, MemoryRecord{*content, ++clock_});
    return content;
}

std::optional<StyleContent> ContentCache::peek(Key key) const {
    const auto entry = entries_.find(key);
    if (entry == entries_.end())
        return std::nullopt;
    if (const auto* record = std::get_if<MemoryRecord>(&entry->second))
        return record->content;
    // A swap file that cannot be read or decoded gives the same answer as an unknown key.
    const std::optional<Bytes> block = ReadWholeFile(std::get<TemporaryFile>(entry->second).path());
    return block ? DecodeContentBlock(*block) : std::nullopt;
}

bool ContentCache::inMemory(Key key) const {
    const auto entry = entries_.find(key);
    return entry != entries_.end() && std::holds_alternative<MemoryRecord>(entry->second);
}

std::size_t ContentCache::memCount() const {
    return static_cast<std::size_t>(std::ranges::count_if(
        entries_, [](const auto& entry) { return std::holds_alternative<MemoryRecord>(entry.second); }));
}

void ContentCache::swapMemToTempFile() {
    // Swapped entries rank last, so this finds a memory record as long as there is one, which
    // `fetch` has checked.
    const auto oldest = std::ranges::min_element(entries_, {}, [](const auto& entry) {
        const auto* record = std::get_if<MemoryRecord>(&entry.second);
        return record ? record->tick : std::numeric_limits<std::uint64_t>::max();
    });
    storeInTempFile(oldest->first, std::get<MemoryRecord>(oldest->second).content);
}

bool ContentCache::storeInTempFile(Key key, const StyleContent& content) {
    TemporaryFile file = TemporaryFile::unique("dvq");
    if (file.path().empty() || !ReplaceFile(file.path(), EncodeContentBlock(content)))
        return false;
    // `content` may lie in the very entry replaced here, so it must be encoded and written before
    // this.
    entries_.insert_or_assign(key, std::move(file));
    return true;
}

}  // namespace tavrix
