#include "oracle/judge.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <sstream>
#include <tuple>

#include "oracle/values.h"
#include "support/drawing.h"
#include "tavcore/colors.h"
#include "tavcore/messages.h"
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
    return a && b && std::min(*a, *b) < -kCrossingDepth && std::max(*a, *b) > kCrossingDepth;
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
            edges.push_back({points[i - 1], points[i], outline, Box::spanning(points[i - 1], points[i])});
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

std::string Joined(const std::vector<std::string>& texts) {
    std::string joined;
    for (const std::string& text : texts)
        joined += (joined.empty() ? "" : "; ") + text;
    return joined;
}

Box PointsBox(const Polyline& points) {
    Box box;
    for (const Point point : points)
        box.add(point);
    return box;
}

GeosShape RingShape(const DumpedOutline& outline) {
    return GeosShape::polygon(outline.points);
}

/// Each expected shape takes the result object nearest to it, in the order of their sizes; what is left over
/// on either side counts whole. Then each optional shape takes the nearest object left, where that lies
/// nearer to it than to nothing, and counts nothing where none does.
std::string CompareObjects(const Drawing& result, const Expectation& expected) {
    std::vector<GeosShape> got;
    for (const DumpedObject& object : result)
        got.push_back(FilledShape(object));
    std::vector<bool> taken(got.size());
    double apart = 0;
    // Left out, a shape that must be there counts whole, and one that may be left out nothing; but an object
    // taken for the latter no longer counts whole as left over, so it is taken only where it lies nearer to
    // the shape than to nothing.
    const auto match = [&](const std::vector<GeosShape>& shapes, bool optional) {
        std::vector<std::size_t> order(shapes.size());
        std::iota(order.begin(), order.end(), 0);
        std::ranges::sort(order, std::greater{}, [&](std::size_t i) { return shapes[i].area(); });
        for (const std::size_t i : order) {
            std::optional<std::size_t> best;
            double bestGain = optional ? 0 : -shapes[i].area();
            double bestApart = shapes[i].area();
            for (std::size_t j = 0; j < got.size(); ++j) {
                if (taken[j])
                    continue;
                const double area = got[j].xored(shapes[i]).area();
                if (const double gain = (optional ? got[j].area() : 0) - area; gain > bestGain)
                    std::tie(best, bestGain, bestApart) = std::tuple(j, gain, area);
            }
            if (best)
                taken[*best] = true;
            if (best || !optional)
                apart += bestApart;
        }
    };
    match(expected.objects, false);
    match(expected.optionalObjects, true);
    for (std::size_t j = 0; j < got.size(); ++j)
        if (!taken[j])
            apart += got[j].area();
    if (const double distance = apart / expected.length; !(distance <= kMeanDistanceLimit))
        return Text(got.size(), " objects for ", expected.objects.size(), " expected",
                    expected.optionalObjects.empty()
                        ? ""
                        : Text(" and ", expected.optionalObjects.size(), " that may be left out"),
                    "; mean distance ", distance, " in");
    return {};
}

/// Which side of the line an object lies on, 0 left and 1 right, or nothing when it reaches across.
std::optional<int> SideOf(const DumpedObject& object, Point from, Point to) {
    const Edge line{from, to, 0, {}};
    bool left = false;
    bool right = false;
    for (const DumpedOutline& outline : object.outlines)
        for (const Point point : outline.points) {
            const double side = SideDistance(line, point).value_or(0);
            left = left || side > kCrossingDepth;
            right = right || side < -kCrossingDepth;
        }
    if (left && right)
        return std::nullopt;
    return right ? 1 : 0;
}

std::string CompareCut(const Drawing& result, const Expectation::Cut& cut, double length) {
    std::array<std::vector<GeosShape>, 2> sides;
    double area = 0;
    for (std::size_t i = 0; i < result.size(); ++i) {
        const std::optional<int> side = SideOf(result[i], cut.from, cut.to);
        if (!side)
            return Text("object ", i, " reaches across the cut");
        sides[*side].push_back(FilledShape(result[i]));
        area += sides[*side].back().area();
    }
    for (int side = 0; side < 2; ++side) {
        const GeosShape filled = GeosShape::collection(sides[side]).unaryUnion();
        if (const double distance = MeanDistance(filled, cut.sides[side], length);
            !(distance <= kMeanDistanceLimit))
            return Text("on its ", side == 0 ? "left" : "right", " side the cut fills ", filled.area(),
                        ", GEOS ", cut.sides[side].area(), ": mean distance ", distance, " in");
    }
    if (const double distance = std::abs(area - cut.pieceArea) / length; !(distance <= kMeanDistanceLimit))
        return Text("the pieces fill ", area, " between them, GEOS ", cut.pieceArea);
    return {};
}

std::pair<double, Point> FarthestVertex(const Drawing& result, const GeosShape& bound) {
    std::pair<double, Point> farthest{0, {}};
    for (const DumpedObject& object : result)
        for (const DumpedOutline& outline : object.outlines) {
            const std::vector<double> distances = bound.distances(outline.points);
            for (std::size_t i = 0; i < distances.size(); ++i)
                if (distances[i] > farthest.first)
                    farthest = {distances[i], outline.points[i]};
        }
    return farthest;
}

/// Two closed outlines of one object whose areas differ by less than the mean distance allows, and that keep
/// within half a cutter's step of each other all the way round: cut twice. Pieces a few steps across that
/// share most of their sides, as a piece lying in a small hole, differ little on average but are two cuts.
std::string FindCoincidentOutlines(const Drawing& result) {
    constexpr double kBoxSlack = 1e-3;
    constexpr double kApart = 5e-4;
    const auto farthest = [](const DumpedOutline& from, const GeosShape& to) {
        const std::vector<double> distances = to.boundary().distances(from.points);
        return std::ranges::max(distances);
    };
    for (std::size_t k = 0; k < result.size(); ++k) {
        const std::vector<DumpedOutline>& outlines = result[k].outlines;
        for (std::size_t i = 0; i < outlines.size(); ++i)
            for (std::size_t j = i + 1; j < outlines.size(); ++j) {
                if (!outlines[i].closed || !outlines[j].closed)
                    continue;
                const Box a = PointsBox(outlines[i].points);
                const Box b = PointsBox(outlines[j].points);
                if (std::abs(a.left - b.left) > kBoxSlack || std::abs(a.right - b.right) > kBoxSlack ||
                    std::abs(a.bottom - b.bottom) > kBoxSlack || std::abs(a.top - b.top) > kBoxSlack)
                    continue;
                const GeosShape first = RingShape(outlines[i]);
                const GeosShape second = RingShape(outlines[j]);
                const double length = first.boundary().length() + second.boundary().length();
                if (first.xored(second).area() / length <= kMeanDistanceLimit &&
                    farthest(outlines[i], second) <= kApart && farthest(outlines[j], first) <= kApart)
                    return Text("outlines ", i, " and ", j, " of object ", k,
                                " run together: it is cut twice");
            }
    }
    return {};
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

Polyline VerticesAndMiddles(const Polyline& points) {
    Polyline found = points;
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
        found.push_back(Lerp(points[i], points[i + 1], 0.5));
    return found;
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

CommandRun RunSteps(Driver& driver, const std::function<bool()>& steps) {
    CommandRun run{.before = DumpNow()};
    const std::size_t earlier = driver.messages().size();
    run.ok = steps();
    run.messages.assign(driver.messages().begin() + static_cast<std::ptrdiff_t>(earlier),
                        driver.messages().end());
    run.after = DumpNow();
    return run;
}

CommandRun RunCommand(Driver& driver, CommandId id, const Reply& reply) {
    return RunSteps(driver, [&] { return driver.command(id, reply); });
}

namespace {

Judgement Assess(const CommandRun& run, const Expectation& expected) {
    const bool unchanged = run.after == run.before;
    if (unchanged && (!run.ok || !run.messages.empty())) {
        // A refusal may not say that nothing would be left where GEOS leaves what no tolerance takes away.
        const bool saysNothingLeft =
            std::ranges::find(run.messages, TextOf(EditError::NothingLeft)) != run.messages.end();
        if (saysNothingLeft && !expected.objects.empty())
            return {Verdict::Wrong, Text("it says that nothing would be left, but GEOS leaves ",
                                         expected.objects.size(), " objects")};
        if (saysNothingLeft && expected.shape &&
            !(expected.shape->area() / expected.length <= kMeanDistanceLimit))
            return {Verdict::Wrong, Text("it says that nothing would be left, but GEOS leaves ",
                                         expected.shape->area(), " sq in")};
        return {Verdict::Refused, run.messages.empty() ? "failed" : Joined(run.messages)};
    }
    if (!run.ok)
        return {Verdict::Wrong, "the step failed, yet the drawing changed"};

    const Drawing result = expected.onlyNewObjects ? NewObjects(run.before, run.after) : run.after;
    const GeosShape filled = FilledShape(result);
    if (expected.shape)
        if (const double distance = MeanDistance(filled, *expected.shape, expected.length);
            !(distance <= kMeanDistanceLimit))
            return {Verdict::Wrong, Text("mean distance ", distance, " in: area ", filled.area(), ", GEOS ",
                                         expected.shape->area())};
    if (!expected.objects.empty() || !expected.optionalObjects.empty())
        if (std::string fault = CompareObjects(result, expected); !fault.empty())
            return {Verdict::Wrong, fault};
    if (expected.cut)
        if (std::string fault = CompareCut(result, *expected.cut, expected.length); !fault.empty())
            return {Verdict::Wrong, fault};
    if (expected.within)
        if (const auto [far, vertex] = FarthestVertex(result, *expected.within); far > kJudgedFlatness)
            return {Verdict::Wrong,
                    Text("the vertex (", vertex.x, ", ", vertex.y, ") lies ", far, " in outside the bound")};
    if (expected.covering)
        if (const GeosShape left = expected.covering->minus(filled);
            !(left.area() / expected.length <= kMeanDistanceLimit)) {
            const Point at = left.pointOn();
            return {Verdict::Wrong, Text("it leaves out what it must fill: ", left.area() / expected.length,
                                         " in of mean distance, such as (", at.x, ", ", at.y, ")")};
        }
    if (expected.apartFrom)
        if (const double overlap = filled.intersected(*expected.apartFrom).area() / expected.length;
            !(overlap <= kMeanDistanceLimit))
            return {Verdict::Wrong,
                    Text("it fills what it must leave free: ", overlap, " in of mean distance")};

    // An object that the command left as it was is the user's own, however its outlines cross.
    if (const Crossings crossings = FindCrossings(NewObjects(run.before, result)); crossings.count > 0) {
        const Crossing& first = crossings.first.front();
        return {Verdict::Wrong, Text(crossings.count, " crossings of outlines, the first of outlines ",
                                     first.outline, " and ", first.other, " of object ", first.object,
                                     " at (", first.at.x, ", ", first.at.y, ")")};
    }
    if (expected.noCoincidentOutlines)
        if (std::string fault = FindCoincidentOutlines(result); !fault.empty())
            return {Verdict::Wrong, fault};

    if (expected.offset) {
        const auto& [source, wanted, tolerance, alternatives] = *expected.offset;
        for (const DumpedObject& object : result)
            for (const DumpedOutline& outline : object.outlines) {
                const Polyline points = VerticesAndMiddles(outline.points);
                const std::vector<double> distances = source.distances(points);
                std::vector<std::vector<double>> others;
                for (const GeosShape& alternative : alternatives)
                    others.push_back(alternative.distances(points));
                const auto offFrom = [&](std::size_t i) {
                    double off = std::abs(distances[i] - wanted);
                    for (const std::vector<double>& other : others)
                        off = std::min(off, std::abs(other[i] - wanted));
                    return off;
                };
                for (std::size_t i = 0; i < distances.size(); ++i)
                    if (const double off = offFrom(i); off > tolerance)
                        return {Verdict::Wrong, Text("the point (", points[i].x, ", ", points[i].y, ") is ",
                                                     off, " in off the distance ", wanted)};
            }
    }
    return {Verdict::Right, {}};
}

}  // namespace

Judgement Judge(const CommandRun& run, const Expectation& expected) {
    Judgement judgement = Assess(run, expected);
    if (judgement.verdict != Verdict::Wrong)
        return judgement;
    // Where the result's outlines coincide with the expected ones but for a unit in the last place, GEOS's
    // quick overlays can count the area that the two share twice and so call a right result wrong. A result
    // found wrong is measured again with robust overlays, which cost too much to measure every result with.
    const SnapRoundedOverlays robust;
    return Assess(run, expected);
}

const char* VerdictName(Verdict verdict) {
    switch (verdict) {
    case Verdict::Right: return "right";
    case Verdict::Refused: return "refused";
    case Verdict::Wrong: return "wrong";
    case Verdict::Unjudged: return "unjudged";
    }
    return "";
}

}  // namespace tavrix::test::oracle
