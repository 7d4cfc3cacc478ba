// Holds the kerning contents of many styles: five in memory, and every other in a swap file of its own.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <variant>

#include "kerning/dvk_format.h"
#include "platform/files.h"

namespace tavrix {

class ContentCache {
public:
    using Key = int;
    static constexpr std::size_t kMemoryRecords = 5;

    /// Replaces a content where it is. A new one evicts nothing: with memory full it goes to a swap file, or
    /// stays in memory after all where no swap file can be written.
    void store(Key key, StyleContent content);

    /// Brings the content into memory, if need be in place of the one that came in longest ago, which stays
    /// in memory too where it cannot go to a swap file.
    std::optional<StyleContent> fetch(Key key);
    /// The content, which stays where it is.
    std::optional<StyleContent> peek(Key key) const;

    void remove(Key key) { entries_.erase(key); }

    bool inMemory(Key key) const;
    std::size_t memCount() const;

private:
    struct MemoryRecord {
        StyleContent content;
        /// When it was loaded or rebuilt. Reading it does not count.
        std::uint64_t tick = 0;
    };
    using Location = std::variant<MemoryRecord, TemporaryFile>;

    void swapMemToTempFile();
    bool storeInTempFile(Key key, const StyleContent& content);

    std::map<Key, Location> entries_;
    std::uint64_t clock_ = 0;
};

}  // namespace tavrix
