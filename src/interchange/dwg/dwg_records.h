// The older DOS "DWG" drawing file: an optional 95-byte header, then 10-byte little-endian records. A head
// record (first word 0) names an entity type, its layer and colour; the data records after it (first word
// positive) hold two single-precision numbers each, such as a point. A negative first word ends the data.
#pragma once

#include <array>
#include <cstdint>
#include <istream>
#include <optional>
#include <string>

namespace tavrix {

inline constexpr std::size_t kDwgRecordSize = 10;
inline constexpr std::size_t kDwgHeaderSize = 95;

class DwgRecord {
public:
    using Bytes = std::array<std::uint8_t, kDwgRecordSize>;

    DwgRecord() = default;
    explicit DwgRecord(const Bytes& bytes) : bytes_(bytes) {}

    std::int16_t word() const { return int16At(0); }
    bool isHead() const { return word() == 0; }
    bool isData() const { return word() > 0; }
    bool endsData() const { return word() < 0; }

    // A head record's fields.
    int type() const { return bytes_[2]; }
    int layer() const { return bytes_[3]; }
    int color() const { return bytes_[5]; }
    /// The 16-bit value at offset 8, such as a spline's point count.
    std::int16_t value() const { return int16At(8); }

    // A data record's fields.
    double a() const { return floatAt(2); }
    double b() const { return floatAt(6); }
    /// The four bytes at offset 6, the key of a numbered component.
    std::uint32_t key() const;

    std::uint8_t byte(std::size_t index) const { return bytes_[index]; }

private:
    std::int16_t int16At(std::size_t offset) const;
    double floatAt(std::size_t offset) const;

    Bytes bytes_{};
};

/// Reads records one by one, and can give one back to be read again.
class DwgRecordReader {
public:
    explicit DwgRecordReader(std::istream& file) : file_(file) {}

    /// Nothing at the end of the file, or before a record cut short.
    std::optional<DwgRecord> next();
    void giveBack(const DwgRecord& record) { pending_ = record; }

    std::streamoff position();
    void seek(std::streamoff position, std::ios::seekdir from = std::ios::beg);

private:
    std::istream& file_;
    std::optional<DwgRecord> pending_;
};

/// A name as a pair of data records: the length and nine characters, then ten more.
std::string DwgNameOf(const DwgRecord& first, const DwgRecord& second);

}  // namespace tavrix
