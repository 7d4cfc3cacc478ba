// The outer header: 16 bytes that may stand before a text drawing script or an older drawing, and that say
// where its content ends. See docs/file-format.md.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>

namespace tavrix {

enum class OuterContent : std::int16_t { WholeDrawing = 0, Selection = 1 };

struct OuterHeader {
    bool present = false;
    /// From the start of the file.
    std::int32_t endOffset = 0;
    OuterContent content = OuterContent::WholeDrawing;
};

/// Leaves the stream at the content, whether there is a header or not. Nothing when the header is damaged or
/// unfinished.
std::optional<OuterHeader> ReadOuterHeader(std::istream& stream);

/// Makes room for the header, and gives its position for `FinishOuterHeader`.
std::optional<std::int64_t> BeginOuterHeader(std::ostream& stream);

/// Records that the content ends at the stream's position.
bool FinishOuterHeader(std::ostream& stream, std::int64_t headerPosition, OuterContent content);

}  // namespace tavrix
