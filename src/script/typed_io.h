// Numbers and runs of bytes on a drawing file's stream. Both byte orders are read; only little-endian is
// written. A failure stays in the stream's state and a failed read gives zero, so a record is read whole and
// checked once.
#pragma once

#include <istream>
#include <optional>
#include <ostream>

#include "platform/bytes.h"

namespace tavrix {

using BYTE = std::uint8_t;
using SHORT2 = std::int16_t;
using LONG4 = std::int32_t;
using FLOAT4 = float;
using FLOAT8 = double;

enum class ByteOrder : BYTE { MostSignificantFirst = 1, LeastSignificantFirst = 2 };

constexpr ByteOrder kHostOrder = ByteOrder::LeastSignificantFirst;
static_assert(std::endian::native == std::endian::little);

// The two go straight to the stream's buffer: `read` and `write` cost more than the few bytes that they
// would move. The bytes are gathered in a register, since storing them one by one and loading them as a
// whole stalls the processor for longer than the reading takes.
template <PackedNumber T>
T IOReadOne(std::istream& stream, ByteOrder fileOrder = kHostOrder) {
    using Bits = std::conditional_t<
        sizeof(T) == 1, std::uint8_t,
        std::conditional_t<sizeof(T) == 2, std::uint16_t,
                           std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>>>;
    static_assert(sizeof(Bits) == sizeof(T));
    std::streambuf& buffer = *stream.rdbuf();
    bool complete = !stream.fail();
    Bits bits = 0;
    for (std::size_t i = 0; i < sizeof(T) && complete; ++i) {
        const int next = buffer.sbumpc();
        complete = next != EOF;
        const auto byte = static_cast<Bits>(static_cast<BYTE>(next));
        bits = fileOrder == kHostOrder ? static_cast<Bits>(bits | byte << (8 * i))
                                       : static_cast<Bits>(bits << 8 | byte);
    }
    if (complete)
        return std::bit_cast<T>(bits);
    stream.setstate(std::ios::failbit);
    return T{};
}

template <PackedNumber T>
void IOWriteOne(std::ostream& stream, std::type_identity_t<T> value) {
    if (!stream || stream.rdbuf()->sputn(AsText(Pack(value)).data(), sizeof(T)) != sizeof(T))
        stream.setstate(std::ios::badbit);
}

/// A count that the file cannot honour fails without claiming more memory than the file is long.
Bytes IOReadBUFFER(std::istream& stream, std::size_t count);
std::string IOReadSTRING(std::istream& stream, std::size_t count);

void IOWriteBUFFER(std::ostream& stream, ByteView bytes);
void IOWriteSTRING(std::ostream& stream, std::string_view text);

/// Moves to `offset` from the start, forgetting any earlier failure.
bool IOSeek(std::istream& stream, std::streamoff offset);

/// Nothing after a failure, or beyond what a 32-bit offset can name.
std::optional<LONG4> IOTell(std::ostream& stream);

}  // namespace tavrix
