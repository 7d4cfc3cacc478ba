#include "oracle/checks.h"

#include <cmath>
#include <numbers>
#include <numeric>

#include "oracle/values.h"
#include "support/drawing.h"
#include "tavcore/objects.h"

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

bool SelectAll(Driver& driver, const ExactInput& input) {
    std::vector<std::size_t> all(input.objects.size());
    std::iota(all.begin(), all.end(), 0);
    return driver.select(all);
}

/// The command with the first two objects selected, in order, and its result against `expected`.
Judgement OnPair(Driver& driver, const ExactInput& input, CommandId command, Expectation expected) {
    if (!driver.select({0, 1}))
        throw std::runtime_error("cannot select the objects");
    expected.length = input.length;
    return Judge(RunCommand(driver, command), expected);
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

/// A band of the width centred on the outlines, beside the objects united. Where its corners are mitred GEOS
/// cannot say, so together they cover the objects grown with bevelled corners and reach no further than a few
/// times the half width.
Judgement Stroke(Driver& driver, const ExactInput& input, std::mt19937& random) {
    constexpr double kLeastWidth = 0.01;
    constexpr double kMostWidth = 0.1;
    const double width = LogUniform(random, kLeastWidth, kMostWidth);
    const GeosShape objects = United(input);
    const double half = width / 2;
    return OnAll(driver, input, CommandId::Stroke,
                 {.within = objects.buffered(kMitreReach * half),
                  .covering = objects.buffered(half, GeosShape::Join::Bevel)},
                 {{{"scope", "0"}, {"width", Number(width)}}});
}

/// Objects of one colour have nothing to be trapped against: they come back united.
Judgement Trapping(Driver& driver, const ExactInput& input, std::mt19937&) {
    constexpr int kKnockout = 2;
    return OnAll(driver, input, CommandId::Trapping, {.shape = United(input)},
                 {{{"type", QString::number(kKnockout)}, {"wholeDrawing", "0"}, {"allColours", "1"}}});
}

/// One object for each outer outline, with the holes inside it: what the outlines fill even-odd, however they
/// run, cut into its separate areas.
Judgement AutomaticPaths(Driver& driver, const ExactInput& input, std::mt19937&) {
    return OnAll(driver, input, CommandId::AutomaticPaths, {.objects = EvenOdd(input).parts()});
}

/// One ring with round corners, without the objects' own outlines, which go. Holes are found by containment.
Judgement ContourAt(Driver& driver, const ExactInput& input, double distance) {
    std::vector<GeosShape> sources{EvenOdd(input)};
    for (const ExactObject& object : input.objects)
        for (const Polyline& line : object.open)
            sources.push_back(GeosShape::polyline(line));
    const GeosShape source = GeosShape::collection(sources).unaryUnion();
    Expectation expected{.shape = source.buffered(distance)};
    expected.offset = {source.area() > 0 ? source.boundary() : source, distance, kContourTolerance};
    const Reply reply{{{"d1", Number(distance)},
                       {"d2", "0"},
                       {"scaleBySize", "0"},
                       {"ringCount", "1"},
                       {"ringMode", "0"},
                       {"join", "1"},
                       {"nestFirst", "1"},
                       {"splitOpen", "1"},
                       {"ringsAlone", "1"},
                       {"keepOriginals", "0"}}};
    if (!SelectAll(driver, input))
        throw std::runtime_error("cannot select the objects");
    expected.length = expected.shape->boundary().length();
    return Judge(RunCommand(driver, CommandId::Contour, reply), expected);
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
const Check kSpiralContour{"contour", SpiralContour};

}  // namespace tavrix::test::oracle
