#include "support/oracle_geos.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include <geos_c.h>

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
    const bool areas = GEOSGeom_getDimensions_r(Geos(), a) == 2 && GEOSGeom_getDimensions_r(Geos(), b) == 2;
    return areas ? AreasOf(result) : result;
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
    constexpr int kQuarterSegments = 64;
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
