/*
 * Decodes the fields of a 10-byte record and moves through the file record by record. A record
 * given back is held in the reader, not in the stream, so next, position and seek all have to
 * allow for it.
 */
#include "interchange/dwg/dwg_records.h"

#include <cmath>
#include <utility>

#include "platform/bytes.h"

namespace tavrix {

std::int16_t DwgRecord::int16At(std::size_t offset) const {
    return Unpack<std::int16_t>(ByteView(bytes_).subspan(offset));
}

std::uint32_t DwgRecord::key() const {
    return Unpack<std::uint32_t>(ByteView(bytes_).subspan(6));
}

double DwgRecord::floatAt(std::size_t offset) const {
    const float value = Unpack<float>(ByteView(bytes_).subspan(offset));
    // A number that is not one reads as 0, so that it cannot spread through the geometry.
    return std::isfinite(value) ? value : 0.0;
}

std::optional<DwgRecord> DwgRecordReader::next() {
    if (pending_)
        return std::exchange(pending_, std::nullopt);
    DwgRecord::Bytes bytes;
    file_.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A short read leaves fewer than 10 bytes, which are dropped.
    if (file_.gcount() != static_cast<std::streamsize>(bytes.size()))
        return std::nullopt;
    return DwgRecord(bytes);
}

std::streamoff DwgRecordReader::position() {
    // Reading up to the end sets the stream's failure flags, and tellg would then return -1.
    file_.clear();
    const std::streamoff at = file_.tellg();
    // A record given back counts as unread: with the stream at 105, the position is 95.
    return pending_ ? at - static_cast<std::streamoff>(kDwgRecordSize) : at;
}

void DwgRecordReader::seek(std::streamoff position, std::ios::seekdir from) {
    pending_.reset();
    file_.clear();
    file_.seekg(position, from);
}

std::string DwgNameOf(const DwgRecord& first, const DwgRecord& second) {
    constexpr std::size_t kFirstPart = kDwgRecordSize - 1;
    constexpr std::size_t kLongest = kFirstPart + kDwgRecordSize;
    // A length of 12 takes nine characters from the first record and three from the second;
    // lengths above 19 are cut to 19.
    const std::size_t length = std::min<std::size_t>(first.byte(0), kLongest);
    std::string name;
    for (std::size_t i = 0; i < length; ++i)
        name.push_back(static_cast<char>(i < kFirstPart ? first.byte(i + 1) : second.byte(i - kFirstPart)));
    return name;
}

}  // namespace tavrix
