// Reads a Printer Font Metrics (PFM) file, which accompanies a PostScript Type 1 font, for its kerning pairs.
// The structures and their fields have the names of the published format.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "kerning/kerning_info.h"
#include "platform/bytes.h"

namespace tavrix {

struct tagPFMHEADER {
    std::uint16_t dfVersion;
    std::uint32_t dfSize;
    std::string dfCopyright;
    std::uint16_t dfType, dfPoints, dfVertRes, dfHorizRes, dfAscent, dfInternalLeading, dfExternalLeading;
    std::uint8_t dfItalic, dfUnderline, dfStrikeOut;
    std::uint16_t dfWeight;
    std::uint8_t dfCharSet;
    std::uint16_t dfPixWidth, dfPixHeight;
    std::uint8_t dfPitchAndFamily;
    std::uint16_t dfAvgWidth, dfMaxWidth;
    std::uint8_t dfFirstChar, dfLastChar, dfDefaultChar, dfBreakChar;
    std::uint16_t dfWidthBytes;
    std::uint32_t dfDevice, dfFace, dfBitsPointer, dfBitsOffset;
};

struct tagPFMEXTENSION {
    std::uint16_t dfSizeFields;
    std::uint32_t dfExtMetricsOffset, dfExtentTable, dfOriginTable, dfPairKernTable, dfTrackKernTable,
        dfDriverInfo, dfReserved;
};

struct tagEXTTEXTMETRIC {
    std::int16_t etmSize, etmPointSize, etmOrientation, etmMasterHeight, etmMinScale, etmMaxScale,
        etmMasterUnits, etmCapHeight, etmXHeight, etmLowerCaseAscent, etmLowerCaseDescent, etmSlant,
        etmSuperScript, etmSubScript, etmSuperScriptSize, etmSubScriptSize, etmUnderlineOffset,
        etmUnderlineWidth, etmDoubleUpperUnderlineOffset, etmDoubleLowerUnderlineOffset,
        etmDoubleUpperUnderlineWidth, etmDoubleLowerUnderlineWidth, etmStrikeOutOffset, etmStrikeOutWidth,
        etmKernPairs, etmKernTracks;
};

bool HasPfmExtension(const std::filesystem::path& path);

class PS_PFMInfo {
public:
    /// Nothing, when the file is damaged or has no kerning pairs.
    static std::optional<PS_PFMInfo> parse(ByteView file);
    /// The file's name must end in ".pfm".
    static std::optional<PS_PFMInfo> loadPS_PFMInfo(const std::filesystem::path& path);

    const tagPFMHEADER& getPFMHeader() const { return header_; }
    const tagPFMEXTENSION& getPFMExtension() const { return extension_; }
    const tagEXTTEXTMETRIC& getExtTextMetric() const { return metrics_; }
    const KerningInfo& getKerningInfo() const { return kerning_; }

    int getKernPairValue(int first, int second) const { return kerning_.getKernPairValue(first, second); }
    std::size_t numOfKernPairs() const { return kerning_.pairCount(); }

private:
    PS_PFMInfo() = default;
    bool loadKerningPairs(ByteReader& in);

    tagPFMHEADER header_{};
    tagPFMEXTENSION extension_{};
    tagEXTTEXTMETRIC metrics_{};
    KerningInfo kerning_;
};

}  // namespace tavrix
