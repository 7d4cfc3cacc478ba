/*
 * Reads and writes the fixed 128-byte headers and the directory that bind a binary script
 * together. Writing runs front to back: the file header goes out with a directory offset of 0,
 * each section is measured by the stream position before and after it, and the offset is filled in
 * once the last section has ended. Reading starts at a header, whose own byte order governs its
 * remaining fields; the file header's order also governs the directory.
 */
#include "script/container.h"

#include <ctime>

namespace tavrix {
namespace {

constexpr std::size_t kCreatorSize = 32;
constexpr std::size_t kReservedSize = 72;
// The fields ahead of the directory offset: 2 bytes for format and byte order, 10 for five words,
// 32 for the creator, 2 for day and month, 6 for year, file kind and part, and 72 reserved, which
// makes 124. A change to one of them must change this too.
constexpr std::streamoff kDirOffsetPosition = 124;

// `header` is a copy, so the part and version set for one section do not carry over to the next.
bool WriteSection(std::ostream& stream, QNL_HEADER header, const QnlSection& section) {
    if (section.version) {
        header.partType = section.part;
        header.version = *section.version;
        if (!WriteQuennelHeader(stream, header))
            return false;
    }
    return section.writeBody(stream);
}

void WriteSectionDirectory(std::ostream& stream, const QNL_LOOKUP_TABLE& directory) {
    IOWriteOne<SHORT2>(stream, static_cast<SHORT2>(directory.size()));
    for (const QNL_LOOKUP_ENTRY& row : directory)
        for (LONG4 value : {row.kind, row.offset, row.length})
            IOWriteOne<LONG4>(stream, value);
}

}  // namespace

std::optional<QNL_HEADER> LoadQuennelHeader(std::istream& stream) {
    QNL_HEADER header;
    header.format = IOReadOne<QnlFormat>(stream);
    const ByteOrder order = header.byteOrder = IOReadOne<ByteOrder>(stream);
    if (header.format != QnlFormat::Binary)
        return std::nullopt;
    header.version = {IOReadOne<SHORT2>(stream, order), IOReadOne<SHORT2>(stream, order)};
    header.codeWidth = IOReadOne<SHORT2>(stream, order);
    header.spareWord = IOReadOne<SHORT2>(stream, order);
    header.skipCommands = IOReadOne<SHORT2>(stream, order);
    header.creator = ByteReader(IOReadBUFFER(stream, kCreatorSize)).text(kCreatorSize);
    header.day = IOReadOne<BYTE>(stream);
    header.month = IOReadOne<BYTE>(stream);
    header.year = IOReadOne<SHORT2>(stream, order);
    header.fileKind = IOReadOne<SHORT2>(stream, order);
    header.partType = IOReadOne<QnlPart>(stream, order);
    stream.ignore(kReservedSize);
    header.dirOffset = IOReadOne<LONG4>(stream, order);
    return stream ? std::optional(header) : std::nullopt;
}

std::optional<QNL_HEADER> loadFileHeader(std::istream& stream) {
    const auto header = IOSeek(stream, 0) ? LoadQuennelHeader(stream) : std::nullopt;
    return header && header->fileKind == kDrawingFileKind ? header : std::nullopt;
}

std::optional<QNL_HEADER> LoadSectionHeader(std::istream& stream, LONG4 offset, QnlPart part) {
    const auto header = IOSeek(stream, offset) ? LoadQuennelHeader(stream) : std::nullopt;
    return header && header->fileKind == kDrawingFileKind && header->partType == part ? header : std::nullopt;
}

std::optional<QNL_LOOKUP_TABLE> LoadLookUpTable(std::istream& stream, const QNL_HEADER& header) {
    const std::streamoff position = stream.tellg();
    // An offset below 128 would point into the file header itself. This also refuses 0, the value
    // a header has until its directory is written.
    if (position < 0 || header.dirOffset < kQnlHeaderSize || !IOSeek(stream, header.dirOffset))
        return std::nullopt;
    // Read as unsigned, so that a stored -1 becomes 65535 and fails the limit instead of sizing
    // the table.
    const auto count = IOReadOne<std::uint16_t>(stream, header.byteOrder);
    if (count > kMaxSections)
        return std::nullopt;
    QNL_LOOKUP_TABLE directory(count);
    for (QNL_LOOKUP_ENTRY& row : directory)
        for (LONG4* value : {&row.kind, &row.offset, &row.length})
            *value = IOReadOne<LONG4>(stream, header.byteOrder);
    return stream && IOSeek(stream, position) ? std::optional(directory) : std::nullopt;
}

QNL_HEADER InitOrlendaFileHeader() {
    const std::time_t now = std::time(nullptr);
    std::tm today{};
    localtime_r(&now, &today);
    return {.creator = "Orlenda Pro v4.0",
            .day = static_cast<BYTE>(today.tm_mday),
            .month = static_cast<BYTE>(today.tm_mon + 1),
            .year = static_cast<SHORT2>(today.tm_year + 1900)};
}

bool WriteQuennelHeader(std::ostream& stream, const QNL_HEADER& header) {
    IOWriteOne<QnlFormat>(stream, header.format);
    IOWriteOne<ByteOrder>(stream, header.byteOrder);
    if (header.format == QnlFormat::Text)
        return !stream.fail();
    // The fields below are written without swapping, so the header may name no order but the
    // host's.
    if (header.format != QnlFormat::Binary || header.byteOrder != kHostOrder)
        return false;

    ByteWriter fields;
    for (SHORT2 word : {header.version.majorVersion, header.version.minorVersion, header.codeWidth,
                        header.spareWord, header.skipCommands})
        fields.write<SHORT2>(word);
    fields.text(header.creator, kCreatorSize);
    fields.write<BYTE>(header.day).write<BYTE>(header.month).write<SHORT2>(header.year);
    fields.write<SHORT2>(header.fileKind).write<QnlPart>(header.partType);
    fields.zeros(kReservedSize).write<LONG4>(header.dirOffset);
    IOWriteBUFFER(stream, fields.data());
    return !stream.fail();
}

bool WriteQuennelFile(std::ostream& stream, std::span<const QnlSection> sections) {
    const QNL_HEADER header = InitOrlendaFileHeader();
    if (sections.empty() || sections.size() > kMaxSections || !WriteQuennelHeader(stream, header) ||
        IOTell(stream) != kQnlHeaderSize)
        return false;

    QNL_LOOKUP_TABLE directory;
    LONG4 start = kQnlHeaderSize;
    for (const QnlSection& section : sections) {
        // The end of one section is the start of the next, and a length includes the section's own
        // header. A first section with a header and a body of 72 bytes runs from 128 to 328, so
        // its length is 200.
        const auto end = WriteSection(stream, header, section) ? IOTell(stream) : std::nullopt;
        if (!end)
            return false;
        directory.push_back({static_cast<LONG4>(section.part), start, *end - start});
        start = *end;
    }
    // `start` is now the end of the last section, where the directory will stand. The put position
    // must return there after the offset is filled in, or the directory would overwrite the first
    // section.
    stream.seekp(kDirOffsetPosition);
    IOWriteOne<LONG4>(stream, start);
    stream.seekp(start);
    WriteSectionDirectory(stream, directory);
    return !stream.flush().fail();
}

std::optional<QnlFile> InitReadQuennel(const std::filesystem::path& path) {
    std::fstream stream(path, std::ios::in | std::ios::binary);
    const auto header = LoadQuennelHeader(stream);
    if (!header)
        return std::nullopt;
    return QnlFile{std::move(stream), *header};
}

std::optional<QnlFile> InitWriteQuennelHeader(const std::filesystem::path& path, const QNL_HEADER& header) {
    // Tested before the file is opened, because opening truncates what is already there.
    if (header.format != QnlFormat::Text && header.format != QnlFormat::Binary)
        return std::nullopt;
    std::fstream stream(path, std::ios::in | std::ios::out | std::ios::trunc | std::ios::binary);
    if (!WriteQuennelHeader(stream, header))
        return std::nullopt;
    return QnlFile{std::move(stream), header};
}

// Closing does not clear an earlier failure, and it sets the fail bit if the last flush fails, so
// one test afterwards covers both.
bool CloseQuennel(QnlFile& file) {
    file.stream.close();
    return !file.stream.fail();
}

}  // namespace tavrix
