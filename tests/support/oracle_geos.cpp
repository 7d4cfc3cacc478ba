#include "support/oracle_geos.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>

#include <geos_c.h>

#include "tavcore/box.h"
#include "tavcore/curve_maths.h"
#include "tavcore/maths.h"

namespace tavrix::test {
namespace {

struct Session {
    Session() {
        GEOSContext_setErrorMessageHandler_r(
            handle, [](const char* message, void* self) { static_cast<Session*>(self)->error = message; },
            this);
    }
    ~Session() { GEOS_finish_r(handle); }

    GEOSContextHandle_t handle = GEOS_init_r();
    std::string error;
    /// How many `SnapRoundedOverlays` are open.
    int snapRounding = 0;
};

Session& TheSession() {
    static Session session;
    return session;
}

GEOSContextHandle_t Geos() {
    return TheSession().handle;
}

void Require(bool succeeded) {
    if (!succeeded)
        throw std::runtime_error("GEOS: " + TheSession().error);
}

GEOSCoordSequence* Sequence(std::span<const Point> points) {
    GEOSCoordSequence* sequence = GEOSCoordSeq_create_r(Geos(), points.size(), 2);
    for (unsigned i = 0; i < points.size(); ++i)
        GEOSCoordSeq_setXY_r(Geos(), sequence, i, points[i].x, points[i].y);
    return sequence;
}

/// Calls a function of GEOS that writes one number through its last argument.
template <class Function, class... Arguments>
double Measure(Function function, Arguments... arguments) {
    double value = 0;
    Require(function(Geos(), arguments..., &value) == 1);
    return value;
}

/// Where GEOS finds its floating-point noding inconsistent, as it can with outlines a millionth of an inch
/// apart, or where a `SnapRoundedOverlays` asks for it, it overlays on a grid this fine, in inches: far below
/// any tolerance of the tests.
constexpr double kFallbackGrid = 1e-10;

bool SnapRounding() {
    return TheSession().snapRounding > 0;
}

/// The areas of a result, without the lines and points that an overlay of areas can leave where they touch.
GEOSGeometry* AreasOf(GEOSGeometry* result) {
    if (!result || GEOSGeomTypeId_r(Geos(), result) != GEOS_GEOMETRYCOLLECTION)
        return result;
    std::vector<GEOSGeometry*> areas;
    for (int i = 0; i < GEOSGetNumGeometries_r(Geos(), result); ++i)
        if (const GEOSGeometry* part = GEOSGetGeometryN_r(Geos(), result, i);
            GEOSGeom_getDimensions_r(Geos(), part) == 2)
            areas.push_back(GEOSGeom_clone_r(Geos(), part));
    GEOSGeom_destroy_r(Geos(), result);
    GEOSGeometry* collected = GEOSGeom_createCollection_r(Geos(), GEOS_GEOMETRYCOLLECTION, areas.data(),
                                                          static_cast<unsigned>(areas.size()));
    GEOSGeometry* united = GEOSUnaryUnion_r(Geos(), collected);
    GEOSGeom_destroy_r(Geos(), collected);
    return united;
}

template <class Floating, class OnGrid>
GEOSGeometry* Overlay(Floating floating, OnGrid onGrid, const GEOSGeometry* a, const GEOSGeometry* b) {
    GEOSGeometry* result = SnapRounding() ? nullptr : floating(Geos(), a, b);
    if (!result)
        result = onGrid(Geos(), a, b, kFallbackGrid);
    if (!result) {
        // Where even that fails, an operand is no valid area, as a buffer can come out with a ring that
        // touches itself along a side; mended, each fills what it filled.
        GEOSGeometry* validA = GEOSMakeValid_r(Geos(), a);
        GEOSGeometry* validB = GEOSMakeValid_r(Geos(), b);
        if (validA && validB)
            result = onGrid(Geos(), validA, validB, kFallbackGrid);
        GEOSGeom_destroy_r(Geos(), validA);
        GEOSGeom_destroy_r(Geos(), validB);
    }
    const bool areas = GEOSGeom_getDimensions_r(Geos(), a) == 2 && GEOSGeom_getDimensions_r(Geos(), b) == 2;
    return areas ? AreasOf(result) : result;
}

/// A quarter circle of a buffer takes this many segments.
constexpr int kQuarterSegments = 64;

/// The vertices of each line of a shape and of each outline of its areas, in order; an outline repeats its
/// first vertex.
void AddChains(const GEOSGeometry* geometry, std::vector<Polyline>& chains) {
    switch (GEOSGeomTypeId_r(Geos(), geometry)) {
    case GEOS_POINT: return;
    case GEOS_LINESTRING:
    case GEOS_LINEARRING: {
        const GEOSCoordSequence* sequence = GEOSGeom_getCoordSeq_r(Geos(), geometry);
        unsigned size = 0;
        Require(GEOSCoordSeq_getSize_r(Geos(), sequence, &size) == 1);
        Polyline& chain = chains.emplace_back(size);
        for (unsigned i = 0; i < size; ++i)
            Require(GEOSCoordSeq_getXY_r(Geos(), sequence, i, &chain[i].x, &chain[i].y) == 1);
        return;
    }
    case GEOS_POLYGON:
        AddChains(GEOSGetExteriorRing_r(Geos(), geometry), chains);
        for (int hole = 0; hole < GEOSGetNumInteriorRings_r(Geos(), geometry); ++hole)
            AddChains(GEOSGetInteriorRingN_r(Geos(), geometry, hole), chains);
        return;
    default:
        for (int i = 0; i < GEOSGetNumGeometries_r(Geos(), geometry); ++i)
            AddChains(GEOSGetGeometryN_r(Geos(), geometry, i), chains);
    }
}

std::vector<Polyline> ChainsOf(const GEOSGeometry* geometry) {
    std::vector<Polyline> chains;
    AddChains(geometry, chains);
    return chains;
}

/// A side of a buffer strays where it lies farther or nearer than the distance from the edges by more than
/// this, in inches, beyond the sagitta of a round join's chord.
constexpr double kSideStray = 1e-5;

/// How much farther round than where a buffer may be wrong its area is made again, as a share of the
/// distance.
constexpr double kWindowOverlap = 0.1;

GEOSGeometry* MultiLine(const std::vector<Polyline>& chains) {
    std::vector<GEOSGeometry*> lines;
    for (const Polyline& chain : chains)
        if (chain.size() > 1)
            lines.push_back(GEOSGeom_createLineString_r(Geos(), Sequence(chain)));
    return GEOSGeom_createCollection_r(Geos(), GEOS_MULTILINESTRING, lines.data(),
                                       static_cast<unsigned>(lines.size()));
}

/// How far from each of the sides that stray a buffer may be wrong. Grown, it holds points farther than the
/// distance from the edges; the way on from one, away from them, along which that distance grows as fast as
/// one goes, leaves through such a side within the most by which the side lies too far. Shrunk, it leaves out
/// points within the distance of a corner that the simplification cut off, behind the side: the side lies
/// the distance from the chord across the corner, and the corner no farther behind the chord than the side
/// lies too near.
std::vector<double> WrongReaches(const GeosShape& edges, const std::vector<Line>& sides, double distance) {
    constexpr int kSamples = 64;
    std::vector<Point> samples;
    for (const Line& side : sides)
        for (int k = 0; k <= kSamples; ++k)
            samples.push_back(Lerp(side.start, side.end, static_cast<double>(k) / kSamples));
    const std::vector<double> found = edges.distances(samples);
    std::vector<double> reaches;
    for (std::size_t i = 0; i < sides.size(); ++i) {
        const auto first = found.begin() + static_cast<std::ptrdiff_t>(i * (kSamples + 1));
        double farthest = 0;
        std::for_each(first, first + kSamples + 1,
                      [&](double at) { farthest = std::max(farthest, std::abs(at - std::abs(distance))); });
        // Between the samples the distance changes no faster than one goes along the side.
        const double between = Distance(sides[i].start, sides[i].end) / (2 * kSamples);
        reaches.push_back(farthest + between + (distance < 0 ? 2 * std::abs(distance) : 0));
    }
    return reaches;
}

/// The points within `margin` of a side that strays, as far as a rectangle round it holds them.
struct Window {
    Line side;
    double margin = 0;

    /// Of the rectangle grown by `more`.
    std::array<Point, 4> corners(double more) const {
        const Point along = Normalized(side.end - side.start) * (margin + more);
        const Point across = LeftNormal(along);
        return {side.start - along - across, side.end + along - across, side.end + along + across,
                side.start - along + across};
    }
};

/// How near two segments come to each other.
double SegmentsApart(const Line& a, const Line& b) {
    const auto side = [](const Line& line, Point point) {
        return Cross(line.end - line.start, point - line.start);
    };
    if (side(a, b.start) * side(a, b.end) < 0 && side(b, a.start) * side(b, a.end) < 0)
        return 0;
    return std::min({NearestPointOnSegment(a, b.start).distance, NearestPointOnSegment(a, b.end).distance,
                     NearestPointOnSegment(b, a.start).distance, NearestPointOnSegment(b, a.end).distance});
}

/// The arc of `turn` radians about `centre` from `centre + start`, in steps of at most those of a buffer's
/// round joins, or in one for a bevel, and before it the centre unless the arc is a whole circle.
Polyline Fan(Point centre, Point start, double turn, GeosShape::Join join = GeosShape::Join::Round) {
    const int steps =
        join == GeosShape::Join::Bevel
            ? 1
            : std::max(1, static_cast<int>(std::ceil(std::abs(turn) / (kPi / (2 * kQuarterSegments)))));
    Polyline points;
    if (std::abs(turn) < 2 * kPi)
        points.push_back(centre);
    for (int k = 0; k <= steps; ++k) {
        const double angle = turn * k / steps;
        points.push_back(centre + Point{start.x * std::cos(angle) - start.y * std::sin(angle),
                                        start.x * std::sin(angle) + start.y * std::cos(angle)});
    }
    return points;
}

Polyline WithoutRepeats(const Polyline& given) {
    Polyline chain;
    for (const Point point : given)
        if (chain.empty() || point != chain.back())
            chain.push_back(point);
    return chain;
}

/// Each turn of a chain without repeated points, as `visit(vertex, normal, turn)`: the normal of the
/// segment before the vertex, of unit length, on the outer side of the turn, where the rectangles that
/// the two segments sweep part, and the turn in radians, positive to the left.
template <class Visit>
void ForEachOuterTurn(const Polyline& chain, Visit visit) {
    if (chain.size() < 2)
        return;
    const std::size_t segments = chain.size() - 1;
    const auto direction = [&](std::size_t i) { return Normalized(chain[i + 1] - chain[i]); };
    const bool closed = chain.front() == chain.back();
    for (std::size_t i = closed ? 0 : 1; i < segments; ++i) {
        const Point in = direction(i == 0 ? segments - 1 : i - 1);
        const Point out = direction(i);
        const double turn = std::atan2(Cross(in, out), Dot(in, out));
        // The outer side's normal turns with the direction.
        if (turn != 0)
            visit(chain[i], turn > 0 ? Point{in.y, -in.x} : LeftNormal(in), turn);
    }
}

/// What the chains sweep within `reach`, near where `near` says, as pieces that GEOS unites without
/// simplifying anything: a rectangle across each segment, a wedge on the outer side of each turn, and a
/// disc at each end of a line. Every point within the reach is in one: its nearest point of the chains lies
/// within a segment, and it lies in the segment's rectangle, or at a vertex, and it lies in the vertex's
/// wedge or disc. With bevelled corners, each wedge is cut off by its chord.
template <class Near>
std::vector<GeosShape> SweptPieces(const std::vector<Polyline>& chains, double reach, Near near,
                                   GeosShape::Join join = GeosShape::Join::Round) {
    std::vector<GeosShape> pieces;
    for (const Polyline& given : chains) {
        const Polyline chain = WithoutRepeats(given);
        if (chain.size() < 2)
            continue;
        for (std::size_t i = 0; i + 1 < chain.size(); ++i) {
            if (!near(Line{chain[i], chain[i + 1]}))
                continue;
            const Point across = LeftNormal(Normalized(chain[i + 1] - chain[i])) * reach;
            pieces.push_back(GeosShape::polygon(std::array{chain[i] + across, chain[i] - across,
                                                           chain[i + 1] - across, chain[i + 1] + across}));
        }
        ForEachOuterTurn(chain, [&](Point at, Point outer, double turn) {
            if (near(Line{at, at}))
                pieces.push_back(GeosShape::polygon(Fan(at, outer * reach, turn, join)));
        });
        const bool closed = chain.front() == chain.back();
        if (!closed)
            for (const Point end : {chain.front(), chain.back()})
                if (near(Line{end, end}))
                    pieces.push_back(GeosShape::polygon(Fan(end, Point{reach, 0}, 2 * kPi)));
    }
    return pieces;
}

/// The directed Hausdorff distance. GEOS's own is quadratic, which fine polylines cannot afford.
double FarthestVertex(const GEOSGeometry* vertices, const GEOSGeometry* lines) {
    GEOSGeometry* points = GEOSGeom_extractUniquePoints_r(Geos(), vertices);
    const GEOSPreparedGeometry* index = GEOSPrepare_r(Geos(), lines);
    double farthest = 0;
    for (int i = 0; i < GEOSGetNumGeometries_r(Geos(), points); ++i)
        farthest =
            std::max(farthest, Measure(GEOSPreparedDistance_r, index, GEOSGetGeometryN_r(Geos(), points, i)));
    GEOSPreparedGeom_destroy_r(Geos(), index);
    GEOSGeom_destroy_r(Geos(), points);
    return farthest;
}

/// The rings that a closed ring makes once every side that it runs along an even number of times, either
/// way, is taken out, as a bridge to a hole that runs there and back: the even-odd rule does not see such
/// sides, though GEOS's mending would. Each ring is walked until it comes back to a corner that it has
/// passed, so that the rings meet only at corners. Nothing when no side repeats.
std::optional<std::vector<Polyline>> WithoutRepeatedSides(std::span<const Point> ring) {
    using Corner = std::pair<double, double>;
    using Side = std::pair<Corner, Corner>;
    const auto corner = [](Point point) { return Corner{point.x, point.y}; };
    const auto side = [&](std::size_t i) {
        const Corner a = corner(ring[i]);
        const Corner b = corner(ring[i + 1]);
        return a < b ? Side{a, b} : Side{b, a};
    };
    std::map<Side, int> times;
    for (std::size_t i = 0; i + 1 < ring.size(); ++i)
        if (ring[i] != ring[i + 1])
            ++times[side(i)];
    if (std::ranges::all_of(times, [](const auto& entry) { return entry.second == 1; }))
        return std::nullopt;

    std::vector<std::pair<Point, Point>> kept;
    std::map<Corner, std::vector<std::size_t>> sidesAt;
    for (std::size_t i = 0; i + 1 < ring.size(); ++i) {
        if (ring[i] == ring[i + 1])
            continue;
        int& count = times[side(i)];
        if (count % 2 == 1) {
            sidesAt[corner(ring[i])].push_back(kept.size());
            sidesAt[corner(ring[i + 1])].push_back(kept.size());
            kept.emplace_back(ring[i], ring[i + 1]);
        }
        count = 0;
    }
    std::vector<bool> used(kept.size(), false);
    const auto unusedAt = [&](Point at) -> std::optional<std::size_t> {
        for (const std::size_t index : sidesAt[corner(at)])
            if (!used[index])
                return index;
        return std::nullopt;
    };
    std::vector<Polyline> rings;
    for (std::size_t first = 0; first < kept.size(); ++first) {
        if (used[first])
            continue;
        Polyline path{kept[first].first};
        std::map<Corner, std::size_t> onPath{{corner(path.front()), 0}};
        Point at = path.front();
        while (const std::optional<std::size_t> next = unusedAt(at)) {
            used[*next] = true;
            at = kept[*next].first == at ? kept[*next].second : kept[*next].first;
            if (const auto passed = onPath.find(corner(at)); passed != onPath.end()) {
                const std::size_t from = passed->second;
                Polyline& closed =
                    rings.emplace_back(path.begin() + static_cast<std::ptrdiff_t>(from), path.end());
                closed.push_back(at);
                for (std::size_t i = from + 1; i < path.size(); ++i)
                    onPath.erase(corner(path[i]));
                path.resize(from + 1);
            } else {
                onPath.emplace(corner(at), path.size());
                path.push_back(at);
            }
        }
    }
    return rings;
}

}  // namespace

SnapRoundedOverlays::SnapRoundedOverlays() {
    ++TheSession().snapRounding;
}

SnapRoundedOverlays::~SnapRoundedOverlays() {
    --TheSession().snapRounding;
}

GeosShape::GeosShape(GEOSGeom_t* geometry)
    : geometry_(geometry, [](GEOSGeom_t* owned) { GEOSGeom_destroy_r(Geos(), owned); }) {
    Require(geometry);
}

GeosShape::GeosShape() : GeosShape(GEOSGeom_createEmptyPolygon_r(Geos())) {}

GeosShape GeosShape::polygon(std::span<const Point> ring) {
    Polyline closed(ring.begin(), ring.end());
    if (!closed.empty() && closed.front() != closed.back())
        closed.push_back(closed.front());
    if (closed.size() < 4)
        return {};
    if (const std::optional<std::vector<Polyline>> rings = WithoutRepeatedSides(closed))
        return evenOdd(*rings);
    GEOSGeometry* shell = GEOSGeom_createLinearRing_r(Geos(), Sequence(closed));
    Require(shell);
    const GeosShape drawn(GEOSGeom_createPolygon_r(Geos(), shell, nullptr, 0));
    if (GEOSisValid_r(Geos(), drawn.geometry_.get()) == 1)
        return drawn;
    // Mending can leave stray lines beside the areas; a buffer of no width drops them.
    return GeosShape(GEOSMakeValid_r(Geos(), drawn.geometry_.get())).buffered(0);
}

GeosShape GeosShape::evenOdd(std::span<const Polyline> rings) {
    if (rings.size() < 2)
        return rings.empty() ? GeosShape() : polygon(rings.front());
    const std::size_t half = rings.size() / 2;
    return evenOdd(rings.first(half)).xored(evenOdd(rings.subspan(half)));
}

GeosShape GeosShape::polyline(std::span<const Point> points) {
    return GeosShape(GEOSGeom_createLineString_r(Geos(), Sequence(points)));
}

GeosShape GeosShape::united(const GeosShape& other) const {
    return GeosShape(Overlay(GEOSUnion_r, GEOSUnionPrec_r, geometry_.get(), other.geometry_.get()));
}

GeosShape GeosShape::collection(std::span<const GeosShape> shapes) {
    std::vector<GEOSGeometry*> copies;
    for (const GeosShape& shape : shapes)
        copies.push_back(GEOSGeom_clone_r(Geos(), shape.geometry_.get()));
    return GeosShape(GEOSGeom_createCollection_r(Geos(), GEOS_GEOMETRYCOLLECTION, copies.data(),
                                                 static_cast<unsigned>(copies.size())));
}

GeosShape GeosShape::unaryUnion() const {
    if (GEOSGeometry* united = SnapRounding() ? nullptr : GEOSUnaryUnion_r(Geos(), geometry_.get()))
        return GeosShape(united);
    return GeosShape(GEOSUnaryUnionPrec_r(Geos(), geometry_.get(), kFallbackGrid));
}

GeosShape GeosShape::snapped(double grid) const {
    return GeosShape(GEOSGeom_setPrecision_r(Geos(), geometry_.get(), grid, 0));
}

GeosShape GeosShape::minus(const GeosShape& other) const {
    return GeosShape(Overlay(GEOSDifference_r, GEOSDifferencePrec_r, geometry_.get(), other.geometry_.get()));
}

GeosShape GeosShape::intersected(const GeosShape& other) const {
    const GeosShape common(
        Overlay(GEOSIntersection_r, GEOSIntersectionPrec_r, geometry_.get(), other.geometry_.get()));
    // Areas that also touch somewhere give a mixed collection, which further operations would refuse.
    const bool mixed = GEOSGeomTypeId_r(Geos(), common.geometry_.get()) == GEOS_GEOMETRYCOLLECTION;
    return mixed && common.area() > 0 ? common.buffered(0) : common;
}

GeosShape GeosShape::xored(const GeosShape& other) const {
    return GeosShape(
        Overlay(GEOSSymDifference_r, GEOSSymDifferencePrec_r, geometry_.get(), other.geometry_.get()));
}

GeosShape GeosShape::buffered(double distance, Join join, Cap cap, double mitreLimit) const {
    if (GEOSGeometry* grown =
            GEOSBufferWithStyle_r(Geos(), geometry_.get(), distance, kQuarterSegments, static_cast<int>(cap),
                                  static_cast<int>(join), mitreLimit))
        return GeosShape(grown);
    // GEOS's buffer of an area can fail to build its result, even on a fine grid, where the band round the
    // area's boundary builds: the area grown or shrunk is the area with that band added or taken off.
    Require(GEOSGeom_getDimensions_r(Geos(), geometry_.get()) == 2 && distance != 0);
    const GeosShape band = boundary().buffered(std::abs(distance), join, cap, mitreLimit);
    return distance > 0 ? united(band) : minus(band);
}

namespace {

/// An area shrunk by `reach`, each of its parts by itself. Parts meet at most at points, so a point deeper
/// than the reach in their union is so in the part that holds it; and GEOS, buffering them together, can
/// drop a hole of one part that it keeps when it buffers that part alone.
GeosShape ShrunkPartByPart(const GeosShape& area, double reach) {
    std::vector<GeosShape> shrunk;
    for (const GeosShape& part : area.parts())
        shrunk.push_back(part.buffered(-reach));
    return GeosShape::collection(shrunk).unaryUnion();
}

/// Whether a side of an area's outlines lies, at its middle, farther than `reach` from the lines.
bool FartherSides(const GeosShape& area, const GeosShape& lines, double reach) {
    std::vector<Point> middles;
    for (const Polyline& chain : area.chains())
        for (std::size_t i = 0; i + 1 < chain.size(); ++i)
            middles.push_back(Lerp(chain[i], chain[i + 1], 0.5));
    return std::ranges::any_of(lines.distances(middles),
                               [&](double found) { return found - reach > kSideStray; });
}

}  // namespace

GeosShape GeosShape::sweptRound(double distance) const {
    const double reach = std::abs(distance);
    if (reach == 0)
        return buffered(distance);
    // Grown, the buffer can also fill in a place that the growth closes off, farther from the edges than
    // the distance, and then no side of it shows that. Of an area without lines, such a place is what is
    // left of the room round the area shrunk by the distance, and GEOS errs the other way there: it only
    // fills in too much.
    const int type = GEOSGeomTypeId_r(Geos(), geometry_.get());
    const bool area = type == GEOS_POLYGON || type == GEOS_MULTIPOLYGON;
    GeosShape buffer = distance < 0 && area ? ShrunkPartByPart(*this, reach) : buffered(distance);
    const std::vector<Polyline> edges = ChainsOf(geometry_.get());
    const GeosShape lines(MultiLine(edges));
    if (distance > 0 && area) {
        const double x0 = Measure(GEOSGeom_getXMin_r, buffer.geometry_.get()) - reach;
        const double y0 = Measure(GEOSGeom_getYMin_r, buffer.geometry_.get()) - reach;
        const double x1 = Measure(GEOSGeom_getXMax_r, buffer.geometry_.get()) + reach;
        const double y1 = Measure(GEOSGeom_getYMax_r, buffer.geometry_.get()) + reach;
        const GeosShape room =
            polygon(std::array{Point{x0, y0}, Point{x1, y0}, Point{x1, y1}, Point{x0, y1}}).minus(*this);
        buffer = buffer.minus(ShrunkPartByPart(room, reach));
        // Shrinking the room, GEOS can also drop a piece of it that the shrinking cuts off from the rest,
        // and then the buffer keeps a pocket filled whose sides lie farther from the edges than the
        // distance. Shrunk by half the distance twice, which is the same, the room keeps that piece.
        if (FartherSides(buffer, lines, reach))
            buffer = buffer.minus(ShrunkPartByPart(ShrunkPartByPart(room, reach / 2), reach / 2));
    }

    // Each side of the buffer lies the distance from the edges, a chord of a round join no nearer than its
    // sagitta. Where one strays, the simplification has filled in or cut off what lies behind it.
    std::vector<Line> sides;
    std::vector<Point> middles;
    for (const Polyline& chain : ChainsOf(buffer.geometry_.get()))
        for (std::size_t i = 0; i + 1 < chain.size(); ++i) {
            sides.push_back({chain[i], chain[i + 1]});
            middles.push_back(Lerp(chain[i], chain[i + 1], 0.5));
        }
    const std::vector<double> found = lines.distances(middles);
    std::vector<Line> strays;
    for (std::size_t i = 0; i < sides.size(); ++i) {
        const double length = Distance(sides[i].start, sides[i].end);
        const double off = found[i] - reach;
        if (off > kSideStray || off < -length * length / (8 * reach) - kSideStray)
            strays.push_back(sides[i]);
    }
    std::vector<Window> windows;
    const std::vector<double> margins = WrongReaches(lines, strays, distance);
    for (std::size_t i = 0; i < strays.size(); ++i)
        windows.push_back({strays[i], margins[i]});
    if (windows.empty())
        return buffer;

    // Within the windows, the area comes from what the edges nearby sweep. That is taken from a little
    // farther round, where it agrees with the buffer, so that the two overlap: where they only met, the
    // slightest difference of their seams could leave a crack, which a later buffer would open up.
    const double overlap = kWindowOverlap * reach;
    const auto panes = [&](double more) {
        std::vector<GeosShape> found;
        for (const Window& window : windows)
            found.push_back(polygon(window.corners(more)));
        return collection(found).unaryUnion();
    };
    const GeosShape wrong = panes(0);
    const GeosShape rebuilt = panes(overlap);
    const auto near = [&](const Line& segment) {
        return std::ranges::any_of(windows, [&](const Window& window) {
            return SegmentsApart(segment, window.side) <= window.margin + overlap + reach;
        });
    };
    const GeosShape swept = collection(SweptPieces(edges, reach, near)).unaryUnion();
    // Only the areas have an inside; lines lie within what they sweep.
    const GeosShape areas(AreasOf(GEOSGeom_clone_r(Geos(), geometry_.get())));
    if (distance > 0)
        return buffer.minus(wrong).united(areas.united(swept).intersected(rebuilt));
    // Shrunk, what is made again may take in a place nearer an edge than the distance where that edge lies
    // beyond the windows' reach; nothing that near stays. GEOS's buffer of the edges would stray where the
    // area's did, so what they sweep is pieced together here too, from the edges that come near enough.
    const GeosShape remade = buffer.minus(wrong).united(areas.minus(swept).intersected(rebuilt));
    const GeosShape added = remade.minus(buffer);
    if (added.area() <= 0)
        return buffer;
    const double margin = reach - kSideStray;
    const Box room = Box{Measure(GEOSGeom_getXMin_r, added.geometry_.get()),
                         Measure(GEOSGeom_getYMin_r, added.geometry_.get()),
                         Measure(GEOSGeom_getXMax_r, added.geometry_.get()),
                         Measure(GEOSGeom_getYMax_r, added.geometry_.get())}
                         .grown(margin);
    const auto reaches = [&](const Line& segment) {
        return BoxesOverlap(Box::spanning(segment.start, segment.end), room);
    };
    return buffer.united(added.minus(collection(SweptPieces(edges, margin, reaches)).unaryUnion()));
}

GeosShape GeosShape::sweptBevelled(double distance) const {
    Require(distance > 0 && GEOSGeom_getDimensions_r(Geos(), geometry_.get()) == 2);
    // A round corner adds to the bevelled growth only the circle's segment beyond its chord, where neither
    // the area nor a piece that an edge sweeps bevelled covers it. A turn within one step of a round
    // corner has only its chord in the round growth too.
    const std::vector<Polyline> edges = ChainsOf(geometry_.get());
    std::vector<GeosShape> caps;
    std::vector<Box> boxes;
    for (const Polyline& chain : edges)
        ForEachOuterTurn(WithoutRepeats(chain), [&](Point at, Point outer, double turn) {
            Polyline arc = Fan(at, outer * distance, turn);
            arc.erase(arc.begin());
            if (arc.size() < 3)
                return;
            caps.push_back(polygon(arc));
            boxes.push_back(Box::spanning(at, at).grown(distance));
        });
    const GeosShape round = sweptRound(distance);
    if (caps.empty())
        return round;
    const auto near = [&](const Line& segment) {
        const Box swept = Box::spanning(segment.start, segment.end).grown(distance);
        return std::ranges::any_of(boxes, [&](const Box& box) { return BoxesOverlap(swept, box); });
    };
    const GeosShape areas(AreasOf(GEOSGeom_clone_r(Geos(), geometry_.get())));
    const GeosShape kept =
        areas.united(collection(SweptPieces(edges, distance, near, Join::Bevel)).unaryUnion());
    return round.minus(collection(caps).unaryUnion().minus(kept));
}

GeosShape GeosShape::roundBuffer(double distance, int quarterSegments) const {
    return GeosShape(GEOSBuffer_r(Geos(), geometry_.get(), distance, quarterSegments));
}

GeosShape GeosShape::boundary() const {
    return GeosShape(GEOSBoundary_r(Geos(), geometry_.get()));
}

GeosShape GeosShape::translated(Point by) const {
    const auto shift = [](double* x, double* y, void* data) {
        const Point& move = *static_cast<const Point*>(data);
        *x += move.x;
        *y += move.y;
        return 1;
    };
    return GeosShape(GEOSGeom_transformXY_r(Geos(), geometry_.get(), shift, &by));
}

double GeosShape::area() const {
    return Measure(GEOSArea_r, geometry_.get());
}

double GeosShape::diagonal() const {
    const double width =
        Measure(GEOSGeom_getXMax_r, geometry_.get()) - Measure(GEOSGeom_getXMin_r, geometry_.get());
    const double height =
        Measure(GEOSGeom_getYMax_r, geometry_.get()) - Measure(GEOSGeom_getYMin_r, geometry_.get());
    return std::hypot(width, height);
}

double GeosShape::length() const {
    return Measure(GEOSLength_r, geometry_.get());
}

double GeosShape::hausdorffDistance(const GeosShape& other) const {
    const auto linesOf = [](const GeosShape& shape) { return shape.area() > 0 ? shape.boundary() : shape; };
    const GeosShape a = linesOf(*this);
    const GeosShape b = linesOf(other);
    return std::max(FarthestVertex(a.geometry_.get(), b.geometry_.get()),
                    FarthestVertex(b.geometry_.get(), a.geometry_.get()));
}

double GeosShape::distance(Point point) const {
    const GeosShape probe(GEOSGeom_createPointFromXY_r(Geos(), point.x, point.y));
    return Measure(GEOSDistance_r, geometry_.get(), probe.geometry_.get());
}

std::vector<double> GeosShape::distances(std::span<const Point> points) const {
    const GEOSPreparedGeometry* index = GEOSPrepare_r(Geos(), geometry_.get());
    std::vector<double> found;
    for (const Point point : points) {
        const GeosShape probe(GEOSGeom_createPointFromXY_r(Geos(), point.x, point.y));
        found.push_back(Measure(GEOSPreparedDistance_r, index, probe.geometry_.get()));
    }
    GEOSPreparedGeom_destroy_r(Geos(), index);
    return found;
}

int GeosShape::partCount() const {
    return GEOSisEmpty_r(Geos(), geometry_.get()) == 1 ? 0 : GEOSGetNumGeometries_r(Geos(), geometry_.get());
}

std::vector<GeosShape> GeosShape::parts() const {
    std::vector<GeosShape> found;
    for (int i = 0; i < partCount(); ++i)
        found.push_back(GeosShape(GEOSGeom_clone_r(Geos(), GEOSGetGeometryN_r(Geos(), geometry_.get(), i))));
    return found;
}

std::vector<GeosShape> GeosShape::outlines() const {
    std::vector<GeosShape> found;
    const auto add = [&](const GEOSGeometry* ring) {
        GEOSGeometry* shell = GEOSGeom_createLinearRing_r(
            Geos(), GEOSCoordSeq_clone_r(Geos(), GEOSGeom_getCoordSeq_r(Geos(), ring)));
        Require(shell);
        found.push_back(GeosShape(GEOSGeom_createPolygon_r(Geos(), shell, nullptr, 0)));
    };
    for (int i = 0; i < partCount(); ++i) {
        const GEOSGeometry* part = GEOSGetGeometryN_r(Geos(), geometry_.get(), i);
        if (GEOSGeomTypeId_r(Geos(), part) != GEOS_POLYGON)
            continue;
        add(GEOSGetExteriorRing_r(Geos(), part));
        for (int hole = 0; hole < GEOSGetNumInteriorRings_r(Geos(), part); ++hole)
            add(GEOSGetInteriorRingN_r(Geos(), part, hole));
    }
    return found;
}

std::vector<Point> GeosShape::vertices() const {
    const GeosShape unique(GEOSGeom_extractUniquePoints_r(Geos(), geometry_.get()));
    std::vector<Point> points;
    for (int i = 0; i < unique.partCount(); ++i) {
        const GEOSGeometry* point = GEOSGetGeometryN_r(Geos(), unique.geometry_.get(), i);
        points.push_back({Measure(GEOSGeomGetX_r, point), Measure(GEOSGeomGetY_r, point)});
    }
    return points;
}

std::vector<Polyline> GeosShape::chains() const {
    return ChainsOf(geometry_.get());
}

std::vector<Point> GeosShape::isolatedPoints() const {
    std::vector<Point> points;
    for (int i = 0; i < partCount(); ++i) {
        const GEOSGeometry* part = GEOSGetGeometryN_r(Geos(), geometry_.get(), i);
        if (GEOSGeomTypeId_r(Geos(), part) == GEOS_POINT)
            points.push_back({Measure(GEOSGeomGetX_r, part), Measure(GEOSGeomGetY_r, part)});
    }
    return points;
}

Point GeosShape::pointOn() const {
    const GeosShape point(GEOSPointOnSurface_r(Geos(), geometry_.get()));
    return {Measure(GEOSGeomGetX_r, point.geometry_.get()), Measure(GEOSGeomGetY_r, point.geometry_.get())};
}

}  // namespace tavrix::test
