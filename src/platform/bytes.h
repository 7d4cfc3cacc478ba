// Fixed-width numbers and texts in byte buffers: what every binary file codec is written with.
// Integers are two's complement, reals IEEE 754; the byte order is little-endian unless one is given.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace tavrix {

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

template <class T>
concept PackedNumber = (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) || std::is_enum_v<T>;

inline ByteView AsBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

inline std::string_view AsText(ByteView bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

template <PackedNumber T>
std::array<std::uint8_t, sizeof(T)> Pack(T value, std::endian order = std::endian::little) {
    auto bytes = std::bit_cast<std::array<std::uint8_t, sizeof(T)>>(value);
    if (order != std::endian::native)
        std::ranges::reverse(bytes);
    return bytes;
}

/// `bytes` must hold at least sizeof(T).
template <PackedNumber T>
T Unpack(ByteView bytes, std::endian order = std::endian::little) {
    std::array<std::uint8_t, sizeof(T)> copy;
    std::copy_n(bytes.begin(), sizeof(T), copy.begin());
    if (order != std::endian::native)
        std::ranges::reverse(copy);
    return std::bit_cast<T>(copy);
}

/// Reads untrusted bytes. A read beyond the end yields zeros and turns `ok()` false for good,
/// so a codec can read a whole record and ask once.
class ByteReader {
public:
    explicit ByteReader(ByteView bytes, std::endian order = std::endian::little)
        : bytes_(bytes), order_(order) {}

    bool ok() const { return ok_; }
    std::size_t position() const { return position_; }
    std::size_t remaining() const { return bytes_.size() - position_; }

    ByteReader& seek(std::size_t position) {
        ok_ = ok_ && position <= bytes_.size();
        position_ = std::min(position, bytes_.size());
        return *this;
    }

    void skip(std::size_t count) { bytes(count); }

    /// The next `count` bytes, or none when fewer are left.
    ByteView bytes(std::size_t count) {
        ok_ = ok_ && count <= remaining();
        if (!ok_)
            return {};
        position_ += count;
        return bytes_.subspan(position_ - count, count);
    }

    template <PackedNumber T>
    T read() {
        const ByteView field = bytes(sizeof(T));
        return ok_ ? Unpack<T>(field, order_) : T{};
    }

    /// A field of `width` bytes, up to its first NUL.
    std::string text(std::size_t width) {
        const std::string_view field = AsText(bytes(width));
        return std::string(field.substr(0, field.find('\0')));
    }

private:
    ByteView bytes_;
    std::endian order_;
    std::size_t position_ = 0;
    bool ok_ = true;
};

/// Writes little-endian values into a buffer that grows, with zeros, to take them.
class ByteWriter {
public:
    ByteWriter() = default;
    explicit ByteWriter(Bytes initial) : bytes_(std::move(initial)) {}

    const Bytes& data() const& { return bytes_; }
    Bytes data() && { return std::move(bytes_); }
    std::size_t position() const { return position_; }

    ByteWriter& seek(std::size_t position) {
        position_ = position;
        return *this;
    }

    ByteWriter& bytes(ByteView source) {
        bytes_.resize(std::max(bytes_.size(), position_ + source.size()));
        std::ranges::copy(source, bytes_.begin() + static_cast<std::ptrdiff_t>(position_));
        position_ += source.size();
        return *this;
    }

    ByteWriter& zeros(std::size_t count) { return bytes(Bytes(count)); }

    /// The width is always spelled out: `write<std::int16_t>(count)`.
    template <PackedNumber T>
    ByteWriter& write(std::type_identity_t<T> value) {
        return bytes(Pack(value));
    }

    /// A field of `width` bytes: the text, cut to leave room for a NUL, then zeros.
    ByteWriter& text(std::string_view value, std::size_t width) {
        value = value.substr(0, width - 1);
        return bytes(AsBytes(value)).zeros(width - value.size());
    }

private:
    Bytes bytes_;
    std::size_t position_ = 0;
};

}  // namespace tavrix
