#include "oracle/checks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <numbers>
#include <numeric>
#include <optional>

#include "oracle/values.h"
#include "platform/files.h"
#include "support/cutter.h"
#include "support/drawing.h"
#include "tavcore/document.h"
#include "tavcore/objects.h"
#include "tavcore/plot.h"
#include "tavcore/plot_setup.h"

namespace tavrix::test::oracle {
namespace {

/// How far the exact outlines lie from their curves, in inches.
constexpr double kExactFlatness = 2e-6;
/// How far a mitred corner of a shadow may reach, in multiples of its depth; past that it must be bevelled.
constexpr double kMitreReach = 5;
/// Past the drawing on every side, in inches, so that a knife's line runs right across it.
constexpr double kOverreach = 1;

QString Number(double value) {
    constexpr int kAllDigits = 17;
    return QString::number(value, 'g', kAllDigits);
}

GeosShape United(const ExactInput& input) {
    std::vector<GeosShape> shapes;
    for (const ExactObject& object : input.objects)
        shapes.push_back(object.shape);
    return GeosShape::collection(shapes).unaryUnion();
}

/// What all the closed outlines fill together by the even-odd rule, as when holes are found by containment.
GeosShape EvenOdd(const ExactInput& input) {
    std::vector<Polyline> rings;
    for (const ExactObject& object : input.objects)
        rings.insert(rings.end(), object.closed.begin(), object.closed.end());
    return GeosShape::evenOdd(rings);
}

/// The closed outlines of all the objects together, each with the way it runs once nested by containment:
/// an outline that another holds is a hole of it, one inside a hole an island, and so on, and one that
/// crosses another holds nothing of it, nor does one that runs along it all the way round, as a near copy:
/// the two take part side by side, and so does one that leaves only a sliver of another round it. An
/// outline hangs below the smallest that holds it, as in the program, so that a letter's counter inside
/// another letter's counter is still a hole. An outline that crosses itself covers what it paints even-odd.
struct NestedRing {
    GeosShape area;
    /// +1 where it runs as an outer outline, -1 as a hole.
    int turn = 1;
};

/// A band narrower than this on average, in inches, between an outline and one that holds it is a sliver:
/// as in a separation, no piece of its own, so the outline is no hole but a copy of its holder.
constexpr double kSliverWidth = 5e-4;

/// The mean width of the band between an outline and one round it, in widths of a sliver: the sliver's
/// width, or for large outlines twice the ten-thousandth of the diagonal of the outer one's box by which a
/// copy scaled by 1.0001 about a point of that box lies from it at most.
double BandWidth(const GeosShape& inner, const GeosShape& outer) {
    constexpr double kNearCopyScale = 2e-4;
    const double width = 2 * (outer.area() - inner.area()) / (inner.length() + outer.length());
    return width / std::max(kSliverWidth, kNearCopyScale * outer.diagonal());
}

/// Outlines this near each other all the way round are copies, in inches: the widest distance at which the
/// program takes pieces for coincident.
constexpr double kCopyDistance = 1.2e-4;
/// What one outline covers outside another, in square inches, that the program takes for no crossing.
constexpr double kNegligibleArea = 1e-6;
/// How far, in inches, a point of an outline may lie outside one that holds it: farther, as a hair spike's
/// tip, it sticks out, and the two take part side by side.
constexpr double kTouchSlack = 4e-4;

/// How a nesting takes the bands between outlines and the pieces by which one sticks out of another.
struct Reading {
    /// A band narrower than this share of the sliver's width on average is a sliver.
    double sliverShare = 1;
    /// An outline that covers no more than this outside another, in square inches, lies inside it.
    double touching = kNegligibleArea;
    /// So does one that lies outside it nowhere farther than the coincidence distance, as a near copy moved
    /// by less than that, since the program may take lines that near for one.
    bool withinCoincidence = false;
    /// An object's areas that touch round a pocket narrower than the coincidence distance are one.
    bool withoutSlitPockets = false;
};

/// Pieces of outline nearer each other than this, in inches, the program may take for one.
constexpr double kCoincidentDistance = 3e-5;

/// Whether an area is narrower on average than the coincidence distance: as a hole, a slit whose sides are
/// one, and so no hole.
bool IsSlit(const GeosShape& area) {
    return 2 * area.area() < kCoincidentDistance * area.length();
}

/// The room round what a box holds, with an inch to spare on every side.
GeosShape RoomAround(const Box& box) {
    const Box room = box.grown(1);
    return GeosShape::polygon(std::array{Point{room.left, room.bottom}, Point{room.right, room.bottom},
                                         Point{room.right, room.top}, Point{room.left, room.top}});
}

}  // namespace

std::optional<GeosShape> WithoutSlitPockets(const GeosShape& shape, const Box& box) {
    std::vector<GeosShape> filled{shape};
    for (GeosShape& pocket : RoomAround(box).minus(shape).parts())
        if (IsSlit(pocket))
            filled.push_back(std::move(pocket));
    if (filled.size() == 1)
        return std::nullopt;
    return GeosShape::collection(filled).unaryUnion();
}

std::vector<GeosShape> WithoutTinyHoles(const GeosShape& shape) {
    // A hole whose area is below its length times a coincidence distance is as narrow as the crumbs that
    // snapping crossings at that distance leaves; a tiny hole of any width may be none as well.
    constexpr std::array kCrumbWidths{kCoincidentDistance, kCopyDistance,
                                      std::numeric_limits<double>::infinity()};
    std::vector<GeosShape> holes;
    for (GeosShape& ring : shape.outlines())
        if (ring.area() <= kNegligibleArea && shape.intersected(ring).area() < ring.area() / 2)
            holes.push_back(std::move(ring));
    std::vector<GeosShape> readings;
    double area = shape.area();
    for (const double width : kCrumbWidths) {
        std::vector<GeosShape> filled{shape};
        for (const GeosShape& hole : holes)
            if (hole.area() < width * hole.length())
                filled.push_back(hole);
        GeosShape reading = GeosShape::collection(filled).unaryUnion();
        if (reading.area() == area)
            continue;
        area = reading.area();
        readings.push_back(std::move(reading));
    }
    return readings;
}

namespace {

/// Whether two of the areas cross: each covers more than the negligible area outside the other, and they
/// share more than that.
bool OutlinesCross(const std::vector<GeosShape>& areas) {
    for (std::size_t i = 0; i < areas.size(); ++i)
        for (std::size_t j = i + 1; j < areas.size(); ++j)
            if (areas[i].minus(areas[j]).area() > kNegligibleArea &&
                areas[j].minus(areas[i]).area() > kNegligibleArea &&
                areas[i].intersected(areas[j]).area() > kNegligibleArea)
                return true;
    return false;
}

/// The nesting of the outlines by `reading`; `unsure`, if given, tells whether an outline covers outside
/// another within a factor of ten of the negligible area, where the program, measuring curves, may take it
/// either way, and `coincident` whether one lies outside another by more than that but nowhere farther than
/// the coincidence distance.
std::vector<NestedRing> NestedRings(const ExactInput& input, const Reading& reading, bool* unsure = nullptr,
                                    bool* coincident = nullptr) {
    // Of an outline's area, the share that may stick out of another and still be held by it, for outlines
    // built from the same points.
    constexpr double kOutsideShare = 1e-9;
    // An outline that crosses itself takes part as the simple outlines of what it paints, and so does an
    // object whose outlines cross each other, by the even-odd rule. Outlines that only touch stay as they
    // are, for another object's outline that they enclose to be a hole in them.
    std::vector<NestedRing> rings;
    std::vector<std::vector<Point>> vertices;
    for (const ExactObject& object : input.objects) {
        std::vector<GeosShape> own;
        for (const Polyline& ring : object.closed)
            std::ranges::move(GeosShape::polygon(ring).outlines(), std::back_inserter(own));
        if (OutlinesCross(own)) {
            const std::optional<GeosShape> closed =
                reading.withoutSlitPockets ? WithoutSlitPockets(object.shape, input.box) : std::nullopt;
            own = (closed ? *closed : object.shape).outlines();
        }
        for (GeosShape& area : own)
            if (area.area() > 0) {
                vertices.push_back(area.vertices());
                rings.push_back({std::move(area)});
            }
    }
    const std::size_t count = rings.size();
    const auto isHair = [&](std::size_t i) {
        return 2 * rings[i].area.area() < kSliverWidth * rings[i].area.length();
    };
    // One outline lies inside another where what sticks out of it is no more than that share, or no more
    // than the reading's touching area and nowhere farther out than the slack; and for a hair, a small part
    // of its own: a hair that runs along the other's edge mostly outside it stands beside it. A wider piece
    // that covers no more than the touching area outside is held, however large a share of it that is, as
    // the program takes outlines that cover so little outside each other for outlines that do not cross.
    constexpr double kMostOutsideShare = 0.01;
    const auto inside = [&](std::size_t i, std::size_t j) {
        const double outside = rings[i].area.minus(rings[j].area).area();
        if (outside <= kOutsideShare * rings[i].area.area())
            return true;
        if (std::ranges::max(rings[j].area.distances(vertices[i])) > kTouchSlack)
            return false;
        if (outside >= 10 * kNegligibleArea ||
            (isHair(i) && outside > kMostOutsideShare * rings[i].area.area())) {
            if (!reading.withinCoincidence && !coincident)
                return false;
            const bool thin =
                rings[i].area.minus(rings[j].area).buffered(-kCoincidentDistance / 2).area() <= 0;
            if (thin && coincident)
                *coincident = true;
            return thin && reading.withinCoincidence;
        }
        if (unsure && outside > kNegligibleArea / 10)
            *unsure = true;
        return outside <= reading.touching;
    };
    const auto copies = [&](std::size_t i, std::size_t j) {
        return BandWidth(rings[i].area, rings[j].area) < reading.sliverShare ||
               rings[i].area.boundary().hausdorffDistance(rings[j].area.boundary()) <= kCopyDistance;
    };
    std::vector<std::vector<std::size_t>> holders(count);
    for (std::size_t i = 0; i < count; ++i)
        for (std::size_t j = 0; j < count; ++j)
            if (i != j && inside(i, j) && !inside(j, i) && !copies(i, j))
                holders[i].push_back(j);
    // Each outline hangs below the smallest that holds it.
    constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();
    std::vector<std::size_t> holder(count, kNone);
    for (std::size_t i = 0; i < count; ++i)
        if (const auto smallest =
                std::ranges::min_element(holders[i], {}, [&](std::size_t j) { return rings[j].area.area(); });
            smallest != holders[i].end())
            holder[i] = *smallest;
    // A hair that runs from the material into a hole of its holder, a point of it deeper in that hole than
    // the slack, is material that reaches into the hole: it stands beside its holder.
    const auto reachesInto = [&](std::size_t hair, std::size_t hole) {
        const std::vector<double> out = rings[hole].area.distances(vertices[hair]);
        const std::vector<double> in = rings[hole].area.boundary().distances(vertices[hair]);
        for (std::size_t n = 0; n < out.size(); ++n)
            if (out[n] == 0 && in[n] > kTouchSlack)
                return true;
        return false;
    };
    std::vector<std::size_t> lifted = holder;
    for (std::size_t i = 0; i < count; ++i)
        if (holder[i] != kNone && isHair(i))
            for (std::size_t k = 0; k < count; ++k)
                if (k != i && holder[k] == holder[i] && reachesInto(i, k)) {
                    lifted[i] = holder[holder[i]];
                    break;
                }
    // A holder is larger, or as large and earlier, so depths are found from the largest down.
    std::vector<std::size_t> order(count);
    std::iota(order.begin(), order.end(), 0);
    std::ranges::stable_sort(order, std::greater{}, [&](std::size_t i) { return rings[i].area.area(); });
    std::vector<int> depth(count, -1);
    for (const std::size_t i : order) {
        depth[i] = lifted[i] == kNone ? 0 : depth[lifted[i]] + 1;
        rings[i].turn = depth[i] % 2 ? -1 : 1;
    }
    std::erase_if(rings, [&](const NestedRing& ring) { return ring.turn < 0 && IsSlit(ring.area); });
    return rings;
}

/// Where the outlines' windings add up to more than nothing: what nested outlines fill, as loops offset one
/// by one are united.
GeosShape PositiveWinding(const std::vector<NestedRing>& rings, const Box& box) {
    // The areas of the plane, within a box round all, by their winding number.
    std::map<int, GeosShape> windings;
    windings[0] = RoomAround(box);
    for (const NestedRing& ring : rings) {
        std::map<int, GeosShape> next;
        for (const auto& [winding, area] : windings) {
            for (const auto& [value, part] : {std::pair{winding + ring.turn, area.intersected(ring.area)},
                                              std::pair{winding, area.minus(ring.area)}}) {
                if (part.area() <= 0)
                    continue;
                const auto [at, added] = next.try_emplace(value, part);
                if (!added)
                    at->second = at->second.united(part);
            }
        }
        windings = std::move(next);
    }
    std::vector<GeosShape> filled;
    for (const auto& [winding, area] : windings)
        if (winding > 0)
            filled.push_back(area);
    return GeosShape::collection(filled).unaryUnion();
}

/// The nestings that a contour may go by: the one of the plain reading; where an outline covers outside
/// another not far from the negligible area, those with a tenth and ten times it; and where an outline
/// leaves a band not far from a sliver's width inside another, those with half and twice the width. Both
/// measures, taken on the exact outlines here and on the curves in the program, can fall either side.
std::vector<std::vector<NestedRing>> Nestings(const ExactInput& input) {
    bool unsure = false;
    bool coincident = false;
    std::vector<std::vector<NestedRing>> nestings{NestedRings(input, {}, &unsure, &coincident)};
    if (unsure) {
        nestings.push_back(NestedRings(input, {.touching = kNegligibleArea / 10}));
        nestings.push_back(NestedRings(input, {.touching = 10 * kNegligibleArea}));
    }
    if (coincident)
        nestings.push_back(NestedRings(input, {.withinCoincidence = true}));
    if (std::ranges::any_of(input.objects, [&](const ExactObject& object) {
            return WithoutSlitPockets(object.shape, input.box).has_value();
        }))
        nestings.push_back(NestedRings(input, {.withoutSlitPockets = true}));
    std::vector<GeosShape> areas;
    for (const NestedRing& ring : nestings.front())
        areas.push_back(ring.area);
    const auto nearSliver = [&](const GeosShape& inner, const GeosShape& outer) {
        const double width = BandWidth(inner, outer);
        return width >= 0.5 && width <= 2;
    };
    for (const GeosShape& inner : areas)
        for (const GeosShape& outer : areas)
            if (outer.area() > inner.area() && nearSliver(inner, outer)) {
                nestings.push_back(NestedRings(input, {.sliverShare = 0.5}));
                nestings.push_back(NestedRings(input, {.sliverShare = 2}));
                return nestings;
            }
    return nestings;
}

/// What a contour of one nesting offsets: the outlines' area and the open outlines. Where outlines cross at
/// a shallow angle, or three at nearly one point, the windings can leave holes that are slits, which are
/// none.
GeosShape ContourSource(const ExactInput& input, const std::vector<NestedRing>& nested) {
    const GeosShape filled = PositiveWinding(nested, input.box);
    std::vector<GeosShape> sources{filled};
    for (const GeosShape& ring : filled.outlines())
        if (IsSlit(ring) && filled.intersected(ring).area() < ring.area() / 2)
            sources.push_back(ring);
    for (const ExactObject& object : input.objects)
        for (const Polyline& line : object.open)
            sources.push_back(GeosShape::polyline(line));
    return GeosShape::collection(sources).unaryUnion();
}

/// The edges of an area, or the lines themselves.
GeosShape EdgesOf(const GeosShape& shape) {
    return shape.area() > 0 ? shape.boundary() : shape;
}

/// Where two outlines cross at a shallow angle, what lies in only one of them is a sliver that thins out to
/// nothing, and the program may take the part thinner than the coincidence distance as no material, or,
/// where that contradicts itself, than the widest distance at which it takes pieces for coincident: a ring
/// may lie the distance from where that part ends. Where they cross twice close together, the sides of the
/// lens between the crossings join the same two points, and the program takes them as one where they lie
/// within a few coincidence distances, the whole lens as no material while the slivers beyond it keep their
/// tips. The area without such parts, read each way.
std::vector<GeosShape> WithoutSlivers(const GeosShape& source) {
    if (source.area() <= 0)
        return {};
    std::vector<GeosShape> areas;
    for (const double width : {kCoincidentDistance, kCopyDistance})
        areas.push_back(source.buffered(-width / 2).buffered(width / 2));
    std::vector<GeosShape> wider;
    for (const GeosShape& part : source.parts())
        if (part.buffered(-kCopyDistance / 2).area() > 0)
            wider.push_back(part);
    if (!wider.empty() && wider.size() < static_cast<std::size_t>(source.partCount()))
        areas.push_back(GeosShape::collection(wider).unaryUnion());
    return areas;
}

/// The edges of each of those areas.
std::vector<GeosShape> EdgesWithoutSlivers(const GeosShape& source) {
    std::vector<GeosShape> edges;
    for (const GeosShape& area : WithoutSlivers(source))
        edges.push_back(area.boundary());
    return edges;
}

/// Where two outlines touch and part at a shallow angle, the room between them is a notch that thins out to
/// nothing, and the program may take its part narrower than the coincidence distance as closed, as it takes
/// sides that near for one: a notch a hundred-thousandth of an inch wide at its mouth leaves no room, yet
/// shrunk, the area lies the distance from its tip, which can lie a long way in. Whether it does depends on
/// where the outlines' corners fall, so each notch may be closed or not by itself. The area with all such
/// notches filled, and where there are a few, with each alone; nothing where it has no area. A notch holds
/// more than a square of the coincidence distance, which the filling of a plain inner corner does not.
std::vector<GeosShape> WithoutNarrowNotches(const GeosShape& source) {
    constexpr int kMostNotchesAlone = 4;
    if (source.area() <= 0)
        return {};
    GeosShape closed = source.buffered(kCoincidentDistance / 2).buffered(-kCoincidentDistance / 2);
    std::vector<GeosShape> notches = closed.minus(source).parts();
    std::erase_if(notches, [](const GeosShape& notch) {
        return notch.area() <= kCoincidentDistance * kCoincidentDistance;
    });
    std::vector<GeosShape> readings{std::move(closed)};
    if (notches.size() > 1 && notches.size() <= kMostNotchesAlone)
        for (const GeosShape& notch : notches)
            readings.push_back(source.united(notch));
    return readings;
}

/// The judgement of a contour's run under the first reading of its source by which it is right, or else by
/// which its refusal is, as one that says nothing would be left where that reading leaves nothing, or else
/// under the first: each nesting, with the tiny holes its windings leave, without those the program may
/// take for none, and with its narrow notches closed, all or one by one.
/// `judgeUnder(source, nested)` judges the run against one.
template <class JudgeUnder>
Judgement UnderSomeReading(const ExactInput& input, JudgeUnder judgeUnder) {
    const auto judgeEach = [&]() -> Judgement {
        std::optional<Judgement> first;
        std::optional<Judgement> refused;
        const auto weigh = [&](Judgement judgement) {
            if (judgement.verdict == Verdict::Refused && !refused)
                refused = judgement;
            if (!first)
                first = std::move(judgement);
        };
        for (const std::vector<NestedRing>& nested : Nestings(input)) {
            const GeosShape source = ContourSource(input, nested);
            Judgement judgement = judgeUnder(source, nested);
            if (judgement.verdict == Verdict::Right)
                return judgement;
            weigh(std::move(judgement));
            for (const GeosShape& without : WithoutTinyHoles(source)) {
                Judgement other = judgeUnder(without, nested);
                if (other.verdict == Verdict::Right)
                    return other;
                weigh(std::move(other));
            }
            for (const GeosShape& closed : WithoutNarrowNotches(source)) {
                Judgement other = judgeUnder(closed, nested);
                if (other.verdict == Verdict::Right)
                    return other;
                weigh(std::move(other));
            }
        }
        return refused ? *refused : *first;
    };
    if (Judgement judgement = judgeEach();
        judgement.verdict == Verdict::Right || judgement.verdict == Verdict::Refused)
        return judgement;
    // The overlays that work out what near copies fill can leave a crack of no width in it, whose sides a
    // ring would be measured from; robust overlays leave none, and cost too much to read every case with.
    const SnapRoundedOverlays robust;
    return judgeEach();
}

bool SelectAll(Driver& driver, const ExactInput& input) {
    std::vector<std::size_t> all(input.objects.size());
    std::iota(all.begin(), all.end(), 0);
    return driver.select(all);
}

double ObjectLength(const ExactObject& object) {
    double length = 0;
    for (const auto* lines : {&object.closed, &object.open})
        for (const Polyline& line : *lines)
            length += LengthOf(line);
    return length;
}

/// The command with the first two objects selected, in order, and its result against `expected`. The
/// objects after them are bystanders: they must stay as they were, and the rest of the drawing is the result.
Judgement OnPair(Driver& driver, const ExactInput& input, CommandId command, Expectation expected) {
    constexpr std::size_t kPair = 2;
    if (!driver.select({0, 1}))
        throw std::runtime_error("cannot select the objects");
    expected.length = ObjectLength(input.objects[0]) + ObjectLength(input.objects[1]);
    CommandRun run = RunCommand(driver, command);
    for (std::size_t index = kPair; index < run.before.size(); ++index) {
        const auto kept = std::ranges::find(run.after, run.before[index]);
        if (kept == run.after.end())
            return {Verdict::Wrong, Text("object ", index, ", which was not selected, changed")};
        run.after.erase(kept);
    }
    run.before.resize(std::min(run.before.size(), kPair));
    return Judge(run, expected);
}

Judgement OnAll(Driver& driver, const ExactInput& input, CommandId command, Expectation expected,
                const Reply& reply = {}) {
    if (!SelectAll(driver, input))
        throw std::runtime_error("cannot select the objects");
    expected.length = input.length;
    return Judge(RunCommand(driver, command, reply), expected);
}

// The checks

Judgement Weld(Driver& driver, const ExactInput& input, std::mt19937&) {
    return OnAll(driver, input, CommandId::Weld, {.shape = United(input)});
}

Judgement CutOut(Driver& driver, const ExactInput& input, std::mt19937&) {
    const auto& objects = input.objects;
    return OnPair(driver, input, CommandId::CutOut, {.shape = objects[0].shape.minus(objects[1].shape)});
}

Judgement Common(Driver& driver, const ExactInput& input, std::mt19937&) {
    const auto& objects = input.objects;
    return OnPair(driver, input, CommandId::Common,
                  {.shape = objects[0].shape.intersected(objects[1].shape)});
}

Judgement ExcludeCommon(Driver& driver, const ExactInput& input, std::mt19937&) {
    const auto& objects = input.objects;
    return OnPair(driver, input, CommandId::ExcludeCommon,
                  {.shape = objects[0].shape.xored(objects[1].shape)});
}

/// The second object keeps what the first leaves of it; the first becomes what they have in common. Each is
/// an object of its own, whether or not they have one colour.
Judgement Mask(Driver& driver, const ExactInput& input, std::mt19937&) {
    const GeosShape& first = input.objects[0].shape;
    const GeosShape& second = input.objects[1].shape;
    Expectation expected;
    for (const GeosShape& part : {second.minus(first), first.intersected(second)})
        if (part.area() > 0)
            expected.objects.push_back(part);
    return OnPair(driver, input, CommandId::Mask, expected);
}

/// Every loop that the outlines form, side by side: together they fill what the objects fill, and no loop is
/// there twice.
Judgement Separate(Driver& driver, const ExactInput& input, std::mt19937&) {
    return OnAll(driver, input, CommandId::Separate, {.shape = United(input), .noCoincidentOutlines = true});
}

/// A line across the drawing at a height within the middle of the objects: each object falls into the pieces
/// on either side of it.
Judgement Knife(Driver& driver, const ExactInput& input, std::mt19937& random) {
    const Box& box = input.box;
    const double height = box.bottom + Uniform(random, 0.2, 0.8) * (box.top - box.bottom);
    const Point from{box.left - kOverreach, height};
    const Point to{box.right + kOverreach, height};
    const Point up{0, box.top - height + kOverreach};
    const Point down{0, height - box.bottom + kOverreach};
    const std::array<GeosShape, 2> halves{GeosShape::polygon(std::array{from, to, to + up, from + up}),
                                          GeosShape::polygon(std::array{from, to, to - down, from - down})};
    Expectation::Cut cut{from, to};
    for (int side = 0; side < 2; ++side) {
        std::vector<GeosShape> pieces;
        for (const ExactObject& object : input.objects) {
            pieces.push_back(object.shape.intersected(halves[side]));
            cut.pieceArea += pieces.back().area();
        }
        cut.sides[side] = GeosShape::collection(pieces).unaryUnion();
    }
    if (!SelectAll(driver, input))
        throw std::runtime_error("cannot select the objects");
    return Judge(
        RunSteps(driver,
                 [&] { return driver.command(CommandId::Knife) && driver.click(from) && driver.click(to); }),
        {.length = input.length, .cut = cut});
}

struct Shadow {
    Point shift;
    Reply reply;
};

Shadow RandomShadow(std::mt19937& random, int type, double depth) {
    const double angle = Uniform(random, 0, 2 * std::numbers::pi);
    const Point shift = Direction(angle) * LogUniform(random, 0.02, 0.5);
    return {shift,
            {{{"type", QString::number(type)},
              {"dx", Number(shift.x)},
              {"dy", Number(shift.y)},
              {"depth", Number(depth)}}}};
}

Judgement ShadowBehind(Driver& driver, const ExactInput& input, std::mt19937& random) {
    constexpr int kBehind = 1;
    const Shadow shadow = RandomShadow(random, kBehind, 0);
    const GeosShape objects = United(input);
    return OnAll(driver, input, CommandId::DropShadow,
                 {.onlyNewObjects = true, .shape = objects.translated(shadow.shift).minus(objects)},
                 shadow.reply);
}

/// A shadow of some depth, whose mitred corners GEOS does not know: it reaches no further than a few times
/// the depth beyond the objects' shifted outlines, holds all that the shifted objects cover outside the
/// objects, and leaves free `inside` the objects.
Judgement ShadowWithDepth(Driver& driver, const ExactInput& input, std::mt19937& random, int type,
                          GeosShape (*inside)(const GeosShape& objects, double reach)) {
    constexpr double kLeastDepth = 0.005;
    constexpr double kMostDepth = 0.05;
    const double depth = LogUniform(random, kLeastDepth, kMostDepth);
    const Shadow shadow = RandomShadow(random, type, depth);
    const GeosShape objects = United(input);
    const double reach = kMitreReach * depth;
    return OnAll(driver, input, CommandId::DropShadow,
                 {.onlyNewObjects = true,
                  .within = objects.buffered(reach).translated(shadow.shift),
                  .covering = objects.translated(shadow.shift).minus(objects),
                  .apartFrom = inside(objects, reach)},
                 shadow.reply);
}

/// Behind the objects, the shadow leaves all of them free.
Judgement ShadowDeep(Driver& driver, const ExactInput& input, std::mt19937& random) {
    constexpr int kBehind = 1;
    return ShadowWithDepth(driver, input, random, kBehind,
                           [](const GeosShape& objects, double) { return objects; });
}

/// Tucked under their edges, it leaves free what lies deeper inside them than a mitre reaches.
Judgement ShadowTucked(Driver& driver, const ExactInput& input, std::mt19937& random) {
    constexpr int kTucked = 3;
    return ShadowWithDepth(driver, input, random, kTucked,
                           [](const GeosShape& objects, double reach) { return objects.buffered(-reach); });
}

/// What the objects' own buffers cover together. GEOS may lose a hole when it buffers a union whose hole
/// touches its outline, as a letter's counter closed off by another letter can, while each object by itself
/// buffers soundly. Grown with round corners, the union is the union of the grown objects; shrunk it holds
/// a little less.
GeosShape BufferedEach(const ExactInput& input, double distance) {
    std::vector<GeosShape> buffers;
    for (const ExactObject& object : input.objects)
        buffers.push_back(object.shape.buffered(distance));
    return GeosShape::collection(buffers).unaryUnion();
}

/// What the objects grown with bevelled corners, each by itself as far as its edges sweep, cover together.
/// That holds a little more than their union grown so, where the corner of one object lies just inside
/// another's edge. GEOS's own buffer of a finely flattened copy of a letter filled in the sharp notch
/// between a stem and a bowl.
GeosShape BevelledEach(const ExactInput& input, double distance) {
    std::vector<GeosShape> buffers;
    for (const ExactObject& object : input.objects)
        buffers.push_back(object.shape.sweptBevelled(distance));
    return GeosShape::collection(buffers).unaryUnion();
}

/// A band of the width centred on the outlines, written last, beside the objects united. Where its corners
/// are mitred GEOS cannot say, so the band is judged by bounds: it reaches no further than a few times the
/// half width outside the objects or inside them, and it covers what lies between the objects grown and
/// shrunk by the half width with bevelled corners, to which a mitre within its limit only adds. The band is
/// judged by itself, for the objects would hide a band that left out its inner half.
Judgement Stroke(Driver& driver, const ExactInput& input, std::mt19937& random) {
    constexpr double kLeastWidth = 0.01;
    constexpr double kMostWidth = 0.1;
    const double width = LogUniform(random, kLeastWidth, kMostWidth);
    const GeosShape objects = United(input);
    const double half = width / 2;
    if (!SelectAll(driver, input))
        throw std::runtime_error("cannot select the objects");
    const CommandRun run =
        RunCommand(driver, CommandId::Stroke, {{{"scope", "0"}, {"width", Number(width)}}});
    const double reach = kMitreReach * half;
    const GeosShape bound = BufferedEach(input, reach);
    const GeosShape grown = BevelledEach(input, half);
    Judgement judgement = Judge(run, {.length = input.length, .within = bound, .covering = grown});
    if (judgement.verdict != Verdict::Right || run.after.empty())
        return judgement;

    CommandRun band = run;
    band.after = run.before;
    band.after.push_back(run.after.back());
    // The objects shrunk are what lies in them beyond the half width of their outlines; GEOS shrinks the
    // outlines' own lines soundly where it may not shrink a bow tie, whose two halves touch. Each line is
    // grown alone: grown as one set, the lines of an i's dot and of the letter beside it came back with the
    // dot's band filled, its hole lost.
    std::vector<GeosShape> outlines;
    for (const GeosShape& outline : objects.boundary().parts())
        outlines.push_back(outline.buffered(half, GeosShape::Join::Bevel));
    const GeosShape shrunk = objects.minus(GeosShape::collection(outlines).unaryUnion());
    const GeosShape edge = grown.minus(shrunk);
    judgement = Judge(band, {.length = input.length,
                             .onlyNewObjects = true,
                             .within = bound,
                             .covering = edge,
                             .apartFrom = BufferedEach(input, -reach)});
    if (judgement.verdict != Verdict::Right)
        return {judgement.verdict, "the band: " + judgement.why};
    CommandRun rest = run;
    rest.after.pop_back();
    judgement = Judge(rest, {.length = input.length, .shape = objects});
    if (judgement.verdict != Verdict::Right)
        return {judgement.verdict, "the objects beside the band: " + judgement.why};
    return judgement;
}

/// Objects of one colour have nothing to be trapped against: they come back united.
Judgement Trapping(Driver& driver, const ExactInput& input, std::mt19937&) {
    constexpr int kKnockout = 2;
    return OnAll(driver, input, CommandId::Trapping, {.shape = United(input)},
                 {{{"type", QString::number(kKnockout)}, {"wholeDrawing", "0"}, {"allColours", "1"}}});
}

/// One object for each outer outline, with all that lies inside it: its holes, and the islands in those
/// holes. What the outlines fill even-odd, however they run, is cut into its separate areas, and each area
/// joins the others that the largest outline around it holds. An outline that crosses itself is painted as
/// its lobes, each an outer outline of its own, so only simple outlines hold others.
Judgement AutomaticPaths(Driver& driver, const ExactInput& input, std::mt19937&) {
    // Of an area, the share that may stick out of an outline built from the same points and still hold it.
    constexpr double kOutsideShare = 1e-9;
    std::vector<GeosShape> outlines;
    for (const ExactObject& object : input.objects)
        for (const Polyline& ring : object.closed)
            if (GeosShape within = GeosShape::polygon(ring); within.partCount() == 1)
                outlines.push_back(std::move(within));
    std::ranges::sort(outlines, std::greater{}, &GeosShape::area);

    std::vector<std::vector<GeosShape>> held(outlines.size());
    std::vector<GeosShape> objects;
    for (GeosShape& area : EvenOdd(input).parts()) {
        const auto holder = std::ranges::find_if(outlines, [&](const GeosShape& outline) {
            return area.minus(outline).area() <= kOutsideShare * area.area();
        });
        if (holder == outlines.end())
            objects.push_back(std::move(area));
        else
            held[static_cast<std::size_t>(holder - outlines.begin())].push_back(std::move(area));
    }
    for (const std::vector<GeosShape>& areas : held)
        if (!areas.empty())
            objects.push_back(GeosShape::collection(areas).unaryUnion());
    return OnAll(driver, input, CommandId::AutomaticPaths, {.objects = objects});
}

/// A contour as the dialog asks for it: `rings` rings, each `distance` beyond the one before, outward or
/// inward, with round or mitred corners; each ring by itself, the objects' own outlines gone.
struct ContourAsked {
    double distance = 0;
    int rings = 1;
    bool inward = false;
    bool mitred = false;
    /// Outward, the holes dropped before each ring.
    bool withoutHoles = false;
    /// Written with the selection's outlines as one object, the objects kept.
    bool withOutlines = false;
};

Reply ContourReply(const ContourAsked& asked) {
    constexpr int kInward = 1;
    constexpr int kWithoutHoles = 2;
    constexpr int kRound = 1;
    constexpr int kMitred = 2;
    return {{{"d1", Number(asked.distance)},
             {"d2", "0"},
             {"scaleBySize", "0"},
             {"ringCount", QString::number(asked.rings)},
             {"ringMode", QString::number(asked.inward         ? kInward
                                          : asked.withoutHoles ? kWithoutHoles
                                                               : 0)},
             {"join", QString::number(asked.mitred ? kMitred : kRound)},
             {"nestFirst", "1"},
             {"splitOpen", "1"},
             {"ringsAlone", asked.withOutlines ? "0" : "1"},
             {"keepOriginals", asked.withOutlines ? "1" : "0"}}};
}

/// One ring with round corners, without the objects' own outlines, which go. Holes are found by containment.
Judgement ContourAt(Driver& driver, const ExactInput& input, double distance) {
    if (!SelectAll(driver, input))
        throw std::runtime_error("cannot select the objects");
    const CommandRun run = RunCommand(driver, CommandId::Contour, ContourReply({.distance = distance}));
    return UnderSomeReading(input, [&](const GeosShape& source, const std::vector<NestedRing>&) {
        Expectation expected{.shape = source.sweptRound(distance)};
        expected.offset = {EdgesOf(source), distance, kContourTolerance, EdgesWithoutSlivers(source)};
        expected.length = expected.shape->boundary().length();
        return Judge(run, expected);
    });
}

Judgement Contour(Driver& driver, const ExactInput& input, std::mt19937& random) {
    constexpr double kLeast = 0.005;
    constexpr double kMost = 0.05;
    return ContourAt(driver, input, LogUniform(random, kLeast, kMost));
}

/// Nearly half the way to the next turn, so that the rings of neighbouring turns almost meet.
Judgement SpiralContour(Driver& driver, const ExactInput& input, std::mt19937& random) {
    constexpr double kLeastShare = 0.3;
    constexpr double kMostShare = 0.4995;
    return ContourAt(driver, input, Uniform(random, kLeastShare, kMostShare) * kSpiralSpacing);
}

/// Every ring, round or mitred, as an object of its own. Outward, a round ring k is what the nested areas
/// fill grown by k distances, since growing by one distance and then another grows by both. Inward, the
/// first ring is what they fill shrunk by the distance, and each ring after it the one before shrunk again. A
/// round ring's vertices and the middles of its segments lie the distance from the outlines that it was made
/// from. A mitred ring holds the objects grown with bevelled corners, to which a mitre only adds, reaches no
/// further than the mitre limit, and has no vertex nearer the outlines than its distance but on the edge of
/// that growth. A ring that shrinks to nothing is not written, and one that shrinks to nothing by the
/// tolerance need not be.
Judgement JudgeRings(const ExactInput& input, const ContourAsked& asked, const GeosShape& source,
                     const CommandRun& run) {
    struct RingAsked {
        GeosShape shape;
        /// The outlines whose offset the ring is, and how far it lies from the nearest of them.
        std::vector<GeosShape> from;
        double distance;
    };
    const std::vector<GeosShape> withoutSlivers = EdgesWithoutSlivers(source);
    std::vector<RingAsked> asks;
    for (int ring = 1; ring <= asked.rings; ++ring) {
        const bool fromSource = !asked.inward || ring == 1;
        const GeosShape& from = fromSource ? source : asks.back().shape;
        const double distance = asked.inward ? asked.distance : ring * asked.distance;
        RingAsked next{from.sweptRound(asked.inward ? -distance : distance), {EdgesOf(from)}, distance};
        if (fromSource)
            next.from.insert(next.from.end(), withoutSlivers.begin(), withoutSlivers.end());
        if (next.shape.area() <= 0)
            break;
        asks.push_back(std::move(next));
    }

    // A ring that shrinks by the tolerance to nothing has no point further than that from its outline, which
    // may close up on itself and leave no ring at all: the result may hold it or not, though on its own short
    // outline a speck left out is a mean distance of as much as the tolerance. Only the last rings inward
    // can be so narrow.
    std::size_t needed = asks.size();
    while (needed > 0 && asks[needed - 1].shape.buffered(-kContourTolerance).area() <= 0)
        --needed;
    Expectation expected;
    for (std::size_t k = 0; k < asks.size(); ++k) {
        expected.length += asks[k].shape.boundary().length();
        if (!asked.mitred)
            (k < needed ? expected.objects : expected.optionalObjects).push_back(asks[k].shape);
    }
    if (asked.mitred) {
        expected.length = std::max(expected.length, input.length);
        // GEOS simplifies a buffer's input first, and where a near copy leaves two tips a hair apart it can
        // cut the notch between them and blunt both, which then bevel far beyond either. Grown by itself,
        // each object keeps its tips; what all of them hold grown so is held by their area grown.
        expected.covering =
            source.sweptBevelled(asked.distance).intersected(BevelledEach(input, asked.distance));
        expected.within = source.buffered(kMitreReach * asked.distance + kContourTolerance);
    }
    Judgement judgement = Judge(run, expected);
    if (judgement.verdict != Verdict::Right)
        return judgement;
    if (run.after.size() < needed || run.after.size() > asks.size())
        return {Verdict::Wrong, needed == asks.size()
                                    ? Text(run.after.size(), " rings, not ", asks.size())
                                    : Text(run.after.size(), " rings, not ", needed, " to ", asks.size())};

    // The rings by the area they fill: outward the first is the smallest, inward the largest.
    const double sign = asked.inward ? -1 : 1;
    std::vector<std::pair<double, const DumpedObject*>> rings;
    for (const DumpedObject& ring : run.after)
        rings.emplace_back(FilledShape(ring).area(), &ring);
    std::ranges::sort(rings, [&](const auto& a, const auto& b) { return sign * a.first < sign * b.first; });
    // A corner sharper than the mitre limit is bevelled, and the bevel passes nearer the corner than the
    // distance, as near as the corner itself at the tip of a hair. Where another outline's ring crosses it,
    // the crossing is a vertex that near which lies on the edge of the bevelled growth, not inside it.
    const std::optional<GeosShape> deepGrowth =
        asked.mitred ? std::optional(expected.covering->buffered(-kContourTolerance)) : std::nullopt;
    for (std::size_t k = 0; k < rings.size(); ++k) {
        // Inward, a ring after the first is the one before shrunk, and that is the command's own as much as
        // GEOS's. Where two outlines cross at a shallow angle, a move of either far within the tolerance
        // slides their crossing a long way along them, so a notch of the ring before may reach deeper than
        // GEOS's, its vertices still the distance from the outlines; the next ring goes round the notch
        // where the command has it.
        std::vector<GeosShape> madeFrom = asks[k].from;
        if (asked.inward && k > 0)
            for (const DumpedOutline& before : rings[k - 1].second->outlines)
                madeFrom.push_back(GeosShape::polyline(before.points));
        for (const DumpedOutline& outline : rings[k].second->outlines) {
            const Polyline points = VerticesAndMiddles(outline.points);
            std::vector<double> off(points.size(), std::numeric_limits<double>::infinity());
            for (const GeosShape& from : madeFrom) {
                const std::vector<double> distances = from.distances(points);
                for (std::size_t i = 0; i < off.size(); ++i)
                    if (std::abs(distances[i] - asks[k].distance) < std::abs(off[i]))
                        off[i] = distances[i] - asks[k].distance;
            }
            const std::vector<double> fromDeepGrowth =
                deepGrowth ? deepGrowth->distances(points) : std::vector<double>(off.size(), 0);
            for (std::size_t i = 0; i < off.size(); ++i)
                if ((off[i] < -kContourTolerance && fromDeepGrowth[i] == 0) ||
                    (!asked.mitred && off[i] > kContourTolerance))
                    return {Verdict::Wrong,
                            Text("the point (", points[i].x, ", ", points[i].y, ") of ring ", k + 1, " is ",
                                 off[i], " in off the distance ", asks[k].distance)};
        }
    }
    return judgement;
}

Judgement ContourRings(Driver& driver, const ExactInput& input, const ContourAsked& asked) {
    if (!SelectAll(driver, input))
        throw std::runtime_error("cannot select the objects");
    const CommandRun run = RunCommand(driver, CommandId::Contour, ContourReply(asked));
    return UnderSomeReading(input, [&](const GeosShape& source, const std::vector<NestedRing>&) {
        return JudgeRings(input, asked, source, run);
    });
}

/// One round ring, written with the selection's outlines as one object as the dialog first offers it, the
/// objects kept: that object fills the band between what the objects fill and the ring, and no two of its
/// outlines cross.
Judgement ContourBand(Driver& driver, const ExactInput& input, std::mt19937& random) {
    constexpr double kLeast = 0.005;
    constexpr double kMost = 0.05;
    const double distance = LogUniform(random, kLeast, kMost);
    if (!SelectAll(driver, input))
        throw std::runtime_error("cannot select the objects");
    const CommandRun run =
        RunCommand(driver, CommandId::Contour, ContourReply({.distance = distance, .withOutlines = true}));
    return UnderSomeReading(input, [&](const GeosShape& source, const std::vector<NestedRing>& nested) {
        const GeosShape band = source.sweptRound(distance).minus(PositiveWinding(nested, input.box));
        Expectation expected{.onlyNewObjects = true, .objects = {band}};
        expected.length = band.boundary().length();
        return Judge(run, expected);
    });
}

Judgement ContourInward(Driver& driver, const ExactInput& input, std::mt19937& random) {
    constexpr double kLeast = 0.005;
    constexpr double kMost = 0.1;
    return ContourRings(driver, input, {.distance = LogUniform(random, kLeast, kMost), .inward = true});
}

Judgement ContourManyRings(Driver& driver, const ExactInput& input, std::mt19937& random) {
    constexpr double kLeast = 0.005;
    constexpr double kMost = 0.05;
    const double distance = LogUniform(random, kLeast, kMost);
    const int rings = std::uniform_int_distribution(2, 4)(random);
    // An open path has no inside to shrink into.
    const bool hasOpen =
        std::ranges::any_of(input.objects, [](const ExactObject& object) { return !object.open.empty(); });
    const bool inward = !hasOpen && random() % 2;
    return ContourRings(driver, input, {.distance = distance, .rings = rings, .inward = inward});
}

/// One to three round rings outward, each grown from the one before with its holes dropped, as the outlines
/// that are holes are before the first: each ring is the one before grown by the distance, its holes filled.
Judgement ContourWithoutHoles(Driver& driver, const ExactInput& input, std::mt19937& random) {
    constexpr double kLeast = 0.005;
    constexpr double kMost = 0.05;
    const double distance = LogUniform(random, kLeast, kMost);
    const int rings = std::uniform_int_distribution(1, 3)(random);
    if (!SelectAll(driver, input))
        throw std::runtime_error("cannot select the objects");
    const CommandRun run =
        RunCommand(driver, CommandId::Contour,
                   ContourReply({.distance = distance, .rings = rings, .withoutHoles = true}));
    // A ring's holes are what it encloses; or, where its parts nearer each other than the widest coincidence
    // distance are taken as one, as the program may, also the notches whose mouths are that narrow; or those
    // whose mouths are narrower than the tolerance, within which each side of the mouth may lie either way
    // of the distance, so that a right ring can close the mouth off.
    const auto filled = [](const GeosShape& shape, double closing) {
        if (shape.area() <= 0)
            return shape;
        std::vector<GeosShape> parts =
            (closing > 0 ? shape.buffered(closing / 2).buffered(-closing / 2) : shape).outlines();
        parts.push_back(shape);
        return GeosShape::collection(parts).unaryUnion();
    };
    return UnderSomeReading(input, [&](const GeosShape&, const std::vector<NestedRing>& nested) {
        // The holes go by nesting, even one that touches its outline and so parts what it leaves.
        std::vector<GeosShape> outer;
        for (const NestedRing& ring : nested)
            if (ring.turn > 0)
                outer.push_back(ring.area);
        for (const ExactObject& object : input.objects)
            for (const Polyline& line : object.open)
                outer.push_back(GeosShape::polyline(line));
        const auto judgeRings = [&](const GeosShape& from, double closing) {
            Expectation expected;
            GeosShape ring = from;
            for (int k = 0; k < rings; ++k) {
                ring = filled(ring.sweptRound(distance), closing);
                expected.objects.push_back(ring);
                expected.length += ring.boundary().length();
            }
            return Judge(run, expected);
        };
        // Where slivers that the program may take as no material part two areas, the rings may hold a
        // notch between them that the exact ones close off as a hole, and so fill.
        const GeosShape whole = GeosShape::collection(outer).unaryUnion();
        std::vector<GeosShape> froms{whole};
        for (GeosShape& area : WithoutSlivers(whole))
            froms.push_back(std::move(area));
        std::optional<Judgement> first;
        for (const GeosShape& from : froms)
            for (const double closing : {0.0, kCopyDistance, kContourTolerance}) {
                Judgement judgement = judgeRings(from, closing);
                if (judgement.verdict != Verdict::Wrong)
                    return judgement;
                if (!first)
                    first = std::move(judgement);
            }
        return *first;
    });
}

Judgement ContourMitred(Driver& driver, const ExactInput& input, std::mt19937& random) {
    constexpr double kLeast = 0.005;
    constexpr double kMost = 0.05;
    return ContourRings(driver, input, {.distance = LogUniform(random, kLeast, kMost), .mitred = true});
}

/// What Fill Plot draws for one object alone, which it plots by itself when it is the selection: the
/// strokes in plotter units from the page's place on the media, or what it said when it failed.
struct FillPlot {
    std::vector<Polyline> strokes;
    std::string refusal;
};

FillPlot FillPlotOf(Driver& driver, std::size_t object) {
    if (!driver.select({object}))
        throw std::runtime_error("cannot select the object");
    const TemporaryFile file = TemporaryFile::unique();
    const std::size_t earlier = driver.messages().size();
    const bool plotted = driver.plot(file.path(), CommandId::FillPlot);
    std::string said;
    for (auto message = driver.messages().begin() + static_cast<std::ptrdiff_t>(earlier);
         message != driver.messages().end(); ++message)
        said += (said.empty() ? "" : "; ") + *message;
    if (!said.empty())
        return {{}, said};
    const std::optional<Bytes> hpgl = ReadWholeFile(file.path());
    FillPlot plot;
    if (!plotted || !hpgl)
        return plot;
    for (const test::Stroke& stroke : StrokesOf(std::string(hpgl->begin(), hpgl->end())))
        plot.strokes.emplace_back(stroke.begin(), stroke.end());
    return plot;
}

/// Fill Plot of each object alone. The hatch strokes lie in the object's area and cover it at their pitch,
/// and its outline is drawn round them; holes are areas of their own. Whether strokes are joined along
/// the outline, and in which order they come, is not judged.
Judgement Hatching(Driver& driver, const ExactInput& input, std::mt19937&) {
    // The pen of the plain set-up that the driver plots with, and what the fill makes of it: strokes half a
    // pen apart, laid in the area shrunk by three eighths of a pen, which is found to within its tolerance.
    const double pen = PanelSetupRecord{}.penSize;
    const double pitch = pen / 2;
    const double inset = 0.375 * pen;
    constexpr double kInsetTolerance = 0.001;
    // Each plotted point is rounded to the nearest plotter unit, and a curve is plotted as chords that lie
    // within the flatness of it; the extremes of the plot's box may fall between the chords' vertices.
    constexpr double kUnit = 1 / kPlotterUnitsPerInch;
    constexpr double kSizeSlack = kUnit + 2 * kPlotCurveTolerance;
    // Uncovered specks smaller than a pitch square are the buffers' own rounding, not a missing stroke.
    const double leastGap = pitch * pitch;

    for (std::size_t index = 0; index < input.objects.size(); ++index) {
        const ExactObject& object = input.objects[index];
        FillPlot plot = FillPlotOf(driver, index);
        if (!plot.refusal.empty())
            return {Verdict::Refused, plot.refusal};
        if (plot.strokes.empty())
            return {Verdict::Wrong,
                    Text("the fill plot of object ", index, " is empty, and nothing was said")};

        // The outline is drawn where the object lies, so the plot's box is the object's own, and the page's
        // place on the media is where the two boxes' centres meet.
        Box box;
        std::vector<GeosShape> drawn{object.shape};
        for (const Polyline& ring : object.closed)
            for (const Point point : ring)
                box.add(point);
        for (const Polyline& line : object.open) {
            drawn.push_back(GeosShape::polyline(line));
            for (const Point point : line)
                box.add(point);
        }
        Box plotted;
        for (const Polyline& stroke : plot.strokes)
            for (const Point point : stroke)
                plotted.add(point * kUnit);
        const Point sizeOff{std::abs(plotted.width() - box.width()),
                            std::abs(plotted.height() - box.height())};
        if (sizeOff.x > kSizeSlack || sizeOff.y > kSizeSlack)
            return {Verdict::Wrong, Text("object ", index, " is ", box.width(), " by ", box.height(),
                                         " in; its fill plot ", plotted.width(), " by ", plotted.height())};
        // On each axis a point is off by half a unit of its own rounding, and the centre of the plot's box by
        // half a unit and half of what its size is off.
        const Point placement = Point{kUnit, kUnit} + sizeOff / 2;
        const double strayLimit = std::hypot(placement.x, placement.y) + kPlotCurveTolerance;
        // Every point deeper in the area than the inset and half a pitch is within half a pitch of a stroke.
        const double reach = pitch / 2 + std::hypot(placement.x, placement.y);
        const double depth = inset + kInsetTolerance + reach;

        const Point shift = box.centre() - plotted.centre();
        std::vector<GeosShape> lines;
        for (Polyline& stroke : plot.strokes) {
            for (Point& point : stroke)
                point = point * kUnit + shift;
            lines.push_back(GeosShape::polyline(stroke));
        }
        const GeosShape strokes = GeosShape::collection(lines);

        const GeosShape outside =
            strokes.minus(GeosShape::collection(drawn).unaryUnion().buffered(strayLimit));
        if (const double stray = outside.length(); stray > 0) {
            std::vector<GeosShape> rings;
            for (const Polyline& ring : object.closed)
                rings.push_back(GeosShape::polygon(ring));
            const GeosShape holes = GeosShape::collection(rings).unaryUnion().minus(object.shape);
            const Point at = outside.pointOn();
            return {Verdict::Wrong,
                    Text(stray, " in of the fill plot of object ", index, " lies more than ", strayLimit,
                         " in outside its area, ", outside.intersected(holes).length(),
                         " in of that across its holes; one piece at (", at.x, ", ", at.y, ")")};
        }
        // Each stroke is grown alone: GEOS's buffer of a welded j's and M's strokes at once left strips
        // between the lines of the dot's one long stroke bare, which that stroke grown alone covers.
        std::vector<GeosShape> covered;
        for (const GeosShape& line : lines)
            covered.push_back(line.buffered(reach));
        const GeosShape gaps =
            object.shape.buffered(-depth).minus(GeosShape::collection(covered).unaryUnion());
        if (const double area = gaps.area(); area > leastGap) {
            const Point at = gaps.pointOn();
            return {Verdict::Wrong, Text(area, " sq in of object ", index, " is left unhatched, such as (",
                                         at.x, ", ", at.y, ")")};
        }
    }
    return {Verdict::Right, {}};
}

}  // namespace

ExactInput ReadBack() {
    ExactInput input;
    for (const EntityHandle object : AllObjects()) {
        ExactObject& read = input.objects.emplace_back();
        ForEachOutline(object, [&](const Outline& outline) {
            Polyline points = outline.flattened(kExactFlatness);
            input.length += LengthOf(points);
            for (const Point point : points)
                input.box.add(point);
            (outline.closed() ? read.closed : read.open).push_back(std::move(points));
        });
        read.shape = GeosShape::evenOdd(read.closed);
    }
    return input;
}

std::vector<GeosShape> ContourSources(const ExactInput& input) {
    std::vector<GeosShape> sources;
    for (const std::vector<NestedRing>& nested : Nestings(input))
        sources.push_back(ContourSource(input, nested));
    return sources;
}

const Check kWeld{"weld", Weld};
const Check kCutOut{"cut_out", CutOut};
const Check kCommon{"common", Common};
const Check kExcludeCommon{"exclude_common", ExcludeCommon};
const Check kMask{"mask", Mask};
const Check kSeparate{"separate", Separate};
const Check kKnife{"knife", Knife};
const Check kShadowBehind{"shadow_behind", ShadowBehind};
const Check kShadowDeep{"shadow_deep", ShadowDeep};
const Check kShadowTucked{"shadow_tucked", ShadowTucked};
const Check kStroke{"stroke", Stroke};
const Check kAutomaticPaths{"automatic_paths", AutomaticPaths};
const Check kTrapping{"trapping", Trapping};
const Check kContour{"contour", Contour};
const Check kHatching{"hatching", Hatching};
const Check kSpiralContour{"contour", SpiralContour};
const Check kContourInward{"contour_inward", ContourInward};
const Check kContourRings{"contour_rings", ContourManyRings};
const Check kContourMitred{"contour_mitred", ContourMitred};
const Check kContourBand{"contour_band", ContourBand};
const Check kContourWithoutHoles{"contour_without_holes", ContourWithoutHoles};

}  // namespace tavrix::test::oracle
