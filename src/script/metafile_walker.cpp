/*
 * Turns metafile bytes into a picture with a size, and walks the records behind the 18-byte
 * header. `ParseMetaFile` bounds each record before it passes the parameters to
 * `ParseOneMetaFileRecord`, which looks up the handler. The caller's walk state goes through every
 * handler call, and the parameters are views into the caller's bytes.
 */
#include "script/metafile_walker.h"

#include <algorithm>

namespace tavrix {
namespace {

constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7;
constexpr std::size_t kPlaceableHeaderSize = 22;
constexpr std::size_t kHeaderSize = 18;
constexpr std::uint16_t kHeaderWords = kHeaderSize / 2;
constexpr std::uint32_t kRecordHeadWords = 3;
constexpr std::uint16_t kEndOfFile = 0x0000;
constexpr double kHimetricPerInch = 2540;

}  // namespace

METAFILEPICT MetafilePictureOf(ByteView bytes) {
    ByteReader reader(bytes);
    if (reader.read<std::uint32_t>() != kPlaceableKey || bytes.size() < kPlaceableHeaderSize)
        return {.metafile = Bytes(bytes.begin(), bytes.end())};
    reader.skip(2);  // A handle, always 0.
    const auto left = reader.read<std::int16_t>();
    const auto top = reader.read<std::int16_t>();
    const auto right = reader.read<std::int16_t>();
    const auto bottom = reader.read<std::int16_t>();
    const auto unitsPerInch = reader.read<std::uint16_t>();
    METAFILEPICT picture{.metafile = Bytes(bytes.begin() + kPlaceableHeaderSize, bytes.end())};
    // With 0 units the extents stay 0, which `GetMFSizeFromPICT` reports as no size. Otherwise a
    // box from 0 to 2880 at 1440 units per inch gives 5080, or 2 inches; `abs` admits a box with
    // its sides exchanged.
    if (unitsPerInch != 0) {
        picture.xExtent = static_cast<int>(std::abs(right - left) * kHimetricPerInch / unitsPerInch);
        picture.yExtent = static_cast<int>(std::abs(bottom - top) * kHimetricPerInch / unitsPerInch);
    }
    return picture;
}

std::optional<PictureSize> GetMFSizeFromPICT(const METAFILEPICT& picture) {
    double inchesPerUnit = 1;
    switch (picture.mappingMode) {
    case METAFILEPICT::MM_TEXT: inchesPerUnit = 1.0 / 72; break;
    case METAFILEPICT::MM_LOMETRIC: inchesPerUnit = 1.0 / 254; break;
    case METAFILEPICT::MM_HIMETRIC: inchesPerUnit = 1.0 / 2540; break;
    case METAFILEPICT::MM_LOENGLISH: inchesPerUnit = 1.0 / 100; break;
    case METAFILEPICT::MM_HIENGLISH: inchesPerUnit = 1.0 / 1000; break;
    case METAFILEPICT::MM_TWIPS: inchesPerUnit = 1.0 / 1440; break;
    case METAFILEPICT::MM_ISOTROPIC:
    case METAFILEPICT::MM_ANISOTROPIC:
        // Only the x extent decides whether there is a size; the y extent is passed on as it is,
        // even when 0 or negative.
        if (picture.xExtent <= 0)
            return std::nullopt;
        inchesPerUnit = 1.0 / 2540;
        break;
    default: break;
    }
    return PictureSize{picture.xExtent * inchesPerUnit, picture.yExtent * inchesPerUnit};
}

std::uint16_t GetMetaFileVersion(ByteView metafile) {
    ByteReader header(metafile);
    header.skip(2);
    const auto headerWords = header.read<std::uint16_t>();
    const auto version = header.read<std::uint16_t>();
    return header.ok() && headerWords == kHeaderWords && metafile.size() >= kHeaderSize ? version : 0;
}

bool IsMetaFileParsable(ByteView metafile) {
    return GetMetaFileVersion(metafile) == GetMetaFileParserVersion();
}

bool ParseOneMetaFileRecord(std::uint16_t function, ByteView parameters, std::span<const MF_PARSEENTRY> table,
                            MetafileWalkState& state) {
    // Counted before the lookup, so a handler sees its own record included, and records without a
    // handler count too. The closing record never gets here.
    ++state.records;
    const auto entry = std::ranges::find(table, function, &MF_PARSEENTRY::function);
    return entry == table.end() || !entry->handler || entry->handler(state, parameters);
}

bool ParseMetaFile(ByteView metafile, std::span<const MF_PARSEENTRY> table, MetafileWalkState& state) {
    if (GetMetaFileVersion(metafile) == 0)
        return false;
    state.metafileVersion = GetMetaFileVersion(metafile);
    ByteReader records(metafile.subspan(kHeaderSize));
    while (records.remaining() > 0) {
        const auto words = records.read<std::uint32_t>();
        const auto function = records.read<std::uint16_t>();
        // A size counts 16-bit words and includes the 3 of the record head, so 5 words leave 4
        // bytes of parameters. Testing for fewer than 3 first keeps the subtraction from wrapping,
        // and halving the remainder avoids doubling an unchecked size.
        if (!records.ok() || words < kRecordHeadWords || (words - kRecordHeadWords) > records.remaining() / 2)
            return false;
        const ByteView parameters = records.bytes(2 * (words - kRecordHeadWords));
        if (function == kEndOfFile)
            return true;
        if (!ParseOneMetaFileRecord(function, parameters, table, state))
            return false;
    }
    // Data that ends exactly behind a record passes even without a closing record.
    return true;
}

}  // namespace tavrix
