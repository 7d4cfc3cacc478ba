#include "oracle/generator.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <numeric>
#include <optional>
#include <stdexcept>
#include <type_traits>

#include "boolean/combine/operations.h"
#include "boolean/combine/result_check.h"
#include "boolean/commands/read_regions.h"
#include "boolean/commands/write_regions.h"
#include "boolean/regions/nesting.h"
#include "boolean/regions/region.h"
#include "boolean/regions/region_tree.h"
#include "oracle/values.h"
#include "support/glyphs.h"
#include "support/lettering.h"
#include "support/region_checks.h"
#include "tavcore/curve_maths.h"
#include "tavcore/shapes.h"

namespace tavrix::test::oracle {
namespace {

using Objects = std::vector<std::vector<Outline>>;

using Checks = std::vector<const Check*>;

const Checks kFourOperations{&kWeld, &kCutOut, &kCommon, &kExcludeCommon};
const Checks kWeldOnly{&kWeld};
const Checks kEveryPairCheck{&kWeld,
                             &kCutOut,
                             &kCommon,
                             &kExcludeCommon,
                             &kMask,
                             &kSeparate,
                             &kKnife,
                             &kStroke,
                             &kTrapping,
                             &kShadowBehind,
                             &kShadowDeep,
                             &kShadowTucked,
                             &kHatching,
                             &kContour,
                             &kContourInward,
                             &kContourRings,
                             &kContourMitred,
                             &kContourBand,
                             &kContourWithoutHoles};
const Checks kSingleShapeChecks{
    &kAutomaticPaths, &kSeparate,     &kKnife,         &kStroke,      &kTrapping,
    &kShadowBehind,   &kShadowDeep,   &kShadowTucked,  &kContour,     &kHatching,
    &kContourInward,  &kContourRings, &kContourMitred, &kContourBand, &kContourWithoutHoles};
/// What loop separation should make of nested objects is not certain, so it is not asked.
const Checks kLooseContourChecks{&kAutomaticPaths, &kKnife,        &kStroke,       &kShadowBehind,
                                 &kShadowDeep,     &kShadowTucked, &kContour,      &kContourBand,
                                 &kContourInward,  &kContourRings, &kContourMitred};
/// An object that holds a near copy of its own outline paints slivers, which thin out to nothing where the
/// copy's sides meet the first's; what is thinner than the coincidence distance counts as coincident, and
/// goes. The judges of automatic paths, separation and fill hatching look at outlines one by one (how many,
/// how close, their boxes), and those of strokes and contours at bands round the outlines, which GEOS draws
/// round slivers of any width; such slivers fail them whatever is right. GEOS takes many minutes to grow
/// some of them, as the judges of deep shadows do. None of those is asked.
const Checks kCopyInObjectChecks{&kKnife, &kTrapping, &kShadowBehind};
const Checks kCopyInObjectPairChecks{&kWeld, &kCutOut, &kCommon,   &kExcludeCommon,
                                     &kMask, &kKnife,  &kTrapping, &kShadowBehind};
const Checks kContourOnly{&kContour};
const Checks kSpiralChecks{&kSpiralContour};

/// Where the lettering starts on the page, in inches.
constexpr Point kOrigin{1, 1};
/// Letters from the tiny to the sign on a van's side: the em square, in inches.
constexpr double kSmallestLetter = 0.05;
constexpr double kLargestLetter = 50;
/// How far a near copy is moved, in inches, turned, in radians, and scaled.
constexpr double kLeastShift = 1e-6;
constexpr double kMostShift = 1e-3;
constexpr double kLeastTurn = 1e-6;
constexpr double kMostTurn = 1e-4;
constexpr double kMostTurnInBulk = 1e-3;
constexpr double kNearScale = 1.0001;
/// How wide a hair spike is, in inches.
constexpr double kNarrowestSpike = 3e-7;
constexpr double kWidestSpike = 3e-6;
/// The same over a wider span, for spikes through curves, corners and along sides.
constexpr double kNarrowestHair = 1e-7;
constexpr double kWidestHair = 1e-5;
/// The step of the grid on which touching holes are laid out, so that their touching point is exact.
constexpr double kGrid = 1.0 / 16;
/// How closely the generator follows curves where it looks at their points, in inches.
constexpr double kOutlineFlatness = 1e-4;

constexpr std::u32string_view kLetters = U"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

int Whole(std::mt19937& random, int low, int high) {
    return std::uniform_int_distribution(low, high)(random);
}

double Sign(std::mt19937& random) {
    return random() % 2 ? 1 : -1;
}

const std::filesystem::path& RandomFont(std::mt19937& random) {
    const auto& fonts = LetterFonts();
    if (fonts.empty())
        throw std::runtime_error("no font with letters is installed");
    return fonts[random() % fonts.size()];
}

char32_t RandomCharacter(std::mt19937& random) {
    return kLetters[random() % kLetters.size()];
}

std::string Named(char32_t letter, const std::filesystem::path& font) {
    return Text('\'', static_cast<char>(letter), "' of ", font.stem().string());
}

std::vector<Outline> Transformed(const std::vector<Outline>& outlines, const Affine& map) {
    std::vector<Outline> moved;
    for (const Outline& outline : outlines)
        moved.push_back(outline.transformed(map));
    return moved;
}

Point RandomPointIn(std::mt19937& random, const Box& box) {
    return {Uniform(random, box.left, box.right), Uniform(random, box.bottom, box.top)};
}

/// A map that leaves a shape all but where it was: a move, a turn or a scaling by 1.0001.
struct NearMap {
    Affine map;
    std::string description;
};

NearMap RandomMove(std::mt19937& random, double least = kLeastShift, double most = kMostShift) {
    const double distance = LogUniform(random, least, most);
    const double angle = Uniform(random, 0, 2 * std::numbers::pi);
    return {Affine::translation(Direction(angle) * distance),
            Text("moved ", distance, " in at ", angle * 180 / std::numbers::pi, " deg")};
}

NearMap RandomTurn(std::mt19937& random, const Box& box, double most = kMostTurn) {
    const double angle = Sign(random) * LogUniform(random, kLeastTurn, most);
    const std::array<Point, 3> centres{box.centre(), Point{box.left, box.bottom}, RandomPointIn(random, box)};
    const std::size_t which = random() % centres.size();
    constexpr std::array kCentreNames{"its centre", "its box's corner", "a point of its box"};
    return {Affine::rotation(angle, centres[which]),
            Text("turned ", angle, " rad about ", kCentreNames[which])};
}

NearMap RandomNearMap(std::mt19937& random, const Box& box) {
    switch (random() % 3) {
    case 0: return RandomMove(random);
    case 1: return RandomTurn(random, box);
    default: {
        const Point centre = RandomPointIn(random, box);
        return {Affine::scaling(kNearScale, kNearScale, centre),
                Text("scaled by ", kNearScale, " about a point")};
    }
    }
}

struct Letter {
    std::vector<Outline> outlines;
    std::string name;
    double advance = 0;
};

Letter RandomLetter(std::mt19937& random, const std::filesystem::path& font, double size, Point origin) {
    const char32_t character = RandomCharacter(random);
    const GlyphShape glyph = LoadGlyph(font, character, size, origin);
    return {LetterOutlines(glyph), Named(character, font), glyph.advance};
}

// The rows

GeneratedCase TwoLetters(std::mt19937& random) {
    const double size = LogUniform(random, kSmallestLetter, kLargestLetter);
    const Letter first = RandomLetter(random, RandomFont(random), size, kOrigin);
    const Point offset{Uniform(random, 0, 0.6) * size, Uniform(random, -0.3, 0.3) * size};
    const Letter second = RandomLetter(random, RandomFont(random), size, kOrigin + offset);
    return {{first.outlines, second.outlines},
            Text(first.name, " and ", second.name, ", em ", size, " in, the second moved (", offset.x, ", ",
                 offset.y, ")")};
}

GeneratedCase NearCopyOfSize(std::mt19937& random, double size) {
    const Letter letter = RandomLetter(random, RandomFont(random), size, kOrigin);
    const NearMap near = RandomNearMap(random, BoxOf(letter.outlines));
    return {{letter.outlines, Transformed(letter.outlines, near.map)},
            Text(letter.name, ", em ", size, " in, and a copy ", near.description)};
}

GeneratedCase NearCopy(std::mt19937& random) {
    return NearCopyOfSize(random, LogUniform(random, kSmallestLetter, kLargestLetter));
}

GeneratedCase NearCopySmallOrLarge(std::mt19937& random) {
    constexpr std::array kSizes{0.1, 40.0};
    return NearCopyOfSize(random, kSizes[random() % kSizes.size()]);
}

GeneratedCase IdenticalCopy(std::mt19937& random) {
    const Letter letter = RandomLetter(random, RandomFont(random),
                                       LogUniform(random, kSmallestLetter, kLargestLetter), kOrigin);
    return {{letter.outlines, letter.outlines}, Text(letter.name, " and a copy of it where it stands")};
}

GeneratedCase WordAndCopy(std::mt19937& random) {
    const std::filesystem::path& font = RandomFont(random);
    const double size = LogUniform(random, 0.5, 4);
    const double squeeze = Uniform(random, 0.7, 0.95);
    GeneratedCase word;
    std::string letters;
    Point origin = kOrigin;
    for (int count = Whole(random, 3, 6); count > 0; --count) {
        const Letter letter = RandomLetter(random, font, size, origin);
        word.objects.push_back(letter.outlines);
        letters += letter.name.substr(1, 1);
        origin.x += letter.advance * squeeze;
    }
    const NearMap near = RandomMove(random);
    for (std::size_t i = 0, count = word.objects.size(); i < count; ++i)
        word.objects.push_back(Transformed(word.objects[i], near.map));
    word.description = Text("the word ", letters, " of ", font.stem().string(), ", em ", size,
                            " in, letters overlapping, and a copy ", near.description);
    return word;
}

GeneratedCase StackOfCopies(std::mt19937& random) {
    const double size = LogUniform(random, 0.2, 10);
    const Letter letter = RandomLetter(random, RandomFont(random), size, kOrigin);
    const int count = Whole(random, 2, 10);
    const NearMap step = random() % 2 ? RandomMove(random) : RandomTurn(random, BoxOf(letter.outlines));
    GeneratedCase stack{
        {letter.outlines},
        Text(count, " copies of ", letter.name, ", em ", size, " in, copy j ", step.description, " j times")};
    for (int j = 1; j < count; ++j)
        stack.objects.push_back(Transformed(stack.objects.back(), step.map));
    return stack;
}

GeneratedCase ManyLettersWithTurnedCopies(std::mt19937& random) {
    constexpr double kSpread = 11;
    const std::filesystem::path& font = RandomFont(random);
    const double size = LogUniform(random, 0.75, 2);
    const int count = Whole(random, 100, 400);
    GeneratedCase many{{},
                       Text(count, " letters of ", font.stem().string(), ", em ", size, " in, over ", kSpread,
                            " in, each with a copy turned up to ", kMostTurnInBulk, " rad about a point")};
    for (int i = 0; i < count; ++i) {
        const Point origin = kOrigin + Point{Uniform(random, 0, kSpread), Uniform(random, 0, kSpread)};
        const Letter letter = RandomLetter(random, font, size, origin);
        const Box box = BoxOf(letter.outlines);
        const double angle = Sign(random) * LogUniform(random, kLeastTurn, kMostTurnInBulk);
        many.objects.push_back(letter.outlines);
        many.objects.push_back(
            Transformed(letter.outlines, Affine::rotation(angle, RandomPointIn(random, box))));
    }
    return many;
}

/// The square and the spike in either order, so that each is cut out of the other.
GeneratedCase SquareAndHairSpike(std::mt19937& random) {
    const double side = Uniform(random, 0.5, 4);
    const Box square = Box::spanning(kOrigin, kOrigin + Point{side, side});
    const int corner = Whole(random, 0, 3);
    const Point at{corner % 3 == 0 ? square.left : square.right, corner < 2 ? square.bottom : square.top};
    const double outwards = std::atan2(at.y - square.centre().y, at.x - square.centre().x);
    const Point axis = Direction(outwards + Uniform(random, -0.5, 0.5));
    const double width = LogUniform(random, kNarrowestSpike, kWidestSpike);
    const Point base = at - axis * Uniform(random, 0.05, 0.3) * side;
    const Point tip = at + axis * Uniform(random, 0.5, 3);
    const Point half = LeftNormal(axis) * (width / 2);
    const Outline spike = Outline::polygon(std::array{base - half, tip, base + half});
    GeneratedCase pair{
        {{Outline::of(square)}, {spike}},
        Text("the square of side ", side, " and a spike ", width, " in wide through its corner ", corner)};
    if (random() % 2) {
        std::swap(pair.objects[0], pair.objects[1]);
        pair.description += ", the spike first";
    }
    return pair;
}

/// A square with a triangular hole whose tip touches its bottom side, and a rectangle whose side passes
/// through that point; all on a grid, and turned by quarter turns, so that the touching is exact.
GeneratedCase HoleTouchingOutline(std::mt19937& random) {
    const double side = Whole(random, 16, 64) * kGrid;
    const Point corner = kOrigin + Point{1.0 * Whole(random, 0, 16), 1.0 * Whole(random, 0, 16)} * kGrid;
    const double tipX = corner.x + Whole(random, 4, 12) / 16.0 * side;
    const double halfBase = Whole(random, 1, 4) * kGrid;
    const double height = Whole(random, 2, 8) / 16.0 * side;
    const Point tip{tipX, corner.y};
    std::vector<Outline> holed{
        Outline::of(Box::spanning(corner, corner + Point{side, side})),
        Outline::polygon(std::array{tip + Point{halfBase, height}, tip + Point{-halfBase, height}, tip})};
    const double reach = Sign(random) * Whole(random, 4, 48) * kGrid;
    const double below = Whole(random, 1, 16) * kGrid;
    const double above = Whole(random, -8, 16) * kGrid;
    const Box cutter = Box::spanning({tipX, corner.y - below}, {tipX + reach, corner.y + side + above});
    std::vector<Outline> other{Outline::of(cutter)};

    const int quarters = Whole(random, 0, 3);
    const Point centre = corner + Point{side, side} / 2;
    // A quarter turn about a point of the grid takes the grid to itself without rounding.
    const Affine quarter{{0, 1}, {-1, 0}, centre + Point{centre.y, -centre.x}};
    for (int turn = 0; turn < quarters; ++turn) {
        holed = Transformed(holed, quarter);
        other = Transformed(other, quarter);
    }
    return {{holed, other},
            Text("the square of side ", side, " with a hole touching its side at ", tipX - corner.x,
                 " from its corner, and a rectangle reaching ", reach, " from there, turned ", quarters,
                 " quarters")};
}

/// A closed outline that crosses itself once, two lobes of the even-odd rule, and a rectangle, in either
/// order.
GeneratedCase LooseContours(std::mt19937& random) {
    const double size = LogUniform(random, 0.3, 10);
    const Letter letter = RandomLetter(random, RandomFont(random), size, kOrigin);
    GeneratedCase loose{{}, Text(letter.name, ", em ", size, " in, its contours loose")};
    for (const Outline& outline : letter.outlines)
        loose.objects.push_back({random() % 2 ? outline : outline.reversed()});
    return loose;
}

/// A closed outline that crosses itself once: two lobes of the even-odd rule.
Outline RandomBowTie(std::mt19937& random, double width, double height) {
    const auto jitter = [&] {
        return Point{Uniform(random, -0.1, 0.1) * width, Uniform(random, -0.1, 0.1) * height};
    };
    return Outline::polygon(std::array{kOrigin + jitter(), kOrigin + Point{width, height} + jitter(),
                                       kOrigin + Point{width, 0} + jitter(),
                                       kOrigin + Point{0, height} + jitter()});
}

GeneratedCase BowTie(std::mt19937& random) {
    const double width = Uniform(random, 1, 5);
    const double height = Uniform(random, 1, 5);
    return {{{RandomBowTie(random, width, height)}}, Text("a bow tie ", width, " by ", height, " in")};
}

/// A bow tie and a rectangle, in either order.
GeneratedCase BowTieAndRectangle(std::mt19937& random) {
    const double width = Uniform(random, 1, 5);
    const double height = Uniform(random, 1, 5);
    const Outline tie = RandomBowTie(random, width, height);
    const Point from =
        kOrigin + Point{Uniform(random, -0.5, 0.9) * width, Uniform(random, -0.5, 0.9) * height};
    const Box rectangle = Box::spanning(
        from, from + Point{Uniform(random, 0.2, 1.2) * width, Uniform(random, 0.2, 1.2) * height});
    GeneratedCase pair{{{tie}, {Outline::of(rectangle)}},
                       Text("a bow tie ", width, " by ", height, " in and a rectangle from (", rectangle.left,
                            ", ", rectangle.bottom, ") to (", rectangle.right, ", ", rectangle.top, ")")};
    if (random() % 2) {
        std::swap(pair.objects[0], pair.objects[1]);
        pair.description += ", the rectangle first";
    }
    return pair;
}

GeneratedCase LetterOrTriangle(std::mt19937& random) {
    if (random() % 2) {
        const double size = LogUniform(random, 0.3, 6);
        const Letter letter = RandomLetter(random, RandomFont(random), size, kOrigin);
        return {{letter.outlines}, Text(letter.name, ", em ", size, " in")};
    }
    constexpr double kReach = 3;
    std::array<Point, 3> corners;
    for (Point& corner : corners)
        corner = kOrigin + Point{Uniform(random, 0, kReach), Uniform(random, 0, kReach)};
    return {{{Outline::polygon(corners)}},
            Text("the triangle (", corners[0].x, ", ", corners[0].y, ") (", corners[1].x, ", ", corners[1].y,
                 ") (", corners[2].x, ", ", corners[2].y, ")")};
}

/// A polyline that winds outwards from its centre, its turns 0.2 in apart.
GeneratedCase OpenSpiral(std::mt19937& random) {
    const double spacing = kSpiralSpacing;
    const double turns = Uniform(random, 2, 6);
    const int pointsPerTurn = Whole(random, 24, 72);
    const Point centre = kOrigin + Point{1, 1} * (turns + 1) * spacing;
    const double start = Uniform(random, 0, 2 * std::numbers::pi);
    std::vector<Point> points;
    for (int i = 0; i <= turns * pointsPerTurn; ++i) {
        const double angle = 2 * std::numbers::pi * i / pointsPerTurn;
        points.push_back(centre +
                         Direction(start + angle) * (spacing * (1 + angle / (2 * std::numbers::pi))));
    }
    return {{{Outline::polyline(points)}},
            Text("an open spiral of ", turns, " turns ", spacing, " in apart, ", pointsPerTurn,
                 " points a turn")};
}

// More members of the same classes: other outlines that cross themselves, spikes across sides, exact
// touching, round shapes, turned words and stacks of letters

/// A closed outline that crosses itself, within `reach` of `from` on each axis, and what it is.
struct Crossing {
    Outline outline;
    std::string description;
};

/// Whether an outline really crosses itself: even-odd, it then fills several parts.
bool CrossesItself(const Outline& outline) {
    return GeosShape::polygon(outline.flattened(kOutlineFlatness)).partCount() > 1;
}

/// A random polygon of 5-12 corners that crosses itself at least once, or a star polygon, each of whose
/// sides crosses others.
Crossing RandomCrossingPolygon(std::mt19937& random, Point from, double reach) {
    if (random() % 2) {
        for (;;) {
            std::vector<Point> corners(static_cast<std::size_t>(Whole(random, 5, 12)));
            for (Point& corner : corners)
                corner = from + Point{Uniform(random, 0, reach), Uniform(random, 0, reach)};
            Outline outline = Outline::polygon(corners);
            if (CrossesItself(outline))
                return {std::move(outline), Text("a random polygon of ", corners.size(), " corners")};
        }
    }
    // The star {n/k}: n points on a circle, each joined to the k-th after it; k and n share no factor so
    // that one outline visits them all.
    int points = 0;
    int step = 0;
    do {
        points = Whole(random, 5, 11);
        step = Whole(random, 2, (points - 1) / 2);
    } while (std::gcd(points, step) != 1);
    const Point centre = from + Point{reach, reach} / 2;
    const double start = Uniform(random, 0, 2 * std::numbers::pi);
    std::vector<Point> corners;
    for (int i = 0; i < points; ++i)
        corners.push_back(centre + Direction(start + 2 * std::numbers::pi * i * step / points) * (reach / 2));
    return {Outline::polygon(corners), Text("the star {", points, "/", step, "}")};
}

/// A cubic whose control legs cross, so that it loops over itself, closed by a second cubic below it; or
/// a figure eight of two cubics that cross each other.
Crossing RandomLoopingCurve(std::mt19937& random, Point from, double reach) {
    for (;;) {
        const double width = reach * Uniform(random, 0.3, 0.6);
        const double height = reach * Uniform(random, 0.4, 0.9);
        const Point start = from + Point{reach * 0.3, reach * 0.1};
        const Point end = start + Point{width, 0};
        const bool eight = random() % 2;
        Outline curve(start);
        if (eight) {
            const Point top = start + Point{0, height};
            // Two S-curves, one bulging right below and left above, the other the other way.
            curve.curveTo(start + Point{width, height * Uniform(random, 0.2, 0.5)},
                          top + Point{-width, -height * Uniform(random, 0.2, 0.5)}, top);
            curve.curveTo(top + Point{width, -height * Uniform(random, 0.2, 0.5)},
                          start + Point{-width, height * Uniform(random, 0.2, 0.5)}, start);
        } else {
            curve.curveTo(start + Point{width * Uniform(random, 1.3, 2), height},
                          start + Point{-width * Uniform(random, 0.3, 1), height}, end);
            curve.curveTo(end + Point{0, -0.1 * reach}, start + Point{0, -0.1 * reach}, start);
        }
        curve.close();
        const Affine turn =
            Affine::rotation(Uniform(random, 0, 2 * std::numbers::pi), from + Point{reach, reach} / 2);
        Outline turned = curve.transformed(turn);
        if (CrossesItself(turned))
            return {std::move(turned),
                    eight ? "a figure eight of two cubics" : "a closed cubic that loops over itself"};
    }
}

template <Crossing (*Make)(std::mt19937&, Point, double)>
GeneratedCase CrossingAlone(std::mt19937& random) {
    const double reach = Uniform(random, 1, 5);
    const Crossing crossing = Make(random, kOrigin, reach);
    return {{{crossing.outline}}, Text(crossing.description, ", ", reach, " in across")};
}

/// Another shape over part of a square of `reach` from the origin: a rectangle or a letter.
struct Partner {
    std::vector<Outline> outlines;
    std::string description;
};

Partner RandomPartner(std::mt19937& random, double reach) {
    if (random() % 2) {
        const Letter letter =
            RandomLetter(random, RandomFont(random), reach * Uniform(random, 0.5, 1.5),
                         kOrigin + Point{Uniform(random, -0.3, 0.6), Uniform(random, -0.3, 0.6)} * reach);
        return {letter.outlines, letter.name};
    }
    const Point from = kOrigin + Point{Uniform(random, -0.5, 0.9), Uniform(random, -0.5, 0.9)} * reach;
    const Box rectangle =
        Box::spanning(from, from + Point{Uniform(random, 0.2, 1.2), Uniform(random, 0.2, 1.2)} * reach);
    return {{Outline::of(rectangle)},
            Text("a rectangle from (", rectangle.left, ", ", rectangle.bottom, ") to (", rectangle.right,
                 ", ", rectangle.top, ")")};
}

/// Puts the objects in the other order half the time, so that each is cut out of the other.
GeneratedCase EitherOrder(std::mt19937& random, GeneratedCase pair) {
    if (random() % 2) {
        std::swap(pair.objects[0], pair.objects[1]);
        pair.description += ", in the other order";
    }
    return pair;
}

template <Crossing (*Make)(std::mt19937&, Point, double)>
GeneratedCase CrossingAndPartner(std::mt19937& random) {
    const double reach = Uniform(random, 1, 5);
    const Crossing crossing = Make(random, kOrigin, reach);
    Partner partner = RandomPartner(random, reach);
    return EitherOrder(random,
                       {{{crossing.outline}, std::move(partner.outlines)},
                        Text(crossing.description, ", ", reach, " in across, and ", partner.description)});
}

/// Where a spike crosses an outline, and which way is across it.
struct Crossed {
    Point at;
    Point across;
};

/// A hair spike crossing the outline at `crossed`: its base a little behind it, its tip well beyond.
Outline HairSpike(std::mt19937& random, const Crossed& crossed, double scale,
                  double narrowest = kNarrowestSpike, double widest = kWidestSpike) {
    const Point axis = Direction(std::atan2(crossed.across.y, crossed.across.x) + Uniform(random, -0.5, 0.5));
    const double width = LogUniform(random, narrowest, widest);
    const Point base = crossed.at - axis * Uniform(random, 0.02, 0.3) * scale;
    const Point tip = crossed.at + axis * Uniform(random, 0.05, 1.5) * scale;
    const Point half = LeftNormal(axis) * (width / 2);
    return Outline::polygon(std::array{base - half, tip, base + half});
}

/// A point of a side of the box, away from its corners, and the way out of the box there.
Crossed OnSideOf(std::mt19937& random, const Box& box) {
    const double along = Uniform(random, 0.1, 0.9);
    switch (random() % 4) {
    case 0: return {{box.left + along * box.width(), box.bottom}, {0, -1}};
    case 1: return {{box.right, box.bottom + along * box.height()}, {1, 0}};
    case 2: return {{box.left + along * box.width(), box.top}, {0, 1}};
    default: return {{box.left, box.bottom + along * box.height()}, {-1, 0}};
    }
}

/// One to three hair spikes, each an object of its own, through the sides of a square, into the square's
/// hole, or through a letter's outline at one of its points, either way across.
GeneratedCase HairSpikesThroughSides(std::mt19937& random) {
    const double side = Uniform(random, 0.5, 4);
    const Box square = Box::spanning(kOrigin, kOrigin + Point{side, side});
    GeneratedCase made;
    std::vector<Crossed> crossings;
    const int count = Whole(random, 1, 3);
    switch (random() % 3) {
    case 0:
        made = {{{Outline::of(square)}}, Text("the square of side ", side)};
        for (int i = 0; i < count; ++i)
            crossings.push_back(OnSideOf(random, square));
        break;
    case 1: {
        const Box hole = Box::spanning(kOrigin + Point{0.3, 0.3} * side, kOrigin + Point{0.7, 0.7} * side);
        made = {{{Outline::of(square), Outline::of(hole).reversed()}},
                Text("the square of side ", side, " with a square hole")};
        for (int i = 0; i < count; ++i) {
            const Crossed out = OnSideOf(random, hole);
            crossings.push_back({out.at, -out.across});
        }
        break;
    }
    default: {
        const Letter letter = RandomLetter(random, RandomFont(random), side, kOrigin);
        made = {{letter.outlines}, letter.name};
        for (int i = 0; i < count; ++i) {
            const Outline& outline = letter.outlines[random() % letter.outlines.size()];
            const std::vector<Point> points = outline.flattened(kOutlineFlatness);
            const std::size_t at = random() % (points.size() - 1);
            const Point along = points[at + 1] - points[at];
            crossings.push_back({points[at], LeftNormal(along) * Sign(random)});
        }
        break;
    }
    }
    for (const Crossed& crossed : crossings)
        made.objects.push_back({HairSpike(random, crossed, side)});
    made.description += Text(" and ", count, " hair spikes 3e-7-3e-6 in wide across its outline");
    if (random() % 2) {
        std::swap(made.objects[0], made.objects[1]);
        made.description += ", a spike first";
    }
    return made;
}

/// A box of whole grid steps, so that its sides meet others' exactly.
Box GridBox(int left, int bottom, int right, int top) {
    return Box::spanning(kOrigin + Point{1.0 * left, 1.0 * bottom} * kGrid,
                         kOrigin + Point{1.0 * right, 1.0 * top} * kGrid);
}

/// Two rectangles on a grid that touch: along a whole side, along part of one, at a corner, or in a T; the
/// second is laid against a random side of the first.
GeneratedCase TouchingRectangles(std::mt19937& random) {
    const int width = Whole(random, 4, 40);
    const int height = Whole(random, 4, 40);
    const int depth = Whole(random, 2, 40);
    constexpr std::array kHowNames{"along a whole side", "along part of a side", "at a corner", "in a T"};
    const int how = Whole(random, 0, 3);
    // The span of the second along the shared side, in steps of the first's side from its start.
    int from = 0;
    int to = height;
    switch (how) {
    case 1:
        from = Whole(random, -8, height - 1);
        to = Whole(random, std::max(from + 1, 1), height + 8);
        break;
    case 2:
        from = height;
        to = height + Whole(random, 2, 20);
        break;
    case 3:
        from = Whole(random, 1, height - 2);
        to = Whole(random, from + 1, height - 1);
        break;
    }
    std::vector<Outline> first{Outline::of(GridBox(0, 0, width, height))};
    std::vector<Outline> second{Outline::of(GridBox(width, from, width + depth, to))};
    // Quarter turns about a grid point take the grid to itself without rounding, and put the second against
    // another side.
    const int quarters = Whole(random, 0, 3);
    const Point centre = kOrigin + Point{1.0 * width, 1.0 * height} * (kGrid / 2);
    const Affine quarter{{0, 1}, {-1, 0}, centre + Point{centre.y, -centre.x}};
    for (int turn = 0; turn < quarters; ++turn) {
        first = Transformed(first, quarter);
        second = Transformed(second, quarter);
    }
    return EitherOrder(random, {{first, second},
                                Text("rectangles of ", width, " by ", height, " and ", depth, " by ",
                                     to - from, " steps of ", kGrid, " in, touching ", kHowNames[how],
                                     ", turned ", quarters, " quarters")});
}

/// A square with a hole whose corners touch its outline at two points, across it or about a corner, so that
/// what it fills falls in two pieces that meet at points; and a rectangle over it. All on a grid.
GeneratedCase HoleTouchingTwice(std::mt19937& random) {
    const int side = Whole(random, 16, 48);
    const auto inside = [&] { return Whole(random, 2, side - 2); };
    std::vector<Point> hole;
    const auto grid = [](int x, int y) { return kOrigin + Point{1.0 * x, 1.0 * y} * kGrid; };
    const bool across = random() % 2;
    if (across) {
        const int middle = inside();
        hole = {grid(0, inside()), grid(middle, Whole(random, 1, side / 2 - 1)), grid(side, inside()),
                grid(middle, Whole(random, side / 2 + 1, side - 1))};
    } else {
        hole = {grid(0, inside()), grid(inside(), 0), grid(inside(), inside())};
    }
    Outline ring = Outline::polygon(hole);
    if (ring.counterClockwise())
        ring = ring.reversed();
    const int left = Whole(random, -8, side);
    const int bottom = Whole(random, -8, side);
    const Box over = GridBox(left, bottom, left + Whole(random, 4, 32), bottom + Whole(random, 4, 32));
    return EitherOrder(
        random, {{{Outline::of(GridBox(0, 0, side, side)), ring}, {Outline::of(over)}},
                 Text("the square of ", side, " steps of ", kGrid, " in with a hole touching it ",
                      across ? "on opposite sides" : "on sides about a corner", ", and a rectangle of ",
                      over.width(), " by ", over.height(), " in at (", over.left, ", ", over.bottom, ")")});
}

/// A straight side of a letter that runs along an axis.
struct StraightSide {
    Point from;
    Point to;
};

std::vector<StraightSide> AxisSides(const std::vector<Outline>& outlines, double least) {
    std::vector<StraightSide> sides;
    for (const Outline& outline : outlines)
        for (const Segment& segment : outline.segments())
            if (const Line* line = std::get_if<Line>(&segment);
                line && (line->start.x == line->end.x || line->start.y == line->end.y) &&
                Distance(line->start, line->end) >= least)
                sides.push_back({line->start, line->end});
    return sides;
}

/// Two letters laid so that a straight side of the second lies on a straight side of the first, stem on
/// stem or foot on bar. The difference of two coordinates within a factor of two of each other is exact, so
/// the moved side lands on the other exactly; letters of less than an inch placed this far from the page's
/// corner keep all their coordinates so.
GeneratedCase LettersSideOnSide(std::mt19937& random) {
    constexpr Point kFarOrigin{4, 4};
    for (;;) {
        const double size = LogUniform(random, 0.3, 0.9);
        const Letter first = RandomLetter(random, RandomFont(random), size, kFarOrigin);
        const Letter second = RandomLetter(random, RandomFont(random), size, kFarOrigin);
        const double least = 0.05 * size;
        const std::vector<StraightSide> ones = AxisSides(first.outlines, least);
        const std::vector<StraightSide> others = AxisSides(second.outlines, least);
        std::vector<std::pair<StraightSide, StraightSide>> matches;
        for (const StraightSide& one : ones)
            for (const StraightSide& other : others)
                if ((one.from.x == one.to.x) == (other.from.x == other.to.x))
                    matches.emplace_back(one, other);
        if (matches.empty())
            continue;
        const auto [one, other] = matches[random() % matches.size()];
        const bool upright = one.from.x == one.to.x;
        // Across the sides: exact. Along them: so that the two overlap by part of the shorter.
        const double acrossShift = upright ? one.from.x - other.from.x : one.from.y - other.from.y;
        const auto middle = [&](const StraightSide& s) {
            return upright ? (s.from.y + s.to.y) / 2 : (s.from.x + s.to.x) / 2;
        };
        const double shorter = std::min(Distance(one.from, one.to), Distance(other.from, other.to));
        const double alongShift = middle(one) - middle(other) + Uniform(random, -0.45, 0.45) * shorter;
        const Point shift = upright ? Point{acrossShift, alongShift} : Point{alongShift, acrossShift};
        return {{first.outlines, Transformed(second.outlines, Affine::translation(shift))},
                Text(first.name, " and ", second.name, ", em ", size, " in, the second moved (", shift.x,
                     ", ", shift.y, ") to lay its ", upright ? "upright" : "level", " side on the first's")};
    }
}

GeneratedCase Touching(std::mt19937& random) {
    switch (random() % 3) {
    case 0: return TouchingRectangles(random);
    case 1: return HoleTouchingTwice(random);
    default: return LettersSideOnSide(random);
    }
}

/// The program's own ovals and rounded rectangles, or a letter, and a near copy, which runs the other way
/// round half the time.
GeneratedCase RoundNearCopy(std::mt19937& random) {
    const double size = Uniform(random, 0.2, 6);
    const Point centre = kOrigin + Point{size, size};
    const double turn = Uniform(random, 0, 2 * std::numbers::pi);
    std::vector<Outline> shape;
    std::string name;
    switch (random() % 4) {
    case 0:
        shape = {OutlineOf(EllipseRecord{centre, size, size})};
        name = Text("a circle of radius ", size);
        break;
    case 1: {
        const double ry = size * Uniform(random, 0.2, 0.9);
        shape = {OutlineOf(EllipseRecord{centre, size, ry, turn})};
        name = Text("an ellipse of ", size, " by ", ry, " turned ", turn);
        break;
    }
    case 2: {
        const double halfHeight = size * Uniform(random, 0.3, 1);
        const double radius = halfHeight * Uniform(random, 0.1, 1);
        shape = {OutlineOf(
            RectangleRecord{{centre, size, halfHeight, turn}, RectDataRecord::rounded(radius, radius)})};
        name =
            Text("a rectangle of ", 2 * size, " by ", 2 * halfHeight, " rounded ", radius, " turned ", turn);
        break;
    }
    default: {
        const Letter letter = RandomLetter(random, RandomFont(random), size, kOrigin);
        shape = letter.outlines;
        name = letter.name + Text(", em ", size, " in");
        break;
    }
    }
    const bool identical = random() % 4 == 0;
    const NearMap near =
        identical ? NearMap{Affine{}, "where it stands"} : RandomNearMap(random, BoxOf(shape));
    std::vector<Outline> copy = Transformed(shape, near.map);
    const bool reversed = random() % 2;
    if (reversed)
        for (Outline& outline : copy)
            outline = outline.reversed();
    return {{shape, copy},
            Text(name, ", and a copy ", near.description, reversed ? ", running the other way round" : "")};
}

/// A letter or a word at any angle, and a near copy; each letter's copy comes right after it, so that the
/// commands on two objects take a letter and its own copy.
GeneratedCase TurnedNearCopy(std::mt19937& random) {
    const std::filesystem::path& font = RandomFont(random);
    const double size = LogUniform(random, 0.3, 4);
    const int count = random() % 2 ? 1 : Whole(random, 3, 6);
    const double squeeze = Uniform(random, 0.7, 0.95);
    std::vector<std::vector<Outline>> letters;
    std::string word;
    Point origin = kOrigin + Point{count * size, count * size};
    for (int i = 0; i < count; ++i) {
        const Letter letter = RandomLetter(random, font, size, origin);
        letters.push_back(letter.outlines);
        word += letter.name.substr(1, 1);
        origin.x += letter.advance * squeeze;
    }
    const double angle = Uniform(random, 0, 2 * std::numbers::pi);
    const Affine turn = Affine::rotation(angle, kOrigin + Point{count * size, count * size});
    std::vector<Outline> all;
    for (std::vector<Outline>& letter : letters) {
        letter = Transformed(letter, turn);
        all.insert(all.end(), letter.begin(), letter.end());
    }
    const NearMap near = RandomNearMap(random, BoxOf(all));
    GeneratedCase made{{},
                       Text(count == 1 ? "the letter " : "the word ", word, " of ", font.stem().string(),
                            ", em ", size, " in, turned ", angle, " rad, and a copy ", near.description)};
    for (const std::vector<Outline>& letter : letters) {
        made.objects.push_back(letter);
        made.objects.push_back(Transformed(letter, near.map));
    }
    return made;
}

/// Two to six different letters, of one font or several, over one another at nearly one place.
GeneratedCase StackOfLetters(std::mt19937& random) {
    const double size = LogUniform(random, 0.2, 10);
    const bool oneFont = random() % 2;
    const std::filesystem::path& font = RandomFont(random);
    const int count = Whole(random, 2, 6);
    GeneratedCase stack{{}, Text(count, " letters, em ", size, " in, over one another:")};
    for (int i = 0; i < count; ++i) {
        const Point nudge = Point{Uniform(random, -0.1, 0.1), Uniform(random, -0.1, 0.1)} * size;
        const Letter letter =
            RandomLetter(random, oneFont ? font : RandomFont(random), size, kOrigin + nudge);
        stack.objects.push_back(letter.outlines);
        stack.description += " " + letter.name;
    }
    return stack;
}

// Classes that artwork from elsewhere and a user's nudges bring: copies inside one object, stacks of words,
// copies that are moved, turned and scaled at once, spikes through curves and corners, holes touching
// curves, near copies of self-crossing outlines, and copies whose curves are split elsewhere

/// A shape of the program's own or a letter, about `size` across from the origin.
struct Shape {
    std::vector<Outline> outlines;
    std::string name;
};

Shape RandomRoundShapeOrLetter(std::mt19937& random, double size) {
    const Point centre = kOrigin + Point{size, size} / 2;
    switch (random() % 3) {
    case 0:
        return {{OutlineOf(EllipseRecord{centre, size / 2, size / 2})},
                Text("a circle of radius ", size / 2)};
    case 1: {
        const double ry = size / 2 * Uniform(random, 0.2, 0.9);
        const double turn = Uniform(random, 0, 2 * std::numbers::pi);
        return {{OutlineOf(EllipseRecord{centre, size / 2, ry, turn})},
                Text("an ellipse of ", size / 2, " by ", ry, " turned ", turn)};
    }
    default: {
        const Letter letter = RandomLetter(random, RandomFont(random), size, kOrigin);
        return {letter.outlines, letter.name + Text(", em ", size, " in")};
    }
    }
}

/// The same outline with some of its pieces split in two, as a weld leaves the pieces it keeps: the same
/// place, other nodes.
Outline SplitSomePieces(std::mt19937& random, const Outline& outline) {
    Outline split(outline.start());
    for (const Segment& segment : outline.segments()) {
        const double t = Uniform(random, 0.1, 0.9);
        if (random() % 2 == 0) {
            split.append(segment);
        } else if (const Cubic* cubic = std::get_if<Cubic>(&segment)) {
            const CubicHalves halves = SplitBezierAt(*cubic, t);
            split.curveTo(halves.first.control1, halves.first.control2, halves.first.end);
            split.curveTo(halves.second.control1, halves.second.control2, halves.second.end);
        } else if (const Line* line = std::get_if<Line>(&segment)) {
            split.lineTo(line->at(t));
            split.lineTo(line->end);
        } else {
            split.append(segment);
        }
    }
    if (outline.closed())
        split.close();
    return split;
}

/// A near copy of every kind at once: moved, turned and scaled by 1.0001, each about a point of its own that
/// may lie far off the shape, as a copy scaled about the page's corner.
NearMap RandomCombinedNearMap(std::mt19937& random, const Box& box) {
    const auto farPoint = [&] {
        const double reach = LogUniform(random, 1, 100);
        return box.centre() + Direction(Uniform(random, 0, 2 * std::numbers::pi)) * reach;
    };
    const NearMap move = RandomMove(random);
    const double angle = Sign(random) * LogUniform(random, kLeastTurn, kMostTurn);
    const Point turnCentre = random() % 2 ? RandomPointIn(random, box) : farPoint();
    const Point scaleCentre = random() % 3 == 0 ? Point{0, 0} : farPoint();
    const double scale = random() % 2 ? kNearScale : 1 / kNearScale;
    return {
        Affine::scaling(scale, scale, scaleCentre).then(Affine::rotation(angle, turnCentre)).then(move.map),
        Text("scaled by ", scale, " about (", scaleCentre.x, ", ", scaleCentre.y, "), turned ", angle,
             " rad about (", turnCentre.x, ", ", turnCentre.y, ") and ", move.description)};
}

/// A copy of a shape: where it stands, near it, or near it with its curves split elsewhere.
NearMap RandomCopyMap(std::mt19937& random, const Box& box) {
    switch (random() % 4) {
    case 0: return {Affine{}, "where it stands"};
    case 1: return RandomCombinedNearMap(random, box);
    default: return RandomNearMap(random, box);
    }
}

std::vector<Outline> CopyOf(std::mt19937& random, const std::vector<Outline>& outlines, const Affine& map,
                            bool split) {
    std::vector<Outline> copy;
    for (const Outline& outline : outlines)
        copy.push_back(split ? SplitSomePieces(random, outline.transformed(map)) : outline.transformed(map));
    return copy;
}

/// One object of several outlines, filled even-odd, that holds a shape and a copy of it, as imported artwork
/// holds duplicated paths: where they nearly coincide it paints only slivers, and an exact copy paints
/// nothing.
GeneratedCase CopyInOneObject(std::mt19937& random) {
    const Shape shape = RandomRoundShapeOrLetter(random, LogUniform(random, 0.3, 10));
    const NearMap near = RandomCopyMap(random, BoxOf(shape.outlines));
    const bool split = random() % 2;
    std::vector<Outline> both = shape.outlines;
    for (Outline& outline : CopyOf(random, shape.outlines, near.map, split))
        both.push_back(random() % 2 ? outline : outline.reversed());
    return {{both},
            Text("one object of ", shape.name, " and a copy ", near.description,
                 split ? ", its pieces split" : "")};
}

GeneratedCase CopyInOneObjectAndPartner(std::mt19937& random) {
    GeneratedCase made = CopyInOneObject(random);
    const Box box = BoxOf(made.objects.front());
    Partner partner = RandomPartner(random, std::max(box.width(), box.height()));
    made.objects.push_back(std::move(partner.outlines));
    made.description += ", and " + partner.description;
    return EitherOrder(random, std::move(made));
}

/// One object of two or three overlapping letters, filled even-odd, as a glyph drawn with overlapping
/// contours or paths joined into one compound are: where they overlap it paints nothing. With a rectangle
/// or a letter beside it.
GeneratedCase OverlapInOneObject(std::mt19937& random) {
    const double size = LogUniform(random, 0.1, 10);
    const int count = Whole(random, 2, 3);
    std::vector<Outline> all;
    std::string names;
    for (int i = 0; i < count; ++i) {
        const Point offset{Uniform(random, 0, 0.5) * size, Uniform(random, -0.3, 0.3) * size};
        const Letter letter = RandomLetter(random, RandomFont(random), size, kOrigin + offset);
        all.insert(all.end(), letter.outlines.begin(), letter.outlines.end());
        names += (i == 0 ? "" : ", ") + letter.name;
    }
    Partner partner = RandomPartner(random, size);
    return EitherOrder(random, {{all, std::move(partner.outlines)},
                                Text("one object of ", names, ", em ", size, " in, overlapping, and ",
                                     partner.description)});
}

/// Two overlapping letters welded by the program itself, as a user welds them before copying the result:
/// its outlines are pieces of both letters' curves, cut where they cross. Each letter is nested by itself,
/// as the weld reads each object.
std::optional<std::vector<Outline>> WeldedByTheProgram(const GeneratedCase& letters) {
    REGLIST regions;
    for (const std::vector<Outline>& object : letters.objects)
        ListConnect(regions, RegionsOf(object));
    GeoResult<REGLIST> united = BO_UnionList(std::move(regions));
    if (!united || united->empty() || BO_OutlinesCross(*united))
        return std::nullopt;
    std::vector<Outline> welded;
    bool sound = true;
    ForEachRegion(*united, [&](const RegionNode& region) {
        if (GeoResult<Outline> outline = BO_RegionOutline(region))
            welded.push_back(std::move(*outline));
        else
            sound = false;
    });
    return sound ? std::optional(std::move(welded)) : std::nullopt;
}

/// What a weld of two overlapping letters made, and a near copy of it.
GeneratedCase NearCopyOfAWeld(std::mt19937& random) {
    for (;;) {
        const GeneratedCase letters = TwoLetters(random);
        const std::optional<std::vector<Outline>> welded = WeldedByTheProgram(letters);
        if (!welded)
            continue;
        const NearMap near = random() % 3 ? RandomNearMap(random, BoxOf(*welded))
                                          : RandomCombinedNearMap(random, BoxOf(*welded));
        return {{*welded, Transformed(*welded, near.map)},
                Text("the weld of ", letters.description, ", and a copy of it ", near.description)};
    }
}

/// A word of overlapping letters stacked 2-10 times, each copy moved or turned a little from the one before.
GeneratedCase StackOfWordCopies(std::mt19937& random) {
    const std::filesystem::path& font = RandomFont(random);
    const double size = LogUniform(random, 0.3, 4);
    const double squeeze = Uniform(random, 0.7, 1.05);
    std::vector<std::vector<Outline>> word;
    std::string letters;
    Point origin = kOrigin;
    for (int count = Whole(random, 2, 6); count > 0; --count) {
        const Letter letter = RandomLetter(random, font, size, origin);
        word.push_back(letter.outlines);
        letters += letter.name.substr(1, 1);
        origin.x += letter.advance * squeeze;
    }
    std::vector<Outline> all;
    for (const std::vector<Outline>& letter : word)
        all.insert(all.end(), letter.begin(), letter.end());
    const int copies = Whole(random, 2, 10);
    const NearMap step = random() % 2 ? RandomMove(random) : RandomTurn(random, BoxOf(all));
    GeneratedCase stack{{},
                        Text(copies, " copies of the word ", letters, " of ", font.stem().string(), ", em ",
                             size, " in, copy j ", step.description, " j times")};
    for (int j = 0; j < copies; ++j) {
        for (const std::vector<Outline>& letter : word)
            stack.objects.push_back(letter);
        for (std::vector<Outline>& letter : word)
            letter = Transformed(letter, step.map);
    }
    return stack;
}

/// A shape and a copy moved, turned and scaled at once, at the smallest and largest letters too.
GeneratedCase CombinedNearCopy(std::mt19937& random) {
    constexpr std::array kSizes{kSmallestLetter, kLargestLetter};
    const double size =
        random() % 2 ? kSizes[random() % kSizes.size()] : LogUniform(random, kSmallestLetter, kLargestLetter);
    const Shape shape = RandomRoundShapeOrLetter(random, size);
    const NearMap near = RandomCombinedNearMap(random, BoxOf(shape.outlines));
    const bool split = random() % 2;
    return {{shape.outlines, CopyOf(random, shape.outlines, near.map, split)},
            Text(shape.name, " and a copy ", near.description, split ? ", its pieces split" : "")};
}

/// A point of an outline where it turns sharply, if it has one.
std::optional<Crossed> SharpCorner(std::mt19937& random, const std::vector<Outline>& outlines) {
    constexpr double kSharpTurn = 0.8;  // radians
    std::vector<Crossed> corners;
    for (const Outline& outline : outlines) {
        const std::vector<Point> points = outline.flattened(kOutlineFlatness);
        for (std::size_t i = 1; i + 1 < points.size(); ++i) {
            const Point in = points[i] - points[i - 1];
            const Point out = points[i + 1] - points[i];
            const double turn = std::atan2(Cross(in, out), Dot(in, out));
            if (std::abs(turn) > kSharpTurn) {
                // Out of the corner, across the middle of its two sides.
                const Point bisector =
                    Direction(std::atan2(out.y, out.x)) - Direction(std::atan2(in.y, in.x));
                corners.push_back({points[i], bisector * (turn > 0 ? -1 : 1)});
            }
        }
    }
    if (corners.empty())
        return std::nullopt;
    return corners[random() % corners.size()];
}

/// A hair spike that lies along a side for most of its length, a hair's width off it, in or out.
Outline SpikeAlong(std::mt19937& random, Point from, Point to) {
    const Point along = to - from;
    const Point across = LeftNormal(along) * (1 / std::hypot(along.x, along.y));
    const double width = LogUniform(random, kNarrowestHair, kWidestHair);
    const double off = Sign(random) * LogUniform(random, 1e-8, 1e-5);
    const Point base = from + along * Uniform(random, 0, 0.4) + across * off;
    const Point tip = from + along * Uniform(random, 0.6, 1.4) +
                      across * (off + Sign(random) * 1e-3 * Uniform(random, 0, 1));
    return Outline::polygon(std::array{base - across * (width / 2), tip, base + across * (width / 2)});
}

/// One to three hair spikes through a circle's or ellipse's side, a letter's sharp corner, or along a
/// straight side of a letter or square.
GeneratedCase HairSpikesThroughCurvesAndCorners(std::mt19937& random) {
    const double size = Uniform(random, 0.5, 4);
    const int count = Whole(random, 1, 3);
    GeneratedCase made;
    switch (random() % 3) {
    case 0: {
        Shape shape = RandomRoundShapeOrLetter(random, size);
        if (shape.outlines.size() > 1)
            shape = {{OutlineOf(EllipseRecord{kOrigin + Point{size, size}, size / 2, size / 3})},
                     Text("an ellipse of ", size / 2, " by ", size / 3)};
        made = {{shape.outlines}, shape.name};
        const std::vector<Point> points = shape.outlines.front().flattened(kOutlineFlatness);
        for (int i = 0; i < count; ++i) {
            const std::size_t at = random() % (points.size() - 1);
            const Point on = Lerp(points[at], points[at + 1], Uniform(random, 0, 1));
            made.objects.push_back(
                {HairSpike(random, {on, LeftNormal(points[at + 1] - points[at]) * Sign(random)}, size,
                           kNarrowestHair, kWidestHair)});
        }
        made.description += " and hair spikes across its side";
        break;
    }
    case 1: {
        for (;;) {
            const Letter letter = RandomLetter(random, RandomFont(random), size, kOrigin);
            if (SharpCorner(random, letter.outlines)) {
                made = {{letter.outlines}, letter.name + " and hair spikes through its sharp corners"};
                for (int i = 0; i < count; ++i)
                    if (const std::optional<Crossed> each = SharpCorner(random, letter.outlines))
                        made.objects.push_back({HairSpike(random, *each, size, kNarrowestHair, kWidestHair)});
                break;
            }
        }
        break;
    }
    default: {
        const bool square = random() % 2;
        std::vector<Outline> outlines;
        std::vector<StraightSide> sides;
        if (square) {
            const Box box = Box::spanning(kOrigin, kOrigin + Point{size, size});
            outlines = {Outline::of(box)};
            sides = {{{box.left, box.bottom}, {box.right, box.bottom}},
                     {{box.right, box.bottom}, {box.right, box.top}}};
            made.description = Text("the square of side ", size);
        }
        while (sides.empty()) {
            const Letter letter = RandomLetter(random, RandomFont(random), size, kOrigin);
            outlines = letter.outlines;
            sides = AxisSides(outlines, 0.1 * size);
            made.description = letter.name;
        }
        made.objects = {outlines};
        for (int i = 0; i < count; ++i) {
            const StraightSide side = sides[random() % sides.size()];
            made.objects.push_back({SpikeAlong(random, side.from, side.to)});
        }
        made.description += " and hair spikes along its sides";
        break;
    }
    }
    made.description += Text(", ", made.objects.size() - 1, " spikes, em ", size, " in");
    return EitherOrder(random, std::move(made));
}

/// A circle, an ellipse or a letter with a triangular hole whose tip touches its outline at a point of a
/// curve, and another shape whose side passes through that point, or a letter over it.
GeneratedCase HoleTouchingCurve(std::mt19937& random) {
    for (;;) {
        const double size = Uniform(random, 0.5, 5);
        const Shape shape = RandomRoundShapeOrLetter(random, size);
        std::vector<Polyline> rings;
        for (const Outline& outline : shape.outlines)
            rings.push_back(outline.flattened(kOutlineFlatness / 100));
        const GeosShape filled = GeosShape::evenOdd(rings);
        std::vector<Cubic> curves;
        for (const Outline& outline : shape.outlines)
            for (const Segment& segment : outline.segments())
                if (const Cubic* cubic = std::get_if<Cubic>(&segment))
                    curves.push_back(*cubic);
        if (curves.empty())
            continue;
        const Cubic curve = curves[random() % curves.size()];
        const bool atNode = random() % 3 == 0;
        const double t = atNode ? 0 : Uniform(random, 0.1, 0.9);
        const Point tip = curve.at(t);
        const Point tangent =
            Lerp(Lerp(curve.start, curve.control1, t), Lerp(curve.control1, curve.control2, t), t) -
            Lerp(Lerp(curve.control1, curve.control2, t), Lerp(curve.control2, curve.end, t), t);
        if (std::hypot(tangent.x, tangent.y) == 0)
            continue;
        const Point normal = LeftNormal(tangent) * (1 / std::hypot(tangent.x, tangent.y));
        const double depth = size * Uniform(random, 0.05, 0.25);
        const double half = depth * Uniform(random, 0.1, 0.5);
        const Point along = LeftNormal(normal);
        for (const double side : {1.0, -1.0}) {
            const Point base = tip + normal * (side * depth);
            const std::array corners{tip, base + along * half, base - along * half};
            const GeosShape hole = GeosShape::polygon(corners);
            if (hole.minus(filled).area() > 1e-6 * hole.area())
                continue;
            std::vector<Outline> holed = shape.outlines;
            holed.push_back(Outline::polygon(corners));
            std::vector<Outline> other;
            std::string otherName;
            if (random() % 3) {
                // A rectangle whose side runs through the touching point, along the curve or across it.
                const double reach = Sign(random) * size * Uniform(random, 0.2, 1);
                const bool level = random() % 2;
                const Box box = level ? Box::spanning({tip.x - size, tip.y}, {tip.x + size, tip.y + reach})
                                      : Box::spanning({tip.x, tip.y - size}, {tip.x + reach, tip.y + size});
                other = {Outline::of(box)};
                otherName = Text("a rectangle with ", level ? "a level" : "an upright", " side through it");
            } else {
                Partner partner = RandomPartner(random, size);
                other = std::move(partner.outlines);
                otherName = partner.description;
            }
            return EitherOrder(random, {{holed, other},
                                        Text(shape.name, " with a hole touching a curve of it at ",
                                             atNode ? "its end" : "a point", " (", tip.x, ", ", tip.y,
                                             "), and ", otherName)});
        }
    }
}

/// A self-crossing outline and a near copy of it, as two objects.
GeneratedCase CrossingNearCopy(std::mt19937& random) {
    const double reach = Uniform(random, 1, 5);
    Crossing crossing;
    switch (random() % 3) {
    case 0: crossing = {RandomBowTie(random, reach, reach * Uniform(random, 0.4, 1)), "a bow tie"}; break;
    case 1: crossing = RandomCrossingPolygon(random, kOrigin, reach); break;
    default: crossing = RandomLoopingCurve(random, kOrigin, reach); break;
    }
    const std::vector<Outline> shape{crossing.outline};
    const NearMap near = RandomCopyMap(random, BoxOf(shape));
    const bool reversed = random() % 2;
    std::vector<Outline> copy = CopyOf(random, shape, near.map, random() % 2);
    if (reversed)
        copy.front() = copy.front().reversed();
    return {{shape, copy},
            Text(crossing.description, ", ", reach, " in across, and a copy ", near.description,
                 reversed ? ", running the other way round" : "")};
}

// Classes that an independent eye brings: artwork written by other programs, with repeated points, pieces
// of no length, lines written as cubics, arcs of a tiny sweep, outlines that start within a curve and holes
// bridged into their outline; lettering far from the page's corner; a second operand of several outlines;
// copies flattened into chords; and true arcs

/// Letters that have holes, of ASCII and of the accented and symbol sets that a sign shop sets.
constexpr std::u32string_view kHoledLetters = U"ABDOPQRabdegopq04689@%&\u00c5\u00d8\u00e5\u00f8\u00c4\u00d6";

/// A curve that ends where it starts: zero length whatever its controls are.
Cubic StillCurve(Point at) {
    return {at, at, at, at};
}

/// The same outline as another program writes it: some of its points repeated, pieces cut into a zero-length
/// line or a still curve and the rest, straight lines written as cubics whose controls lie on their ends or
/// on one point of the line, and arcs of a tiny sweep; and it may start part way along its first piece. What
/// it fills is the same.
Outline AsImported(std::mt19937& random, const Outline& outline, std::string& what) {
    std::vector<Segment> pieces = outline.segments();
    if (pieces.empty())
        return outline;
    if (random() % 2) {
        // Start within a piece: split it and carry its first part round to the end.
        const std::size_t at = random() % pieces.size();
        std::rotate(pieces.begin(), pieces.begin() + static_cast<std::ptrdiff_t>(at), pieces.end());
        const double t = Uniform(random, 0.2, 0.8);
        if (const Cubic* cubic = std::get_if<Cubic>(&pieces.front())) {
            const CubicHalves halves = SplitBezierAt(*cubic, t);
            pieces.front() = halves.second;
            pieces.push_back(halves.first);
        } else if (const Line* line = std::get_if<Line>(&pieces.front())) {
            const Point middle = line->at(t);
            const Line head{line->start, middle};
            pieces.front() = Line{middle, line->end};
            pieces.push_back(head);
        }
        what += " starting within a piece";
    }
    // Where a piece starts (0) or ends (1).
    const auto endAt = [](const Segment& segment, int end) {
        return std::visit(
            [end](const auto& piece) {
                if constexpr (std::is_same_v<std::decay_t<decltype(piece)>, Arc>)
                    return piece.at(end);
                else
                    return end == 0 ? piece.start : piece.end;
            },
            segment);
    };
    const auto startOf = [&](const Segment& segment) { return endAt(segment, 0); };
    const auto endOf = [&](const Segment& segment) { return endAt(segment, 1); };
    Outline imported(startOf(pieces.front()));
    int repeated = 0, written = 0, tinyArcs = 0;
    for (const Segment& segment : pieces) {
        const Point end = endOf(segment);
        switch (random() % 7) {
        case 0:
            imported.lineTo(startOf(segment));
            ++repeated;
            break;
        case 1:
            imported.append(Segment{StillCurve(startOf(segment))});
            ++repeated;
            break;
        case 2:
            if (const Line* line = std::get_if<Line>(&segment)) {
                // A line as a cubic: controls on its ends, or both on one point of it.
                if (random() % 2)
                    imported.curveTo(line->start, line->end, line->end);
                else {
                    const Point on = line->at(Uniform(random, 0, 1));
                    imported.curveTo(on, on, line->end);
                }
                imported.append(Segment{Line{end, end}});
                ++written;
                continue;
            }
            break;
        case 4: {
            // An arc of a tiny sweep about a centre off the point, leaving it where it was to within a hair.
            const Point at = startOf(segment);
            const double angle = Uniform(random, 0, 2 * std::numbers::pi);
            const double radius = LogUniform(random, 1e-3, 1);
            const double sweep = Sign(random) * LogUniform(random, 1e-12, 1e-9);
            imported.arcTo(Arc{at - Direction(angle) * radius, radius, angle, sweep});
            ++tinyArcs;
            break;
        }
        default: break;
        }
        imported.append(segment);
    }
    imported.close();
    what += Text(", ", repeated, " points repeated, ", written, " lines as cubics, ", tinyArcs, " tiny arcs");
    return imported;
}

std::vector<Outline> AsImported(std::mt19937& random, const std::vector<Outline>& outlines,
                                std::string& what) {
    std::vector<Outline> imported;
    for (const Outline& outline : outlines)
        imported.push_back(AsImported(random, outline, what));
    return imported;
}

/// A letter, a word or a round shape written by another program, and a near copy of it written by yet
/// another, or the same written plainly, or a partner.
GeneratedCase ImportedArtwork(std::mt19937& random) {
    const double size = LogUniform(random, 0.2, 10);
    const Shape shape = RandomRoundShapeOrLetter(random, size);
    std::string what;
    std::vector<Outline> first = AsImported(random, shape.outlines, what);
    switch (random() % 3) {
    case 0: {
        const NearMap near = RandomNearMap(random, BoxOf(shape.outlines));
        std::string copyWhat;
        std::vector<Outline> copy = AsImported(random, Transformed(shape.outlines, near.map), copyWhat);
        return EitherOrder(random, {{first, copy},
                                    Text(shape.name, " as imported (", what, "), and a copy ",
                                         near.description, " as imported (", copyWhat, ")")});
    }
    case 1:
        return EitherOrder(random,
                           {{first, shape.outlines},
                            Text(shape.name, " as imported (", what, "), and itself written plainly")});
    default: {
        Partner partner = RandomPartner(random, size);
        return EitherOrder(random,
                           {{first, std::move(partner.outlines)},
                            Text(shape.name, " as imported (", what, "), and ", partner.description)});
    }
    }
}

/// A letter far from the page's corner, tiny, huge or in between, and a near copy of every kind.
GeneratedCase FarNearCopy(std::mt19937& random) {
    constexpr std::array kSizes{kSmallestLetter, 1.0, kLargestLetter};
    const double size = random() % 2 ? kSizes[random() % kSizes.size()] : LogUniform(random, 0.05, 50);
    const Point far{Uniform(random, 80, 120), Uniform(random, 80, 120)};
    const Letter letter = RandomLetter(random, RandomFont(random), size, far);
    const Box box = BoxOf(letter.outlines);
    NearMap near;
    switch (random() % 3) {
    case 0: near = RandomNearMap(random, box); break;
    case 1: near = RandomCombinedNearMap(random, box); break;
    default: near = {Affine{}, "where it stands"}; break;
    }
    return {
        {letter.outlines, Transformed(letter.outlines, near.map)},
        Text(letter.name, ", em ", size, " in at (", far.x, ", ", far.y, "), and a copy ", near.description)};
}

/// A letter or word and a second object of several outlines: rectangles, circles and pieces of the letter's
/// own near copy, which may overlap one another within the object.
GeneratedCase SeveralOutlinesOperand(std::mt19937& random) {
    const double size = LogUniform(random, 0.2, 10);
    const Shape shape = RandomRoundShapeOrLetter(random, size);
    const Box box = BoxOf(shape.outlines);
    std::vector<Outline> second;
    std::string what;
    const int count = Whole(random, 2, 6);
    for (int i = 0; i < count; ++i) {
        switch (random() % 3) {
        case 0: {
            const Point from = RandomPointIn(random, box);
            second.push_back(
                Outline::of(Box::spanning(from, from + Point{Uniform(random, -0.6, 0.6) * box.width(),
                                                             Uniform(random, -0.6, 0.6) * box.height()})));
            what += " a rectangle";
            break;
        }
        case 1: {
            const double radius = Uniform(random, 0.05, 0.4) * std::max(box.width(), box.height());
            second.push_back(OutlineOf(EllipseRecord{RandomPointIn(random, box), radius, radius}));
            what += " a circle";
            break;
        }
        default: {
            const NearMap near = RandomNearMap(random, box);
            second.push_back(shape.outlines[random() % shape.outlines.size()].transformed(near.map));
            what += " a piece of it " + near.description;
            break;
        }
        }
    }
    return EitherOrder(random, {{shape.outlines, second},
                                Text(shape.name, " and one object of", what, ", filled even-odd")});
}

/// A shape and a copy of it flattened into chords, as artwork that another program has flattened: the
/// chords' ends lie on the curves, so the two touch at every one of them and cross nowhere else.
GeneratedCase FlattenedCopy(std::mt19937& random) {
    const double size = LogUniform(random, 0.1, 20);
    const Shape shape = RandomRoundShapeOrLetter(random, size);
    const double flatness = LogUniform(random, 1e-6, 1e-2) * size;
    std::vector<Outline> flat;
    for (const Outline& outline : shape.outlines) {
        std::vector<Point> points = outline.flattened(flatness);
        if (points.size() > 1 && points.front() == points.back())
            points.pop_back();
        flat.push_back(Outline::polygon(points));
    }
    const bool moved = random() % 3 == 0;
    const NearMap near = moved ? RandomNearMap(random, BoxOf(shape.outlines)) : NearMap{Affine{}, ""};
    return EitherOrder(random, {{shape.outlines, Transformed(flat, near.map)},
                                Text(shape.name, " and a copy flattened to ", flatness, " in",
                                     moved ? ", " + near.description : "")});
}

/// A letter with holes written as one outline, each hole reached from the outside by a bridge of no width
/// that runs there and back along one line, as programs that cannot write holes write them; and a near copy
/// of the letter as the font has it, or a partner.
GeneratedCase BridgedHoles(std::mt19937& random) {
    const double size = LogUniform(random, 0.2, 20);
    const std::filesystem::path& font = RandomFont(random);
    for (;;) {
        const char32_t character = kHoledLetters[random() % kHoledLetters.size()];
        GlyphShape glyph;
        try {
            glyph = LoadGlyph(font, character, size, kOrigin);
        } catch (const std::runtime_error&) {
            continue;
        }
        std::vector<Outline> outlines = LetterOutlines(glyph);
        if (outlines.size() < 2)
            continue;
        std::ranges::sort(outlines, std::greater{}, [](const Outline& outline) {
            return outline.box().width() * outline.box().height();
        });
        // The outside's nodes, each followed by the holes bridged from it, nearest first.
        std::vector<PathNodeRecord> outside(outlines.front().nodes().begin(), outlines.front().nodes().end());
        std::vector<std::vector<Outline>> bridgedFrom(outside.size());
        std::vector<Outline> bridged;
        for (std::size_t hole = 1; hole < outlines.size(); ++hole) {
            // What lies outside the outside's box, as the other ring of a '%', stays an outline of its own.
            if (!outlines.front().box().contains(outlines[hole].box())) {
                bridged.push_back(outlines[hole]);
                continue;
            }
            std::size_t from = 0;
            std::size_t to = 0;
            double nearest = std::numeric_limits<double>::infinity();
            const auto holeNodes = outlines[hole].nodes();
            for (std::size_t i = 0; i + 1 < outside.size(); ++i)
                for (std::size_t j = 0; j + 1 < holeNodes.size(); ++j)
                    if (const double d = Distance(outside[i].end, holeNodes[j].end); d < nearest) {
                        nearest = d;
                        from = i;
                        to = j;
                    }
            // The hole, started at the node nearest the outside.
            Outline turned(holeNodes[to].end);
            const std::size_t count = holeNodes.size() - 1;
            for (std::size_t k = 1; k <= count; ++k)
                turned.append(holeNodes[(to + k - 1) % count + 1]);
            turned.close();
            bridgedFrom[from].push_back(random() % 2 ? turned : turned.reversed());
        }
        Outline one(outside.front().end);
        for (std::size_t i = 0; i < outside.size(); ++i) {
            if (i > 0)
                one.append(outside[i]);
            for (const Outline& hole : bridgedFrom[i]) {
                const Point at = one.nodes().back().end;
                one.lineTo(hole.start());
                for (const PathNodeRecord& node : hole.nodes().subspan(1))
                    one.append(node);
                one.lineTo(at);
            }
        }
        one.close();
        bridged.insert(bridged.begin(), one);
        const std::string name =
            Text("character U+", std::hex, static_cast<unsigned>(character), std::dec, " of ",
                 font.stem().string(), ", em ", size, " in, its holes bridged into one outline");
        if (random() % 2) {
            const NearMap near = random() % 4 == 0 ? NearMap{Affine{}, "where it stands"}
                                                   : RandomNearMap(random, BoxOf(outlines));
            return EitherOrder(random, {{bridged, Transformed(outlines, near.map)},
                                        Text(name, ", and the letter ", near.description)});
        }
        Partner partner = RandomPartner(random, size);
        return EitherOrder(
            random, {{bridged, std::move(partner.outlines)}, Text(name, ", and ", partner.description)});
    }
}

/// A circle, a ring or a pie slice drawn with true arcs, as the program's arc tool or a drawing from
/// elsewhere has them, and a near copy of it.
GeneratedCase TrueArcs(std::mt19937& random) {
    const double radius = LogUniform(random, 0.05, 20);
    const Point centre = kOrigin + Point{radius, radius} * 1.2;
    const double start = Uniform(random, 0, 2 * std::numbers::pi);
    std::vector<Outline> shape;
    std::string name;
    switch (random() % 3) {
    case 0: {
        const int pieces = Whole(random, 1, 4);
        Outline circle(centre + Direction(start) * radius);
        for (int i = 0; i < pieces; ++i)
            circle.arcTo(Arc{centre, radius, start + 2 * std::numbers::pi * i / pieces,
                             2 * std::numbers::pi / pieces});
        circle.close();
        shape = {circle};
        name = Text("a circle of radius ", radius, " in ", pieces, " arcs");
        break;
    }
    case 1: {
        const double inner = radius * Uniform(random, 0.2, 0.9);
        Outline outer(centre + Direction(start) * radius);
        outer.arcTo(Arc{centre, radius, start, 2 * std::numbers::pi});
        outer.close();
        Outline hole(centre + Direction(start) * inner);
        hole.arcTo(Arc{centre, inner, start, -2 * std::numbers::pi});
        hole.close();
        shape = {outer, hole};
        name = Text("a ring of radii ", radius, " and ", inner);
        break;
    }
    default: {
        const double sweep = Uniform(random, 0.05, 1.9) * std::numbers::pi;
        Outline pie(centre);
        pie.lineTo(centre + Direction(start) * radius);
        pie.arcTo(Arc{centre, radius, start, sweep});
        pie.close();
        shape = {pie};
        name = Text("a pie slice of radius ", radius, " and sweep ", sweep);
        break;
    }
    }
    const NearMap near = RandomCopyMap(random, BoxOf(shape));
    return EitherOrder(
        random, {{shape, Transformed(shape, near.map)}, Text(name, ", and a copy ", near.description)});
}

/// Strokes are not asked of imported artwork: GEOS, which draws the band's bounds, grows an outline past
/// its width beside a corner that a line written as a cubic reaches at no speed, where the flattened points
/// crowd together, and the band is then judged to leave out what GEOS added.
const Checks kImportedChecks{&kWeld,         &kCutOut,     &kCommon,       &kExcludeCommon,
                             &kMask,         &kSeparate,   &kKnife,        &kTrapping,
                             &kShadowBehind, &kShadowDeep, &kShadowTucked, &kHatching};

// Offsets of what a sign shop sets and draws: words of touching letters, letters tiny, huge and far out on
// the page, near copies and hairs under a contour, and open paths that turn sharply or run back on themselves

const Checks kContourVariants{&kContour,       &kContourInward, &kContourRings,
                              &kContourMitred, &kContourBand,   &kContourWithoutHoles};
const Checks kOpenContourChecks{&kContour, &kContourRings};
const Checks kLetteringOffsetChecks{&kContour,     &kContourInward, &kContourRings, &kContourMitred,
                                    &kContourBand, &kStroke,        &kShadowDeep,   &kShadowTucked,
                                    &kTrapping,    &kHatching};

/// A word of 3-7 letters of one font whose letters overlap or touch, each an object of its own.
GeneratedCase OverlappingWord(std::mt19937& random, double size, Point origin) {
    const std::filesystem::path& font = RandomFont(random);
    const double squeeze = Uniform(random, 0.6, 1);
    GeneratedCase word;
    std::string letters;
    for (int count = Whole(random, 3, 7); count > 0; --count) {
        const Letter letter = RandomLetter(random, font, size, origin);
        word.objects.push_back(letter.outlines);
        letters += letter.name.substr(1, 1);
        origin.x += letter.advance * squeeze;
    }
    word.description =
        Text("the word ", letters, " of ", font.stem().string(), ", em ", size, " in, squeezed ", squeeze);
    return word;
}

/// Lettering as it is set: a word, a letter at the smallest or largest size, or either far out on the page.
GeneratedCase SetLettering(std::mt19937& random) {
    switch (random() % 4) {
    case 0: return OverlappingWord(random, LogUniform(random, 0.3, 4), kOrigin);
    case 1: {
        constexpr std::array kSizes{0.05, 0.1, 50.0};
        const double size = kSizes[random() % kSizes.size()];
        const Letter letter = RandomLetter(random, RandomFont(random), size, kOrigin);
        return {{letter.outlines}, Text(letter.name, ", em ", size, " in")};
    }
    case 2: {
        const Point far = kOrigin + Point{LogUniform(random, 50, 1000), LogUniform(random, 50, 1000)};
        GeneratedCase word = OverlappingWord(random, LogUniform(random, 0.3, 4), far);
        word.description += Text(", from (", far.x, ", ", far.y, ")");
        return word;
    }
    default: {
        // Two letters welded into one object first, as a logo is.
        GeneratedCase pair = TwoLetters(random);
        if (std::optional<std::vector<Outline>> welded = WeldedByTheProgram(pair))
            return {{std::move(*welded)}, pair.description + ", welded"};
        return pair;
    }
    }
}

/// The near-coincident and touching classes of the combining rows, now contoured.
GeneratedCase NearlyCoincident(std::mt19937& random) {
    switch (random() % 6) {
    case 0: return NearCopy(random);
    case 1: return SquareAndHairSpike(random);
    case 2: return HoleTouchingOutline(random);
    case 3: return BowTieAndRectangle(random);
    case 4: return HairSpikesThroughCurvesAndCorners(random);
    default: return StackOfLetters(random);
    }
}

/// An open path a hand draws with a pen tool: a zig-zag with turns down to a degree, a line that runs out and
/// back over itself or beside itself, or a curve that loops over itself.
GeneratedCase OpenPathToContour(std::mt19937& random) {
    const double reach = Uniform(random, 0.5, 4);
    switch (random() % 3) {
    case 0: {
        std::vector<Point> points{kOrigin};
        double heading = Uniform(random, 0, 2 * std::numbers::pi);
        const int count = Whole(random, 3, 12);
        for (int i = 0; i < count; ++i) {
            points.push_back(points.back() + Direction(heading) * reach * Uniform(random, 0.1, 0.5));
            // Turns back by 120-179 degrees, either way.
            heading += Sign(random) * std::numbers::pi * (1 - LogUniform(random, 1.0 / 180, 1.0 / 3));
        }
        return {{{Outline::polyline(points)}}, Text("a zig-zag of ", count, " sharp turns, ", reach, " in")};
    }
    case 1: {
        const Point far = kOrigin + Direction(Uniform(random, 0, 2 * std::numbers::pi)) * reach;
        const double beside = random() % 2 ? 0 : LogUniform(random, 1e-6, 0.05);
        const Point away = LeftNormal(far - kOrigin) * (beside / reach);
        std::vector<Point> points{kOrigin, far, kOrigin + away};
        if (random() % 2)
            points.push_back(Lerp(kOrigin, far, Uniform(random, 0.2, 0.8)) + away * 2);
        return {{{Outline::polyline(points)}},
                Text("a line ", reach, " in out and back ", beside, " in beside itself, ", points.size(),
                     " points")};
    }
    default: {
        Outline curve(kOrigin);
        const Point end = kOrigin + Point{reach * Uniform(random, 0.2, 0.8), 0};
        curve.curveTo(kOrigin + Point{reach * Uniform(random, 1.2, 2), reach * Uniform(random, 0.3, 1)},
                      kOrigin + Point{-reach * Uniform(random, 0.3, 1), reach * Uniform(random, 0.3, 1)},
                      end);
        return {{{curve}}, Text("an open cubic looping over itself, ", reach, " in")};
    }
    }
}

const std::vector<Row> kRows{
    {"letters", "two overlapping letters of any fonts at 0.05-50 in: ordinary lettering is right",
     kEveryPairCheck, TwoLetters, 60},
    {"near_copy", "a letter and a copy moved 1e-6-1e-3 in, turned 1e-6-1e-4 rad or scaled 1.0001",
     kEveryPairCheck, NearCopy, 60},
    {"near_copy_small_large", "the same with letters of 0.1 and 40 in", kFourOperations, NearCopySmallOrLarge,
     40},
    {"identical", "a letter and a copy of it where it stands", kEveryPairCheck, IdenticalCopy, 30},
    {"word_copy", "a word of overlapping letters and a copy moved 1e-6-1e-3 in, welded", kWeldOnly,
     WordAndCopy, 30},
    {"stack", "2-10 copies of a letter, each moved or turned a little from the one before, welded", kWeldOnly,
     StackOfCopies, 30},
    {"many_letters", "100-400 letters, each with a copy turned 1e-6-1e-3 rad, welded", kWeldOnly,
     ManyLettersWithTurnedCopies, 2},
    {"hair_spike", "a square and a spike 3e-7-3e-6 in wide through its corner", kEveryPairCheck,
     SquareAndHairSpike, 60},
    {"touching_hole", "a square whose hole touches its side where the other shape's side passes",
     kEveryPairCheck, HoleTouchingOutline, 60},
    {"bow_tie", "a closed bow tie, filled even-odd, and a rectangle", kEveryPairCheck, BowTieAndRectangle,
     60},
    {"loose_contours", "the contours of a letter as objects of their own, each running either way",
     kLooseContourChecks, LooseContours, 40},
    {"bow_tie_alone", "a closed bow tie, filled even-odd", kSingleShapeChecks, BowTie, 40},
    {"contour_shape", "a letter or a triangle, contoured at 0.005-0.05 in", kContourOnly, LetterOrTriangle,
     40},
    {"contour_spiral", "an open spiral with turns 0.2 in apart, contoured at 0.06-0.0999 in", kSpiralChecks,
     OpenSpiral, 30},
    {"self_crossing", "a random polygon or a star polygon, crossing itself", kSingleShapeChecks,
     CrossingAlone<RandomCrossingPolygon>, 60},
    {"self_crossing_pair", "the same with a rectangle or a letter", kEveryPairCheck,
     CrossingAndPartner<RandomCrossingPolygon>, 60},
    {"looping_curve", "a closed cubic that loops over itself, or a figure eight of two", kSingleShapeChecks,
     CrossingAlone<RandomLoopingCurve>, 40},
    {"looping_curve_pair", "the same with a rectangle or a letter", kEveryPairCheck,
     CrossingAndPartner<RandomLoopingCurve>, 40},
    {"hair_spike_side",
     "1-3 hair spikes through a square's side, into its hole, or through a letter's outline", kEveryPairCheck,
     HairSpikesThroughSides, 60},
    {"touching",
     "rectangles sharing a side, part of one, a corner or a T; a hole touching its outline twice; "
     "letters laid side on side",
     kEveryPairCheck, Touching, 60},
    {"round_near_copy", "a circle, ellipse, rounded rectangle or letter and a near copy, either way round",
     kEveryPairCheck, RoundNearCopy, 60},
    {"turned_near_copy", "a letter or word at any angle and a near copy", kEveryPairCheck, TurnedNearCopy,
     40},
    {"letter_stack", "2-6 different letters over one another", kEveryPairCheck, StackOfLetters, 40},
    {"copy_in_object", "one object of several outlines holding a shape and a copy of it, there or near",
     kCopyInObjectChecks, CopyInOneObject, 30},
    {"copy_in_object_pair", "the same with a rectangle or a letter", kCopyInObjectPairChecks,
     CopyInOneObjectAndPartner, 30},
    {"overlap_in_object", "one object of 2-3 overlapping letters, filled even-odd, and a rectangle or letter",
     kEveryPairCheck, OverlapInOneObject, 30},
    {"weld_copy", "a near copy of what a weld of two letters made", kEveryPairCheck, NearCopyOfAWeld, 20},
    {"word_stack", "2-10 copies of a word, each moved or turned a little from the one before, welded",
     kWeldOnly, StackOfWordCopies, 20},
    {"combined_near_copy", "a shape and a copy moved, turned and scaled 1.0001 about far points at once",
     kEveryPairCheck, CombinedNearCopy, 20},
    {"hair_spike_round", "hair spikes through a circle's side, a letter's sharp corner, or along a side",
     kEveryPairCheck, HairSpikesThroughCurvesAndCorners, 40},
    {"touching_curve",
     "a shape whose hole touches a curve of its outline where the other shape's side passes", kEveryPairCheck,
     HoleTouchingCurve, 40},
    {"crossing_near_copy", "a bow tie, self-crossing polygon or looping curve and a near copy of it",
     kEveryPairCheck, CrossingNearCopy, 40},
    {"imported_artwork",
     "a shape written as other programs write it: repeated points, still curves, lines as cubics, tiny arcs, "
     "a start within a piece; with a near copy, itself or a partner",
     kImportedChecks, ImportedArtwork, 10},
    {"far_near_copy", "a letter of 0.05-50 in about 100 in from the page's corner and a near copy",
     kEveryPairCheck, FarNearCopy, 5},
    {"several_outlines_operand", "a shape and one object of several overlapping outlines",
     Checks{&kWeld, &kCutOut, &kCommon, &kExcludeCommon, &kMask, &kKnife, &kTrapping, &kShadowBehind,
            &kSeparate},
     SeveralOutlinesOperand, 10},
    {"flattened_copy", "a shape and a copy of it flattened into chords that touch its curves",
     kEveryPairCheck, FlattenedCopy, 10},
    {"bridged_holes", "a letter whose holes are bridged into its one outline, and the letter or a partner",
     kEveryPairCheck, BridgedHoles, 10},
    {"true_arcs", "a circle, ring or pie slice of true arcs, and a near copy", kEveryPairCheck, TrueArcs, 5},
    {"set_lettering_offset", "a word of touching letters, letters of 0.05-50 in or far out, offset every way",
     kLetteringOffsetChecks, SetLettering, 10},
    {"near_coincident_contour", "near copies, hair spikes, touching holes and bow ties, contoured every way",
     kContourVariants, NearlyCoincident, 10},
    {"open_path_contour", "zig-zags, lines out and back and looping open curves, contoured",
     kOpenContourChecks, OpenPathToContour, 10},
};

}  // namespace

std::span<const Row> Rows() {
    return kRows;
}

}  // namespace tavrix::test::oracle
