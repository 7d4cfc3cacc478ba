// The kerning and tracking tables of one font style, while they are being used or edited.
#pragma once

#include <string>
#include <string_view>

#include "kerning/kerning_info.h"
#include "kerning/tracking_info.h"

namespace tavrix {

/// The first 31 characters, which are all that the kerning files keep of a name.
std::string KerningName(std::string_view name);

class ActiveFontInfo {
public:
    explicit ActiveFontInfo(std::string_view font = {}, std::string_view style = {},
                            KerningInfo pairs = KerningInfo(), TrackingInfo points = TrackingInfo());

    const std::string& fontName() const { return fontName_; }
    const std::string& styleName() const { return styleName_; }
    void SetActiveFont(std::string_view font, std::string_view style);
    void SetStartEndChar(int firstChar, int lastChar) { kerning.SetStartEndChar(firstChar, lastChar); }

    /// Empties the names and both tables.
    void clearInfo();

    bool isContentChanged() const { return kerning.changed() || tracking.changed(); }
    void clearContentChangedFlag();

    KerningInfo kerning;
    TrackingInfo tracking;

private:
    std::string fontName_;
    std::string styleName_;
};

}  // namespace tavrix
