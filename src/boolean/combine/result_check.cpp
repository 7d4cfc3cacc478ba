#include "boolean/combine/result_check.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <numeric>
#include <optional>
#include <span>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "boolean/regions/containment.h"
#include "boolean/regions/region.h"
#include "geometry/evaluate.h"
#include "geometry/hits/box_tree.h"
#include "geometry/hits/element_hits.h"
#include "geometry/hits/self_crossing.h"
#include "geometry/measure.h"
#include "geometry/status.h"

namespace tavrix {
namespace {

/// A hit this near an end of an element, in its parameter, lies at the joint with its neighbour.
constexpr double kJointParameter = 1e-9;

/// Passages through a hit whose directions differ by less than this, as the sine of their angle, may run
/// together far enough for the tangents to mislead: at this angle two pieces of outline part by the
/// crossing depth within 1e-4 in, and a piece bent more tightly than a radius of about 0.001 in can turn
/// back inside that. Such hits are decided by following both outlines.
constexpr double kShallowSine = 0.05;

/// A hit this near an end of either element, in inches, is followed too where the passage through that
/// joint is shallow: a side that crosses another just short of its corner may then turn to run along it
/// within the crossing depth.
constexpr double kNearJointDistance = 1e-4;

/// The samples of a followed outline lie within this of it, in inches, and this far apart at most along
/// it, so that no parting deeper than the crossing depth hides between two of them.
constexpr double kTrailFlatness = kCrossingDepth / 16;
constexpr double kTrailStep = 1e-3;
/// No piece of an element is sampled more finely than this, in pieces, however long or bent it is.
constexpr double kMostTrailPieces = 1 << 14;

/// An area this small, in square inches, is rounding, whatever the outlines' length.
constexpr double kAreaRounding = 1e-9;

/// The pairs of elements are tried in parts of about so many elements a side, which run on several cores
/// where there are enough of them.
constexpr std::size_t kElementsPerShare = 512;

struct LoopElement {
    const PathRecord* path;
    std::size_t index;
    std::size_t loop;
};

/// The directions in which a loop arrives at and leaves a point of one of its elements, of unit length.
struct Passage {
    Point in;  ///< Pointing back along the way it came.
    Point out;
    bool known = false;
};

Passage PassageAt(const PathRecord& path, std::size_t index, double t) {
    const auto tangent = [&](std::size_t element, double at) {
        return BZ_EvalElement(path[element], at, EvalOrder::Tangent);
    };
    const std::size_t previous = (index + path.size() - 1) % path.size();
    const std::size_t next = (index + 1) % path.size();
    const auto in = t < kJointParameter ? tangent(previous, 1) : tangent(index, t);
    const auto out = t > 1 - kJointParameter ? tangent(next, 0) : tangent(index, t);
    if (!in || !out || LengthSquared(*in) == 0 || LengthSquared(*out) == 0)
        return {};
    return {-Normalized(*in), Normalized(*out), true};
}

/// Whether `direction` lies strictly inside the turn counter-clockwise from `from` to `to`.
bool Between(Point from, Point to, Point direction) {
    const double span = std::atan2(Cross(from, to), Dot(from, to));
    const double at = std::atan2(Cross(from, direction), Dot(from, direction));
    const auto positive = [](double angle) { return angle <= 0 ? angle + 2 * std::numbers::pi : angle; };
    return positive(at) < positive(span);
}

/// Whether some way of one passage runs near to some way of the other. Ways that leave the point in
/// opposite directions lie on opposite sides of it and are told apart by their directions alone, as where
/// an outline touches itself at a corner with a side running on through it.
bool Shallow(const Passage& a, const Passage& b) {
    for (const Point mine : {a.in, a.out})
        for (const Point theirs : {b.in, b.out})
            if (std::abs(Cross(mine, theirs)) < kShallowSine && Dot(mine, theirs) > 0)
                return true;
    return false;
}

/// Two passages through one point, no way of either near another, cross when one has a way on each side
/// of the other.
bool PassagesCross(const Passage& a, const Passage& b) {
    return Between(a.out, a.in, b.in) != Between(a.out, a.in, b.out);
}

/// How many equal pieces of parameter keep a stretch `span` of an element's parameter within the trail's
/// flatness and step: a chord strays from a curve by at most an eighth of its second derivative times the
/// square of its parameter span.
double TrailPieces(const Element& element, double span) {
    const double pieces = element.visit([&](const auto& shape) -> double {
        using Shape = std::decay_t<decltype(shape)>;
        if constexpr (std::is_same_v<Shape, Line>) {
            return Distance(shape.start, shape.end) * span / kTrailStep;
        } else if constexpr (std::is_same_v<Shape, Cubic>) {
            const double bend = 6 * std::max(Length(shape.start - 2 * shape.control1 + shape.control2),
                                             Length(shape.control1 - 2 * shape.control2 + shape.end));
            const double length = Distance(shape.start, shape.control1) +
                                  Distance(shape.control1, shape.control2) +
                                  Distance(shape.control2, shape.end);
            return std::max(span * std::sqrt(bend / (8 * kTrailFlatness)), length * span / kTrailStep);
        } else {
            const double turn = std::abs(shape.sweep) * span;
            const double radius = shape.radius();
            return std::max(turn * std::sqrt(radius / (8 * kTrailFlatness)), radius * turn / kTrailStep);
        }
    });
    return std::ceil(std::clamp(pieces, 1.0, kMostTrailPieces));
}

/// Points along a loop from a place on it, one way round, fine enough to stand for it at the crossing
/// depth. It grows an element at a time, and never further than once round the loop.
class Trail {
public:
    Trail(const PathRecord& path, std::size_t index, double t, bool forward)
        : path_(path), index_(index), t_(t), forward_(forward), points_{path[index].at(t)} {}

    const std::vector<Point>& points() const { return points_; }

    bool extend() {
        if (walked_ > path_.size())
            return false;
        const Element& element = path_[index_];
        const double end = forward_ ? 1 : 0;
        const double pieces = TrailPieces(element, std::abs(end - t_));
        for (double piece = 1; piece <= pieces; ++piece)
            add(element.at(t_ + (end - t_) * piece / pieces));
        ++walked_;
        index_ = forward_ ? (index_ + 1) % path_.size() : (index_ + path_.size() - 1) % path_.size();
        t_ = forward_ ? 0 : 1;
        return true;
    }

private:
    void add(Point point) {
        if (point != points_.back())
            points_.push_back(point);
    }

    const PathRecord& path_;
    std::size_t index_;
    double t_;
    bool forward_;
    std::size_t walked_ = 0;
    std::vector<Point> points_;
};

/// An outline followed both ways from a place on it, as one polyline through that place: point 0 is the
/// place, positive numbers lie ahead and negative ones behind.
class Strip {
public:
    Strip(const PathRecord& path, std::size_t index, double t)
        : ahead_(path, index, t, true), behind_(path, index, t, false) {}

    /// Whether point `at` exists, once the strip has grown as far as it can.
    bool reaches(long at) {
        Trail& trail = at >= 0 ? ahead_ : behind_;
        const auto wanted = static_cast<std::size_t>(at >= 0 ? at : -at);
        while (trail.points().size() <= wanted)
            if (!trail.extend())
                return false;
        return true;
    }

    Point operator[](long at) const {
        return at >= 0 ? ahead_.points()[static_cast<std::size_t>(at)]
                       : behind_.points()[static_cast<std::size_t>(-at)];
    }

private:
    Trail ahead_;
    Trail behind_;
};

double SegmentDistance(Point from, Point to, Point point) {
    const Point along = to - from;
    const double length = LengthSquared(along);
    const double u = length > 0 ? std::clamp(Dot(point - from, along) / length, 0.0, 1.0) : 0;
    return Distance(point, from + along * u);
}

/// Follows `trail` from the place where it meets `strip` until it lies further from the strip than the
/// crossing depth, and says on which side: none when the trail or the strip ends first. The nearest segment
/// of each branch of the strip, ahead of the place and behind it, is found by descent from the last, which
/// suits two outlines that run nearly together, and the nearer of the two tells the side. The branches are
/// searched apart because where the strip folds back at the place, as at the tip of a thin spike, they run
/// within a hair of each other: a point beside the spike lies on the left of one and the right of the
/// other, and a descent across from one to the other would stop at whichever it met first.
std::optional<bool> PartingSide(Strip& strip, Trail trail) {
    constexpr double kNoDistance = std::numeric_limits<double>::infinity();
    // Segment `at` runs from point `at` to point `at + 1`; those of the branch ahead are 0 and on, those
    // of the branch behind -1 and back.
    const auto distanceTo = [&](long at, Point point) {
        return strip.reaches(at) && strip.reaches(at + 1) ? SegmentDistance(strip[at], strip[at + 1], point)
                                                          : kNoDistance;
    };
    struct Branch {
        long segment;
        long first;  ///< The segment at the place, which the descent does not pass.
        long step;   ///< Away from the place.
    };
    Branch branches[] = {{0, 0, 1}, {-1, -1, -1}};
    if (!strip.reaches(1) && !strip.reaches(-1))
        return std::nullopt;
    for (std::size_t next = 1;; ++next) {
        while (trail.points().size() <= next)
            if (!trail.extend())
                return std::nullopt;
        const Point point = trail.points()[next];
        long segment = 0;
        double distance = kNoDistance;
        for (Branch& branch : branches) {
            double nearest = distanceTo(branch.segment, point);
            // The descent steps to the nearer neighbour while one is nearer, never across the place.
            for (;;) {
                const double away = distanceTo(branch.segment + branch.step, point);
                const double back = branch.segment != branch.first
                                        ? distanceTo(branch.segment - branch.step, point)
                                        : kNoDistance;
                if (std::min(away, back) >= nearest)
                    break;
                branch.segment += away < back ? branch.step : -branch.step;
                nearest = std::min(away, back);
            }
            if (nearest < distance) {
                distance = nearest;
                segment = branch.segment;
            }
        }
        if (distance <= kCrossingDepth)
            continue;
        const Point from = strip[segment];
        const Point to = strip[segment + 1];
        const double u = Dot(point - from, to - from) / LengthSquared(to - from);
        if (u > 0 && u < 1)
            return Cross(to - from, point - from) > 0;
        // Nearest a corner, the point is on the left where it is left of both sides of a left turn, or of
        // either side of a right turn.
        const long corner = u <= 0 ? segment : segment + 1;
        if (!strip.reaches(corner - 1) || !strip.reaches(corner + 1))
            return std::nullopt;
        const bool leftOfIn = Cross(strip[corner] - strip[corner - 1], point - strip[corner - 1]) > 0;
        const bool leftOfOut = Cross(strip[corner + 1] - strip[corner], point - strip[corner]) > 0;
        const bool leftTurn = Cross(strip[corner] - strip[corner - 1], strip[corner + 1] - strip[corner]) > 0;
        return leftTurn ? leftOfIn && leftOfOut : leftOfIn || leftOfOut;
    }
}

/// Whether the second outline passes through the first where they meet at these places, judged where they
/// part by more than the crossing depth on either side of it: it crosses when it leaves to opposite sides.
bool LeavesToOppositeSides(const LoopElement& first, double tFirst, const LoopElement& second,
                           double tSecond) {
    Strip strip(*first.path, first.index, tFirst);
    const std::optional<bool> ahead = PartingSide(strip, Trail(*second.path, second.index, tSecond, true));
    if (!ahead)
        return false;
    const std::optional<bool> behind = PartingSide(strip, Trail(*second.path, second.index, tSecond, false));
    return behind && *behind != *ahead;
}

/// Whether either outline passes through the other there. Both are asked, for one may pass through the
/// other without leaving it to opposite sides: where a sliver's tip pokes through a side, the side crosses
/// a fold narrower than the crossing depth, beyond which the sliver lies on one side of it both ways, but
/// the sliver leaves the side to opposite sides.
bool CrossesWherePart(const LoopElement& first, double tFirst, const LoopElement& second, double tSecond) {
    return LeavesToOppositeSides(first, tFirst, second, tSecond) ||
           LeavesToOppositeSides(second, tSecond, first, tFirst);
}

/// The paths less every one equal to an earlier one. An outline never crosses an exact copy of itself,
/// which leaves it to the same side everywhere, and a copy crosses another outline where its original does,
/// so copies add nothing to whether any cross. Stacked copies are the case to spare: each pair of them runs
/// along each other all the way round, which is the dearest thing to follow.
std::vector<const PathRecord*> WithoutCopies(const std::vector<const PathRecord*>& paths) {
    std::unordered_map<std::size_t, std::vector<const PathRecord*>> seen;
    std::vector<const PathRecord*> distinct;
    distinct.reserve(paths.size());
    for (const PathRecord* path : paths) {
        std::vector<const PathRecord*>& alike = seen[BZ_ElementsHash(path->elements())];
        if (std::ranges::none_of(alike, [&](const PathRecord* other) { return *other == *path; })) {
            alike.push_back(path);
            distinct.push_back(path);
        }
    }
    return distinct;
}

/// The boundaries of a tree as paths, pointing at a region's own path where its boundary is one loop.
/// Unless overlaps are reported, exact copies of a boundary are left out.
void CollectElements(const REGLIST& regions, Overlaps overlaps, std::vector<LoopElement>& elements,
                     std::vector<PathRecord>& joined) {
    std::vector<const PathRecord*> paths;
    ForEachRegion(regions, [&](const RegionNode& region) {
        if (!region.open && region.loops.size() == 1)
            paths.push_back(&region.loops.front().path);
    });
    ForEachRegion(regions, [&](const RegionNode& region) {
        if (!region.open && region.loops.size() > 1)
            joined.push_back(BoundaryPath(region));
    });
    for (const PathRecord& path : joined)
        paths.push_back(&path);
    if (overlaps == Overlaps::Ignored)
        paths = WithoutCopies(paths);
    for (std::size_t loop = 0; loop < paths.size(); ++loop)
        for (std::size_t index = 0; index < paths[loop]->size(); ++index)
            elements.push_back({paths[loop], index, loop});
}

bool OutlinesMeet(const REGLIST& regions, Overlaps overlaps) {
    std::vector<PathRecord> joined;
    std::vector<LoopElement> elements;
    CollectElements(regions, overlaps, elements, joined);
    std::vector<Box> boxes;
    boxes.reserve(elements.size());
    for (const LoopElement& element : elements)
        boxes.push_back((*element.path)[element.index].box());
    const BoxTree tree = BoxTree::bySpace(boxes);
    // Whether the outlines pass through each other at this hit of two of their elements.
    const auto crossesAt = [&](const LoopElement& first, const LoopElement& second, const ElementHit& hit) {
        const Passage mine = PassageAt(*first.path, first.index, hit.tA);
        const Passage theirs = PassageAt(*second.path, second.index, hit.tB);
        if (!mine.known || !theirs.known)
            return false;
        // Near a joint, the passage through the joint counts as well: the nearer one, as both ends of a
        // short element may lie near the hit.
        const auto atJoint = [&](const LoopElement& element, const Passage& passage) {
            const Element& piece = (*element.path)[element.index];
            const double toStart = Distance(hit.point, piece.start());
            const double toEnd = Distance(hit.point, piece.end());
            if (std::min(toStart, toEnd) >= kNearJointDistance)
                return passage;
            return PassageAt(*element.path, element.index, toStart <= toEnd ? 0 : 1);
        };
        const Passage mineAtJoint = atJoint(first, mine);
        const Passage theirsAtJoint = atJoint(second, theirs);
        const auto shallow = [](const Passage& a, const Passage& b) {
            return a.known && b.known && Shallow(a, b);
        };
        const bool follow = shallow(mine, theirs) || shallow(mineAtJoint, theirs) ||
                            shallow(mine, theirsAtJoint) || shallow(mineAtJoint, theirsAtJoint);
        return follow ? CrossesWherePart(first, hit.tA, second, hit.tB) : PassagesCross(mine, theirs);
    };
    // A cubic that loops passes its double point twice, which no pair of elements shows. A loop of one
    // cubic closes there, and only turns.
    for (const LoopElement& element : elements) {
        const Cubic* curve = (*element.path)[element.index].cubic();
        if (!curve || element.path->size() == 1)
            continue;
        if (const auto crossing = BZ_CubicSelfCrossing(*curve);
            crossing && (overlaps == Overlaps::Reported ||
                         crossesAt(element, element, {crossing->point, crossing->s, crossing->t})))
            return true;
    }
    const auto pairCrosses = [&](std::size_t a, std::size_t b) {
        const LoopElement& first = elements[a];
        const LoopElement& second = elements[b];
        const std::size_t size = first.path->size();
        // Elements that follow each other along a loop meet at their joint, and elsewhere only where the
        // loop crosses itself.
        const bool follows = first.loop == second.loop && second.index == first.index + 1;
        const bool wraps = first.loop == second.loop && first.index == 0 && second.index + 1 == size;
        const Element& elementA = (*first.path)[first.index];
        const Element& elementB = (*second.path)[second.index];
        if ((follows && !wraps && BZ_MeetOnlyAtJoint(elementA, elementB)) ||
            (wraps && !follows && BZ_MeetOnlyAtJoint(elementB, elementA)))
            return false;
        const ElementHits hits = BZ_ElementHits(elementA, elementB);
        // Collinear sides that meet end to end share a point, not a stretch: it is a hit like any other.
        const bool shareStretch = (hits.kind == HitKind::Overlap || hits.kind == HitKind::Coincident) &&
                                  Distance(hits.hits.front().point, hits.hits.back().point) > kCrossingDepth;
        if (shareStretch) {
            // A shared stretch is a crossing where the outlines leave it to opposite sides. Neighbours that
            // run back along each other make a spike of no width, which paints nothing but is no crossing.
            const ElementHit& start = hits.hits.front();
            if (follows || wraps)
                return overlaps == Overlaps::Reported;
            return overlaps == Overlaps::Reported || CrossesWherePart(first, start.tA, second, start.tB);
        }
        const auto atSharedJoint = [&](const ElementHit& hit) {
            return (follows && Distance(hit.point, elementA.end()) < kCrossingDepth) ||
                   (wraps && Distance(hit.point, elementA.start()) < kCrossingDepth);
        };
        return std::ranges::any_of(hits.hits, [&](const ElementHit& hit) {
            return !atSharedJoint(hit) && crossesAt(first, second, hit);
        });
    };
    // The pairs are tried a part at a time, each part on its own; one crossing is enough.
    const std::vector<BoxTree::PairShare> shares = tree.pairShares(kElementsPerShare);
    std::atomic<bool> cross = false;
    ForEachAtOnce(shares.size(), [&](std::size_t share) {
        tree.forEachOverlappingPair(shares[share], [&](std::size_t a, std::size_t b) {
            if (!cross.load(std::memory_order_relaxed) && pairCrosses(a, b))
                cross = true;
        });
        return GEO_OK;
    });
    return cross;
}

}  // namespace

double BO_FilledArea(const REGLIST& regions) {
    double area = 0;
    ForEachRegion(regions, [&](const RegionNode& region) { area -= region.area; });
    return area;
}

double BO_OutlineLength(const REGLIST& regions) {
    double length = 0;
    for (const RegionNode& region : regions)
        length += BO_OutlineLength(region);
    return length;
}

double BO_OutlineLength(const RegionNode& region) {
    double length = 0;
    for (const LoopNode& loop : region.loops)
        for (const Element& element : loop.path) {
            const auto points = element.points();
            for (std::size_t index = 1; index < points.size(); ++index)
                length += Distance(points[index - 1], points[index]);
        }
    return length + BO_OutlineLength(region.children);
}

double BO_AreaSlack(double outlineLength, double coincidence) {
    return 2 * coincidence * outlineLength + kAreaRounding;
}

bool BO_OutlinesCross(const REGLIST& regions) {
    return OutlinesMeet(regions, Overlaps::Ignored);
}

bool BO_OutlinesCrossOrOverlap(const REGLIST& regions) {
    return OutlinesMeet(regions, Overlaps::Reported);
}

GeoStatus BO_CheckUnionArea(std::span<const double> parts, double united, double slack) {
    // A part of negative area, as a hole left at the top is, takes from the union what it covers.
    double largest = 0;
    double added = 0;
    double taken = 0;
    for (const double part : parts) {
        largest = std::max(largest, part);
        (part > 0 ? added : taken) += std::abs(part);
    }
    const bool covers = united >= largest - taken - slack && united <= added + slack;
    const bool something = largest - taken <= slack || united > 0;
    return covers && something ? GEO_OK : GEO_UNVERIFIED;
}

GeoStatus BO_CheckCommonArea(double a, double b, double common, double slack) {
    return common >= -slack && common <= std::min(a, b) + slack ? GEO_OK : GEO_UNVERIFIED;
}

GeoStatus BO_CheckDifferenceArea(double a, double b, double difference, double slack) {
    return difference <= a + slack && difference >= a - b - slack ? GEO_OK : GEO_UNVERIFIED;
}

GeoStatus BO_CheckAreaSum(double a, double b, double united, double common, double slack) {
    return std::abs(united + common - a - b) <= slack ? GEO_OK : GEO_UNVERIFIED;
}

GeoStatus BO_CheckOutlines(const REGLIST& result) {
    return BO_OutlinesCross(result) ? GEO_UNVERIFIED : GEO_OK;
}

bool BO_BoundariesRunTogether(const REGLIST& regions, double apart) {
    struct Boundary {
        PathRecord path;
        double area;
        double length;
    };
    std::vector<Boundary> boundaries;
    ForEachRegion(regions, [&](const RegionNode& region) {
        if (!region.open && !region.loops.empty()) {
            double length = 0;
            for (const LoopNode& loop : region.loops)
                for (const Element& element : loop.path)
                    length += BZ_ElementLength(element);
            boundaries.push_back({BoundaryPath(region), std::abs(region.area), length});
        }
    });
    std::ranges::sort(boundaries, {}, [](const Boundary& boundary) { return boundary.path.box().left; });
    const auto near = [apart](const Box& a, const Box& b) {
        return std::abs(a.left - b.left) <= apart && std::abs(a.right - b.right) <= apart &&
               std::abs(a.bottom - b.bottom) <= apart && std::abs(a.top - b.top) <= apart;
    };
    // Every joint and middle of each lies near the other.
    const auto follows = [apart](const PathRecord& path, const PathRecord& other) {
        return std::ranges::all_of(path, [&](const Element& element) {
            return BZ_PointNearPath(other, element.start(), apart) &&
                   BZ_PointNearPath(other, element.at(0.5), apart);
        });
    };
    for (std::size_t i = 0; i < boundaries.size(); ++i)
        for (std::size_t j = i + 1;
             j < boundaries.size() && boundaries[j].path.box().left - boundaries[i].path.box().left <= apart;
             ++j) {
            const Boundary& a = boundaries[i];
            const Boundary& b = boundaries[j];
            if (near(a.path.box(), b.path.box()) &&
                std::abs(a.area - b.area) <= apart * (a.length + b.length) / 2 && follows(a.path, b.path) &&
                follows(b.path, a.path))
                return true;
        }
    return false;
}

}  // namespace tavrix
