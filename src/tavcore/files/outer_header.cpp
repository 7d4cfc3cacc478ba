/*
 * Reads and writes the fixed-size header in front of a drawing's contents. Writing takes two
 * steps: BeginOuterHeader puts down a provisional header and returns its position, and once the
 * contents are written FinishOuterHeader goes back there to fill in the end offset and the kind of
 * content. Offsets count from the start of the stream, not from the header.
 */
#include "tavcore/outer_header.h"

#include <istream>
#include <ostream>
#include <utility>

#include "platform/bytes.h"

namespace tavrix {
namespace {

constexpr std::string_view kSignature = "\x89TVX\r\n\x1A\n";
constexpr std::int16_t kVersion = 1;
// Eight bytes of signature, two of version and four of end offset leave two for OuterContent.
constexpr std::streamoff kHeaderSize = 16;

bool WriteHeader(std::ostream& stream, std::int32_t endOffset, OuterContent content) {
    ByteWriter header;
    header.bytes(AsBytes(kSignature)).write<std::int16_t>(kVersion);
    header.write<OuterContent>(content).write<std::int32_t>(endOffset);
    return !stream.write(AsText(header.data()).data(), kHeaderSize).fail();
}

}  // namespace

std::optional<OuterHeader> ReadOuterHeader(std::istream& stream) {
    const std::streamoff start = stream.tellg();
    if (start < 0)
        return std::nullopt;
    std::string bytes(kHeaderSize, '\0');
    stream.read(bytes.data(), kHeaderSize);
    if (!bytes.starts_with(kSignature)) {
        // A short read sets the fail bit, which must be cleared before seeking. The caller gets a
        // default header with the stream back at its start, whereas nullopt means that reading
        // failed or the header is invalid.
        stream.clear();
        stream.seekg(start);
        return OuterHeader{};
    }

    ByteReader fields(AsBytes(bytes));
    const auto version = fields.seek(kSignature.size()).read<std::int16_t>();
    const auto content = fields.read<OuterContent>();
    const auto endOffset = fields.read<std::int32_t>();
    // Also refuses a header that was begun but never finished: its end offset is 0, while one at
    // position 0 needs at least 16.
    if (!stream || version != kVersion || endOffset < start + kHeaderSize)
        return std::nullopt;
    return OuterHeader{true, endOffset, content};
}

std::optional<std::int64_t> BeginOuterHeader(std::ostream& stream) {
    const std::streamoff position = stream.tellp();
    if (position < 0 || !WriteHeader(stream, 0, OuterContent::WholeDrawing))
        return std::nullopt;
    return position;
}

bool FinishOuterHeader(std::ostream& stream, std::int64_t headerPosition, OuterContent content) {
    const std::streamoff end = stream.tellp();
    // The size is tested before anything is overwritten, and the last seek puts the stream back
    // behind the contents.
    return end >= 0 && std::in_range<std::int32_t>(end) && stream.seekp(headerPosition) &&
           WriteHeader(stream, static_cast<std::int32_t>(end), content) && stream.seekp(end);
}

}  // namespace tavrix
