// Chains the lines, arcs and polylines of a DXF file into paths: an entity that begins or ends where the
// open path ends is added to it, and one that meets the start of a path of a single entity turns that
// path round first. A path goes to the store once nothing more can join it. A closed polyline is an
// outline of its own, whatever its other flags: it neither joins the open path nor lets anything join it.
// Spline-fitted, it keeps the sides between its vertices and gets no closing side of its own.
#pragma once

#include <optional>

#include "tavcore/outline.h"
#include "tavcore/store.h"

namespace tavrix {

/// The arc from `from` to `to` that a polyline vertex's bulge asks for: the tangent of a quarter of its
/// sweep, negative for a clockwise arc. Nothing when the bulge or the chord is too small to make one.
std::optional<Arc> BulgeArc(Point from, double bulge, Point to);

class DxfPathJoin {
public:
    /// Each of these answers false when the store refused a path that they had to complete.
    bool addLine(EntityHandle owner, Line line);
    bool addArc(EntityHandle owner, const Arc& arc);

    /// A POLYLINE's head is read, with its flags; its vertices come next.
    bool beginPolyline(int flags);
    bool addVertex(EntityHandle owner, Point at, double bulge);
    /// At the polyline's SEQEND. An open polyline's path stays open for a line or arc that goes on from
    /// its end; a closed one's goes to the store.
    bool endPolyline();

    /// Gives the open path to the store; nothing joins it after this.
    bool end();
    /// The file ends before the polyline does: it is not closed, whatever its flags.
    void breakOff() { polylineClosed_ = false; }

private:
    enum class Single { None, Line, Arc };

    bool start(EntityHandle owner, Point at, Single single);
    /// Joins a new piece that runs from `from` to `to`; true when it is to be reversed first.
    std::optional<bool> join(Point from, Point to, double tolerance);
    void append(const Arc& arc);
    /// A closed polyline is closed by its last side and given to the store before anything else comes,
    /// whether its SEQEND does it or the next entity, in a file that leaves SEQEND out.
    void closePolyline();
    bool endClosedPolyline();

    std::optional<Outline> path_;
    EntityHandle owner_ = EntityHandle::None;
    Single single_ = Single::None;
    int pieces_ = 0;

    bool polylineStarted_ = false;
    bool polylineClosed_ = false;
    bool polylineSplineFitted_ = false;
    Point firstVertex_;
    Point previousVertex_;
    double previousBulge_ = 0;
};

}  // namespace tavrix
