/*
 * Builds drawing objects from lines of numbers. The first line gives the drawing's box, which the
 * caller's placement turns into an offset for all later points, and layer 0 is set up next so that
 * entities have an owner from the start. Then each line that parses as an entity header picks the
 * method that reads the lines after it. Some of these read one line too far and hand it back to
 * the main loop. A false from them means that the drawing refused something, which ends the import
 * but keeps what is there.
 */
#include "interchange/dc2/dc2_reader.h"

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "interchange/dc2/dc2_ellipses.h"
#include "interchange/placement.h"
#include "platform/numbers.h"
#include "platform/text_codec.h"
#include "tavcore/colors.h"
#include "tavcore/maths.h"
#include "tavcore/messages.h"
#include "tavcore/preferences.h"
#include "tavcore/progress.h"
#include "tavcore/selection.h"
#include "tavcore/spline_span.h"
#include "tavcore/text_layout.h"
#include "tavcore/text_objects.h"

namespace tavrix {
namespace {

constexpr double kUnitsPerInch = 64.0;
/// Kind 1 with c below this makes separate two-point lines.
constexpr double kSeparateLines = -0.01;

enum class Outcome { Read, NoHeader, Cancelled, Refused, Stopped };

/// The numbers at the start of a line, as far as they go.
std::vector<double> NumbersOf(std::string_view line) {
    std::vector<double> numbers;
    // TakeNumber moves the view past what it took, so the loop ends at the first thing that is no
    // number: "12 7 abc 5" gives 12 and 7.
    while (const std::optional<double> number = TakeNumber<double>(line))
        numbers.push_back(*number);
    return numbers;
}

struct EntityHeader {
    int kind = 0;
    // For a layer entity this is the layer's number instead.
    long long count = 0;
    double c = 0;
};

/// Two whole numbers and at least three reals: nothing when the line is not one.
std::optional<EntityHeader> EntityHeaderOf(std::string_view line) {
    constexpr std::size_t kFewestReals = 3;
    const std::optional<int> kind = TakeNumber<int>(line);
    const std::optional<long long> count = kind ? TakeNumber<long long>(line) : std::nullopt;
    if (!count)
        return std::nullopt;
    const std::vector<double> reals = NumbersOf(line);
    if (reals.size() < kFewestReals)
        return std::nullopt;
    // "1 5 0 0 -1" gives kind 1, count 5 and c -1. A point line such as "64 128" has too few
    // numbers to pass for a header.
    return EntityHeader{*kind, *count, reals[2]};
}

class Dc2Import {
public:
    Dc2Import(std::istream& file, const PlaceDrawing& place) : file_(file), place_(place) {}

    Outcome run();

private:
    enum class Kind {
        Lines = 1,
        Ellipse = 2,
        Text = 3,
        Curve = 4,
        EllipticalArc = 7,
        Skipped15 = 15,
        CircularArc = 16,
        Skipped18 = 18,
        Skipped19 = 19,
        Layer = 21,
        Skipped23 = 23,
    };

    std::optional<std::string> nextLine();
    // Scaled before it is moved, as the offset is in inches: 128, 64 with an offset of (1, 1)
    // gives (3, 2).
    Point pointOf(double x, double y) const { return Point{x, y} / kUnitsPerInch + offset_; }
    /// Up to `count` points; a line that is the next entity's header ends them when `headerEnds`.
    std::vector<Point> readPoints(long long count, bool headerEnds);
    std::optional<std::vector<Point>> readFixedPoints(int count);
    void skipLines(long long count);

    // The entity methods return false only when the drawing does not take an object or a colour.
    // Data that is cut short or has no extent leaves the entity out and returns true.
    bool layer(long long number);
    bool lines(const EntityHeader& header);
    bool ellipse();
    bool text();
    bool curve(long long count);
    bool ellipticalArc();
    bool circularArc();

    std::istream& file_;
    const PlaceDrawing& place_;
    Point offset_;
    // One line read ahead and given back. It is empty when an entity method starts, because run()
    // has taken it through nextLine(), so the readers may go to the file directly.
    std::optional<std::string> pending_;
    std::map<long long, EntityHandle> layers_;
    EntityHandle owner_ = EntityHandle::None;
};

std::optional<std::string> Dc2Import::nextLine() {
    if (pending_)
        return std::exchange(pending_, std::nullopt);
    return ReadTextLine(file_);
}

// Stops early at the end of the file or at a line of fewer than two numbers, which is used up. The
// count comes from the file and serves as a limit alone: zero or less gives no points, and a huge
// one reserves nothing.
std::vector<Point> Dc2Import::readPoints(long long count, bool headerEnds) {
    std::vector<Point> points;
    for (long long i = 0; i < count; ++i) {
        std::optional<std::string> line = ReadTextLine(file_);
        if (!line)
            break;
        const std::vector<double> numbers = NumbersOf(*line);
        constexpr std::size_t kHeaderNumbers = 4;
        if (headerEnds && numbers.size() >= kHeaderNumbers) {
            pending_ = std::move(line);
            break;
        }
        if (numbers.size() < 2)
            break;
        points.push_back(pointOf(numbers[0], numbers[1]));
    }
    return points;
}

// All the points or nothing. Headers are not looked for here, so a longer line counts as a point
// by its first two numbers.
std::optional<std::vector<Point>> Dc2Import::readFixedPoints(int count) {
    std::vector<Point> points = readPoints(count, false);
    return points.size() == static_cast<std::size_t>(count) ? std::optional(std::move(points)) : std::nullopt;
}

// A line of three numbers or more ends the skipping early and goes back as a possible header.
void Dc2Import::skipLines(long long count) {
    constexpr std::size_t kHeaderNumbers = 3;
    for (long long i = 0; i < count; ++i) {
        std::optional<std::string> line = ReadTextLine(file_);
        if (!line)
            return;
        if (NumbersOf(*line).size() >= kHeaderNumbers) {
            pending_ = std::move(line);
            return;
        }
    }
}

// Makes the numbered layer the owner of what follows. A number met before takes its owner from
// layers_; a colour that fails is not remembered there.
bool Dc2Import::layer(long long number) {
    if (const auto known = layers_.find(number); known != layers_.end()) {
        owner_ = known->second;
        return true;
    }
    // The first layer's colour is there from the start, under a name of its own.
    std::array<char, 40> name{"DC Layer 0"};
    // The number is padded to three places: 12 gives "DC Layer 12" and 123 gives "DC Layer123". 0
    // would get two blanks more than one digit needs and miss the name above. The longest value
    // fits the 40 bytes.
    if (number != 0)
        std::snprintf(name.data(), name.size(), "DC Layer%3lld", number);
    const EntityHandle color = FindOrCreateColor(name.data(), kBlack);
    if (!Valid(color))
        return false;
    owner_ = layers_[number] = DrawLayerOf(color);
    return true;
}

/// Whether the points make no line at all.
bool AllEqual(const std::vector<Point>& points) {
    // Looks for two unlike neighbours. An empty list and a single point have none, so they count
    // as equal too.
    return std::ranges::adjacent_find(points, std::not_equal_to{}) == points.end();
}

bool Dc2Import::lines(const EntityHeader& header) {
    const std::vector<Point> points = readPoints(header.count, true);
    if (points.size() < 2 || AllEqual(points))
        return true;
    if (header.c < kSeparateLines) {
        // Points pair up as 0-1, 2-3 and so on: five points give two lines, and the fifth is left
        // over. A pair without length is passed over.
        for (std::size_t i = 0; i + 1 < points.size(); i += 2)
            if (points[i] != points[i + 1] &&
                !Valid(CreateObj(owner_, Outline(points[i]).lineTo(points[i + 1]))))
                return false;
        return true;
    }
    Outline path(points.front());
    for (std::size_t i = 1; i < points.size(); ++i)
        if (points[i] != points[i - 1])
            path.lineTo(points[i]);
    return Valid(CreateObj(owner_, std::move(path)));
}

bool Dc2Import::ellipse() {
    const std::optional<std::vector<Point>> points = readFixedPoints(3);
    if (!points)
        return true;
    const Point centre = (*points)[0];
    const std::optional<EllipseAxes> axes = EllipseThroughPoints(centre, (*points)[1], (*points)[2]);
    return !axes || Valid(CreateObj(owner_, EllipseRecord{centre, axes->first, axes->second, axes->angle}));
}

bool Dc2Import::text() {
    const std::optional<std::vector<Point>> points = readFixedPoints(4);
    // Read once all four points are in, and straight from the file, so a text of digits is not
    // taken for a header. The fourth point is read just to get past it.
    const std::optional<std::string> line = points ? ReadTextLine(file_) : std::nullopt;
    if (!line || line->empty())
        return true;
    const Point p1 = (*points)[0];
    const double width = Distance(p1, (*points)[1]);
    const std::optional<double> along = LineAngle(p1, (*points)[1]);
    const std::optional<double> up = LineAngle(p1, (*points)[2]);
    if (IsNearlyEqual(width, 0) || !along || !up)
        return true;
    // The second point gives the baseline and the third the letters' upright, which may lean.
    const double lean = kHalfPi - *up + *along;
    // With the baseline at 0 degrees and the third point 2 inches away at 60, the lean is 30
    // degrees and the height 2 * cos 30, about 1.73. A third point on the baseline gives no
    // height.
    const double height = Distance(p1, (*points)[2]) * std::abs(std::cos(lean));
    if (IsNearlyEqual(height, 0))
        return true;

    TextAttr attr;
    attr.position = p1;
    attr.horizontalAlignment = HorizontalAlignment::Left;
    attr.height = height;
    CharBuffer characters;
    const CharFormat format{.font = ImportTextPreference().font};
    for (const char byte : *line)
        characters.push_back({CodePointOf1252(static_cast<unsigned char>(byte)), format});
    // Measured before ratio, angle and slant are set, so the box is that of a level, upright run.
    // A natural width of 2 for a wanted 3 gives a ratio of 1.5; a run without extent keeps the
    // default ratio.
    const Box natural = MeasureTextRun(attr, characters);
    if (!IsNearlyEqual(natural.width(), 0) && !IsNearlyEqual(natural.height(), 0))
        attr.xRatio = width / std::abs(natural.width());
    attr.angle = *along;
    // The ratio stretches the lean as well, so its tangent is divided by it: 45 degrees at ratio 2
    // becomes atan(0.5), about 26.6.
    attr.slant = IsNearlyEqual(attr.xRatio, 0) ? lean : std::atan(std::tan(lean) / attr.xRatio);
    return Valid(CreateTextObj(attr, characters, owner_));
}

bool Dc2Import::curve(long long count) {
    std::vector<Point> points = readPoints(count, false);
    if (points.size() < 2 || AllEqual(points))
        return true;
    // Each end is its own neighbour, so the curve leaves it towards the next point.
    points.insert(points.begin(), points.front());
    points.push_back(points.back());
    Outline path(points.front());
    // A, B, C has become A, A, B, C, C, and k takes 1 and 2 for the spans A-B and B-C. Equal
    // neighbours make no span.
    for (std::size_t k = 1; k + 2 < points.size(); ++k)
        if (points[k] != points[k + 1]) {
            const Cubic span = SplineSpanToBezier(points[k - 1], points[k], points[k + 1], points[k + 2]);
            path.curveTo(span.control1, span.control2, span.end);
        }
    return Valid(CreateObj(owner_, std::move(path)));
}

bool Dc2Import::ellipticalArc() {
    const std::optional<std::vector<Point>> points = readFixedPoints(3);
    if (!points)
        return true;
    const auto& [centre, axisEnd, end] = std::tie((*points)[0], (*points)[1], (*points)[2]);
    const std::optional<EllipseAxes> axes = EllipseThroughPoints(centre, axisEnd, end);
    // EllipticalArc divides by both axes, so neither may be zero.
    if (!axes || IsNearlyEqual(axes->first, 0) || IsNearlyEqual(axes->second, 0))
        return true;
    Outline arc = EllipticalArc(centre, *axes, end);
    return arc.segmentCount() == 0 || Valid(CreateObj(owner_, std::move(arc)));
}

bool Dc2Import::circularArc() {
    const std::optional<std::vector<Point>> points = readFixedPoints(3);
    if (!points)
        return true;
    const auto& [centre, from, to] = std::tie((*points)[0], (*points)[1], (*points)[2]);
    const double radius = Distance(centre, to);
    if (IsNearlyEqual(radius, 0))
        return true;
    if (from == to)
        return Valid(CreateObj(owner_, EllipseRecord{centre, radius, radius}));
    const std::optional<double> start = LineAngle(centre, from);
    const std::optional<double> end = LineAngle(centre, to);
    if (!start || !end)
        return true;
    // The arc runs counter-clockwise: from 270 to 90 degrees gives 90 + 360 - 270 = 180, and from
    // 30 to 120 gives 90.
    const double sweep = *end < *start ? *end + kTwoPi - *start : *end - *start;
    return Valid(CreateObj(owner_, Outline(from).arcTo({centre, radius, *start, sweep})));
}

Outcome Dc2Import::run() {
    const std::optional<std::string> first = ReadTextLine(file_);
    const std::vector<double> box = first ? NumbersOf(*first) : std::vector<double>{};
    constexpr std::size_t kBoxNumbers = 4;
    if (box.size() < kBoxNumbers)
        return Outcome::NoHeader;
    // The line gives a corner and then the size: "0 0 640 320" is a box of 10 by 5 inches.
    const Point corner = Point{box[0], box[1]} / kUnitsPerInch;
    const std::optional<Point> offset =
        place_(Box::spanning(corner, corner + Point{box[2], box[3]} / kUnitsPerInch));
    if (!offset)
        return Outcome::Cancelled;
    offset_ = *offset;
    if (!layer(0))
        return Outcome::Refused;

    while (const std::optional<std::string> line = nextLine()) {
        if (UserAbortRequested())
            return Outcome::Stopped;
        const std::optional<EntityHeader> header = EntityHeaderOf(*line);
        if (!header)
            continue;
        bool stored = true;
        // The enum has int beneath it, so any number read may be cast. One without a case goes to
        // default, and the lines after it are tried as headers in turn.
        switch (static_cast<Kind>(header->kind)) {
        case Kind::Lines: stored = lines(*header); break;
        case Kind::Ellipse: stored = ellipse(); break;
        case Kind::Text: stored = text(); break;
        case Kind::Curve: stored = curve(header->count); break;
        case Kind::EllipticalArc: stored = ellipticalArc(); break;
        case Kind::CircularArc: stored = circularArc(); break;
        case Kind::Layer: stored = layer(header->count); break;
        case Kind::Skipped15:
        case Kind::Skipped18:
        case Kind::Skipped19:
        case Kind::Skipped23: skipLines(header->count); break;
        default: break;
        }
        if (!stored)
            return Outcome::Refused;
    }
    return Outcome::Read;
}

}  // namespace

bool ReadDesignCADdc2(std::istream& file, const PlaceDrawing& place) {
    Outcome outcome = Outcome::Read;
    {
        // The inner block ends the busy indicator before a message can come up.
        const BusyIndicator busy("Importing the DesignCAD drawing ...");
        outcome = Dc2Import(file, place).run();
    }
    ClearSelection();
    // Cancelled and Stopped show no message, being the user's own choice.
    switch (outcome) {
    case Outcome::Read: return true;
    case Outcome::Cancelled:
    case Outcome::Stopped: return false;
    case Outcome::NoHeader:
        ShowMessage(Severity::Error,
                    "This is not a DesignCAD drawing: its first line does not give the size of the drawing.");
        return false;
    case Outcome::Refused:
        ShowMessage(Severity::Error,
                    "The DesignCAD drawing holds an object that the drawing cannot take, such as one far too "
                    "large. What came before it has been imported.");
        return false;
    }
    return false;
}

bool ReadDesignCADdc2(std::istream& file) {
    return ReadDesignCADdc2(file, PutBoxWithTab);
}

}  // namespace tavrix
