/*
 * Joins a font and style name with their two tables, and passes clearing on to both. Naming
 * another style leaves the tables as they are, so a switch must clear them first.
 */
#include "kerning/active_font_info.h"

#include <utility>

#include "platform/text_codec.h"

namespace tavrix {

std::string KerningName(std::string_view name) {
    constexpr std::size_t kMaxLength = 31;
    // Decoding first makes the limit count characters, not UTF-8 bytes.
    return EncodeUtf8(DecodeUtf8(name).substr(0, kMaxLength));
}

ActiveFontInfo::ActiveFontInfo(std::string_view font, std::string_view style, KerningInfo pairs,
                               TrackingInfo points)
    : kerning(std::move(pairs)), tracking(std::move(points)) {
    SetActiveFont(font, style);
}

void ActiveFontInfo::SetActiveFont(std::string_view font, std::string_view style) {
    fontName_ = KerningName(font);
    styleName_ = KerningName(style);
}

void ActiveFontInfo::clearInfo() {
    SetActiveFont({}, {});
    kerning.clearAllKerns();
    tracking.clearTracking();
}

void ActiveFontInfo::clearContentChangedFlag() {
    kerning.clearChanged();
    tracking.clearChanged();
}

}  // namespace tavrix
