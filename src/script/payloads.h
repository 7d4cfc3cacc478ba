// What follows a command's code in a drawing script. `fields` lists a payload in file order, for reading and
// writing alike. Lengths are inches and angles degrees; texts are the file's own bytes, not UTF-8.
#pragma once

#include <tuple>
#include <variant>

#include "script/typed_io.h"
#include "tavcore/point.h"

namespace tavrix {

constexpr std::size_t kMaxNameLength = 31;

/// A text of at most `kMaxNameLength` bytes.
struct QNL_NAME {
    std::string text;
};

namespace payload {

struct None {};

struct Line {
    Point start;
    Point end;
    static auto fields(auto& p) { return std::tie(p.start, p.end); }
};

struct Arc {
    Point centre;
    double radius = 0;
    double startAngle = 0;
    double sweep = 0;
    static auto fields(auto& p) { return std::tie(p.centre, p.radius, p.startAngle, p.sweep); }
};

struct Circle {
    Point centre;
    double radius = 0;
    static auto fields(auto& p) { return std::tie(p.centre, p.radius); }
};

struct Ellipse {
    Point centre;
    double rx = 0;
    double ry = 0;
    double rotation = 0;
    static auto fields(auto& p) { return std::tie(p.centre, p.rx, p.ry, p.rotation); }
};

/// The corners are those before the rotation about the centre.
struct Rectangle {
    Point low;
    Point high;
    SHORT2 cornerStyle = 0;
    SHORT2 cornerFlag = 0;
    double cornerValue = 0;
    double rotation = 0;
    double rx = 0;
    double ry = 0;
    static auto fields(auto& p) {
        return std::tie(p.low, p.high, p.cornerStyle, p.cornerFlag, p.cornerValue, p.rotation, p.rx, p.ry);
    }
};

struct Box {
    Point origin;
    double width = 0;
    double height = 0;
    double rotation = 0;
    static auto fields(auto& p) { return std::tie(p.origin, p.width, p.height, p.rotation); }
};

struct Curve {
    Point control1;
    Point control2;
    Point end;
    static auto fields(auto& p) { return std::tie(p.control1, p.control2, p.end); }
};

struct Label {
    Point position;
    std::string text;
    static auto fields(auto& p) { return std::tie(p.position, p.text); }
};

struct Symbol {
    Point position;
    QNL_NAME name;
    static auto fields(auto& p) { return std::tie(p.position, p.name); }
};

struct Subdrawing {
    std::array<double, 5> values{};
    BYTE flag = 0;
    static auto fields(auto& p) { return std::tie(p.values, p.flag); }
};

struct Bitmap {
    Point position;
    std::array<double, 2> unused{};
    double scale = 1;
    static auto fields(auto& p) { return std::tie(p.position, p.unused, p.scale); }
};

/// Takes the place of `Bitmap` in big-endian sections of version 3.0. It is never written.
struct BitmapVersion3 {
    std::array<QNL_NAME, 2> names;
    LONG4 value = 0;
    SHORT2 word = 0;
    std::array<double, 3> reals{};
    static auto fields(auto& p) { return std::tie(p.names, p.value, p.word, p.reals); }
};

/// Unlike every other angle in a file, these two are radians.
struct ArcText {
    Point centre;
    double radius = 0;
    double startAngle = 0;
    double sweep = 0;
    static auto fields(auto& p) { return std::tie(p.centre, p.radius, p.startAngle, p.sweep); }
};

struct Panel {
    Point centre;
    double halfHeight = 0;
    double halfWidth = 0;
    SHORT2 mirror = 0;
    /// These and the four further values mean something to other programs only.
    SHORT2 flag = 0;
    SHORT2 value = 0;
    SHORT2 rotate = 0;
    SHORT2 copies = 1;
    /// In radians.
    double angle = 0;
    std::array<double, 2> firstFurther{24, 96};
    double spacing = 0;
    double spacingAgain = 0;
    double overlap = 0;
    std::array<double, 2> lastFurther{18, 60};
    Point offset;
    static auto fields(auto& p) {
        return std::tie(p.centre, p.halfHeight, p.halfWidth, p.mirror, p.flag, p.value, p.rotate, p.copies,
                        p.angle, p.firstFurther, p.spacing, p.spacingAgain, p.overlap, p.lastFurther,
                        p.offset);
    }
};

/// A negative width marks a tile that is not cut.
struct Strip {
    double position = 0;
    std::array<double, 2> unused{};
    std::vector<double> widths;
    static auto fields(auto& p) { return std::tie(p.position, p.unused, p.widths); }
};

struct Page {
    Point origin;
    double width = 0;
    double height = 0;
    static auto fields(auto& p) { return std::tie(p.origin, p.width, p.height); }
};

struct ColorDefinition {
    QNL_NAME name;
    std::array<std::uint16_t, 3> rgb{};
    SHORT2 kind = 0;
    static auto fields(auto& p) { return std::tie(p.name, p.rgb, p.kind); }
};

struct LineTypeDefinition {
    QNL_NAME name;
    std::vector<Point> dashes;
    static auto fields(auto& p) { return std::tie(p.name, p.dashes); }
};

struct LayerDefinition {
    QNL_NAME name;
    BYTE flag = 0;
    std::string description;
    static auto fields(auto& p) { return std::tie(p.name, p.flag, p.description); }
};

struct GroupDefinition {
    QNL_NAME number;
    Point low;
    Point high;
    static auto fields(auto& p) { return std::tie(p.number, p.low, p.high); }
};

}  // namespace payload

/// A `std::string` or `std::vector` stands in the file behind a 16-bit count.
using QnlPayload =
    std::variant<payload::None, BYTE, SHORT2, LONG4, FLOAT8, Point, QNL_NAME, std::string, std::vector<Point>,
                 payload::Line, payload::Arc, payload::Circle, payload::Ellipse, payload::Rectangle,
                 payload::Box, payload::Curve, payload::Label, payload::Symbol, payload::Subdrawing,
                 payload::Bitmap, payload::BitmapVersion3, payload::ArcText, payload::Panel, payload::Strip,
                 payload::Page, payload::ColorDefinition, payload::LineTypeDefinition,
                 payload::LayerDefinition, payload::GroupDefinition>;

/// True when no real in it is infinite or not a number.
bool IsFinite(const QnlPayload& payload);

/// True when every real in it is a number no further from 0 than `limit`.
bool IsWithin(const QnlPayload& payload, double limit);

}  // namespace tavrix
