#include "oracle/judge.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "support/drawing.h"
#include "tavcore/colors.h"
#include "tavcore/objects.h"

namespace tavrix::test::oracle {
namespace {

/// How many crossings are kept to be shown.
constexpr std::size_t kCrossingsShown = 3;

struct Edge {
    Point from;
    Point to;
    std::size_t outline;
    Box box;
};

/// How far `point` lies to the left of the line through `edge`, or nothing for an edge of no length.
std::optional<double> SideDistance(const Edge& edge, Point point) {
    const Point along = edge.to - edge.from;
    const double length = std::hypot(along.x, along.y);
    if (length == 0)
        return std::nullopt;
    return Cross(along, point - edge.from) / length;
}

bool Straddles(std::optional<double> a, std::optional<double> b) {
    return a && b && ((*a > kCrossingDepth && *b < -kCrossingDepth) || (*a < -kCrossingDepth && *b > kCrossingDepth));
}

/// Where two edges cross properly: each leaves the other's line on both sides by more than the depth.
std::optional<Point> ProperCrossing(const Edge& a, const Edge& b) {
    const std::optional<double> b1 = SideDistance(a, b.from);
    const std::optional<double> b2 = SideDistance(a, b.to);
    const std::optional<double> a1 = SideDistance(b, a.from);
    const std::optional<double> a2 = SideDistance(b, a.to);
    if (!Straddles(b1, b2) || !Straddles(a1, a2))
        return std::nullopt;
    return a.from + (a.to - a.from) * (*a1 / (*a1 - *a2));
}

void AddCrossings(const DumpedObject& object, std::size_t index, Crossings& found) {
    std::vector<Edge> edges;
    for (std::size_t outline = 0; outline < object.outlines.size(); ++outline) {
        const Polyline& points = object.outlines[outline].points;
        for (std::size_t i = 1; i < points.size(); ++i)
            edges.push_back({points[i - 1], points[i], outline,
                             Box{std::min(points[i - 1].x, points[i].x), std::min(points[i - 1].y, points[i].y),
                                 std::max(points[i - 1].x, points[i].x), std::max(points[i - 1].y, points[i].y)}});
    }
    std::ranges::sort(edges, {}, [](const Edge& edge) { return edge.box.left; });
    // A sweep from left to right: each edge meets only those that start before it ends.
    for (auto edge = edges.begin(); edge != edges.end(); ++edge)
        for (auto other = edge + 1; other != edges.end() && other->box.left <= edge->box.right; ++other) {
            if (other->box.bottom > edge->box.top || other->box.top < edge->box.bottom)
                continue;
            if (const std::optional<Point> at = ProperCrossing(*edge, *other)) {
                if (found.first.size() < kCrossingsShown)
                    found.first.push_back({index, edge->outline, other->outline, *at});
                ++found.count;
            }
        }
}

/// Numbers to seven digits, the rest as it stands.
template <class... Parts>
std::string Text(const Parts&... parts) {
    std::ostringstream text;
    text.precision(7);
    (text << ... << parts);
    return text.str();
}

std::string Joined(const std::vector<std::string>& texts) {
    std::string joined;
    for (const std::string& text : texts)
        joined += (joined.empty() ? "" : "; ") + text;
    return joined;
}

}  // namespace

Drawing DumpNow() {
    Drawing drawing;
    for (const EntityHandle object : AllObjects()) {
        DumpedObject& read = drawing.emplace_back();
        read.colour = ColorEntry(GetObjColor(object)).name;
        ForEachOutline(object, [&](const Outline& outline) {
            Polyline points = outline.flattened(kJudgedFlatness);
            if (outline.closed())
                points.back() = points.front();
            read.outlines.push_back({outline.closed(), std::move(points)});
        });
    }
    return drawing;
}

Drawing NewObjects(const Drawing& before, const Drawing& after) {
    Drawing added;
    std::vector<bool> matched(before.size());
    for (const DumpedObject& object : after) {
        std::size_t i = 0;
        while (i < before.size() && (matched[i] || before[i] != object))
            ++i;
        if (i < before.size())
            matched[i] = true;
        else
            added.push_back(object);
    }
    return added;
}

GeosShape FilledShape(const DumpedObject& object) {
    std::vector<Polyline> rings;
    for (const DumpedOutline& outline : object.outlines)
        if (outline.closed)
            rings.push_back(outline.points);
    return GeosShape::evenOdd(rings);
}

GeosShape FilledShape(const Drawing& objects) {
    std::vector<GeosShape> shapes;
    for (const DumpedObject& object : objects)
        shapes.push_back(FilledShape(object));
    return shapes.size() == 1 ? shapes.front() : GeosShape::collection(shapes).unaryUnion();
}

double MeanDistance(const GeosShape& result, const GeosShape& expected, double length) {
    return result.xored(expected).area() / length;
}

Crossings FindCrossings(const Drawing& objects) {
    Crossings found;
    for (std::size_t i = 0; i < objects.size(); ++i)
        AddCrossings(objects[i], i, found);
    return found;
}

CommandRun RunCommand(Driver& driver, CommandId id, const Reply& reply) {
    CommandRun run{.before = DumpNow()};
    const std::size_t earlier = driver.messages().size();
    run.ok = driver.command(id, reply);
    run.messages.assign(driver.messages().begin() + static_cast<std::ptrdiff_t>(earlier), driver.messages().end());
    run.after = DumpNow();
    return run;
}

Judgement Judge(const CommandRun& run, const Expectation& expected) {
    const bool unchanged = run.after == run.before;
    if (unchanged && (!run.ok || !run.messages.empty()))
        return {Verdict::Refused, run.messages.empty() ? "failed" : Joined(run.messages)};
    if (!run.ok)
        return {Verdict::Wrong, "the step failed, yet the drawing changed"};

    const Drawing result = expected.onlyNewObjects ? NewObjects(run.before, run.after) : run.after;
    const GeosShape shape = FilledShape(result);
    const double distance = MeanDistance(shape, expected.shape, expected.length);
    if (!(distance <= kMeanDistanceLimit))
        return {Verdict::Wrong, Text("mean distance ", distance, " in: area ", shape.area(), ", GEOS ",
                                     expected.shape.area())};

    if (const Crossings crossings = FindCrossings(result); crossings.count > 0) {
        const Crossing& first = crossings.first.front();
        return {Verdict::Wrong, Text(crossings.count, " crossings of outlines, the first of outlines ", first.outline,
                                     " and ", first.other, " of object ", first.object, " at (", first.at.x, ", ",
                                     first.at.y, ")")};
    }

    if (expected.offset) {
        const auto& [source, wanted, tolerance] = *expected.offset;
        double worst = 0;
        Point worstVertex;
        for (const DumpedObject& object : result)
            for (const DumpedOutline& outline : object.outlines)
                for (const Point vertex : outline.points)
                    if (const double off = std::abs(source.distance(vertex) - wanted); off > worst)
                        std::tie(worst, worstVertex) = std::pair(off, vertex);
        if (worst > tolerance)
            return {Verdict::Wrong, Text("the vertex (", worstVertex.x, ", ", worstVertex.y, ") is ", worst,
                                         " in off the distance ", wanted)};
    }
    return {Verdict::Right, {}};
}

const char* VerdictName(Verdict verdict) {
    switch (verdict) {
    case Verdict::Right: return "right";
    case Verdict::Refused: return "refused";
    case Verdict::Wrong: return "wrong";
    }
    return "";
}

}  // namespace tavrix::test::oracle
