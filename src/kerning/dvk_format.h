// The bytes of the kerning data file: a header, a chain of font tables, a chain of style tables for each
// font, and for each style a directory of tagged items. Offsets count from the start of the file.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "kerning/kerning_info.h"
#include "kerning/tracking_info.h"
#include "platform/bytes.h"

namespace tavrix {

inline constexpr std::size_t kMaxStylesPerFont = 7;

struct StyleContent {
    std::vector<tagKernTable> pairs;
    std::vector<tagTrackPair> points;

    bool empty() const { return pairs.empty() && points.empty(); }
    friend bool operator==(const StyleContent&, const StyleContent&) = default;
};

struct DvkStyle {
    std::string name;
    StyleContent content;

    friend bool operator==(const DvkStyle&, const DvkStyle&) = default;
};

struct DvkFont {
    std::string name;
    std::vector<DvkStyle> styles;

    friend bool operator==(const DvkFont&, const DvkFont&) = default;
};

/// True when `file` starts with a header that can be followed.
bool isValidHeader(ByteView file);

/// Nothing, when any of it is damaged. Of two fonts or styles of one name the first counts.
std::optional<std::vector<DvkFont>> readDvkData(ByteView file);

/// There must be a font, every font must have a style, and no content may be empty.
Bytes writeDvkData(std::span<const DvkFont> fonts);

/// One content on its own, as a swap file holds it: its whole size, then the bytes that the file would have.
Bytes EncodeContentBlock(const StyleContent& content);
std::optional<StyleContent> DecodeContentBlock(ByteView block);

}  // namespace tavrix
