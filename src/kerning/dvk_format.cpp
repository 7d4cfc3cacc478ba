/*
 * Translates between bytes and fonts with their styles and contents. The header leads to a chain
 * of font tables, their entries to chains of style tables, and those to a directory of tagged
 * items. Reading follows the offsets down through `claim`, which limits how much can be taken in
 * all. Writing lays out empty tables first and goes back to fill in an entry when its member's
 * place is known. Swap blocks hold one content in the same layout, behind a size.
 */
#include "kerning/dvk_format.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <set>

#include "platform/text_codec.h"

namespace tavrix {
namespace {

constexpr std::uint32_t kVersion = 0x00010000;
constexpr std::size_t kHeaderSize = 128;
// The version, a name and a date take 4 + 32 + 20 = 56 bytes. Two offsets of 4 and the notice of
// 64 then make up the 128 of the header.
constexpr std::size_t kHeaderReservedOffset = 56;
constexpr std::size_t kNameWidth = 32;
constexpr std::size_t kDateWidth = 20;
constexpr std::size_t kNoticeWidth = 64;

constexpr std::string_view kPairsTag = "Kern";
constexpr std::string_view kPointsTag = "Trck";
constexpr std::size_t kTagWidth = 8;
constexpr int kMaxItems = 5;
constexpr std::int32_t kMaxItemLength = 32767;
// The count and five items of 16 bytes take 82; the last 4 are written as zeros and not read.
constexpr std::size_t kDirectorySize = 86;

/// Font and style tables are alike: a count, entries that start with a name and an offset, and a link.
struct TableLayout {
    std::size_t capacity;
    std::size_t entrySize;

    // The 2 is the width of the count. In a font table entries start at 2, 46 and so on, the link
    // is at 442 and the size is 446; a style table has its link at 202 and takes 206.
    constexpr std::size_t entryAt(std::size_t index) const { return 2 + index * entrySize; }
    constexpr std::size_t linkAt() const { return entryAt(capacity); }
    constexpr std::size_t size() const { return linkAt() + 4; }
};

// Name and offset use 36 bytes of an entry; the remainder is written as zeros.
constexpr TableLayout kFontTable{10, 44};
constexpr TableLayout kStyleTable{5, 40};

struct TableEntry {
    std::string name;
    std::int32_t offset = 0;
};

class DvkReader {
public:
    explicit DvkReader(ByteView file) : file_(file), unclaimed_(file.size()) {}

    std::optional<std::vector<DvkFont>> fonts(std::int32_t firstTable) {
        // The file's size stands for no limit of its own: tables of 446 bytes with ten entries use
        // up the claims long before.
        const auto entries = chain(kFontTable, firstTable, file_.size());
        if (!entries)
            return std::nullopt;
        std::vector<DvkFont> fonts;
        for (const TableEntry& entry : *entries) {
            auto found = styles(entry.offset);
            if (!found)
                return std::nullopt;
            if (!found->empty())
                fonts.push_back({entry.name, std::move(*found)});
        }
        return fonts;
    }

    /// Items with other tags are left out.
    std::optional<StyleContent> content(std::int32_t offset) {
        std::optional<ByteReader> directory = claim(offset, kDirectorySize);
        // A refused claim counts as no items, which ends in the refusal of empty content below.
        const int count = directory ? directory->read<std::int16_t>() : 0;
        if (count > kMaxItems)
            return std::nullopt;
        StyleContent content;
        for (int item = 0; item < count; ++item) {
            const std::string tag = directory->text(kTagWidth);
            const auto start = directory->read<std::int32_t>();
            const auto length = directory->read<std::int32_t>();
            // Skipped only after all three fields are read, which leaves the directory at the next
            // item. Start and length of such an item are not checked.
            if (tag != kPairsTag && tag != kPointsTag)
                continue;
            if (length < 0 || length > kMaxItemLength)
                return std::nullopt;
            std::optional<ByteReader> data = claim(start, static_cast<std::size_t>(length));
            if (!data || !readItem(*data, tag, content))
                return std::nullopt;
        }
        // Empty content is a failure, and `styles` and `fonts` pass it up, so one such style
        // refuses the whole file.
        return content.empty() ? std::nullopt : std::optional(std::move(content));
    }

private:
    /// No two things in a sound file overlap, so together they cannot be larger than it. That one bound
    /// ends a chain that runs in a circle, and refuses a small file that lists one large item over and over.
    std::optional<ByteReader> claim(std::int32_t offset, std::size_t size) {
        // Comparing before subtracting keeps the unsigned rest from wrapping. In a file of 1000
        // bytes, a font table that links to itself is claimed twice, which leaves 108, and is
        // refused the third time.
        if (offset < 0 || size > unclaimed_)
            return std::nullopt;
        unclaimed_ -= size;
        ByteReader whole(file_);
        const ByteView part = whole.seek(static_cast<std::size_t>(offset)).bytes(size);
        // The budget looks only at sizes; whether the part lies inside the file is decided here.
        return whole.ok() ? std::optional(ByteReader(part)) : std::nullopt;
    }

    /// The first `limit` entries of different names.
    std::optional<std::vector<TableEntry>> chain(TableLayout layout, std::int32_t offset, std::size_t limit) {
        std::vector<TableEntry> entries;
        std::set<std::string> names;
        do {
            std::optional<ByteReader> table = claim(offset, layout.size());
            if (!table)
                return std::nullopt;
            const std::size_t count = table->read<std::uint16_t>();
            if (count > layout.capacity)
                return std::nullopt;
            // Entries beyond the limit are dropped without an error, and so are the tables after
            // them.
            for (std::size_t index = 0; index < count && entries.size() < limit; ++index) {
                const std::string name =
                    Utf8From1252(table->seek(layout.entryAt(index)).text(kNameWidth - 1));
                // The name was read without the last byte of its field; this steps over that byte
                // to the offset.
                table->skip(1);
                // The first of two equal names wins. The offset of the second stays unread, which
                // does no harm as the next turn seeks its own entry.
                if (names.insert(name).second)
                    entries.push_back({name, table->read<std::int32_t>()});
            }
            offset = table->seek(layout.linkAt()).read<std::int32_t>();
        } while (offset > 0 && entries.size() < limit);
        return entries;
    }

    std::optional<std::vector<DvkStyle>> styles(std::int32_t firstTable) {
        const auto entries = chain(kStyleTable, firstTable, kMaxStylesPerFont);
        if (!entries)
            return std::nullopt;
        std::vector<DvkStyle> styles;
        for (const TableEntry& entry : *entries) {
            std::optional<StyleContent> found = content(entry.offset);
            if (!found)
                return std::nullopt;
            styles.push_back({entry.name, std::move(*found)});
        }
        return styles;
    }

    static bool readItem(ByteReader& data, std::string_view tag, StyleContent& content) {
        const auto word = [&data] { return data.read<std::int16_t>(); };
        const std::size_t count = data.read<std::uint16_t>();
        // Testing the reader in each turn stops a count that is larger than the data. Three pairs
        // need 2 + 3 * 6 = 20 bytes.
        for (std::size_t index = 0; index < count && data.ok(); ++index) {
            // Braces evaluate from left to right, so the words are read in file order; plain call
            // arguments would not promise that.
            if (tag == kPairsTag)
                content.pairs.push_back({word(), word(), word()});
            else
                content.points.push_back({word(), word()});
        }
        // The limits apply to the totals, since two items with the same tag add to one list.
        return data.ok() && content.pairs.size() <= KerningInfo::kMaxPairs &&
               content.points.size() <= TrackingInfo::kMaxPoints;
    }

    ByteView file_;
    std::size_t unclaimed_;
};

void WriteOffset(ByteWriter& out, std::size_t offset) {
    out.write<std::int32_t>(static_cast<std::int32_t>(offset));
}

void WriteCount(ByteWriter& out, std::size_t count) {
    // Counts above 32767 turn negative here but keep their bits: 40000 is written as -25536, and
    // an unsigned read gives 40000 again.
    out.write<std::int16_t>(static_cast<std::int16_t>(count));
}

void wrtieDvkDataFileHeader(ByteWriter& out) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::array<char, 80> savedAt{};
    std::snprintf(savedAt.data(), savedAt.size(), "%d/%d/%d %2d:%02d:%02d", local.tm_mon + 1, local.tm_mday,
                  local.tm_year + 1900, local.tm_hour, local.tm_min, local.tm_sec);
    out.write<std::uint32_t>(kVersion)
        .text("Dravel for Windows", kNameWidth)
        .text(savedAt.data(), kDateWidth);
    WriteOffset(out, 0);
    // Promises that the first font table follows the header directly, so nothing may be written in
    // between.
    WriteOffset(out, kHeaderSize);
    out.text("Kerning pairs and tracking", kNoticeWidth);
}

/// Appends the tables for `members`, and after them what `appendMember` writes for each.
template <class Member, class AppendMember>
void AppendChain(ByteWriter& out, TableLayout layout, std::span<const Member> members,
                 AppendMember appendMember) {
    // Without members nothing is appended, and an offset to this place would lead to no table.
    // `gatherFonts` leaves out fonts without styles, and `saveAs` refuses a manager without fonts.
    const std::size_t start = out.position();
    for (std::size_t first = 0; first < members.size(); first += layout.capacity) {
        const std::size_t left = members.size() - first;
        // All tables of a chain stand side by side, so the next starts where this one ends. Twelve
        // fonts from 128 on make two tables, at 128 and 574; the first links to 574 and the second
        // to 0.
        const std::size_t next = out.position() + layout.size();
        WriteCount(out, std::min(left, layout.capacity));
        out.zeros(layout.capacity * layout.entrySize);
        WriteOffset(out, left > layout.capacity ? next : 0);
    }
    for (std::size_t index = 0; index < members.size(); ++index) {
        // Taken before the seek back to the entry, since it is both the offset to enter there and
        // the place to go on writing. `appendMember` must leave the writer at the end of its data,
        // or the next member would overwrite it.
        const std::size_t end = out.position();
        out.seek(start + index / layout.capacity * layout.size() + layout.entryAt(index % layout.capacity));
        WriteOffset(out.text(Utf8To1252(members[index].name), kNameWidth), end);
        appendMember(out.seek(end), members[index]);
    }
}

void AppendContent(ByteWriter& out, const StyleContent& content) {
    // Items are built apart from `out` because the directory, which comes first, needs their
    // lengths.
    ByteWriter pairs;
    WriteCount(pairs, content.pairs.size());
    for (const tagKernTable& pair : content.pairs)
        pairs.write<std::int16_t>(pair.first)
            .write<std::int16_t>(pair.second)
            .write<std::int16_t>(pair.value);
    ByteWriter points;
    WriteCount(points, content.points.size());
    for (const tagTrackPair& point : content.points)
        points.write<std::int16_t>(point.size).write<std::int16_t>(point.value);

    std::vector<std::pair<std::string_view, ByteView>> items;
    if (!content.pairs.empty())
        items.emplace_back(kPairsTag, pairs.data());
    if (!content.points.empty())
        items.emplace_back(kPointsTag, points.data());

    const std::size_t directoryEnd = out.position() + kDirectorySize;
    // Data follows the directory without gaps. With the directory at 1000, three pairs take 20
    // bytes at 1086 and two tracking points 10 bytes at 1106.
    std::size_t offset = directoryEnd;
    WriteCount(out, items.size());
    for (const auto& [tag, data] : items) {
        WriteOffset(out.text(tag, kTagWidth), offset);
        WriteOffset(out, data.size());
        offset += data.size();
    }
    // Unused items are filled up, so that the data starts where the offsets say: after two items,
    // 86 - 34 = 52 zeros.
    out.zeros(directoryEnd - out.position());
    for (const auto& [tag, data] : items)
        out.bytes(data);
}

void writeStyle(ByteWriter& out, const DvkStyle& style) {
    AppendContent(out, style.content);
}

void writeFont(ByteWriter& out, const DvkFont& font) {
    AppendChain(out, kStyleTable, std::span(font.styles), writeStyle);
}

std::optional<std::int32_t> FirstFontTable(ByteView file) {
    ByteReader header(file);
    const auto reserved = header.seek(kHeaderReservedOffset).read<std::int32_t>();
    const auto offset = header.read<std::int32_t>();
    // The size test makes the values read above count only when the header is complete. Version,
    // name and date are not examined.
    const bool valid = file.size() >= kHeaderSize && reserved == 0 && offset >= std::int32_t{kHeaderSize};
    return valid ? std::optional(offset) : std::nullopt;
}

}  // namespace

bool isValidHeader(ByteView file) {
    return FirstFontTable(file).has_value();
}

std::optional<std::vector<DvkFont>> readDvkData(ByteView file) {
    const std::optional<std::int32_t> firstTable = FirstFontTable(file);
    return firstTable ? DvkReader(file).fonts(*firstTable) : std::nullopt;
}

Bytes writeDvkData(std::span<const DvkFont> fonts) {
    ByteWriter out;
    wrtieDvkDataFileHeader(out);
    AppendChain(out, kFontTable, fonts, writeFont);
    return std::move(out).data();
}

Bytes EncodeContentBlock(const StyleContent& content) {
    ByteWriter out;
    // The size field must be in place first, because offsets count from the start of the block:
    // the directory is at 4 and the data starts at 90.
    AppendContent(out.zeros(sizeof(std::int32_t)), content);
    const std::size_t totalSize = out.position();
    WriteOffset(out.seek(0), totalSize);
    return std::move(out).data();
}

std::optional<StyleContent> DecodeContentBlock(ByteView block) {
    // Starts after the size, which is not read; the claims are held to the real length of the
    // block instead.
    return DvkReader(block).content(sizeof(std::int32_t));
}

}  // namespace tavrix
