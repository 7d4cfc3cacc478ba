/*
 * Packs the four texts into one string and splits it again. Notes take all that follows the third
 * TAB, further TABs included.
 */
#include "interchange/colors/vinyl_info.h"

#include <algorithm>

#include "platform/text_codec.h"

namespace tavrix {
namespace {

std::string StoredField(std::string_view text, std::size_t maxLength) {
    // Cut as 1252 bytes, one to a character, so that no character is split.
    std::string bytes = Utf8To1252(text).substr(0, maxLength);
    std::ranges::replace_if(
        bytes, [](char c) { return c == '\t' || c == '\0'; }, ' ');
    return Utf8From1252(bytes);
}

}  // namespace

std::string_view TakeTabField(std::string_view& text) {
    const std::string_view field = text.substr(0, text.find('\t'));
    // The last field has no TAB after it, so the min keeps the removal within the text. From
    // "a\tb" the calls give "a", then "b", then empty.
    text.remove_prefix(std::min(field.size() + 1, text.size()));
    return field;
}

VinylInfo DecodeVinylInfo(std::string_view text) {
    constexpr std::size_t kShortest = 3;
    VinylInfo info;
    // Even four empty fields need three TABs.
    if (text.size() < kShortest)
        return info;
    info.vendor = TakeTabField(text);
    info.type = TakeTabField(text);
    info.partNumber = TakeTabField(text);
    info.notes = text;
    return info;
}

std::string EncodeVinylInfo(const VinylInfo& info) {
    // At most 47 + 47 + 31 + 127 characters and 3 TABs, 255 bytes.
    return StoredField(info.vendor, VinylInfo::kMaxVendor) + '\t' +
           StoredField(info.type, VinylInfo::kMaxType) + '\t' +
           StoredField(info.partNumber, VinylInfo::kMaxPartNumber) + '\t' +
           StoredField(info.notes, VinylInfo::kMaxNotes);
}

}  // namespace tavrix
