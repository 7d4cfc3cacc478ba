/*
 * Reads a library line by line into a tree of vendors, types and colours. A %V% line starts a
 * vendor and a %T% line a type; other lines with TABs are colours of the last type. ReadLine
 * refuses a heading while the one before it is unfilled, so only the end of the tree can be
 * incomplete, and ReadVinylLibrary trims that. Reading stops at the first fault but keeps what
 * came before it.
 */
#include "interchange/colors/vinyl_library.h"

#include <algorithm>

#include "interchange/colors/vinyl_info.h"
#include "platform/numbers.h"
#include "platform/text_codec.h"
#include "tavcore/progress.h"

namespace tavrix {
namespace {

constexpr std::size_t kShortestLine = 3;
constexpr std::size_t kMaxName = 47;
constexpr int kTabsOfAColor = 4;

using Vendors = std::vector<VinylLibVendor>;

std::string NameOf(std::string_view bytes) {
    return Utf8From1252(bytes.substr(0, kMaxName));
}

// The tag needs a blank or TAB behind it: "%V% North" gives "North", while "%V%North" and a bare
// "%V%" are no headings.
std::optional<std::string> NameAfter(std::string_view tag, std::string_view line) {
    if (!line.starts_with(tag) || line.size() == tag.size() ||
        (line[tag.size()] != ' ' && line[tag.size()] != '\t'))
        return std::nullopt;
    return NameOf(line.substr(tag.size() + 1));
}

std::optional<VinylLibColor> ParseColor(std::string_view line) {
    // Four TABs are the least; the notes are then empty, and a fifth TAB starts them.
    if (std::ranges::count(line, '\t') < kTabsOfAColor)
        return std::nullopt;
    VinylLibColor color;
    color.name = NameOf(TakeTabField(line));
    color.partNumber = Utf8From1252(TakeTabField(line));
    std::string_view levels = TakeTabField(line);
    // One field holds all three levels. The high byte of a 16-bit level is kept: 65535 gives 255
    // and 32768 gives 128.
    for (std::uint8_t* level : {&color.rgb.red, &color.rgb.green, &color.rgb.blue}) {
        const std::optional<std::int32_t> value = TakeNumber<std::int32_t>(levels);
        if (!value)
            return std::nullopt;
        *level = static_cast<std::uint8_t>(*value >> 8);
    }
    // Two fields are skipped to reach the notes.
    TakeTabField(line);
    TakeTabField(line);
    color.notes = Utf8From1252(line);
    return color;
}

bool LastVendorLacksType(const Vendors& vendors) {
    return !vendors.empty() && vendors.back().types.empty();
}

bool LastTypeLacksColor(const Vendors& vendors) {
    return !vendors.empty() && !vendors.back().types.empty() && vendors.back().types.back().colors.empty();
}

std::optional<LineError> ReadLine(std::string_view line, Vendors& vendors) {
    if (std::optional<std::string> name = NameAfter("%V%", line)) {
        if (LastVendorLacksType(vendors) || LastTypeLacksColor(vendors))
            return LineError::VendorIncomplete;
        vendors.push_back({std::move(*name)});
    } else if ((name = NameAfter("%T%", line))) {
        if (vendors.empty())
            return LineError::TypeBeforeVendor;
        if (LastTypeLacksColor(vendors))
            return LineError::TypeWithoutColor;
        vendors.back().types.push_back({std::move(*name)});
    } else if (vendors.empty() || LastVendorLacksType(vendors)) {
        return LineError::ColorBeforeType;
    } else if (line.find('\t') != std::string_view::npos) {
        std::optional<VinylLibColor> color = ParseColor(line);
        if (!color)
            return LineError::BadColorLine;
        vendors.back().types.back().colors.push_back(std::move(*color));
    }
    // A line without a TAB ends here too once a type is open, and is passed over.
    return std::nullopt;
}

}  // namespace

VinylLibrary ReadVinylLibrary(std::istream& stream) {
    const BusyIndicator busy("Reading the vinyl library");
    VinylLibrary library;
    for (int number = 1; const std::optional<std::string> line = ReadTextLine(stream); ++number) {
        BusyIndicator::step();
        // Short lines are skipped but still counted, so a fault names the line as numbered in the
        // file.
        if (line->size() < kShortestLine)
            continue;
        if (const std::optional<LineError> error = ReadLine(*line, library.vendors)) {
            library.fault = {*error, number};
            break;
        }
    }
    // The type goes first, because that may leave its vendor empty: a vendor whose only type has
    // no colour disappears altogether.
    if (LastTypeLacksColor(library.vendors))
        library.vendors.back().types.pop_back();
    if (LastVendorLacksType(library.vendors))
        library.vendors.pop_back();
    return library;
}

}  // namespace tavrix
