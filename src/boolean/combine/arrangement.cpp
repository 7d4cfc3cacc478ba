#include "boolean/combine/arrangement.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <optional>
#include <set>
#include <span>
#include <tuple>

#include "boolean/combine/result_check.h"
#include "boolean/regions/region.h"
#include "geometry/convert/arcs_to_curves.h"
#include "geometry/evaluate.h"
#include "geometry/hits/box_tree.h"
#include "geometry/hits/element_hits.h"
#include "geometry/hits/self_crossing.h"
#include "geometry/measure.h"
#include "geometry/nearest.h"
#include "geometry/sub_path.h"
#include "tavcore/maths.h"
#include "tavcore/progress.h"
#include "tavcore/union_find.h"

namespace tavrix {
namespace {

/// The numbers below a count, gathered by a key of each below a key count, in order within each key: those
/// of key k lie in `items` from `start[k]` up to `start[k + 1]`.
struct Buckets {
    std::vector<std::uint32_t> start;
    std::vector<std::uint32_t> items;
};

template <class KeyOf>
Buckets BucketsByKey(std::size_t count, std::size_t keyCount, KeyOf keyOf) {
    Buckets buckets{std::vector<std::uint32_t>(keyCount + 1, 0), std::vector<std::uint32_t>(count)};
    for (std::uint32_t item = 0; item < count; ++item)
        ++buckets.start[keyOf(item) + 1];
    std::partial_sum(buckets.start.begin(), buckets.start.end(), buckets.start.begin());
    std::vector<std::uint32_t> filledTo(buckets.start.begin(), buckets.start.end() - 1);
    for (std::uint32_t item = 0; item < count; ++item)
        buckets.items[filledTo[keyOf(item)]++] = item;
    return buckets;
}

/// Two edges between the same vertices are one when no sampled point of either lies farther from the other
/// than this many coincidence distances: that of the vertices plus what a snapped end moves the rest.
constexpr double kMergeFactor = 2;

/// A piece whose ends snap together is kept, as a small loop, only when it reaches this many coincidence
/// distances from them.
constexpr double kLoopFactor = 4;

/// A snapped cubic keeps its shape by turning with its chord while that moves its controls no more than this
/// many times as far as its ends moved.
constexpr double kSnapReach = 2;

/// Edges that leave a vertex in directions at least this far apart, in radians, are ordered by them; nearer
/// ones by where they reach a small circle round it.
constexpr double kDistinctDirections = 0.05;

/// Where a ray meets an edge this near an end of it, in the edge's parameter, or this near parallel to it
/// (the sine of their angle), the ray is turned and cast again.
constexpr double kRayEndParameter = 1e-7;
constexpr double kRayGrazingSine = 1e-7;
constexpr int kRayTries = 24;
/// The turn of a ray off the axis towards which it is cast, in radians, for each try.
constexpr double kRayTilt = 0.0123;

/// Crossings are looked up among stretches of the pieces no wider than this many coincidence distances, and
/// among at most so many stretches of one piece: in a thicket of outlines a crossing lies in the boxes of
/// many whole pieces but near few of them.
constexpr double kStretchWidth = 64;
constexpr double kMostStretches = 16;
/// Crossings that lie in the boxes of more pieces than this each, on average over as many as the second
/// number, are looked up among stretches.
constexpr std::size_t kCrowded = 16;
constexpr std::uint32_t kCrowdingSamples = 256;

/// A round in which fewer than one piece in this many changed looks only at the pairs that hold one of them.
constexpr std::size_t kFewChanged = 16;

/// How many pieces are worked through between looks at whether the user asked to stop.
constexpr std::size_t kPiecesPerStep = 512;

/// An open-addressed table from grid cells to the first vertex in each, with the others chained. Which slots
/// are taken is kept apart from the keys, as every key is some cell's: the cell just below and left of the
/// origin has all bits set.
class CellTable {
public:
    explicit CellTable(std::size_t count) {
        std::size_t size = 16;
        while (size < 2 * count)
            size *= 2;
        keys_.assign(size, 0);
        taken_.assign(size, 0);
        heads_.assign(size, 0);
    }
    static std::uint64_t keyOf(std::int64_t x, std::int64_t y) {
        return (static_cast<std::uint64_t>(x) << 32) ^ static_cast<std::uint64_t>(y & 0xffffffff);
    }
    std::uint32_t* find(std::uint64_t key) {
        std::size_t slot = hash(key);
        while (taken_[slot]) {
            if (keys_[slot] == key)
                return &heads_[slot];
            slot = (slot + 1) & (keys_.size() - 1);
        }
        return nullptr;
    }
    std::uint32_t& insert(std::uint64_t key, std::uint32_t none) {
        std::size_t slot = hash(key);
        while (taken_[slot] && keys_[slot] != key)
            slot = (slot + 1) & (keys_.size() - 1);
        if (!taken_[slot]) {
            taken_[slot] = 1;
            keys_[slot] = key;
            heads_[slot] = none;
        }
        return heads_[slot];
    }

private:
    std::size_t hash(std::uint64_t key) const {
        return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 20) & (keys_.size() - 1);
    }
    std::vector<std::uint64_t> keys_;
    // Bytes rather than bits: the table is probed in the hottest loop of clustering.
    std::vector<std::uint8_t> taken_;
    std::vector<std::uint32_t> heads_;
};

double SignedArea(const PathRecord& path) {
    double area = 0;
    for (const Element& element : path)
        area = AddElementArea(area, element);
    return area;
}

/// A cheap bound: no point of a line or cubic lies nearer `point` than this. Arcs answer 0.
double DistanceBound(Point point, const Element& element) {
    if (element.arc())
        return 0;
    const Line chord{element.start(), element.end()};
    double spread = 0;
    if (const Cubic* curve = element.cubic())
        spread = std::max(BZ_NearestOnSegment(curve->control1, chord).distance,
                          BZ_NearestOnSegment(curve->control2, chord).distance);
    return BZ_NearestOnSegment(point, chord).distance - spread;
}

bool NearElement(Point point, const Element& element, double distance) {
    if (!BoxesOverlap(element.box().grown(distance), Box{point.x, point.y, point.x, point.y}))
        return false;
    if (DistanceBound(point, element) > distance)
        return false;
    return BZ_NearestOnElement(point, element).distance < distance;
}

/// The part of an element between two parameters, moved onto snapped ends. A cubic is turned and scaled
/// with its chord, which keeps its shape: a piece whose ends move by as much as it is long would twist into
/// an S if its controls moved with their ends, and turn across its neighbours at the vertex. Where that
/// would carry the piece farther than its ends moved, as for one that bulges far off a short chord, its
/// controls move with their ends instead.
Element SnappedPiece(const Element& element, double t0, Point start, double t1, Point end) {
    if (element.cubic()) {
        const Element exact = BZ_ElementPiece(element, t0, element.at(t0), t1, element.at(t1));
        const Cubic& piece = *exact.cubic();
        const Point chord = piece.end - piece.start;
        const Point snapped = end - start;
        const double length = LengthSquared(chord);
        if (length > 0 && LengthSquared(snapped) > 0) {
            // The turn and scale that take the chord onto the snapped one, as a complex factor.
            const Point factor = Point{Dot(snapped, chord), Cross(chord, snapped)} / length;
            const auto map = [&](Point point) {
                const Point from = point - piece.start;
                return start +
                       Point{factor.x * from.x - factor.y * from.y, factor.x * from.y + factor.y * from.x};
            };
            const Cubic turned{start, map(piece.control1), map(piece.control2), end};
            const double moved = std::max(Distance(piece.start, start), Distance(piece.end, end));
            if (std::max(Distance(turned.control1, piece.control1),
                         Distance(turned.control2, piece.control2)) <= kSnapReach * moved)
                return turned;
        }
        return Cubic{start, piece.control1 + (start - piece.start), piece.control2 + (end - piece.end), end};
    }
    return BZ_ElementPiece(element, t0, start, t1, end);
}

/// Whether moving a piece onto these ends moves it by more than the hit routines can tell, so that it might
/// now meet pieces that it did not.
bool Snapped(const Element& element, double t0, Point start, double t1, Point end) {
    return Distance(element.at(t0), start) > kHitTolerance || Distance(element.at(t1), end) > kHitTolerance;
}

/// The first point of the element, from its start, at `radius` from `centre`.
Point PointAtRadius(const Element& element, Point centre, double radius) {
    double low = 0;
    double high = 1;
    for (const double t : {1.0 / 16, 1.0 / 8, 1.0 / 4, 1.0 / 2, 1.0}) {
        if (Distance(element.at(t), centre) >= radius) {
            high = t;
            break;
        }
        low = t;
    }
    constexpr int kBisections = 28;
    for (int step = 0; step < kBisections; ++step) {
        const double middle = (low + high) / 2;
        (Distance(element.at(middle), centre) >= radius ? high : low) = middle;
    }
    return element.at(high);
}

/// How far an element's direction turns along it, in radians from its direction at its start: the least
/// (at most 0) and the most (at least 0). A cubic runs within the spread of its control polygon's legs, an
/// arc turns by its sweep, a line not at all. A spread of half a turn or more bounds nothing.
struct Turning {
    double least = 0;
    double most = 0;
};

Turning TurningOf(const Element& element, double startDirection) {
    Turning turning;
    const auto include = [&](Point leg) {
        if (leg == Point{})
            return;
        const double turn = std::remainder(std::atan2(leg.y, leg.x) - startDirection, 2 * kPi);
        turning.least = std::min(turning.least, turn);
        turning.most = std::max(turning.most, turn);
    };
    if (const Cubic* curve = element.cubic()) {
        include(curve->control1 - curve->start);
        include(curve->control2 - curve->control1);
        include(curve->end - curve->control2);
    } else if (const ArcElement* arc = element.arc()) {
        (arc->sweep > 0 ? turning.most : turning.least) = arc->sweep;
    }
    if (turning.most - turning.least >= kPi)
        turning = {-kPi, kPi};
    return turning;
}

/// Whether an arrangement takes a region's boundary as an outline: open ones bound nothing.
bool Bounds(const RegionNode& region) {
    return !region.open && !region.loops.empty();
}

}  // namespace

void Arrangement::addLoop(const PathRecord& path, std::size_t operand, int weight) {
    if (path.empty())
        return;
    // Crossing any outline from its right to its left, its winding number rises by one. Counter-clockwise
    // outlines have a negative area.
    inputArea_[operand] -= weight * SignedArea(path);
    const auto loop = static_cast<std::uint32_t>(loops_.size());
    const auto first = static_cast<std::uint32_t>(pieces_.size());
    const auto count = static_cast<std::uint32_t>(path.size());
    loops_.push_back({operand, weight, first, count});
    for (std::uint32_t index = 0; index < count; ++index) {
        const std::uint32_t vertex = first + index;
        const std::uint32_t next = first + (index + 1) % count;
        Cover delta{};
        delta[operand] = weight;
        pieces_.push_back({path[index], delta, loop, vertex, next});
        points_.push_back(path[index].start());
    }
}

void Arrangement::addRegions(const REGLIST& regions, std::size_t operand) {
    std::size_t pieces = 0;
    for (const RegionNode& top : regions)
        pieces += piecesOf(top);
    reserve(pieces);
    for (const RegionNode& top : regions)
        addRegion(top, operand);
}

void Arrangement::addRegion(const RegionNode& top, std::size_t operand) {
    const auto add = [&](const RegionNode& region) {
        if (Bounds(region))
            addLoop(BoundaryPath(region), operand, 1);
    };
    add(top);
    ForEachRegion(top.children, add);
}

std::size_t Arrangement::piecesOf(const RegionNode& top) {
    std::size_t pieces = 0;
    const auto count = [&](const RegionNode& region) {
        if (Bounds(region))
            for (const LoopNode& loop : region.loops)
                pieces += loop.path.size();
    };
    count(top);
    ForEachRegion(top.children, count);
    return pieces;
}

void Arrangement::reserve(std::size_t pieces) {
    pieces_.reserve(pieces_.size() + pieces);
    points_.reserve(points_.size() + pieces);
}

template <class Remake>
void Arrangement::relayLoops(Remake remake) {
    std::vector<Piece> pieces = std::move(pieces_);
    std::vector<LoopInfo> loops = std::move(loops_);
    pieces_.clear();
    loops_.clear();
    points_.clear();
    reserve(pieces.size());
    const std::array<double, 2> area = inputArea_;
    for (std::uint32_t loop = 0; loop < loops.size(); ++loop) {
        const LoopInfo& info = loops[loop];
        int weight = info.delta;
        const PathRecord path =
            remake(loop, std::span(pieces).subspan(info.firstPiece, info.pieceCount), weight);
        if (weight != 0)
            addLoop(path, info.operand, weight);
    }
    inputArea_ = area;
}

void Arrangement::unifyCurveKinds() {
    const auto has = [&](ElementKind kind) {
        return std::ranges::any_of(pieces_, [&](const Piece& piece) { return piece.element.kind() == kind; });
    };
    if (!has(ElementKind::Arc) || !has(ElementKind::Cubic))
        return;
    // The hit routines do not meet a cubic with an arc, so the arcs become cubics.
    relayLoops([](std::uint32_t, std::span<Piece> pieces, int&) {
        PathRecord path;
        for (const Piece& piece : pieces)
            for (const Element& element : BZ_ElementToCubics(piece.element))
                path.append(element);
        return path;
    });
}

void Arrangement::mergeIdenticalLoops() {
    // A loop's elements from its lowest corner on, so that copies that start elsewhere along it still match.
    const auto lowest = [&](const LoopInfo& loop) {
        std::uint32_t found = 0;
        for (std::uint32_t index = 1; index < loop.pieceCount; ++index) {
            const Point point = pieces_[loop.firstPiece + index].element.start();
            const Point best = pieces_[loop.firstPiece + found].element.start();
            if (std::pair(point.x, point.y) < std::pair(best.x, best.y))
                found = index;
        }
        return found;
    };
    const auto same = [&](const LoopInfo& a, std::uint32_t fromA, const LoopInfo& b, std::uint32_t fromB) {
        for (std::uint32_t index = 0; index < a.pieceCount; ++index)
            if (pieces_[a.firstPiece + (fromA + index) % a.pieceCount].element !=
                pieces_[b.firstPiece + (fromB + index) % b.pieceCount].element)
                return false;
        return true;
    };
    using Key = std::tuple<std::size_t, bool, std::uint32_t, double, double>;
    std::map<Key, std::vector<std::uint32_t>> byKey;
    std::vector<std::uint32_t> start(loops_.size());
    std::vector<int> weight(loops_.size());
    bool merged = false;
    for (std::uint32_t loop = 0; loop < loops_.size(); ++loop) {
        const LoopInfo& info = loops_[loop];
        start[loop] = lowest(info);
        weight[loop] = info.delta;
        const Point corner = pieces_[info.firstPiece + start[loop]].element.start();
        std::vector<std::uint32_t>& kept =
            byKey[{info.operand, info.delta > 0, info.pieceCount, corner.x, corner.y}];
        const auto copyOf = std::ranges::find_if(
            kept, [&](std::uint32_t other) { return same(loops_[other], start[other], info, start[loop]); });
        if (copyOf == kept.end()) {
            kept.push_back(loop);
            continue;
        }
        weight[*copyOf] += info.delta;
        weight[loop] = 0;
        merged = true;
    }
    if (!merged)
        return;
    relayLoops([&](std::uint32_t loop, std::span<Piece> pieces, int& weightOf) {
        weightOf = weight[loop];
        PathRecord path;
        if (weightOf == 0)
            return path;
        path.reserve(pieces.size());
        for (Piece& piece : pieces)
            path.append(std::move(piece.element));
        return path;
    });
}

GeoStatus Arrangement::build() {
    mergeIdenticalLoops();
    unifyCurveKinds();
    // Snapping moves pieces a little, which may make them meet where they did not; then the edges are
    // taken as pieces and cut again.
    constexpr int kRounds = 4;
    for (int round = 0;; ++round) {
        if (const GeoStatus status = this->round(); Failed(status))
            return status;
        if (round + 1 == kRounds || !edgesMeet())
            break;
        piecesFromEdges();
    }
    orderRoundVertices();
    traceFaces();
    return placeComponents();
}

GeoStatus Arrangement::round() {
    firstCrossing_ = static_cast<std::uint32_t>(points_.size());
    const BoxTree tree = pieceTree();
    if (const GeoStatus status = findCrossings(tree); Failed(status))
        return status;
    clusterVertices();
    if (const GeoStatus status = splitNearVertices(tree); Failed(status))
        return status;
    makeEdges();
    mergeCoincidentEdges();
    return GEO_OK;
}

template <class Work>
void Arrangement::forEachVertexShare(Work work) const {
    const auto count = static_cast<std::uint32_t>(points_.size());
    ForEachAtOnce((count + kPiecesPerStep - 1) / kPiecesPerStep, [&](std::size_t share) {
        const auto first = static_cast<std::uint32_t>(share * kPiecesPerStep);
        for (std::uint32_t vertex = first; vertex < std::min<std::uint32_t>(count, first + kPiecesPerStep);
             ++vertex)
            work(vertex);
        return GEO_OK;
    });
}

bool Arrangement::neighbours(const Piece& a, const Piece& b) {
    // Pieces that follow each other along a loop meet at their joint, which is a vertex already; the parts
    // of one piece meet only at their cuts.
    return &a == &b || (a.loop != kNoLoop && a.loop == b.loop &&
                        (a.endVertex == b.startVertex || b.endVertex == a.startVertex));
}

std::vector<Point> Arrangement::sharedJoints(const Piece& a, const Piece& b) {
    std::vector<Point> joints;
    if (a.endVertex == b.startVertex)
        joints.push_back(a.element.end());
    if (b.endVertex == a.startVertex)
        joints.push_back(b.element.end());
    return joints;
}

bool Arrangement::meetOnlyAtJoint(const Piece& a, const Piece& b) {
    const bool aThenB = a.endVertex == b.startVertex;
    const bool bThenA = b.endVertex == a.startVertex;
    // Two pieces that make a loop between them share both ends, and no one line parts them at either.
    if (aThenB == bThenA)
        return false;
    return aThenB ? BZ_MeetOnlyAtJoint(a.element, b.element) : BZ_MeetOnlyAtJoint(b.element, a.element);
}

bool Arrangement::edgesMeetOnlyAtVertex(const Piece& a, const Piece& b) {
    const bool startShared = a.startVertex == b.startVertex || a.startVertex == b.endVertex;
    const bool endShared = a.endVertex == b.startVertex || a.endVertex == b.endVertex;
    if (startShared == endShared)
        return false;
    // Seen as one running into the other through the vertex, whichever way each was traced.
    const Element before = endShared ? a.element : a.element.reversed();
    const std::uint32_t vertex = endShared ? a.endVertex : a.startVertex;
    const Element after = b.startVertex == vertex ? b.element : b.element.reversed();
    return BZ_MeetOnlyAtJoint(before, after);
}

bool Arrangement::edgesMeet() const {
    std::vector<std::uint32_t> moved;
    for (std::uint32_t edge = 0; edge < edges_.size(); ++edge)
        if (edges_[edge].changed)
            moved.push_back(edge);
    if (moved.empty())
        return false;
    std::vector<Box> boxes;
    boxes.reserve(edges_.size());
    for (const Edge& edge : edges_)
        boxes.push_back(edge.element.box());
    const BoxTree tree = BoxTree::bySpace(boxes);
    for (const std::uint32_t first : moved) {
        bool meet = false;
        tree.forEachOverlapping(boxes[first], [&](std::size_t second) {
            const Edge& a = edges_[first];
            const Edge& b = edges_[second];
            // A pair of moved edges is looked at from its first.
            if (meet || second == first || (b.changed && second < first) ||
                neighbours(pieces_[a.piece], pieces_[b.piece]))
                return;
            const ElementHits hits = BZ_ElementHits(a.element, b.element);
            // Where they meet away from a vertex that both share, a vertex is missing.
            const auto atSharedVertex = [&](Point point) {
                return std::ranges::any_of(std::array{a.from, a.to}, [&](std::uint32_t vertex) {
                    return (vertex == b.from || vertex == b.to) &&
                           Distance(points_[vertex], point) < coincidence_;
                });
            };
            for (const ElementHit& hit : hits.hits)
                meet = meet || !atSharedVertex(hit.point);
        });
        if (meet)
            return true;
    }
    return false;
}

void Arrangement::piecesFromEdges() {
    // The edges are taken back to the input a share at a time, each share on its own.
    std::vector<Element> exact(edges_.size(), Element(Line{}));
    ForEachAtOnce((edges_.size() + kPiecesPerStep - 1) / kPiecesPerStep, [&](std::size_t share) {
        for (std::size_t at = share * kPiecesPerStep;
             at < std::min(edges_.size(), (share + 1) * kPiecesPerStep); ++at) {
            const Edge& edge = edges_[at];
            const Element& whole = exactOf(edge.piece);
            exact[at] = edge.t0 == 0 && edge.t1 == 1
                            ? whole
                            : BZ_ElementPiece(whole, edge.t0, whole.at(edge.t0), edge.t1, whole.at(edge.t1));
        }
        return GEO_OK;
    });
    exact_ = std::move(exact);
    std::vector<std::uint32_t> renumbered(points_.size(), kNoLoop);
    std::vector<Point> points;
    const auto vertexOf = [&](std::uint32_t vertex) {
        if (renumbered[vertex] == kNoLoop) {
            renumbered[vertex] = static_cast<std::uint32_t>(points.size());
            points.push_back(points_[vertex]);
        }
        return renumbered[vertex];
    };
    pieces_.clear();
    pieces_.reserve(edges_.size());
    for (Edge& edge : edges_)
        pieces_.push_back({std::move(edge.element), edge.delta, kNoLoop, vertexOf(edge.from),
                           vertexOf(edge.to), edge.meeting, edge.changed});
    edges_.clear();
    points_ = std::move(points);
    cluster_.clear();
}

BoxTree Arrangement::pieceTree() const {
    std::vector<Box> boxes;
    boxes.reserve(pieces_.size());
    for (const Piece& piece : pieces_)
        boxes.push_back(piece.element.box().grown(coincidence_));
    return BoxTree::bySpace(boxes);
}

GeoStatus Arrangement::findCrossings(const BoxTree& tree) {
    // A corner near another piece, as the input has it, cuts it there, unless it is as near one of that
    // piece's own ends, with which it becomes one vertex anyway.
    const auto snap = [&](std::uint32_t vertex, std::uint32_t index, std::vector<Split>& splits) {
        const Point point = points_[vertex];
        const Element& element = pieces_[index].element;
        if (!element.box().grown(coincidence_).contains(point) ||
            Distance(point, element.start()) < coincidence_ ||
            Distance(point, element.end()) < coincidence_ ||
            !NearElement(point, exactOf(index), coincidence_))
            return;
        splits.push_back({index, BZ_NearestOnElement(point, element).t, vertex});
    };
    // A cubic that loops crosses itself at its double point, which no pair of pieces shows.
    for (std::uint32_t index = 0; index < pieces_.size(); ++index) {
        const Cubic* curve = pieces_[index].element.cubic();
        if (!curve)
            continue;
        if (const auto crossing = BZ_CubicSelfCrossing(*curve)) {
            const auto vertex = static_cast<std::uint32_t>(points_.size());
            points_.push_back(crossing->point);
            splits_.push_back({index, crossing->s, vertex});
            splits_.push_back({index, crossing->t, vertex});
        }
    }
    // The crossings that a part of the pairs finds, numbered among themselves until they join the rest.
    struct Found {
        std::vector<Point> points;
        std::vector<Split> splits;
        GeoStatus status = GEO_OK;
        std::size_t visited = 0;
    };
    constexpr std::uint32_t kFoundHere = std::uint32_t{1} << 31;
    const auto meet = [&](std::size_t first, std::size_t second, Found& found) {
        if (Failed(found.status) || (++found.visited % (16 * kPiecesPerStep) == 0 && UserAbortRequested() &&
                                     (found.status = GEO_ABORT, true)))
            return;
        const auto a = static_cast<std::uint32_t>(first);
        const auto b = static_cast<std::uint32_t>(second);
        const Piece& pieceA = pieces_[a];
        const Piece& pieceB = pieces_[b];
        // What a round left as it was, the one before it found all the meetings of.
        if (!pieceA.changed && !pieceB.changed)
            return;
        snap(pieceA.startVertex, b, found.splits);
        snap(pieceB.startVertex, a, found.splits);
        // Edges of an earlier round do not follow each other along a loop, so both their ends are tried.
        if (pieceA.loop == kNoLoop) {
            snap(pieceA.endVertex, b, found.splits);
            snap(pieceB.endVertex, a, found.splits);
        }
        // Pieces that follow each other along a loop meet at their joint, which is a vertex already, and
        // elsewhere only where the loop crosses itself.
        const bool follow = neighbours(pieceA, pieceB);
        if (follow && meetOnlyAtJoint(pieceA, pieceB))
            return;
        if (pieceA.loop == kNoLoop && edgesMeetOnlyAtVertex(pieceA, pieceB))
            return;
        if (!BoxesOverlap(pieceA.element.box(), pieceB.element.box()))
            return;
        const ElementHits hits = BZ_ElementHits(pieceA.element, pieceB.element);
        if (Failed(hits.status)) {
            found.status = hits.status;
            return;
        }
        std::vector<Point> joints = follow ? sharedJoints(pieceA, pieceB) : std::vector<Point>{};
        // Edges of an earlier round that share a vertex meet there, as pieces along a loop do at their joint;
        // what is left to find is where they meet away from it.
        if (pieceA.loop == kNoLoop)
            for (const std::uint32_t vertex : {pieceA.startVertex, pieceA.endVertex})
                if (vertex == pieceB.startVertex || vertex == pieceB.endVertex)
                    joints.push_back(points_[vertex]);
        for (const ElementHit& hit : hits.hits) {
            if (std::ranges::any_of(joints,
                                    [&](Point joint) { return Distance(joint, hit.point) < coincidence_; }))
                continue;
            const auto vertex = static_cast<std::uint32_t>(found.points.size()) | kFoundHere;
            found.points.push_back(hit.point);
            found.splits.push_back({a, hit.tA, vertex});
            found.splits.push_back({b, hit.tB, vertex});
        }
    };
    const auto keep = [&](const Found& found) {
        const auto firstFound = static_cast<std::uint32_t>(points_.size());
        points_.insert(points_.end(), found.points.begin(), found.points.end());
        for (Split split : found.splits) {
            if (split.vertex & kFoundHere)
                split.vertex = firstFound + (split.vertex & ~kFoundHere);
            splits_.push_back(split);
        }
    };
    // Where few pieces changed in the round before, the pairs that hold one of them are found from its box
    // alone, which costs far less than walking every pair whose boxes meet.
    std::vector<std::uint32_t> changed;
    for (std::uint32_t index = 0; index < pieces_.size(); ++index)
        if (pieces_[index].changed)
            changed.push_back(index);
    if (changed.size() * kFewChanged < pieces_.size()) {
        Found found;
        for (const std::uint32_t first : changed)
            tree.forEachOverlapping(pieces_[first].element.box().grown(coincidence_),
                                    [&](std::size_t second) {
                                        // A pair of changed pieces is met from its first.
                                        if (second != first && (!pieces_[second].changed || second > first))
                                            meet(std::min<std::size_t>(first, second),
                                                 std::max<std::size_t>(first, second), found);
                                    });
        keep(found);
        return found.status;
    }
    // The pairs are met a part at a time, each part on its own, and what they find is kept in the order in
    // which one walk through them all would find it, so that the vertices are numbered the same.
    const std::vector<BoxTree::PairShare> shares = tree.pairShares(kPiecesPerStep);
    std::vector<Found> found(shares.size());
    const GeoStatus status = ForEachAtOnce(shares.size(), [&](std::size_t share) {
        if (UserAbortRequested())
            return GEO_ABORT;
        tree.forEachOverlappingPair(
            shares[share], [&](std::size_t first, std::size_t second) { meet(first, second, found[share]); });
        return found[share].status;
    });
    if (Failed(status))
        return status;
    for (const Found& share : found)
        keep(share);
    return GEO_OK;
}

void Arrangement::clusterVertices() {
    // The smaller number stands for a cluster, so that a corner of the input wins over a crossing.
    UnionFind clusters(points_.size());
    CellTable cells(points_.size());
    std::vector<std::uint32_t> chain(points_.size());
    constexpr std::uint32_t kNone = ~std::uint32_t{0};
    // Cells twice the distance wide, so that what lies within it of a point lies in at most two of them
    // each way.
    const double cell = 2 * coincidence_;
    const auto cellOf = [cell](double coordinate) {
        return static_cast<std::int64_t>(std::floor(coordinate / cell));
    };
    // Coincident outlines put many vertices on one spot. Only the first of them is chained: what lies near
    // the others lies near it, so the clusters come out the same, and the chains stay as short as the
    // distinct spots in a cell are few.
    const auto joinNear = [&](std::uint32_t vertex) {
        const Point point = points_[vertex];
        const std::int64_t fromX = cellOf(point.x - coincidence_);
        const std::int64_t fromY = cellOf(point.y - coincidence_);
        const std::int64_t toX = cellOf(point.x + coincidence_);
        const std::int64_t toY = cellOf(point.y + coincidence_);
        for (std::int64_t cx = fromX; cx <= toX; ++cx)
            for (std::int64_t cy = fromY; cy <= toY; ++cy)
                if (const std::uint32_t* head = cells.find(CellTable::keyOf(cx, cy)))
                    for (std::uint32_t other = *head; other != kNone; other = chain[other]) {
                        if (points_[other] == point) {
                            clusters.join(vertex, other);
                            spot_[vertex] = other;
                            return false;
                        }
                        if (Distance(points_[other], point) < coincidence_)
                            clusters.join(vertex, other);
                    }
        return true;
    };
    spot_.resize(points_.size());
    std::iota(spot_.begin(), spot_.end(), 0);
    for (std::uint32_t vertex = 0; vertex < points_.size(); ++vertex) {
        if (!joinNear(vertex))
            continue;
        const Point point = points_[vertex];
        const std::int64_t x = cellOf(point.x);
        const std::int64_t y = cellOf(point.y);
        std::uint32_t& head = cells.insert(CellTable::keyOf(x, y), kNone);
        chain[vertex] = head;
        head = vertex;
    }
    cluster_.resize(points_.size());
    for (std::uint32_t vertex = 0; vertex < points_.size(); ++vertex)
        cluster_[vertex] = clusters.find(vertex);
}

BoxTree Arrangement::stretchTree(std::vector<std::uint32_t>& pieceOf) const {
    std::vector<Box> boxes;
    boxes.reserve(pieces_.size());
    pieceOf.clear();
    pieceOf.reserve(pieces_.size());
    const double widest = kStretchWidth * coincidence_;
    for (std::uint32_t index = 0; index < pieces_.size(); ++index) {
        const Element& element = pieces_[index].element;
        const Box whole = element.box();
        const double parts =
            std::clamp(std::ceil(std::max(whole.width(), whole.height()) / widest), 1.0, kMostStretches);
        if (parts == 1) {
            boxes.push_back(whole.grown(coincidence_));
            pieceOf.push_back(index);
            continue;
        }
        Point from = element.start();
        for (double part = 1; part <= parts; ++part) {
            const double t0 = (part - 1) / parts;
            const double t1 = part / parts;
            const Point to = part == parts ? element.end() : element.at(t1);
            boxes.push_back(BZ_ElementPiece(element, t0, from, t1, to).box().grown(coincidence_));
            pieceOf.push_back(index);
            from = to;
        }
    }
    return BoxTree::byPlace(boxes);
}

GeoStatus Arrangement::splitNearVertices(const BoxTree& pieceTree) {
    // Corners were tried against the pieces near them while crossings were found; what is left are the
    // crossings. Where they lie in the boxes of many pieces each, as in a thicket of outlines, they are
    // looked up among stretches of the pieces instead, which a few of them tell.
    std::size_t crowding = 0;
    const std::uint32_t count = static_cast<std::uint32_t>(points_.size()) - firstCrossing_;
    const std::uint32_t sampled = std::min(kCrowdingSamples, count);
    for (std::uint32_t sample = 0; sample < sampled; ++sample) {
        const Point point = points_[firstCrossing_ + sample * (count / sampled)];
        pieceTree.forEachOverlapping(Box{point.x, point.y, point.x, point.y},
                                     [&](std::size_t) { ++crowding; });
    }
    const bool many = crowding > kCrowded * sampled;
    std::vector<std::uint32_t> pieceOf;
    const std::optional<BoxTree> stretches =
        many ? std::optional<BoxTree>(stretchTree(pieceOf)) : std::nullopt;
    const BoxTree& tree = many ? *stretches : pieceTree;
    // Every crossing of a cluster is tried, as a piece may pass near one and not near the others; one on the
    // very spot of an earlier crossing would only cut the same pieces at the same places again.
    std::vector<std::uint32_t> crossings;
    std::vector<bool> tried(points_.size());
    for (std::uint32_t vertex = firstCrossing_; vertex < points_.size(); ++vertex)
        if (!tried[spot_[vertex]]) {
            tried[spot_[vertex]] = true;
            crossings.push_back(vertex);
        }
    // The crossings are tried a share at a time, each share on its own, and their cuts kept in order.
    const std::size_t shares = (crossings.size() + kPiecesPerStep - 1) / kPiecesPerStep;
    std::vector<std::vector<Split>> cuts(shares);
    const GeoStatus status = ForEachAtOnce(shares, [&](std::size_t share) {
        if (UserAbortRequested())
            return GEO_ABORT;
        std::vector<std::uint32_t> near;
        const std::size_t last = std::min(crossings.size(), (share + 1) * kPiecesPerStep);
        for (std::size_t at = share * kPiecesPerStep; at < last; ++at) {
            const std::uint32_t vertex = crossings[at];
            const std::uint32_t cluster = cluster_[vertex];
            const Point point = points_[vertex];
            // A crossing may lie in the boxes of several stretches of one piece.
            near.clear();
            tree.forEachOverlapping(Box{point.x, point.y, point.x, point.y}, [&](std::size_t found) {
                near.push_back(many ? pieceOf[found] : static_cast<std::uint32_t>(found));
            });
            std::ranges::sort(near);
            const auto [repeats, end] = std::ranges::unique(near);
            near.erase(repeats, end);
            for (const std::uint32_t index : near) {
                const Piece& piece = pieces_[index];
                if (cluster_[piece.startVertex] == cluster || cluster_[piece.endVertex] == cluster ||
                    !NearElement(point, exactOf(index), coincidence_))
                    continue;
                cuts[share].push_back({index, BZ_NearestOnElement(point, piece.element).t, cluster});
            }
        }
        return GEO_OK;
    });
    if (Failed(status))
        return status;
    for (const std::vector<Split>& share : cuts)
        splits_.insert(splits_.end(), share.begin(), share.end());
    return GEO_OK;
}

void Arrangement::makeEdges() {
    // The cuts of each piece, in order along it, between its own two ends.
    const Buckets byPiece = BucketsByKey(splits_.size(), pieces_.size(),
                                         [&](std::uint32_t split) { return splits_[split].piece; });
    const std::vector<std::uint32_t>& cutStart = byPiece.start;
    std::vector<Split> cuts;
    cuts.reserve(splits_.size());
    for (const std::uint32_t split : byPiece.items)
        cuts.push_back(splits_[split]);
    splits_.clear();
    splits_.shrink_to_fit();

    // The pieces are cut a share at a time, each share on its own, and their edges kept in order.
    const std::size_t shares = (pieces_.size() + kPiecesPerStep - 1) / kPiecesPerStep;
    std::vector<std::vector<Edge>> made(shares);
    const auto cutShare = [&](std::size_t share) {
        std::vector<Edge>& edges = made[share];
        std::vector<Split> along;
        const auto last = static_cast<std::uint32_t>(std::min(pieces_.size(), (share + 1) * kPiecesPerStep));
        for (auto index = static_cast<std::uint32_t>(share * kPiecesPerStep); index < last; ++index)
            cutPiece(index, std::span(cuts).subspan(cutStart[index], cutStart[index + 1] - cutStart[index]),
                     along, edges);
        return GEO_OK;
    };
    ForEachAtOnce(shares, cutShare);
    edges_.clear();
    edges_.reserve(pieces_.size() + cuts.size());
    for (std::vector<Edge>& share : made)
        edges_.insert(edges_.end(), std::make_move_iterator(share.begin()),
                      std::make_move_iterator(share.end()));
}

void Arrangement::cutPiece(std::uint32_t index, std::span<const Split> cuts, std::vector<Split>& along,
                           std::vector<Edge>& edges) const {
    // A stretch whose ends snap together goes, unless it is still a small loop once they are one point.
    // Snapping moves its middle by the mean of its ends' moves, so what is left of it is how far its middle
    // stands off its chord's. The vertices of a cluster can lie farther apart than a loop's reach, so a
    // straight stretch between two of them may be long, and snapped it is a point.
    const auto smallLoop = [&](const Element& element, double t0, double t1) {
        const Point chordMiddle = (element.at(t0) + element.at(t1)) * 0.5;
        return Distance(element.at((t0 + t1) / 2), chordMiddle) > kLoopFactor * coincidence_;
    };
    const Piece& piece = pieces_[index];
    const Cover delta = piece.delta;
    const std::uint32_t start = cluster_[piece.startVertex];
    const std::uint32_t end = cluster_[piece.endVertex];
    if (cuts.empty()) {
        if (start == end && !smallLoop(piece.element, 0, 1))
            return;
        const bool moved = piece.element.start() != points_[start] || piece.element.end() != points_[end];
        edges.push_back(
            {moved ? SnappedPiece(piece.element, 0, points_[start], 1, points_[end]) : piece.element, start,
             end, delta, Snapped(piece.element, 0, points_[start], 1, points_[end]), index, true,
             piece.meeting, 0, 1});
        return;
    }
    along.assign(cuts.begin(), cuts.end());
    std::ranges::sort(along, {}, &Split::t);
    along.insert(along.begin(), Split{index, 0, piece.startVertex});
    along.push_back(Split{index, 1, piece.endVertex});
    std::size_t from = 0;
    for (std::size_t to = 1; to < along.size(); ++to) {
        const std::uint32_t first = cluster_[along[from].vertex];
        const std::uint32_t last = cluster_[along[to].vertex];
        const double t0 = from == 0 ? 0 : along[from].t;
        const double t1 = to + 1 == along.size() ? 1 : along[to].t;
        if (first == last && !smallLoop(piece.element, t0, t1))
            continue;
        edges.push_back({SnappedPiece(piece.element, t0, points_[first], t1, points_[last]), first, last,
                         delta, Snapped(piece.element, t0, points_[first], t1, points_[last]), index, true,
                         piece.meeting, t0, t1});
        from = to;
    }
}

void Arrangement::mergeCoincidentEdges() {
    const auto coincide = [this](const Edge& a, const Edge& b) {
        if (a.element.line() && b.element.line())
            return true;
        for (const double t : {0.25, 0.5, 0.75})
            if (!NearElement(a.element.at(t), b.element, kMergeFactor * coincidence_) ||
                !NearElement(b.element.at(t), a.element, kMergeFactor * coincidence_))
                return false;
        return true;
    };
    // Only edges that join the same two vertices can be one; they are found among the edges of their
    // lower vertex, which are few.
    const auto [start, byVertex] = BucketsByKey(edges_.size(), points_.size(), [&](std::uint32_t edge) {
        return std::min(edges_[edge].from, edges_[edge].to);
    });
    const auto far = [&](const Edge& edge) { return std::max(edge.from, edge.to); };
    const auto loopOf = [&](const Edge& edge) { return pieces_[edge.piece].loop; };
    // Each edge is among those of one vertex alone, so the vertices are gone through a share at a time, each
    // share on its own.
    forEachVertexShare([&](std::uint32_t vertex) {
        for (std::uint32_t i = start[vertex]; i < start[vertex + 1]; ++i) {
            Edge& kept = edges_[byVertex[i]];
            if (!kept.alive)
                continue;
            for (std::uint32_t j = i + 1; j < start[vertex + 1]; ++j) {
                Edge& other = edges_[byVertex[j]];
                if (!other.alive || far(other) != far(kept) || !coincide(kept, other))
                    continue;
                const int sign = other.from == kept.from ? 1 : -1;
                for (std::size_t operand = 0; operand < 2; ++operand)
                    kept.delta[operand] += sign * other.delta[operand];
                kept.changed = true;
                kept.meeting =
                    kept.meeting || other.meeting || loopOf(kept) != loopOf(other) || loopOf(kept) == kNoLoop;
                other.alive = false;
            }
        }
    });
    std::erase_if(edges_,
                  [](const Edge& edge) { return !edge.alive || (edge.delta == Cover{} && !edge.meeting); });
}

void Arrangement::orderRoundVertices() {
    const std::size_t vertexCount = points_.size();
    Buckets byOrigin =
        BucketsByKey(2 * edges_.size(), vertexCount, [&](std::uint32_t half) { return origin(half); });
    aroundStart_ = std::move(byOrigin.start);
    around_ = std::move(byOrigin.items);

    std::vector<double> angle(2 * edges_.size());
    std::vector<Turning> turning(2 * edges_.size());
    // Each half-edge leaves one vertex alone, so the vertices are ordered a share at a time, each share on
    // its own.
    forEachVertexShare([&](std::uint32_t vertex) {
        const auto begin = around_.begin() + aroundStart_[vertex];
        const auto end = around_.begin() + aroundStart_[vertex + 1];
        if (end - begin <= 2)
            return;
        // Edges that leave in clearly different directions, and keep to them, are ordered by them. Two
        // edges of a vertex may cross within the coincidence distance of it, which the crossings took as
        // the vertex: then one turns across the other's direction, as a short piece whose ends snapping
        // moved apart does, and only where they reach a circle round the vertex tells their order.
        const Point centre = points_[vertex];
        bool distinct = true;
        for (auto half = begin; half != end; ++half) {
            const Element& element = edgeOf(*half).element;
            const auto tangent = *half % 2 ? BZ_EvalElement(element, 1, EvalOrder::Tangent).valueOr({})
                                           : BZ_EvalElement(element, 0, EvalOrder::Tangent).valueOr({});
            const Point leaving = *half % 2 ? -tangent : tangent;
            angle[*half] = std::atan2(leaving.y, leaving.x);
            turning[*half] = TurningOf(*half % 2 ? element.reversed() : element, angle[*half]);
        }
        std::sort(begin, end, [&](std::uint32_t a, std::uint32_t b) { return angle[a] < angle[b]; });
        for (auto half = begin; half != end && distinct; ++half) {
            const auto following = half + 1 == end ? begin : half + 1;
            const double next = half + 1 == end ? angle[*begin] + 2 * kPi : angle[*following];
            distinct =
                next + turning[*following].least - angle[*half] - turning[*half].most > kDistinctDirections;
        }
        // Unless snapping moved an edge, which may then cross another near the vertex.
        const bool snapped =
            std::any_of(begin, end, [&](std::uint32_t half) { return edgeOf(half).changed; });
        if (distinct && !snapped)
            return;
        // After the splits no two edges cross, so where they first reach a circle smaller than any of them
        // orders them, however nearly tangent they leave.
        const auto radiusOf = [&](std::span<const std::uint32_t> halves) {
            double radius = std::numeric_limits<double>::infinity();
            for (const std::uint32_t half : halves) {
                const Edge& edge = edgeOf(half);
                const double reach = edge.from != edge.to ? Distance(points_[edge.from], points_[edge.to])
                                                          : Distance(edge.element.box().bottomLeft(),
                                                                     edge.element.box().topRight());
                radius = std::min(radius, reach / 2);
            }
            return radius;
        };
        const auto sortAt = [&](std::span<std::uint32_t> halves, double radius, double from) {
            for (const std::uint32_t half : halves) {
                const Element leaving = half % 2 ? edgeOf(half).element.reversed() : edgeOf(half).element;
                const Point at = PointAtRadius(leaving, centre, radius) - centre;
                angle[half] = std::remainder(std::atan2(at.y, at.x) - from, 2 * kPi);
            }
            std::ranges::sort(halves, [&](std::uint32_t a, std::uint32_t b) {
                return angle[a] != angle[b] ? angle[a] < angle[b] : a < b;
            });
        };
        const std::span<std::uint32_t> all(begin, end);
        const double radius = radiusOf(all);
        sortAt(all, radius, 0);
        // Edges that still leave nearly together are told apart farther out, where they have parted more: a
        // short edge at the vertex sets a radius at which near copies of a curve lie closer than rounding can
        // tell. Nothing crosses them, so they keep their neighbours. Runs of them start after the widest gap,
        // so that none wraps round.
        const auto gapAfter = [&](std::size_t index) {
            const double gap = angle[all[(index + 1) % all.size()]] - angle[all[index]];
            return gap < 0 ? gap + 2 * kPi : gap;
        };
        std::size_t widest = 0;
        for (std::size_t index = 1; index < all.size(); ++index)
            if (gapAfter(index) > gapAfter(widest))
                widest = index;
        std::rotate(all.begin(), all.begin() + static_cast<std::ptrdiff_t>((widest + 1) % all.size()),
                    all.end());
        for (std::size_t first = 0; first < all.size();) {
            std::size_t last = first;
            while (last + 1 < all.size() && gapAfter(last) < kDistinctDirections)
                ++last;
            const std::span<std::uint32_t> run = all.subspan(first, last - first + 1);
            if (const double farther = radiusOf(run); run.size() > 1 && farther > radius)
                sortAt(run, farther, angle[run.front()]);
            first = last + 1;
        }
    });
    place_.assign(around_.size(), 0);
    for (std::uint32_t vertex = 0; vertex < vertexCount; ++vertex)
        for (std::uint32_t slot = aroundStart_[vertex]; slot < aroundStart_[vertex + 1]; ++slot)
            place_[around_[slot]] = slot;
}

std::uint32_t Arrangement::nextInFace(std::uint32_t half) const {
    // With faces on the left, the next half-edge leaves the far vertex just clockwise of the way back.
    const std::uint32_t vertex = target(half);
    const std::uint32_t back = place_[half ^ 1];
    const std::uint32_t slot = back == aroundStart_[vertex] ? aroundStart_[vertex + 1] - 1 : back - 1;
    return around_[slot];
}

void Arrangement::traceFaces() {
    constexpr std::uint32_t kNoFace = ~std::uint32_t{0};
    face_.assign(2 * edges_.size(), kNoFace);
    std::vector<double> halfArea(edges_.size());
    for (std::size_t edge = 0; edge < edges_.size(); ++edge)
        halfArea[edge] = AddElementArea(0, edges_[edge].element);
    for (std::uint32_t start = 0; start < face_.size(); ++start) {
        if (face_[start] != kNoFace)
            continue;
        const auto face = static_cast<std::uint32_t>(faceArea_.size());
        double area = 0;
        std::uint32_t half = start;
        do {
            face_[half] = face;
            area += half % 2 ? -halfArea[half / 2] : halfArea[half / 2];
            half = nextInFace(half);
        } while (half != start && face_[half] == kNoFace);
        faceArea_.push_back(area);
    }
}

GeoStatus Arrangement::placeComponents() {
    const auto faceCount = static_cast<std::uint32_t>(faceArea_.size());
    const std::uint32_t unbounded = faceCount;
    constexpr int kUnset = std::numeric_limits<int>::min();
    cover_.assign(faceCount + 1, Cover{kUnset, kUnset});
    cover_[unbounded] = Cover{};

    // Components are the sets of edges joined through vertices; each has one outer cycle, the one that
    // runs clockwise round everything else of it.
    UnionFind joined(points_.size());
    for (const Edge& edge : edges_)
        joined.join(edge.from, edge.to);
    std::vector<std::uint32_t> componentOf(points_.size(), ~0u);
    std::vector<std::uint32_t> outer;
    std::vector<Box> boxes;
    std::vector<std::uint32_t> componentOfEdge(edges_.size());
    for (std::uint32_t edge = 0; edge < edges_.size(); ++edge) {
        const std::uint32_t root = joined.find(edges_[edge].from);
        if (componentOf[root] == ~0u) {
            componentOf[root] = static_cast<std::uint32_t>(outer.size());
            outer.push_back(face_[2 * edge]);
            boxes.emplace_back();
        }
        const std::uint32_t component = componentOf[root];
        componentOfEdge[edge] = component;
        boxes[component].add(edges_[edge].element.box());
        for (const std::uint32_t half : {2 * edge, 2 * edge + 1})
            if (faceArea_[face_[half]] > faceArea_[outer[component]])
                outer[component] = face_[half];
    }

    // The edges of each component together, under a tree of their own. A ray looks only at the components
    // whose boxes meet its own component's, so that one from a letter across the plate that holds it costs
    // the plate's edges, not those of every letter on the way.
    const auto [edgeStart, edgesOf] =
        BucketsByKey(edges_.size(), outer.size(), [&](std::uint32_t edge) { return componentOfEdge[edge]; });
    std::vector<BoxTree> edgeTrees;
    edgeTrees.reserve(outer.size());
    std::vector<Box> edgeBoxes;
    for (std::uint32_t component = 0; component < outer.size(); ++component) {
        edgeBoxes.clear();
        for (std::uint32_t slot = edgeStart[component]; slot < edgeStart[component + 1]; ++slot)
            edgeBoxes.push_back(edges_[edgesOf[slot]].element.box());
        edgeTrees.push_back(BoxTree::bySpace(edgeBoxes));
    }
    const BoxTree componentTree = BoxTree::bySpace(boxes);

    // Where a component lies among the others: the sum of their windings at one of its points, and the face
    // of theirs that it lies in, which the first edge that a ray from it meets tells.
    std::vector<Cover> outerCover(outer.size());
    std::vector<std::uint32_t> holder(outer.size(), unbounded);
    std::vector<std::uint32_t> firstEdge(outer.size(), ~0u);
    for (std::uint32_t edge = 0; edge < edges_.size(); ++edge)
        if (firstEdge[componentOfEdge[edge]] == ~0u)
            firstEdge[componentOfEdge[edge]] = edge;
    // The vertices of each component farthest right, up, left and down: a ray cast that way from one
    // leaves the component at once, unless a curve bulges past it.
    std::vector<std::array<std::uint32_t, 4>> extreme(outer.size());
    for (std::uint32_t edge = 0; edge < edges_.size(); ++edge) {
        std::array<std::uint32_t, 4>& best = extreme[componentOfEdge[edge]];
        if (firstEdge[componentOfEdge[edge]] == edge)
            best.fill(edges_[edge].from);
        const Point point = points_[edges_[edge].from];
        const std::array<double, 4> reach{point.x, point.y, -point.x, -point.y};
        for (std::size_t side = 0; side < 4; ++side) {
            const Point held = points_[best[side]];
            const std::array<double, 4> heldReach{held.x, held.y, -held.x, -held.y};
            if (reach[side] > heldReach[side])
                best[side] = edges_[edge].from;
        }
    }

    // A ray from an extreme vertex of the component, the `attempt`th of a sequence of directions: what the
    // others cover there, and the face of theirs that it lies in, unless the ray passes too near an end or
    // along an edge, or meets its own component first.
    struct Placement {
        Cover cover;
        std::uint32_t face;
    };
    std::vector<std::vector<std::size_t>> around(outer.size());
    const auto cast = [&](std::uint32_t component, int attempt) -> std::optional<Placement> {
        Box reach = boxes[component];
        for (const std::size_t other : around[component])
            reach.add(boxes[other]);
        const auto exitsFrom = [&](Point point) {
            return std::array<double, 4>{reach.right - point.x, reach.top - point.y, point.x - reach.left,
                                         point.y - reach.bottom};
        };
        // The shortest way out first, so that the ray meets few edges.
        std::array<int, 4> sides{0, 1, 2, 3};
        std::ranges::sort(sides, [&](int a, int b) {
            return exitsFrom(points_[extreme[component][a]])[a] <
                   exitsFrom(points_[extreme[component][b]])[b];
        });
        const int side = sides[attempt % 4];
        const Point from = points_[extreme[component][side]];
        const std::array<double, 4> exits = exitsFrom(from);
        // A slight tilt keeps the ray off lines that run along the axes.
        const double tilt = kRayTilt * (1 + attempt / 4);
        const double direction = side * kPi / 2 + tilt;
        const double exit = (exits[side] + 1) / std::cos(tilt);
        const Point to = from + Point{std::cos(direction), std::sin(direction)} * exit;
        const Point along = (to - from) / exit;
        const Element ray(Line{from, to});
        Placement found{{}, unbounded};
        double nearest = std::numeric_limits<double>::infinity();
        double nearestOwn = std::numeric_limits<double>::infinity();
        bool clean = true;
        const auto crossEdge = [&](std::uint32_t index) {
            const bool own = componentOfEdge[index] == component;
            if (!clean)
                return;
            const Edge& edge = edges_[index];
            const ElementHits hits = BZ_ElementHits(ray, edge.element);
            if (own) {
                for (const ElementHit& hit : hits.hits)
                    if (Distance(hit.point, from) > coincidence_)
                        nearestOwn = std::min(nearestOwn, hit.tA);
                return;
            }
            clean = hits.kind != HitKind::Overlap && hits.kind != HitKind::Coincident;
            for (const ElementHit& hit : hits.hits) {
                const auto tangent = BZ_EvalElement(edge.element, hit.tB, EvalOrder::Tangent);
                if (hit.tB < kRayEndParameter || hit.tB > 1 - kRayEndParameter || !tangent ||
                    std::abs(Cross(*tangent, along)) < kRayGrazingSine) {
                    clean = false;
                    return;
                }
                // Crossing from the edge's right to its left, the ray leaves less cover behind it.
                const bool toLeft = Cross(*tangent, along) > 0;
                for (std::size_t operand = 0; operand < 2; ++operand)
                    found.cover[operand] += toLeft ? -edge.delta[operand] : edge.delta[operand];
                if (hit.tA < nearest) {
                    nearest = hit.tA;
                    found.face = face_[2 * index + (toLeft ? 1 : 0)];
                }
            }
        };
        const Box span = Box::spanning(from, to);
        const auto meetEdgesOf = [&](std::size_t owner) {
            const std::uint32_t first = edgeStart[owner];
            edgeTrees[owner].forEachOverlapping(span, [&](std::size_t slot) {
                crossEdge(edgesOf[first + static_cast<std::uint32_t>(slot)]);
            });
        };
        meetEdgesOf(component);
        for (const std::size_t other : around[component])
            meetEdgesOf(other);
        if (!clean || nearestOwn < nearest)
            return std::nullopt;
        return found;
    };
    std::vector<int> attempts(outer.size(), 0);
    for (std::uint32_t component = 0; component < outer.size(); ++component) {
        if (component % kPiecesPerStep == 0 && UserAbortRequested())
            return GEO_ABORT;
        // Only components whose boxes meet this one's can hold it.
        componentTree.forEachOverlapping(boxes[component], [&](std::size_t other) {
            if (other != component)
                around[component].push_back(other);
        });
        // The tree answers in no order; the rays take the others in the order of their numbers.
        std::ranges::sort(around[component]);
        if (around[component].empty())
            continue;
        std::optional<Placement> placement;
        for (; attempts[component] < kRayTries && !placement; ++attempts[component])
            placement = cast(component, attempts[component]);
        if (!placement)
            return GEO_INCONSISTENT;
        outerCover[component] = placement->cover;
        holder[component] = placement->face;
    }

    // Across each edge the cover changes by what the edge carries.
    const auto [faceStart, halves] =
        BucketsByKey(face_.size(), faceCount, [&](std::uint32_t half) { return face_[half]; });
    for (std::uint32_t component = 0; component < outer.size(); ++component) {
        std::vector<std::uint32_t> queue{outer[component]};
        cover_[outer[component]] = outerCover[component];
        while (!queue.empty()) {
            const std::uint32_t face = queue.back();
            queue.pop_back();
            for (std::uint32_t slot = faceStart[face]; slot < faceStart[face + 1]; ++slot) {
                const std::uint32_t half = halves[slot];
                const std::uint32_t across = face_[half ^ 1];
                Cover expected = cover_[face];
                for (std::size_t operand = 0; operand < 2; ++operand)
                    expected[operand] -= deltaOf(half, operand);
                if (cover_[across][0] == kUnset) {
                    cover_[across] = expected;
                    queue.push_back(across);
                } else if (cover_[across] != expected) {
                    return GEO_INCONSISTENT;
                }
            }
        }
    }
    // A holder's cover has to be the outer cover found by summing; where a ray's nearest edge was misread,
    // another direction tells the face.
    for (std::uint32_t component = 0; component < outer.size(); ++component) {
        while (cover_[holder[component]] != outerCover[component]) {
            if (attempts[component] >= kRayTries)
                return GEO_INCONSISTENT;
            const std::optional<Placement> placement = cast(component, attempts[component]++);
            if (placement && placement->cover == outerCover[component])
                holder[component] = placement->face;
        }
        faceLinks_.emplace_back(outer[component], holder[component]);
    }
    return GEO_OK;
}

template <typename Wanted>
std::uint32_t Arrangement::firstClockwiseOfWayBack(std::uint32_t half, Wanted wanted) const {
    const std::uint32_t vertex = target(half);
    const std::uint32_t begin = aroundStart_[vertex];
    const std::uint32_t count = aroundStart_[vertex + 1] - begin;
    std::uint32_t slot = place_[half ^ 1] - begin;
    for (std::uint32_t turn = 0; turn < count; ++turn) {
        slot = slot == 0 ? count - 1 : slot - 1;
        if (wanted(around_[begin + slot]))
            return around_[begin + slot];
    }
    return kNoLoop;
}

std::uint32_t Arrangement::nextKept(std::uint32_t half, const std::vector<bool>& kept) const {
    // The first kept half-edge clockwise of the way back keeps what lies on the left, so outlines that
    // touch at a vertex stay apart.
    const std::uint32_t next = firstClockwiseOfWayBack(half, [&](std::uint32_t way) { return kept[way]; });
    return next == kNoLoop ? half ^ 1 : next;
}

std::vector<std::vector<std::uint32_t>> Arrangement::traceBoundary(const std::vector<bool>& kept) const {
    std::vector<std::vector<std::uint32_t>> loops;
    std::vector<bool> used(kept.size());
    for (std::uint32_t start = 0; start < kept.size(); ++start) {
        if (!kept[start] || used[start])
            continue;
        std::vector<std::uint32_t>& loop = loops.emplace_back();
        std::uint32_t half = start;
        do {
            used[half] = true;
            loop.push_back(half);
            half = nextKept(half, kept);
        } while (half != start && !used[half] && kept[half]);
        if (half != start)
            return {};
    }
    return loops;
}

PathRecord Arrangement::pathOf(std::span<const std::uint32_t> halfEdges) const {
    PathRecord path;
    for (const std::uint32_t half : halfEdges)
        path.append(half % 2 ? edgeOf(half).element.reversed() : edgeOf(half).element);
    return path;
}

/// A traced loop is left out when it is both tiny and no wider than the snapping could have made it: the
/// crumbs of snapped crossings. A pinhole a thousandth of an inch across is tiny but real, and a cutter cuts
/// it.
bool Arrangement::negligible(const RegionNode& loop) const {
    const double area = std::abs(loop.area);
    return area < kNegligibleArea && area < coincidence_ * BO_OutlineLength(loop);
}

GeoResult<REGLIST> Arrangement::regions(FillRule fill) const {
    std::vector<bool> kept(face_.size());
    for (std::uint32_t half = 0; half < face_.size(); ++half)
        kept[half] = filled(fill, half) && !filled(fill, half ^ 1);
    const std::vector<std::vector<std::uint32_t>> loops = traceBoundary(kept);
    if (loops.empty() && std::ranges::find(kept, true) != kept.end())
        return GEO_INCONSISTENT;

    // Filled faces that meet along an edge, or of which one holds a component of the other, are one piece
    // of the result, which has one outline and any number of holes.
    UnionFind pieces(cover_.size());
    for (std::uint32_t half = 0; half < face_.size(); half += 2)
        if (filled(fill, half) && filled(fill, half + 1))
            pieces.join(face_[half], face_[half + 1]);
    for (const auto& [outerCycle, holderFace] : faceLinks_)
        if (fill(cover_[outerCycle]))
            pieces.join(outerCycle, holderFace);

    std::vector<std::unique_ptr<RegionNode>> outlineOf(cover_.size());
    std::vector<std::pair<std::uint32_t, RegionNode>> holes;
    for (const std::vector<std::uint32_t>& loop : loops) {
        RegionNode region = BO_PathToRegion(pathOf(loop));
        if (negligible(region))
            continue;
        const std::uint32_t piece = pieces.find(face_[loop.front()]);
        if (!IsClockwise(region)) {
            if (outlineOf[piece])
                return GEO_INCONSISTENT;
            outlineOf[piece] = std::make_unique<RegionNode>(std::move(region));
        } else {
            holes.emplace_back(piece, std::move(region));
        }
    }
    REGLIST result;
    std::vector<RegionNode*> placed(cover_.size(), nullptr);
    for (const std::vector<std::uint32_t>& loop : loops) {
        const std::uint32_t piece = pieces.find(face_[loop.front()]);
        if (outlineOf[piece])
            placed[piece] = &ListAppend(result, NewNode<RegionNode>(std::move(outlineOf[piece])));
    }
    for (auto& [piece, hole] : holes) {
        if (!placed[piece])
            return GEO_INCONSISTENT;
        ListAppend(placed[piece]->children, std::move(hole));
    }
    return result;
}

std::vector<std::uint32_t> Arrangement::separatedPieces() const {
    constexpr std::uint32_t kNoPiece = ~std::uint32_t{0};
    const auto faceCount = static_cast<std::uint32_t>(cover_.size());
    // A face's own cycle and the outer cycles of what lies in it bound one stretch of the plane.
    UnionFind stretchOf(faceCount);
    for (const auto& [outerCycle, holderFace] : faceLinks_)
        stretchOf.join(outerCycle, holderFace);
    std::vector<double> edgeLength(edges_.size());
    for (std::size_t edge = 0; edge < edges_.size(); ++edge)
        edgeLength[edge] = BZ_ElementLength(edges_[edge].element);
    std::vector<double> area(faceCount);
    std::vector<double> length(faceCount);
    for (std::uint32_t face = 0; face < faceArea_.size(); ++face)
        area[stretchOf.find(face)] -= faceArea_[face];
    for (std::uint32_t half = 0; half < face_.size(); ++half)
        length[stretchOf.find(face_[half])] += edgeLength[half / 2];

    const auto covered = [&](std::uint32_t stretch) { return cover_[stretch][0] != 0; };
    std::vector<std::uint32_t> slivers;
    std::vector<bool> sliver(faceCount);
    for (std::uint32_t face = 0; face < faceCount; ++face)
        if (stretchOf.find(face) == face && covered(face) && 2 * area[face] < kSliverWidth * length[face]) {
            slivers.push_back(face);
            sliver[face] = true;
        }
    std::vector<std::uint32_t> piece(faceCount);
    for (std::uint32_t face = 0; face < faceCount; ++face)
        piece[face] = stretchOf.find(face);
    if (slivers.empty())
        return piece;

    // How long a boundary each sliver shares with each covered stretch beside it.
    std::vector<std::vector<std::pair<std::uint32_t, double>>> shared(faceCount);
    for (std::uint32_t half = 0; half < face_.size(); ++half) {
        const std::uint32_t from = stretchOf.find(face_[half]);
        const std::uint32_t beside = stretchOf.find(face_[half ^ 1]);
        if (!sliver[from] || beside == from || !covered(beside))
            continue;
        auto& list = shared[from];
        auto entry = std::ranges::find(list, beside, &std::pair<std::uint32_t, double>::first);
        if (entry == list.end())
            list.emplace_back(beside, edgeLength[half / 2]);
        else
            entry->second += edgeLength[half / 2];
    }
    // The neighbour of a sliver that `eligible` allows and that it shares the longest boundary with.
    const auto longestShared = [&](std::uint32_t from, auto eligible) {
        std::uint32_t best = kNoPiece;
        double longest = 0;
        for (const auto& [beside, along] : shared[from])
            if (eligible(beside) && (best == kNoPiece || along > longest)) {
                best = beside;
                longest = along;
            }
        return best;
    };
    // Slivers join the real pieces beside them first and then, round by round, those beside slivers that
    // have joined one, so that a stack of them goes to the piece that it lines.
    std::vector<std::uint32_t> joined(faceCount, kNoPiece);
    for (std::uint32_t face = 0; face < faceCount; ++face)
        if (piece[face] == face && covered(face) && !sliver[face])
            joined[face] = face;
    std::vector<std::uint32_t> waiting = slivers;
    for (;;) {
        std::vector<std::pair<std::uint32_t, std::uint32_t>> joins;
        for (const std::uint32_t from : waiting)
            if (const std::uint32_t to =
                    longestShared(from, [&](std::uint32_t beside) { return joined[beside] != kNoPiece; });
                to != kNoPiece)
                joins.emplace_back(from, joined[to]);
        if (joins.empty())
            break;
        for (const auto& [from, to] : joins)
            joined[from] = to;
        std::erase_if(waiting, [&](std::uint32_t from) { return joined[from] != kNoPiece; });
    }
    // Slivers that no piece lines stay together with the slivers beside them.
    UnionFind together(faceCount);
    for (const std::uint32_t from : waiting)
        if (const std::uint32_t to = longestShared(from, [](std::uint32_t) { return true; }); to != kNoPiece)
            together.join(from, to);
    for (std::uint32_t face = 0; face < faceCount; ++face) {
        const std::uint32_t stretch = piece[face];
        piece[face] = joined[stretch] != kNoPiece ? joined[stretch] : together.find(stretch);
    }
    return piece;
}

GeoResult<REGLIST> Arrangement::coveredFaces(double slack) const {
    // A loop runs between two pieces, or between a piece and what is not covered.
    const std::vector<std::uint32_t> piece = separatedPieces();
    std::vector<bool> kept(face_.size());
    for (std::uint32_t half = 0; half < face_.size(); ++half)
        kept[half] = cover_[face_[half]][0] != 0 && piece[face_[half]] != piece[face_[half ^ 1]];

    REGLIST result;
    std::set<std::vector<std::uint32_t>> seen;
    // Which edges an odd number of the loops given run along: crossing one of them changes the even-odd fill.
    std::vector<bool> oddUse(edges_.size());
    const auto add = [&](std::span<const std::uint32_t> loop) {
        std::vector<std::uint32_t> edges;
        for (const std::uint32_t half : loop)
            edges.push_back(half / 2);
        std::ranges::sort(edges);
        if (!seen.insert(edges).second)
            return;
        RegionNode region = BO_PathToRegion(pathOf(loop));
        if (negligible(region))
            return;
        ListAppend(result, std::move(region));
        for (const std::uint32_t edge : edges)
            oddUse[edge] = !oddUse[edge];
    };
    // Where along the walk of the piece's boundary each vertex was left, while it is on the walk.
    std::vector<std::uint32_t> leftAt(points_.size(), kNoLoop);
    std::vector<std::uint32_t> walk;
    std::vector<bool> traced(face_.size());
    for (std::uint32_t start = 0; start < face_.size(); ++start) {
        if (traced[start] || !kept[start])
            continue;
        std::uint32_t half = start;
        do {
            traced[half] = true;
            // Back at a vertex, the boundary has closed a loop that touches the rest only there.
            if (const std::uint32_t vertex = origin(half); leftAt[vertex] != kNoLoop) {
                const std::uint32_t from = leftAt[vertex];
                add(std::span(walk).subspan(from));
                for (std::size_t index = from; index < walk.size(); ++index)
                    leftAt[origin(walk[index])] = kNoLoop;
                walk.resize(from);
            }
            leftAt[origin(half)] = static_cast<std::uint32_t>(walk.size());
            walk.push_back(half);
            half = nextKept(half, kept);
            if (!kept[half] || (traced[half] && half != start))
                return GEO_INCONSISTENT;
        } while (half != start);
        add(walk);
        for (const std::uint32_t left : walk)
            leftAt[origin(left)] = kNoLoop;
        walk.clear();
    }
    if (evenOddMismatch(oddUse) > slack)
        return GEO_PIECEINHOLE;
    return result;
}

double Arrangement::evenOddMismatch(const std::vector<bool>& oddUse) const {
    // The even-odd fill of the loops starts empty outside everything and flips across each edge that an odd
    // number of them run along; a component's outer cycle lies in the face of the others that holds it.
    const auto faceCount = static_cast<std::uint32_t>(faceArea_.size());
    const std::uint32_t unbounded = faceCount;
    std::vector<std::vector<std::pair<std::uint32_t, bool>>> across(faceCount + 1);
    for (std::uint32_t half = 0; half < face_.size(); ++half)
        across[face_[half]].emplace_back(face_[half ^ 1], oddUse[half / 2]);
    for (const auto& [outerCycle, holderFace] : faceLinks_) {
        across[outerCycle].emplace_back(holderFace, false);
        across[holderFace].emplace_back(outerCycle, false);
    }
    constexpr std::int8_t kUnknown = -1;
    std::vector<std::int8_t> painted(faceCount + 1, kUnknown);
    painted[unbounded] = 0;
    std::vector<std::uint32_t> queue{unbounded};
    while (!queue.empty()) {
        const std::uint32_t face = queue.back();
        queue.pop_back();
        for (const auto& [next, flips] : across[face])
            if (painted[next] == kUnknown) {
                painted[next] = static_cast<std::int8_t>(painted[face] ^ (flips ? 1 : 0));
                queue.push_back(next);
            }
    }
    // A face's own cycle less the outer cycles of what lies in it is its area, and a face and the outer
    // cycles that it holds are painted alike, so the faces painted wrongly add up to the area painted
    // wrongly.
    double mismatch = 0;
    for (std::uint32_t face = 0; face < faceCount; ++face)
        if ((painted[face] == 1) != (cover_[face][0] != 0))
            mismatch -= faceArea_[face];
    return mismatch;
}

std::vector<Point> Arrangement::crossingsAlongFirst() const {
    const auto runsWith = [&](std::uint32_t half, std::size_t operand) { return deltaOf(half, operand) > 0; };
    const auto onSecond = [&](std::uint32_t half) { return edgeOf(half).delta[1] != 0; };
    // Where the first outline passes a vertex more than once, the way on is the first of it clockwise of
    // the way back, which keeps its passes from crossing each other.
    const auto nextAlongFirst = [&](std::uint32_t half) {
        return firstClockwiseOfWayBack(half, [&](std::uint32_t way) { return runsWith(way, 0); });
    };
    // Whether the second outline leaves the vertex between arriving by `in` and leaving by `out` more often
    // to the first's left, which lies counter-clockwise from the way out to the way back, than would pair
    // its passes off.
    const auto secondOnLeft = [&](std::uint32_t in, std::uint32_t out) {
        const std::uint32_t vertex = origin(out);
        const std::uint32_t begin = aroundStart_[vertex];
        const std::uint32_t count = aroundStart_[vertex + 1] - begin;
        const auto turnFromOut = [&](std::uint32_t half) {
            return (place_[half] + count - place_[out]) % count;
        };
        bool left = false;
        for (std::uint32_t slot = begin; slot < begin + count; ++slot) {
            const std::uint32_t half = around_[slot];
            if (half != out && half != (in ^ 1) && onSecond(half) && turnFromOut(half) < turnFromOut(in ^ 1))
                left = !left;
        }
        return left;
    };
    std::vector<Point> crossings;
    std::vector<bool> walked(face_.size());
    for (std::uint32_t first = 0; first < face_.size(); ++first) {
        if (walked[first] || !runsWith(first, 0))
            continue;
        std::vector<std::uint32_t> cycle;
        for (std::uint32_t half = first; half != kNoLoop && !walked[half]; half = nextAlongFirst(half)) {
            walked[half] = true;
            cycle.push_back(half);
        }
        // Begun off any stretch shared with the second, each stretch's start comes before its end.
        const auto off = std::ranges::find_if(cycle, [&](std::uint32_t half) { return !onSecond(half); });
        if (off == cycle.end())
            continue;
        std::rotate(cycle.begin(), off, cycle.end());
        std::optional<std::pair<Point, bool>> stretchStart;
        for (std::size_t index = 0; index < cycle.size(); ++index) {
            const std::uint32_t in = cycle[index];
            const std::uint32_t out = cycle[(index + 1) % cycle.size()];
            const Point point = points_[target(in)];
            const bool left = secondOnLeft(in, out);
            if (!onSecond(in) && !onSecond(out)) {
                if (left)
                    crossings.push_back(point);
            } else if (!onSecond(in)) {
                stretchStart.emplace(point, left);
            } else if (!onSecond(out) && stretchStart) {
                const auto [start, joinedFromLeft] = *stretchStart;
                if (joinedFromLeft == left) {
                    crossings.push_back(start);
                    crossings.push_back(point);
                } else {
                    crossings.push_back(joinedFromLeft ? start : point);
                }
                stretchStart.reset();
            }
        }
    }
    return crossings;
}

double Arrangement::filledArea(FillRule fill) const {
    double area = 0;
    for (std::uint32_t face = 0; face < faceArea_.size(); ++face)
        if (fill(cover_[face]))
            area -= faceArea_[face];
    return area;
}

std::array<double, 2> Arrangement::coveredArea() const {
    std::array<double, 2> area{};
    for (std::uint32_t face = 0; face < faceArea_.size(); ++face)
        for (std::size_t operand = 0; operand < 2; ++operand)
            area[operand] -= cover_[face][operand] * faceArea_[face];
    return area;
}

}  // namespace tavrix
