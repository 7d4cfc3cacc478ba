// Drawings of format 2.5: one table of 54-byte nodes that name each other by index. All is little-endian,
// lengths are inches and angles radians. The layout is in docs/file-format.md.
#pragma once

#include <istream>

#include "platform/bytes.h"
#include "tavcore/point.h"

namespace tavrix {

/// What its bytes mean beyond the common head depends on where in the drawing a node stands.
class Drawing25Node {
public:
    static constexpr std::size_t kSize = 54;
    using Index = std::uint16_t;

    enum class Type : std::uint8_t {
        Line = 1,
        Ellipse = 2,
        Arc = 5,
        Rectangle = 6,
        MoveTo = 8,
        LineTo = 9,
        CurveTo = 10,
        Container = 11,
        Strip = 16,
    };

    Drawing25Node() = default;
    explicit Drawing25Node(ByteView bytes) { std::ranges::copy(bytes.first(kSize), bytes_.begin()); }

    /// In the node's list; 0 ends it.
    Index next() const { return at<Index>(0); }
    Type type() const { return at<Type>(2); }
    int flags() const { return bytes_[3]; }
    /// A container's kind; flags in some other nodes.
    int subtype() const { return bytes_[4]; }
    std::int16_t pattern() const { return bytes_[5]; }
    /// The node's data node, the head of its children, or the first block of its chain.
    Index link() const { return at<Index>(10); }

    /// One of the five reals of an object.
    double value(std::size_t index) const { return at<double>(14 + 8 * index); }
    Point point(std::size_t index) const { return {value(index), value(index + 1)}; }

    /// One of the six reals of a data node.
    double datum(std::size_t index) const { return at<double>(4 + 8 * index); }
    Point dataPoint(std::size_t index) const { return {datum(index), datum(index + 1)}; }

    template <PackedNumber T>
    T at(std::size_t offset) const {
        return ByteReader(bytes_).seek(offset).read<T>();
    }

    std::string text(std::size_t offset, std::size_t width) const {
        return ByteReader(bytes_).seek(offset).text(width);
    }

private:
    std::array<std::uint8_t, kSize> bytes_{};
};

struct Drawing25 {
    /// Both are 0 when the file names no page.
    double drawingWidth = 0;
    double drawingHeight = 0;
    std::vector<Drawing25Node> nodes;
};

enum class Read25Result { Read, NotOlderFormat, Damaged };

/// Reads from the stream's position, and leaves the stream wherever that ends. It shows no message.
Read25Result MyRead25Format(std::istream& stream, Drawing25& drawing);

}  // namespace tavrix
