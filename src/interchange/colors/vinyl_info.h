// Which vinyl a colour stands for. The drawing keeps it as the colour's notes: four texts with TABs between.
#pragma once

#include <string>
#include <string_view>

namespace tavrix {

struct VinylInfo {
    // In characters. With its TABs the whole then fits 255 bytes.
    static constexpr int kMaxVendor = 47;
    static constexpr int kMaxType = 47;
    static constexpr int kMaxPartNumber = 31;
    static constexpr int kMaxNotes = 127;

    std::string vendor;
    std::string type;
    std::string partNumber;
    std::string notes;

    friend bool operator==(const VinylInfo&, const VinylInfo&) = default;
};

/// Fields that the text lacks are empty.
VinylInfo DecodeVinylInfo(std::string_view text);
/// Each field is cut to its length, and its TABs become blanks.
std::string EncodeVinylInfo(const VinylInfo& info);

/// Takes what comes before the next TAB, and that TAB, off the front of `text`.
std::string_view TakeTabField(std::string_view& text);

}  // namespace tavrix
