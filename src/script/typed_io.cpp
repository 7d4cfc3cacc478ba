/*
 * Moves runs of bytes between streams and memory, the byte forms passing through the text forms,
 * and reports write positions as 32-bit offsets.
 */
#include "script/typed_io.h"

#include <utility>

namespace tavrix {

Bytes IOReadBUFFER(std::istream& stream, std::size_t count) {
    const std::string bytes = IOReadSTRING(stream, count);
    return {bytes.begin(), bytes.end()};
}

std::string IOReadSTRING(std::istream& stream, std::size_t count) {
    constexpr std::size_t kChunk = 32768;
    std::string text;
    // The text grows a chunk at a time, so a count of 100000 on a stream of 10 bytes claims 32768
    // bytes, not 100000, before the read fails and the text is emptied. A count of 0 reads
    // nothing.
    while (stream && text.size() < count) {
        const std::size_t done = text.size();
        text.resize(std::min(count, done + kChunk));
        stream.read(text.data() + done, static_cast<std::streamsize>(text.size() - done));
    }
    if (!stream)
        text.clear();
    return text;
}

void IOWriteBUFFER(std::ostream& stream, ByteView bytes) {
    IOWriteSTRING(stream, AsText(bytes));
}

void IOWriteSTRING(std::ostream& stream, std::string_view text) {
    stream.write(text.data(), std::ssize(text));
}

bool IOSeek(std::istream& stream, std::streamoff offset) {
    stream.clear();
    return offset >= 0 && stream.seekg(offset) && stream.tellg() == offset;
}

std::optional<LONG4> IOTell(std::ostream& stream) {
    const std::streamoff position = stream.tellp();
    // A failed stream gives -1 here.
    if (position < 0 || !std::in_range<LONG4>(position))
        return std::nullopt;
    return static_cast<LONG4>(position);
}

}  // namespace tavrix
