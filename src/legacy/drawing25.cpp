/*
 * Reads a drawing of format 2.5 in one forward pass: the outer header, a 30-byte header of its
 * own, tagged records, then the node table. The second header gives the bytes to skip before the
 * tags and the number of nodes, so it has to come first. Nodes are stored in table order, which
 * keeps the indexes by which they name each other valid.
 */
#include "legacy/drawing25.h"

#include "script/typed_io.h"
#include "tavcore/outer_header.h"

namespace tavrix {
namespace {

constexpr std::size_t kHeaderSize = 30;
constexpr SHORT2 kLowestVersion = 20000;
constexpr BYTE kMarker = 0x81;
constexpr SHORT2 kExtentTag = 210;
constexpr SHORT2 kTagHeadSize = 4;
constexpr std::size_t kExtentSize = 34;

struct Drawing25Header {
    std::uint16_t skip = 0;
    std::uint16_t objectCount = 0;
};

std::optional<Drawing25Header> ReadHeader(std::istream& stream) {
    const Bytes bytes = IOReadBUFFER(stream, kHeaderSize);
    ByteReader header(bytes);
    const auto word = [&](std::size_t offset) { return header.seek(offset).read<SHORT2>(); };
    const bool recognised = (word(0) == 5 || word(0) == 6) && word(2) == 0 && word(4) >= kLowestVersion &&
                            header.seek(10).read<BYTE>() == kMarker && word(12) == 0 &&
                            word(22) == Drawing25Node::kSize;
    if (!recognised)
        return std::nullopt;
    // Braces evaluate from left to right, so the second read goes on at offset 20, straight after
    // the skip.
    return Drawing25Header{header.seek(18).read<std::uint16_t>(), header.read<std::uint16_t>()};
}

/// Passes the tagged records, up to the negative tag that announces the node table.
bool ReadTags(std::istream& stream, Drawing25& drawing) {
    while (true) {
        const auto tag = IOReadOne<SHORT2>(stream);
        const auto length = IOReadOne<SHORT2>(stream);
        // The closing tag has a length word too, and both are consumed by now, which leaves the
        // stream at the first node.
        if (!stream || tag < 0)
            return !stream.fail();
        if (tag == kExtentTag) {
            const Bytes bytes = IOReadBUFFER(stream, kExtentSize);
            ByteReader extent(bytes);
            drawing.drawingWidth = extent.seek(2 * sizeof(double)).read<double>();
            drawing.drawingHeight = extent.read<double>();
        } else if (length >= kTagHeadSize) {
            // The length counts the four bytes of tag and length already read, so a length of 10
            // skips 6 more.
            stream.ignore(length - kTagHeadSize);
        } else {
            return false;
        }
    }
}

}  // namespace

Read25Result MyRead25Format(std::istream& stream, Drawing25& drawing) {
    drawing = {};
    const auto header = ReadOuterHeader(stream) ? ReadHeader(stream) : std::nullopt;
    if (!header)
        return Read25Result::NotOlderFormat;
    stream.ignore(header->skip);
    if (!ReadTags(stream, drawing))
        return Read25Result::Damaged;

    const Bytes table = IOReadBUFFER(stream, header->objectCount * Drawing25Node::kSize);
    if (!stream)
        return Read25Result::Damaged;
    for (std::size_t offset = 0; offset < table.size(); offset += Drawing25Node::kSize)
        drawing.nodes.emplace_back(ByteView(table).subspan(offset));
    return Read25Result::Read;
}

}  // namespace tavrix
