// Polygons and polylines in GEOS, the independent oracle for our own geometry.
// Shapes are immutable values. An error inside GEOS is thrown as `std::runtime_error`.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "tavcore/point.h"

struct GEOSGeom_t;

namespace tavrix::test {

using Polyline = std::vector<Point>;

class GeosShape {
public:
    enum class Join { Round = 1, Mitre = 2, Bevel = 3 };
    enum class Cap { Round = 1, Flat = 2, Square = 3 };

    /// The empty shape.
    GeosShape();

    /// The area within a ring of either direction, which need not repeat its first point.
    /// Where the ring crosses itself or runs along its own sides again, the even-odd rule holds.
    static GeosShape polygon(std::span<const Point> ring);

    /// The area that lies within an odd number of the rings: outlines with their holes.
    static GeosShape evenOdd(std::span<const Polyline> rings);

    static GeosShape polyline(std::span<const Point> points);

    /// The shapes side by side, however they overlap.
    static GeosShape collection(std::span<const GeosShape> shapes);

    /// The union of the parts of a collection.
    GeosShape unaryUnion() const;

    GeosShape united(const GeosShape& other) const;
    GeosShape minus(const GeosShape& other) const;
    GeosShape intersected(const GeosShape& other) const;
    GeosShape xored(const GeosShape& other) const;

    /// Grown by `distance`, or shrunk when it is negative. A quarter circle takes 64 segments.
    GeosShape buffered(double distance, Join join = Join::Round, Cap cap = Cap::Round,
                       double mitreLimit = 100) const;

    /// Grown by `distance` with round corners, or shrunk when it is negative, as far as the edges sweep.
    /// GEOS's buffer first simplifies its input by a hundredth of the distance, and on a finely flattened
    /// outline that can fill in a concavity far deeper than that, or cut off a corner when shrinking. So the
    /// buffer's sides are measured against the edges, and where one strays from the distance, the area
    /// near it is made again from what the edges there sweep.
    GeosShape sweptRound(double distance) const;
    /// An area grown by `distance` with bevelled corners as far as its edges sweep: grown round so, less
    /// what only the round corners add beyond the chords across them.
    GeosShape sweptBevelled(double distance) const;

    /// Grown with round corners of this many segments to a quarter circle.
    GeosShape roundBuffer(double distance, int quarterSegments) const;

    GeosShape boundary() const;

    /// Moved by `by`.
    GeosShape translated(Point by) const;

    /// With every vertex moved to the nearest point of a grid of this spacing.
    GeosShape snapped(double grid) const;

    double area() const;
    double length() const;
    /// The length of the diagonal of the shape's box.
    double diagonal() const;

    /// The farthest that a vertex of either shape lies from the other's lines.
    double hausdorffDistance(const GeosShape& other) const;

    /// 0 inside an area.
    double distance(Point point) const;
    /// The same for many points at once, which is far quicker than one at a time.
    std::vector<double> distances(std::span<const Point> points) const;

    /// The number of separate areas, lines or points.
    int partCount() const;
    /// The separate areas, lines or points, each with its holes.
    std::vector<GeosShape> parts() const;

    /// Each outline of an area's parts, its outer ones and its holes alike, as the area within it.
    std::vector<GeosShape> outlines() const;
    /// The vertices of a shape, each once.
    std::vector<Point> vertices() const;
    /// The vertices of each line and of each outline of an area, in order; an outline repeats its first.
    std::vector<Polyline> chains() const;

    /// The parts that are single points, such as the crossings of two polylines.
    std::vector<Point> isolatedPoints() const;

    /// A point of a shape that is not empty, to say where it lies: for an area, one inside it.
    Point pointOn() const;

private:
    explicit GeosShape(GEOSGeom_t* geometry);

    std::shared_ptr<GEOSGeom_t> geometry_;
};

/// While one is open, every overlay and union snap-rounds on a grid far finer than any tolerance of the
/// tests. That is robust where GEOS's quicker floating-point noding is not: given two rings that coincide but
/// for a unit in the last place of their vertices, it can miss their crossings, with no error, and count the
/// area that they share twice. Snap-rounding takes about three times as long.
class SnapRoundedOverlays {
public:
    SnapRoundedOverlays();
    ~SnapRoundedOverlays();
    SnapRoundedOverlays(const SnapRoundedOverlays&) = delete;
    SnapRoundedOverlays& operator=(const SnapRoundedOverlays&) = delete;
};

}  // namespace tavrix::test
