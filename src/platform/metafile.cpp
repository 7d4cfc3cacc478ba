/*
 * Checks the header, then walks the records up to the closing one or the end of the bytes, keeping
 * views of their parameters rather than copies.
 */
#include "platform/metafile.h"

namespace tavrix {

std::optional<Metafile> ReadMetafile(ByteView bytes) {
    constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7;
    constexpr std::size_t kPlaceableSize = 22;
    constexpr std::size_t kHeaderWords = 9;
    constexpr std::size_t kRecordHeadWords = 3;

    ByteReader reader(bytes);
    // With the placeable header the version lies at byte 26 and the records start at 40; without
    // it, at 4 and 18.
    const std::size_t start = reader.read<std::uint32_t>() == kPlaceableKey ? kPlaceableSize : 0;
    if (reader.seek(start + 2).read<std::uint16_t>() != kHeaderWords)
        return std::nullopt;
    Metafile metafile{reader.read<std::uint16_t>()};
    reader.seek(start + 2 * kHeaderWords);
    while (reader.ok() && reader.remaining() > 0) {
        const std::size_t words = reader.read<std::uint32_t>();
        const auto function = reader.read<MetafileFunction>();
        if (function == MetafileFunction::End)
            break;
        // The size counts the record's own head, so 5 words mean 4 bytes of parameters. Less than
        // 3 would wrap round in the subtraction below.
        if (words < kRecordHeadWords)
            return std::nullopt;
        metafile.records.push_back({function, reader.bytes(2 * (words - kRecordHeadWords))});
    }
    return reader.ok() ? std::optional(std::move(metafile)) : std::nullopt;
}

}  // namespace tavrix
