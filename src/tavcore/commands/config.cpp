/*
 * Loads and saves the user's settings as one binary file: a version number, the parameter area,
 * three parts that carry their own length, and two tables that carry a record count. The settings
 * live in a single record that `GetConfigRecord` shares with all callers. Loading and saving must
 * go through the pieces in the same order, since nothing in the file names them.
 */
#include "tavcore/config.h"

#include "platform/files.h"

namespace tavrix {
namespace {

constexpr std::int32_t kConfigVersion = 5;
constexpr int kLengthWordSize = 2;

constexpr std::size_t kOpenTypeOffset = 0;
constexpr std::size_t kMergeTypeOffset = 2;
constexpr std::size_t kSaveAsTypeOffset = 6;

/// A part starts with its length, which counts itself. What the record has no room for is skipped.
bool ReadPart(ByteReader& file, Bytes& part) {
    // A part of 10 bytes is stored with the length 12. A length under 2 would make the content's
    // size negative. If the file holds less than the record does, the rest of the record keeps its
    // old bytes.
    const int length = file.read<std::int16_t>();
    if (length < kLengthWordSize)
        return false;
    const ByteView content = file.bytes(length - kLengthWordSize);
    std::copy_n(content.begin(), std::min(content.size(), part.size()), part.begin());
    return file.ok();
}

bool ReadTable(ByteReader& file, std::size_t recordSize, Bytes& table) {
    const std::int32_t count = file.read<std::int32_t>();
    if (count < 0)
        return false;
    const ByteView records = file.bytes(count * recordSize);
    // The old table stays unless the new one was read completely.
    if (file.ok())
        table.assign(records.begin(), records.end());
    return file.ok();
}

void WritePart(ByteWriter& file, ByteView part) {
    // The length is a signed 16-bit number, so a part can have at most 32765 bytes.
    file.write<std::int16_t>(static_cast<std::int16_t>(part.size() + kLengthWordSize)).bytes(part);
}

void WriteTable(ByteWriter& file, std::size_t recordSize, ByteView table) {
    // The table must be a whole number of records, or the count would not match the bytes that
    // follow.
    file.write<std::int32_t>(static_cast<std::int32_t>(table.size() / recordSize)).bytes(table);
}

// Part C holds the three types as 16-bit numbers at bytes 0, 2 and 6. The program works with the
// ints, as `CM_FILE_OPEN` does, and not with these bytes.
void UnpackFileTypes(ConfigRecord& config) {
    ByteReader part(config.partC);
    config.lastOpenType = part.seek(kOpenTypeOffset).read<std::int16_t>();
    config.lastMergeType = part.seek(kMergeTypeOffset).read<std::int16_t>();
    config.lastSaveAsType = part.seek(kSaveAsTypeOffset).read<std::int16_t>();
}

// Puts the ints, which may have changed since loading, into a copy of part C. The record's own
// part C stays as it was.
Bytes PartCWithFileTypes(const ConfigRecord& config) {
    ByteWriter part(config.partC);
    part.seek(kOpenTypeOffset).write<std::int16_t>(static_cast<std::int16_t>(config.lastOpenType));
    part.seek(kMergeTypeOffset).write<std::int16_t>(static_cast<std::int16_t>(config.lastMergeType));
    part.seek(kSaveAsTypeOffset).write<std::int16_t>(static_cast<std::int16_t>(config.lastSaveAsType));
    return std::move(part).data();
}

}  // namespace

ConfigRecord& GetConfigRecord() {
    static ConfigRecord record;
    return record;
}

std::filesystem::path GetConfigFilePath() {
    return UserConfigDirectory() / "tavrix.cfg";
}

bool LoadConfigFile() {
    const std::optional<Bytes> bytes = ReadWholeFile(GetConfigFilePath());
    if (!bytes)
        return false;
    ByteReader file(*bytes);
    // Up to this test nothing has been overwritten. A later failure also returns false, but what
    // was read before it stays in place.
    if (file.read<std::int32_t>() != kConfigVersion)
        return false;
    std::ranges::copy(file.bytes(kParamAreaSize), DefaultParamArea().begin());

    ConfigRecord& config = GetConfigRecord();
    if (!ReadPart(file, config.partA) || !ReadPart(file, config.partB) || !ReadPart(file, config.partC))
        return false;
    UnpackFileTypes(config);
    return ReadTable(file, ConfigRecord::kTableARecordSize, config.tableA) &&
           ReadTable(file, ConfigRecord::kTableBRecordSize, config.tableB);
}

FileWritten SaveConfigFile() {
    const ConfigRecord& config = GetConfigRecord();
    ByteWriter file;
    file.write<std::int32_t>(kConfigVersion).bytes(DefaultParamArea());
    WritePart(file, config.partA);
    WritePart(file, config.partB);
    WritePart(file, PartCWithFileTypes(config));
    WriteTable(file, ConfigRecord::kTableARecordSize, config.tableA);
    WriteTable(file, ConfigRecord::kTableBRecordSize, config.tableB);
    return ReplaceFile(GetConfigFilePath(), file.data());
}

}  // namespace tavrix
