// Owns one kerning data file: lends the tables of a font style to an `ActiveFontInfo`, takes them back
// after editing and saves the whole. Names are compared exactly.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kerning/active_font_info.h"
#include "kerning/content_cache.h"

namespace tavrix {

class DvkFileManager {
public:
    /// A manager without a file, which cannot save until it is cleared as editable.
    DvkFileManager() = default;
    /// When the file is missing or damaged it is the same as one without a file.
    explicit DvkFileManager(const std::filesystem::path& path, bool readOnly = false);

    /// Forgets all fonts and the file's name.
    void clearKernFileManger(bool editable);

    const std::filesystem::path& getFullFileName() const { return fullName_; }
    std::filesystem::path getPathName() const { return fullName_.parent_path(); }
    std::filesystem::path getFileName() const { return fullName_.filename(); }
    void setFullFileName(const std::filesystem::path& path) { fullName_ = path; }

    /// Loads every content. What is no kerning file changes nothing; a damaged one leaves the manager empty
    /// and unable to save.
    bool loadKernDataFile(const std::filesystem::path& path, bool readOnly = false);
    /// Writes only when something has changed, or with `force`. A failure leaves the file as it was.
    /// A manager without fonts cannot save.
    bool saveAs(const std::filesystem::path& path, bool force = false);
    bool isFileDirty() const { return contentChanged_; }

    bool isFontExisted(std::string_view font) const { return findFont(font).has_value(); }
    bool isFontStyleAvailable(std::string_view font, std::string_view style) const;
    /// In the order in which they are saved.
    std::vector<std::string> getFontNames() const;
    std::vector<std::string> getStyleNames(std::string_view font) const;

    /// Switches `info` to another style, after storing what it holds when `saveFirst` says so. False when
    /// that fails, which changes nothing, or when there are no tables for the style, which leaves it empty.
    bool updateActiveFontInfo(ActiveFontInfo& info, std::string_view font, std::string_view style,
                              bool saveFirst = false);
    /// Empty tables remove their style. A font's eighth style is refused.
    bool saveActiveFontInfoContents(const ActiveFontInfo& info);
    /// A font goes with its last style.
    void removeFontStyle(std::string_view font, std::string_view style);

    bool isStyleInMemory(std::string_view font, std::string_view style) const;

private:
    struct StyleRecord {
        std::string name;
        ContentCache::Key content = 0;
    };

    /// One without styles is free. New fonts and styles take the first free place.
    struct FontRecord {
        std::string name;
        std::array<std::optional<StyleRecord>, kMaxStylesPerFont> styleSlots;

        bool inUse() const;
    };

    std::optional<std::size_t> findFont(std::string_view font) const;
    std::optional<ContentCache::Key> findContent(std::string_view font, std::string_view style) const;
    std::size_t nextAvailFontCtlListRec();
    bool addtoFontCtlList(const std::string& font, const std::string& style, StyleContent content);
    std::optional<std::vector<DvkFont>> gatherFonts() const;

    std::filesystem::path fullName_;
    std::vector<FontRecord> fonts_;
    ContentCache contents_;
    ContentCache::Key lastKey_ = 0;
    bool contentChanged_ = false;
    /// All that the file holds is here, so saving loses nothing.
    bool loadAll_ = false;
    bool readOnly_ = false;
};

}  // namespace tavrix
