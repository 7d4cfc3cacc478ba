// Walks the records of a Windows metafile, given as its bytes, and hands each to the handler that the caller
// registered for its function. Record sizes come from outside and are checked against the data. A metafile
// may begin with the placeable header, whose box gives the picture's size.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "platform/bytes.h"

namespace tavrix {

/// The one metafile version that the walker takes.
inline constexpr std::uint16_t kMetafileParserVersion = 0x0300;

/// A metafile picture: how its units map to the page, its extents, and the metafile.
struct METAFILEPICT {
    enum MappingMode : int {
        MM_TEXT = 1,
        MM_LOMETRIC,
        MM_HIMETRIC,
        MM_LOENGLISH,
        MM_HIENGLISH,
        MM_TWIPS,
        MM_ISOTROPIC,
        MM_ANISOTROPIC
    };
    int mappingMode = MM_ANISOTROPIC;
    int xExtent = 0;
    int yExtent = 0;
    Bytes metafile;
};

/// The picture of a metafile as a file or the clipboard holds it: the placeable header, if there is one,
/// gives the mapping and the extents in hundredths of a millimetre, and is taken off.
METAFILEPICT MetafilePictureOf(ByteView bytes);

struct PictureSize {
    double width = 0;
    double height = 0;
};

/// The size in inches, from the mapping mode. Nothing when the mode scales freely and gives no x extent.
std::optional<PictureSize> GetMFSizeFromPICT(const METAFILEPICT& picture);

constexpr std::uint16_t GetMetaFileParserVersion() {
    return kMetafileParserVersion;
}
/// The version word of the metafile's 18-byte header; 0 when there is no header.
std::uint16_t GetMetaFileVersion(ByteView metafile);
bool IsMetaFileParsable(ByteView metafile);

/// What the walk has done so far; a handler may look.
struct MetafileWalkState {
    std::uint16_t parserVersion = kMetafileParserVersion;
    std::uint16_t metafileVersion = 0;
    std::uint32_t records = 0;
};

/// Given the record's parameters, little-endian 16-bit words. False stops the walk.
using MetafileHandler = std::function<bool(MetafileWalkState& state, ByteView parameters)>;

struct MF_PARSEENTRY {
    std::uint16_t function = 0;
    MetafileHandler handler;
    std::string name;
};

/// The first entry for a function wins; a record without one is passed over.
bool ParseOneMetaFileRecord(std::uint16_t function, ByteView parameters, std::span<const MF_PARSEENTRY> table,
                            MetafileWalkState& state);

/// True when every record up to the closing one was walked. False when a handler stopped the walk, and for
/// a header or a record that is damaged: a record of fewer than 3 words, or one that reaches past the data.
bool ParseMetaFile(ByteView metafile, std::span<const MF_PARSEENTRY> table, MetafileWalkState& state);

}  // namespace tavrix
