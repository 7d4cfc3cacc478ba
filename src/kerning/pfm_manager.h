// Finds the metrics of a PostScript font through the font list (atm.ini) and keeps the nine last used.
// The list names a directory in [Setup] PFM_Dir, and in [Fonts] holds "font,STYLE=metrics file,outline file".
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "kerning/pfm_info.h"

namespace tavrix {

class PS_PFMInfo_Manager {
public:
    static constexpr std::string_view kPlainStyle = "PLAIN";
    static constexpr std::size_t kCacheSlots = 9;

    /// Registers the list's fonts up to its first bad entry. A relative PFM_Dir starts at the list's folder.
    explicit PS_PFMInfo_Manager(const std::filesystem::path& iniPath);

    bool initialised() const { return !fonts_.empty(); }

    /// Names are compared without regard to case.
    bool isFontStyleExist(std::string_view font, std::string_view style = kPlainStyle) const;

    /// Null when the font is not listed or its file cannot be loaded. The result outlives its eviction.
    std::shared_ptr<const PS_PFMInfo> getPFMInfo(std::string_view font, std::string_view style = kPlainStyle);
    std::shared_ptr<const KerningInfo> getKerningInfo(std::string_view font,
                                                      std::string_view style = kPlainStyle);
    bool hasKernPair(std::string_view font, std::string_view style = kPlainStyle);

private:
    struct PfmFontRecord {
        std::string fontName;
        std::string styleName;
        std::string fileName;
    };

    struct PfmCacheSlot {
        std::string fileName;
        std::shared_ptr<const PS_PFMInfo> info;
    };

    bool parseOneEntry(std::string_view key, std::string_view value);
    const PfmFontRecord* find(std::string_view font, std::string_view style) const;

    std::filesystem::path pfmDir_;
    std::vector<PfmFontRecord> fonts_;
    /// The one used longest ago comes first.
    std::vector<PfmCacheSlot> cache_;
};

}  // namespace tavrix
