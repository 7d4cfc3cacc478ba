// The container of a binary drawing script: a file header, the sections, and a directory of them at the end.
// The layout is in docs/file-format.md. Nothing here shows a message.
#pragma once

#include <filesystem>
#include <fstream>
#include <functional>

#include "script/typed_io.h"

namespace tavrix {

struct QnlVersion {
    SHORT2 majorVersion = 0;
    SHORT2 minorVersion = 0;

    friend constexpr bool operator==(QnlVersion, QnlVersion) = default;
};

constexpr QnlVersion QueryQnlEngineVersion() {
    return {4, 0};
}

/// The text variant has a header of two bytes and no body.
enum class QnlFormat : BYTE { Text = 1, Binary = 2 };

/// What a header heads, and what a directory row names.
enum class QnlPart : SHORT2 { Drawing = 1, Parameters = 3, Settings = 4, Preview = 6, WholeFile = 10 };

constexpr SHORT2 kDrawingFileKind = 1;
constexpr LONG4 kQnlHeaderSize = 128;
constexpr std::size_t kMaxSections = 15;

/// Heads the file, and each section but the preview.
struct QNL_HEADER {
    QnlFormat format = QnlFormat::Binary;
    ByteOrder byteOrder = kHostOrder;
    QnlVersion version = QueryQnlEngineVersion();
    SHORT2 codeWidth = 2;
    SHORT2 spareWord = 0;
    SHORT2 skipCommands = 0;
    std::string creator;
    BYTE day = 0;
    BYTE month = 0;
    SHORT2 year = 0;
    SHORT2 fileKind = kDrawingFileKind;
    QnlPart partType = QnlPart::WholeFile;
    LONG4 dirOffset = 0;
};

struct QNL_LOOKUP_ENTRY {
    LONG4 kind = 0;
    LONG4 offset = 0;
    LONG4 length = 0;

    bool is(QnlPart part) const { return kind == static_cast<LONG4>(part); }
    friend bool operator==(const QNL_LOOKUP_ENTRY&, const QNL_LOOKUP_ENTRY&) = default;
};

using QNL_LOOKUP_TABLE = std::vector<QNL_LOOKUP_ENTRY>;

/// The header at the stream's position. Only its format is checked.
std::optional<QNL_HEADER> LoadQuennelHeader(std::istream& stream);

/// The header at the start of the stream, if it is of a drawing file's kind.
std::optional<QNL_HEADER> loadFileHeader(std::istream& stream);

/// The header at `offset`, if it heads a `part`. The stream is left at the section's body.
std::optional<QNL_HEADER> LoadSectionHeader(std::istream& stream, LONG4 offset, QnlPart part);

/// The directory that a file header points to. On success the stream is back where it was.
std::optional<QNL_LOOKUP_TABLE> LoadLookUpTable(std::istream& stream, const QNL_HEADER& header);

/// The header of a file that this program writes today.
QNL_HEADER InitOrlendaFileHeader();

/// A header in another byte order than the host's is refused.
bool WriteQuennelHeader(std::ostream& stream, const QNL_HEADER& header);

struct QnlSection {
    QnlPart part;
    /// Of the body. A section without one has no header.
    std::optional<QnlVersion> version;
    std::function<bool(std::ostream&)> writeBody;
};

/// Writes a whole file to a stream that is at its start, and flushes it.
bool WriteQuennelFile(std::ostream& stream, std::span<const QnlSection> sections);

/// A file that is opened by its name, with the stream just behind the header.
struct QnlFile {
    std::fstream stream;
    QNL_HEADER header;
};

std::optional<QnlFile> InitReadQuennel(const std::filesystem::path& path);
std::optional<QnlFile> InitWriteQuennelHeader(const std::filesystem::path& path, const QNL_HEADER& header);

/// False when anything has failed on the stream, including the buffered writes that closing carries out.
bool CloseQuennel(QnlFile& file);

}  // namespace tavrix
