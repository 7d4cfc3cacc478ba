// An outline is one stroke of the knife: a start point and a chain of lines, cubics and arcs.
// A closed outline holds its closing segment. Outer outlines run counter-clockwise and have a negative
// area; holes run clockwise and have a positive one.
// Outlines are values. A copy shares the nodes until either is changed, so that copying a drawing, or
// keeping its objects for Undo, copies none of them.
#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <variant>
#include <vector>

#include "tavcore/affine.h"
#include "tavcore/box.h"
#include "tavcore/curves.h"

namespace tavrix {

/// The ends of an outline meet when the square of their distance, in inches, is below this.
inline constexpr double kClosedGapSquared = 1e-13;

using Segment = std::variant<Line, Cubic, Arc>;

struct CurveDataRecord {
    Point control1;
    Point control2;

    friend bool operator==(const CurveDataRecord&, const CurveDataRecord&) = default;
};

/// A point of an outline, and the way there from the node before: straight, by a cubic or by an arc.
/// The first node is the start and has no way.
struct PathNodeRecord {
    Point end;
    std::variant<std::monostate, CurveDataRecord, Arc> way;

    const CurveDataRecord* curve() const { return std::get_if<CurveDataRecord>(&way); }
    CurveDataRecord* curve() { return std::get_if<CurveDataRecord>(&way); }
    const Arc* arc() const { return std::get_if<Arc>(&way); }
    bool straight() const { return way.index() == 0; }

    friend bool operator==(const PathNodeRecord&, const PathNodeRecord&) = default;
};

class Outline {
public:
    explicit Outline(Point start = {});
    /// There must be at least one node.
    explicit Outline(std::span<const PathNodeRecord> nodes);

    static Outline polyline(std::span<const Point> points);
    static Outline polygon(std::span<const Point> corners);
    /// Counter-clockwise from the bottom left corner.
    static Outline of(const Box& box);
    static Outline of(const Segment& segment);

    Outline& lineTo(Point end);
    Outline& curveTo(Point control1, Point control2, Point end);
    /// An arc that starts visibly away from the present end is led to by a line.
    /// One that returns to the outline's start ends exactly there.
    Outline& arcTo(const Arc& arc);
    /// Goes on from the present end; a line's or cubic's own start is not looked at.
    Outline& append(const Segment& segment);
    Outline& append(const PathNodeRecord& node);

    /// Makes the ends meet exactly: an end within `snap` of the start is moved onto it, and any other
    /// is joined to it by a line.
    Outline& close(double snap = 1e-6);
    /// Lets the outline count as open although its ends meet.
    Outline& slit();

    /// None only in an outline that was moved from.
    std::span<const PathNodeRecord> nodes() const {
        return nodes_ ? std::span<const PathNodeRecord>(*nodes_) : std::span<const PathNodeRecord>();
    }
    std::size_t segmentCount() const { return nodes().size() - 1; }
    /// The segment from node `index` to the next.
    Segment segment(std::size_t index) const;
    std::vector<Segment> segments() const;

    Point start() const { return nodes().front().end; }
    Point end() const { return nodes().back().end; }
    bool closed() const;
    bool hasArcs() const;
    /// Whether every point, control point and arc end is a finite number; kept up as the outline grows.
    bool isFinite() const { return finite_; }

    /// The tight box, kept up as the outline grows.
    const Box& box() const { return box_; }
    /// Negative when counter-clockwise. An open outline is closed by its chord for this.
    double signedArea() const;
    bool counterClockwise() const { return signedArea() < 0; }

    Outline reversed() const;
    /// Arcs stay arcs under a map that keeps circles round, and become cubics under any other.
    Outline transformed(const Affine& map) const;
    /// With every arc as cubics of at most 45 degrees that start and end exactly on its nodes.
    /// Whatever cannot keep an arc goes through this.
    Outline withoutArcs() const;
    /// A polyline from `start()` to `end()` that is nowhere further than `tolerance` from the outline.
    std::vector<Point> flattened(double tolerance) const;

    friend bool operator==(const Outline& a, const Outline& b);

private:
    /// With room for `room` nodes, so that growing to that many allocates once.
    Outline(Point start, std::size_t room);

    Outline translated(Point by) const;

    /// The nodes to change, which from then on are this outline's alone.
    std::vector<PathNodeRecord>& ownNodes();

    std::shared_ptr<std::vector<PathNodeRecord>> nodes_;
    Box box_;
    bool finite_;
    bool slit_ = false;
};

Box BoxOf(const Segment& segment);
Box BoxOf(std::span<const Outline> outlines);

/// Gathers the pen movements of a drawing format into outlines. Drawing before any `moveTo` is ignored,
/// and so is a `moveTo` that nothing follows.
class OutlineBuilder {
public:
    void moveTo(Point start);
    void lineTo(Point end);
    void curveTo(Point control1, Point control2, Point end);
    /// Starts an outline when none is open.
    void arcTo(const Arc& arc);
    void close();

    /// The outline being drawn, if a `moveTo` has come.
    const Outline* current() const { return outlines_.empty() ? nullptr : &outlines_.back(); }

    /// Hands over the outlines and starts afresh.
    std::vector<Outline> take();

private:
    void dropBareStart();

    std::vector<Outline> outlines_;
};

}  // namespace tavrix
