/*
 * Walks through a metrics file with one ByteReader: the header, the extension right behind it,
 * then by offset the extended metrics and the table of kerning pairs. parse() does not test the
 * single reads; loadKerningPairs asks the reader at the end whether all went well. The pairs go
 * into a KerningInfo that is limited to the header's range of characters.
 */
#include "kerning/pfm_info.h"

#include "platform/files.h"
#include "platform/text_codec.h"

namespace tavrix {
namespace {

constexpr std::size_t kCopyrightWidth = 60;

// The fold over the comma operator reads from left to right, and the declared type of a field sets
// how many bytes it takes. The arguments must therefore stand in the order of the file, and a
// changed type shifts whatever follows.
template <class... Field>
void ReadFields(ByteReader& in, Field&... fields) {
    ((fields = in.read<Field>()), ...);
}

void loadPFMHeader(ByteReader& in, tagPFMHEADER& h) {
    ReadFields(in, h.dfVersion, h.dfSize);
    // The field takes up 60 bytes in the file, of which at most the first 59 are kept.
    h.dfCopyright = Utf8From1252(in.text(kCopyrightWidth).substr(0, kCopyrightWidth - 1));
    ReadFields(in, h.dfType, h.dfPoints, h.dfVertRes, h.dfHorizRes, h.dfAscent, h.dfInternalLeading,
               h.dfExternalLeading, h.dfItalic, h.dfUnderline, h.dfStrikeOut, h.dfWeight, h.dfCharSet,
               h.dfPixWidth, h.dfPixHeight, h.dfPitchAndFamily, h.dfAvgWidth, h.dfMaxWidth, h.dfFirstChar,
               h.dfLastChar, h.dfDefaultChar, h.dfBreakChar, h.dfWidthBytes, h.dfDevice, h.dfFace,
               h.dfBitsPointer, h.dfBitsOffset);
}

void loadPFMExtension(ByteReader& in, tagPFMEXTENSION& e) {
    ReadFields(in, e.dfSizeFields, e.dfExtMetricsOffset, e.dfExtentTable, e.dfOriginTable, e.dfPairKernTable,
               e.dfTrackKernTable, e.dfDriverInfo, e.dfReserved);
}

void loadExtTextMetric(ByteReader& in, tagEXTTEXTMETRIC& m) {
    ReadFields(in, m.etmSize, m.etmPointSize, m.etmOrientation, m.etmMasterHeight, m.etmMinScale,
               m.etmMaxScale, m.etmMasterUnits, m.etmCapHeight, m.etmXHeight, m.etmLowerCaseAscent,
               m.etmLowerCaseDescent, m.etmSlant, m.etmSuperScript, m.etmSubScript, m.etmSuperScriptSize,
               m.etmSubScriptSize, m.etmUnderlineOffset, m.etmUnderlineWidth, m.etmDoubleUpperUnderlineOffset,
               m.etmDoubleLowerUnderlineOffset, m.etmDoubleUpperUnderlineWidth,
               m.etmDoubleLowerUnderlineWidth, m.etmStrikeOutOffset, m.etmStrikeOutWidth, m.etmKernPairs,
               m.etmKernTracks);
}

}  // namespace

bool HasPfmExtension(const std::filesystem::path& path) {
    return EqualIgnoringCase(path.extension().string(), ".pfm");
}

std::optional<PS_PFMInfo> PS_PFMInfo::parse(ByteView file) {
    PS_PFMInfo info;
    ByteReader in(file);
    loadPFMHeader(in, info.header_);
    loadPFMExtension(in, info.extension_);
    if (info.extension_.dfExtMetricsOffset == 0)
        return std::nullopt;
    loadExtTextMetric(in.seek(info.extension_.dfExtMetricsOffset), info.metrics_);
    // The pair table may not begin before the end of the metrics just read.
    if (info.metrics_.etmKernPairs == 0 || info.extension_.dfPairKernTable < in.position() ||
        !info.loadKerningPairs(in.seek(info.extension_.dfPairKernTable)))
        return std::nullopt;
    return info;
}

std::optional<PS_PFMInfo> PS_PFMInfo::loadPS_PFMInfo(const std::filesystem::path& path) {
    const std::optional<Bytes> file = HasPfmExtension(path) ? ReadWholeFile(path) : std::nullopt;
    return file ? parse(*file) : std::nullopt;
}

// Needs the header to be loaded already, since its first and last character limit the pairs that
// are kept.
bool PS_PFMInfo::loadKerningPairs(ByteReader& in) {
    // Where the two counts differ, the table's own is the one that says how long it is.
    metrics_.etmKernPairs = in.read<std::int16_t>();
    std::vector<tagKernTable> pairs;
    // The braces guarantee that the three reads happen from left to right. A count of 0 or less
    // reads nothing, and ok() ends the loop when a count outruns the file.
    for (int index = 0; index < metrics_.etmKernPairs && in.ok(); ++index)
        pairs.push_back({in.read<std::uint8_t>(), in.read<std::uint8_t>(), in.read<std::int16_t>()});
    kerning_ = KerningInfo(header_.dfFirstChar, header_.dfLastChar, pairs);
    // This tests the pairs read, not those kept: a table of zero values passes and leaves
    // numOfKernPairs() at 0.
    return in.ok() && !pairs.empty();
}

}  // namespace tavrix
