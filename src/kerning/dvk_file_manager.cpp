/*
 * Keeps a list of fonts with style slots, where a used slot holds a key into the content cache.
 * Loading fills a second manager and moves it in once all is read. Switching styles copies cached
 * tables into an `ActiveFontInfo`; saving that stores them under the style's key and marks the
 * manager as changed until `saveAs` has gathered and written everything.
 */
#include "kerning/dvk_file_manager.h"

#include <algorithm>

namespace tavrix {

// The name says nothing about use, as it stays behind when the last style is removed.
bool DvkFileManager::FontRecord::inUse() const {
    return std::ranges::any_of(styleSlots, [](const auto& slot) { return slot.has_value(); });
}

DvkFileManager::DvkFileManager(const std::filesystem::path& path, bool readOnly) {
    loadKernDataFile(path, readOnly);
}

void DvkFileManager::clearKernFileManger(bool editable) {
    *this = DvkFileManager();
    // An empty editable manager already holds all there is, so it may save.
    loadAll_ = editable;
    readOnly_ = !editable;
}

bool DvkFileManager::loadKernDataFile(const std::filesystem::path& path, bool readOnly) {
    const std::optional<Bytes> file = ReadWholeFile(path);
    // Tested before the reset, so that a file of another kind leaves the present contents alone.
    if (!file || !isValidHeader(*file))
        return false;
    *this = DvkFileManager();
    std::optional<std::vector<DvkFont>> fonts = readDvkData(*file);
    if (!fonts)
        return false;

    DvkFileManager loaded;
    // `addtoFontCtlList` does not touch `contentChanged_`, so a loaded file starts out unchanged.
    for (DvkFont& font : *fonts)
        for (DvkStyle& style : font.styles)
            if (!loaded.addtoFontCtlList(font.name, style.name, std::move(style.content)))
                return false;
    loaded.fullName_ = path;
    loaded.loadAll_ = true;
    loaded.readOnly_ = readOnly;
    *this = std::move(loaded);
    return true;
}

// Does not take over `path` as the manager's own name; that is left to `setFullFileName`.
bool DvkFileManager::saveAs(const std::filesystem::path& path, bool force) {
    if (readOnly_ || getFontNames().empty())
        return false;
    if (contentChanged_ || force) {
        // One content that cannot be read back makes the whole save fail, so that no file is
        // written with a style missing.
        const auto fonts = loadAll_ ? gatherFonts() : std::nullopt;
        if (!fonts || !ReplaceFile(path, writeDvkData(*fonts)))
            return false;
    }
    contentChanged_ = false;
    return true;
}

bool DvkFileManager::isFontStyleAvailable(std::string_view font, std::string_view style) const {
    return findContent(font, style).has_value();
}

std::vector<std::string> DvkFileManager::getFontNames() const {
    std::vector<std::string> names;
    for (const FontRecord& font : fonts_)
        if (font.inUse())
            names.push_back(font.name);
    return names;
}

std::vector<std::string> DvkFileManager::getStyleNames(std::string_view font) const {
    std::vector<std::string> names;
    if (const auto index = findFont(font))
        for (const auto& slot : fonts_[*index].styleSlots)
            if (slot)
                names.push_back(slot->name);
    return names;
}

bool DvkFileManager::updateActiveFontInfo(ActiveFontInfo& info, std::string_view font, std::string_view style,
                                          bool saveFirst) {
    // The names may be those of `info` itself, which is about to be cleared.
    const std::string fontName = KerningName(font);
    const std::string styleName = KerningName(style);
    // Must come before the clearing, which would drop the edits.
    if (saveFirst && !saveActiveFontInfoContents(info))
        return false;
    info.clearInfo();
    // The names are set even if no tables are found, so that tables then filled in are saved under
    // them.
    info.SetActiveFont(fontName, styleName);
    // Looked up only after the save, which may have added or removed this very style.
    const auto key = findContent(fontName, styleName);
    const auto content = key ? contents_.fetch(*key) : std::nullopt;
    if (!content)
        return false;
    for (const tagKernTable& pair : content->pairs)
        info.kerning.addKernPairs(pair.first, pair.second, pair.value);
    for (const tagTrackPair& point : content->points)
        info.tracking.addTrackPoint(point.size, point.value);
    return true;
}

bool DvkFileManager::saveActiveFontInfoContents(const ActiveFontInfo& info) {
    StyleContent content{info.kerning.enumKernTable(), info.tracking.enumTrackPair()};
    // Also succeeds for a style that was never stored: the removal then finds nothing and marks no
    // change.
    if (content.empty()) {
        removeFontStyle(info.fontName(), info.styleName());
        return true;
    }
    // Storing under the old key keeps the style in its slot, and with it the order of saving.
    if (const auto key = findContent(info.fontName(), info.styleName()))
        contents_.store(*key, std::move(content));
    else if (!addtoFontCtlList(info.fontName(), info.styleName(), std::move(content)))
        return false;
    // Set without comparing, so storing the same tables again also counts as a change.
    contentChanged_ = true;
    return true;
}

void DvkFileManager::removeFontStyle(std::string_view font, std::string_view style) {
    const auto key = findContent(font, style);
    if (!key)
        return;
    // `findContent` went through `findFont`, so the font is sure to be there. The record itself
    // stays in the list as a free place.
    for (auto& slot : fonts_[*findFont(font)].styleSlots)
        if (slot && slot->content == *key)
            slot.reset();
    contents_.remove(*key);
    contentChanged_ = true;
}

bool DvkFileManager::isStyleInMemory(std::string_view font, std::string_view style) const {
    const auto key = findContent(font, style);
    return key && contents_.inMemory(*key);
}

std::optional<std::size_t> DvkFileManager::findFont(std::string_view font) const {
    // Without the test for use, a font whose styles are all gone would still be found by its old
    // name.
    const auto found =
        std::ranges::find_if(fonts_, [&](const auto& entry) { return entry.name == font && entry.inUse(); });
    if (found == fonts_.end())
        return std::nullopt;
    return static_cast<std::size_t>(found - fonts_.begin());
}

std::optional<ContentCache::Key> DvkFileManager::findContent(std::string_view font,
                                                             std::string_view style) const {
    if (const auto index = findFont(font))
        for (const auto& slot : fonts_[*index].styleSlots)
            if (slot && slot->name == style)
                return slot->content;
    return std::nullopt;
}

std::size_t DvkFileManager::nextAvailFontCtlListRec() {
    const auto index =
        static_cast<std::size_t>(std::ranges::find_if_not(fonts_, &FontRecord::inUse) - fonts_.begin());
    // Grows only if no record is free: with three in use the index is 3 and the size becomes 4,
    // while with record 1 free the size stays 3.
    fonts_.resize(std::max(fonts_.size(), index + 1));
    return index;
}

// Does not look for a style of the same name; callers make sure that there is none.
bool DvkFileManager::addtoFontCtlList(const std::string& font, const std::string& style,
                                      StyleContent content) {
    const std::optional<std::size_t> known = findFont(font);
    FontRecord& record = fonts_[known ? *known : nextAvailFontCtlListRec()];
    const auto slot = std::ranges::find_if(record.styleSlots, [](const auto& taken) { return !taken; });
    // A record just taken from the free ones has empty slots, so only a known font can be refused,
    // and nothing has changed by then.
    if (slot == record.styleSlots.end())
        return false;
    // Keys only count up, so a removed style's key does not come back for another.
    contents_.store(++lastKey_, std::move(content));
    record.name = font;
    *slot = StyleRecord{style, lastKey_};
    return true;
}

std::optional<std::vector<DvkFont>> DvkFileManager::gatherFonts() const {
    std::vector<DvkFont> fonts;
    for (const FontRecord& record : fonts_) {
        DvkFont font{record.name, {}};
        for (const auto& slot : record.styleSlots) {
            if (!slot)
                continue;
            // `peek` leaves contents where they are, so saving pushes nothing out of memory.
            std::optional<StyleContent> content = contents_.peek(slot->content);
            if (!content)
                return std::nullopt;
            font.styles.push_back({slot->name, std::move(*content)});
        }
        if (!font.styles.empty())
            fonts.push_back(std::move(font));
    }
    return fonts;
}

}  // namespace tavrix
