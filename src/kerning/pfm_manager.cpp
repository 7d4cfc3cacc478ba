/*
 * Builds a table of fonts from the list once, in the constructor, and loads metrics files on
 * demand. A request goes through find() to a record, then by the record's file name to the cache,
 * and only then to the disk. The cache is a vector ordered by last use, and its entries are shared
 * pointers, so a caller may keep a result that has since been dropped.
 */
#include "kerning/pfm_manager.h"

#include <algorithm>

#include "kerning/active_font_info.h"
#include "platform/files.h"
#include "platform/profile.h"
#include "platform/text_codec.h"

namespace tavrix {
namespace {

constexpr std::string_view kFontsSection = "Fonts";

/// The name of the metrics file, which is the first of two paths.
std::optional<std::string> extractPFMFileName(std::string_view value) {
    // For "C:\PSFONTS\PFM\AB.PFM,C:\PSFONTS\AB.PFB" the comma is at 21 and the last separator
    // before it at 14, which gives "AB.PFM". The directory is discarded, as the file is sought in
    // pfmDir_.
    const std::size_t comma = value.find(',');
    const std::size_t separator = value.find_last_of("\\/", comma);
    if (comma == std::string_view::npos || separator == std::string_view::npos || separator == 0)
        return std::nullopt;
    const std::string name(Trimmed(value.substr(separator + 1, comma - separator - 1)));
    return HasPfmExtension(name) ? std::optional(name) : std::nullopt;
}

}  // namespace

PS_PFMInfo_Manager::PS_PFMInfo_Manager(const std::filesystem::path& iniPath) {
    const Profile list(iniPath);
    std::string directory = list.text("Setup", "PFM_Dir").value_or("");
    if (directory.empty())
        return;
    // Backslashes become slashes so that the path also splits into folders where a backslash is an
    // ordinary character.
    std::ranges::replace(directory, '\\', '/');
    pfmDir_ = iniPath.parent_path() / directory;
    for (const std::string& key : list.keys(kFontsSection))
        if (!parseOneEntry(key, list.text(kFontsSection, key).value_or("")))
            break;
}

bool PS_PFMInfo_Manager::isFontStyleExist(std::string_view font, std::string_view style) const {
    return find(font, style) != nullptr;
}

std::shared_ptr<const PS_PFMInfo> PS_PFMInfo_Manager::getPFMInfo(std::string_view font,
                                                                 std::string_view style) {
    const PfmFontRecord* record = find(font, style);
    if (!record)
        return nullptr;
    // The cache goes by file name, so styles that list the same file share a slot. Rotating moves
    // the hit to the end and keeps the order of the others: using B turns A, B, C into A, C, B.
    if (const auto slot = std::ranges::find(cache_, record->fileName, &PfmCacheSlot::fileName);
        slot != cache_.end()) {
        std::rotate(slot, slot + 1, cache_.end());
        return cache_.back().info;
    }
    const auto path = FindFileIgnoringCase(pfmDir_, record->fileName);
    std::optional<PS_PFMInfo> info = path ? PS_PFMInfo::loadPS_PFMInfo(*path) : std::nullopt;
    if (!info)
        return nullptr;
    // Room is made only after a successful load, so a file that fails costs no other its slot.
    // Failures are not remembered, and the next request tries again.
    if (cache_.size() == kCacheSlots)
        cache_.erase(cache_.begin());
    cache_.push_back({record->fileName, std::make_shared<const PS_PFMInfo>(std::move(*info))});
    return cache_.back().info;
}

std::shared_ptr<const KerningInfo> PS_PFMInfo_Manager::getKerningInfo(std::string_view font,
                                                                      std::string_view style) {
    const std::shared_ptr<const PS_PFMInfo> info = getPFMInfo(font, style);
    // The result points at the member but shares ownership of the whole PS_PFMInfo, which keeps
    // the member alive.
    return info ? std::shared_ptr<const KerningInfo>(info, &info->getKerningInfo()) : nullptr;
}

bool PS_PFMInfo_Manager::hasKernPair(std::string_view font, std::string_view style) {
    const std::shared_ptr<const PS_PFMInfo> info = getPFMInfo(font, style);
    return info && info->numOfKernPairs() > 0;
}

bool PS_PFMInfo_Manager::parseOneEntry(std::string_view key, std::string_view value) {
    const std::optional<std::string> fileName = extractPFMFileName(value);
    if (key.empty() || !fileName)
        return false;
    // "Font,BOLD" splits at the first comma; "Font" and "Font," both get the plain style. A
    // repeated font and style keeps its first file and still counts as a good entry, so the
    // reading goes on.
    const std::size_t comma = key.find(',');
    const std::string_view font = key.substr(0, comma);
    const std::string_view named = comma == std::string_view::npos ? "" : key.substr(comma + 1);
    const std::string_view style = named.empty() ? kPlainStyle : named;
    if (!isFontStyleExist(font, style))
        fonts_.push_back({KerningName(font), KerningName(style), *fileName});
    return true;
}

const PS_PFMInfo_Manager::PfmFontRecord* PS_PFMInfo_Manager::find(std::string_view font,
                                                                  std::string_view style) const {
    // Names pass through KerningName here just as when they were stored; the two places must stay
    // alike or nothing matches.
    const std::string fontName = KerningName(font);
    const std::string styleName = KerningName(style);
    const auto record = std::ranges::find_if(fonts_, [&](const PfmFontRecord& candidate) {
        return EqualIgnoringCase(candidate.fontName, fontName) &&
               EqualIgnoringCase(candidate.styleName, styleName);
    });
    return record != fonts_.end() ? &*record : nullptr;
}

}  // namespace tavrix
