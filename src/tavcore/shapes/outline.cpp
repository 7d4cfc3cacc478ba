/*
 * Holds a path as a list of nodes, the first being the start and each later one an end point with
 * the way that leads to it: a line, a cubic or an arc. Building goes through append, which keeps
 * the bounding box and the finite flag in step with the nodes. Copies of an outline share their
 * nodes until one of them is changed, when ownNodes gives it a list of its own. Reversing,
 * transforming and replacing arcs build new outlines and leave the source alone. OutlineBuilder
 * collects several outlines from a stream of drawing steps.
 */
#include "tavcore/outline.h"

#include <algorithm>
#include <cassert>
#include <utility>

#include "tavcore/curve_maths.h"
#include "tavcore/maths.h"
#include "tavcore/overloaded.h"

namespace tavrix {
namespace {

/// Drawing formats round an arc's centre and angles, so its computed end misses by up to this many inches.
constexpr double kArcEndSlack = 1e-5;
/// An arc that starts further than this from the end of the outline does not belong there.
constexpr double kArcStartSlack = 2e-3;

// A circle stays a circle if the mapped axes are perpendicular and equally long. Both tests are
// relative to the squared length: scaling by 2 both ways gives 4 and 4 and passes, while 2 by 3
// gives 4 and 9 and fails. A map that flattens x to nothing fails too.
bool KeepsCirclesRound(const Affine& map) {
    constexpr double kRelativeTolerance = 1e-12;
    const double size = LengthSquared(map.xAxis);
    return size > 0 && std::abs(Dot(map.xAxis, map.yAxis)) <= kRelativeTolerance * size &&
           std::abs(LengthSquared(map.yAxis) - size) <= kRelativeTolerance * size;
}

// Needs a map that passes KeepsCirclesRound, since the one radius is scaled by the length of the x
// axis. A mirroring map runs the angles backwards: flipping x turns by 180 degrees, so an arc from
// 90 with a sweep of 90 starts at 180 - 90 = 90 and sweeps -90.
Arc TransformedArc(const Arc& arc, const Affine& similarity) {
    const double turn = AngleOf(similarity.xAxis);
    const double sense = similarity.determinant() < 0 ? -1 : 1;
    return {similarity(arc.centre), arc.radius * Length(similarity.xAxis),
            NormalizedAngle(turn + sense * arc.startAngle), sense * arc.sweep};
}

/// Whether the node's end and whatever leads there from the node before are finite.
bool IsFiniteNode(const PathNodeRecord& node) {
    if (const CurveDataRecord* curve = node.curve())
        return IsFinite(node.end) && IsFinite(curve->control1) && IsFinite(curve->control2);
    // An arc's node may end at a point other than the arc's computed end, as arcTo can put the
    // start there, so both are tested.
    return IsFinite(node.end) && (!node.arc() || IsFinite(node.arc()->at(1)));
}

}  // namespace

Outline::Outline(Point start) : Outline(start, 1) {}

Outline::Outline(Point start, std::size_t room)
    : nodes_(std::make_shared<std::vector<PathNodeRecord>>()),
      box_(Box().add(start)),
      finite_(IsFinite(start)) {
    nodes_->reserve(room);
    nodes_->push_back({start, {}});
}

// Needs at least one node. The first gives its point alone, and the rest go through append so that
// the box and the finite flag are worked out anew.
Outline::Outline(std::span<const PathNodeRecord> nodes) : Outline(nodes.front().end, nodes.size()) {
    for (const PathNodeRecord& node : nodes.subspan(1))
        append(node);
}

Outline Outline::polyline(std::span<const Point> points) {
    Outline outline(points.front());
    for (const Point point : points.subspan(1))
        outline.lineTo(point);
    return outline;
}

// With a snap of 0 the last corner is never moved. Four distinct corners get a fourth line back to
// the first, and a list that already repeats its first corner gets none.
Outline Outline::polygon(std::span<const Point> corners) {
    return polyline(corners).close(0);
}

Outline Outline::of(const Box& box) {
    return polygon(std::array{box.bottomLeft(), box.bottomRight(), box.topRight(), box.topLeft()});
}

Outline Outline::of(const Segment& segment) {
    return Outline(std::visit([](const auto& curve) { return curve.at(0); }, segment)).append(segment);
}

Outline& Outline::lineTo(Point end) {
    return append(PathNodeRecord{end, {}});
}

Outline& Outline::curveTo(Point control1, Point control2, Point end) {
    return append(PathNodeRecord{end, CurveDataRecord{control1, control2}});
}

Outline& Outline::arcTo(const Arc& arc) {
    // A smaller gap is left without a joining line, as it would add a tiny stray segment.
    if (!PointsNear(end(), arc.at(0), kArcStartSlack))
        lineTo(arc.at(0));
    const Point arcEnd = arc.at(1);
    // An arc that comes back to the start ends exactly on it, so the outline closes without a gap.
    // The midpoint tells a real return from a tiny arc lying wholly beside the start: on a full
    // circle of radius 1 it is 2 away.
    const bool returns =
        PointsNear(arcEnd, start(), kArcEndSlack) && !PointsNear(arc.at(0.5), start(), kArcEndSlack);
    return append(PathNodeRecord{returns ? start() : arcEnd, arc});
}

// Lines and cubics continue from the present end whatever their own start is; an arc has its start
// checked by arcTo.
Outline& Outline::append(const Segment& segment) {
    std::visit(Overloaded{
                   [this](const Line& line) { lineTo(line.end); },
                   [this](const Cubic& curve) { curveTo(curve.control1, curve.control2, curve.end); },
                   [this](const Arc& arc) { arcTo(arc); },
               },
               segment);
    return *this;
}

Outline& Outline::append(const PathNodeRecord& node) {
    // The node must be in the list before its box is taken, because segment reads it back together
    // with the node before. The ends alone are not enough for a curve: a half circle from (1, 0)
    // to (-1, 0) has ends of equal height but rises to 1. Once finite_ is false, appending cannot
    // make it true again.
    std::vector<PathNodeRecord>& nodes = ownNodes();
    nodes.push_back(node);
    finite_ = finite_ && IsFiniteNode(nodes.back());
    box_.add(nodes.back().end);
    if (!nodes.back().straight())
        box_.add(BoxOf(segment(segmentCount() - 1)));
    return *this;
}

Outline& Outline::close(double snap) {
    slit_ = false;
    if (segmentCount() == 0 || end() == start())
        return *this;
    // A gap wider than the snap is bridged with a line. A smaller one is closed by moving the last
    // end onto the start, after which the outline is rebuilt, since a box can grow by adding but
    // not shrink to a moved point.
    if (!PointsNear(end(), start(), snap))
        return lineTo(start());
    ownNodes().back().end = start();
    return *this = Outline(nodes());
}

// Makes closed() false even when the ends meet, until close() clears the mark.
Outline& Outline::slit() {
    slit_ = true;
    return *this;
}

// Segment i runs from node i to node i + 1, so there is one segment fewer than nodes. An arc is
// returned as stored, and its computed ends may differ slightly from the nodes.
Segment Outline::segment(std::size_t index) const {
    assert(index < segmentCount());
    const Point from = nodes()[index].end;
    const PathNodeRecord& to = nodes()[index + 1];
    if (const CurveDataRecord* curve = to.curve())
        return Cubic{from, curve->control1, curve->control2, to.end};
    if (const Arc* arc = to.arc())
        return *arc;
    return Line{from, to.end};
}

std::vector<Segment> Outline::segments() const {
    std::vector<Segment> result;
    result.reserve(segmentCount());
    for (std::size_t i = 0; i < segmentCount(); ++i)
        result.push_back(segment(i));
    return result;
}

bool Outline::closed() const {
    // A single line that ends where it starts encloses nothing; a single curve can.
    const bool canEnclose = segmentCount() > 1 || !nodes().back().straight();
    return !slit_ && canEnclose && DistanceSquared(start(), end()) < kClosedGapSquared;
}

bool Outline::hasArcs() const {
    return std::ranges::any_of(nodes(), [](const PathNodeRecord& node) { return node.arc() != nullptr; });
}

double Outline::signedArea() const {
    // Starting with the line from the end back to the start makes an open outline count as if it
    // were closed. Running the other way changes the sign.
    double area = AddLineArea(0, {end(), start()});
    for (std::size_t i = 0; i < segmentCount(); ++i)
        area = std::visit(Overloaded{
                              [area](const Line& line) { return AddLineArea(area, line); },
                              [area](const Cubic& curve) { return AddBezierArea(area, curve); },
                              [area](const Arc& arc) { return AddArcArea(area, arc); },
                          },
                          segment(i));
    return area;
}

Outline Outline::reversed() const {
    Outline result(end(), nodes().size());
    result.slit_ = slit_;
    for (std::size_t i = segmentCount(); i > 0; --i) {
        // The way belongs to the node it leads to, so it moves to the other end of its segment: a
        // line A to B and a curve B to C become the start C, B with the curve and A with the line.
        PathNodeRecord node{nodes()[i - 1].end, nodes()[i].way};
        if (CurveDataRecord* curve = node.curve())
            std::swap(curve->control1, curve->control2);
        else if (const Arc* arc = node.arc())
            node.way = arc->reversed();
        result.append(node);
    }
    return result;
}

Outline Outline::transformed(const Affine& map) const {
    if (map == Affine::translation(map.shift))
        return translated(map.shift);
    // An arc cannot hold a stretched or skewed circle, so arcs become cubics first. The second
    // call finds none and goes on below.
    if (!KeepsCirclesRound(map) && hasArcs())
        return withoutArcs().transformed(map);

    Outline result(map(start()), nodes().size());
    result.slit_ = slit_;
    for (PathNodeRecord node : nodes().subspan(1)) {
        node.end = map(node.end);
        if (CurveDataRecord* curve = node.curve())
            *curve = {map(curve->control1), map(curve->control2)};
        else if (const Arc* arc = node.arc())
            node.way = TransformedArc(*arc, map);
        result.append(node);
    }
    // Enlarging widens the gap of ends that met within the tolerance.
    if (closed() && !result.closed())
        result.close(Distance(result.start(), result.end()) * 2);
    return result;
}

Outline Outline::translated(Point by) const {
    // A shift moves the extremes of every curve with it, so the box moves as a whole and no curve's
    // box is worked out again: moving and copying thousands of letters does little more than copy them.
    Outline result = *this;
    // The copy shares its nodes with this outline until ownNodes separates them, so the source is
    // not shifted. Finiteness is tested again because adding the shift can overflow.
    for (PathNodeRecord& node : result.ownNodes()) {
        node.end += by;
        if (CurveDataRecord* curve = node.curve())
            *curve = {curve->control1 + by, curve->control2 + by};
        else if (Arc* arc = std::get_if<Arc>(&node.way))
            arc->centre += by;
        result.finite_ = result.finite_ && IsFiniteNode(node);
    }
    result.box_ = box_.shifted(by);
    // Ends that met within the tolerance may have drifted apart by a rounding.
    if (closed() && !result.closed())
        result.close(Distance(result.start(), result.end()) * 2);
    return result;
}

Outline Outline::withoutArcs() const {
    Outline result(start(), nodes().size());
    result.slit_ = slit_;
    for (const PathNodeRecord& node : nodes().subspan(1)) {
        if (!node.arc()) {
            result.append(node);
            continue;
        }
        std::vector<Cubic> pieces = ArcAsCubics(*node.arc());
        // The last piece takes the node's own end in place of the computed one, so an outline that
        // closed exactly still does.
        pieces.back().end = node.end;
        for (const Cubic& piece : pieces)
            result.append(piece);
    }
    return result;
}

std::vector<Point> Outline::flattened(double tolerance) const {
    constexpr double kMostArcSteps = 16384;
    std::vector<Point> points{start()};
    for (const PathNodeRecord& node : nodes().subspan(1)) {
        if (const CurveDataRecord* curve = node.curve()) {
            // The loop goes on without adding node.end, leaving the curve's end to FlattenCubic.
            FlattenCubic({points.back(), curve->control1, curve->control2, node.end}, tolerance, points);
            continue;
        }
        if (const Arc* arc = node.arc()) {
            // A chord over the angle a is r (1 - cos(a / 2)) from its arc, which is less than r a^2 / 8.
            const double step = std::min(std::sqrt(8 * tolerance / std::abs(arc->radius)), kHalfPi);
            const double steps = std::min(kMostArcSteps, std::ceil(std::abs(arc->sweep) / step));
            for (double i = 1; i < steps; ++i)
                points.push_back(arc->at(i / steps));
        }
        points.push_back(node.end);
    }
    return points;
}

bool operator==(const Outline& a, const Outline& b) {
    // Outlines that differ seldom have the same box, and copies share their nodes: either way the
    // nodes are seldom read.
    return a.box_ == b.box_ && a.finite_ == b.finite_ && a.slit_ == b.slit_ &&
           (a.nodes_ == b.nodes_ || std::ranges::equal(a.nodes(), b.nodes()));
}

// Every change to the nodes must come through here, or it would show in the copies that share
// them. Use the reference before the outline is copied again, as the new copy shares this list.
std::vector<PathNodeRecord>& Outline::ownNodes() {
    if (!nodes_)
        nodes_ = std::make_shared<std::vector<PathNodeRecord>>();
    else if (nodes_.use_count() > 1)
        nodes_ = std::make_shared<std::vector<PathNodeRecord>>(*nodes_);
    return *nodes_;
}

Box BoxOf(const Segment& segment) {
    return std::visit(Overloaded{
                          [](const Line& line) { return Box::spanning(line.start, line.end); },
                          [](const Cubic& curve) { return BezierBox(curve); },
                          [](const Arc& arc) { return ArcBox(arc); },
                      },
                      segment);
}

Box BoxOf(std::span<const Outline> outlines) {
    Box box;
    for (const Outline& outline : outlines)
        box.add(outline.box());
    return box;
}

// A start that nothing was drawn from is dropped, so two moves in a row leave one outline.
void OutlineBuilder::moveTo(Point start) {
    dropBareStart();
    outlines_.emplace_back(start);
}

void OutlineBuilder::lineTo(Point end) {
    // Without a current outline there is no point to draw from, and the step is ignored. An arc
    // knows its own start, so arcTo begins an outline instead.
    if (current())
        outlines_.back().lineTo(end);
}

void OutlineBuilder::curveTo(Point control1, Point control2, Point end) {
    if (current())
        outlines_.back().curveTo(control1, control2, end);
}

void OutlineBuilder::arcTo(const Arc& arc) {
    if (!current())
        moveTo(arc.at(0));
    outlines_.back().arcTo(arc);
}

void OutlineBuilder::close() {
    if (current())
        outlines_.back().close();
}

std::vector<Outline> OutlineBuilder::take() {
    dropBareStart();
    // Leaves the builder empty and ready for another set.
    return std::exchange(outlines_, {});
}

void OutlineBuilder::dropBareStart() {
    if (current() && current()->segmentCount() == 0)
        outlines_.pop_back();
}

}  // namespace tavrix
