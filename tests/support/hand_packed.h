// Drawing files packed by hand, sharing no code with the program's codecs, so that each can check the other.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <string_view>

namespace tavrix::test {

class HandPacked {
public:
    explicit HandPacked(bool bigEndian = false) : bigEndian_(bigEndian) {}

    const std::string& bytes() const { return bytes_; }

    HandPacked& raw(std::string_view bytes) {
        bytes_ += bytes;
        return *this;
    }

    HandPacked& byte(int value) { return integer(value, 1); }
    HandPacked& i16(int value) { return integer(value, 2); }
    HandPacked& i32(std::int64_t value) { return integer(value, 4); }
    HandPacked& text(std::string_view value) { return i16(static_cast<int>(value.size())).raw(value); }

    HandPacked& reals(std::initializer_list<double> values) {
        for (double value : values) {
            std::int64_t bits = 0;
            std::memcpy(&bits, &value, sizeof bits);
            integer(bits, 8);
        }
        return *this;
    }

    /// A file or section header of version 4.0, dated 1 February 2003.
    HandPacked& header(int partType, std::int64_t directory = 0) {
        byte(2).byte(bigEndian_ ? 1 : 2).i16(4).i16(0).i16(2).i16(0).i16(0);
        raw("Orlenda Pro v4.0").raw(std::string(16, '\0')).byte(1).byte(2).i16(2003);
        return i16(1).i16(partType).raw(std::string(72, '\0')).i32(directory);
    }

    /// A whole file of one drawing section: these bytes between the commands that begin and end a 24 x 12
    /// drawing.
    std::string asDrawingFile() const {
        HandPacked section(bigEndian_);
        section.header(1).i16(0x3001).i16(1).i16(0x3002).reals({0, 0, 24, 12}).raw(bytes_).i16(0x3003);
        const auto length = std::ssize(section.bytes_);
        HandPacked file(bigEndian_);
        return file.header(10, 128 + length).raw(section.bytes_).i16(1).i32(1).i32(128).i32(length).bytes_;
    }

private:
    HandPacked& integer(std::int64_t value, int width) {
        for (int i = 0; i < width; ++i)
            bytes_ += static_cast<char>(value >> 8 * (bigEndian_ ? width - 1 - i : i));
        return *this;
    }

    bool bigEndian_;
    std::string bytes_;
};

inline void WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace tavrix::test
