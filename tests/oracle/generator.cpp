#include "oracle/generator.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

#include "oracle/values.h"
#include "support/glyphs.h"
#include "support/lettering.h"

namespace tavrix::test::oracle {
namespace {

using Objects = std::vector<std::vector<Outline>>;

using Checks = std::vector<const Check*>;

const Checks kFourOperations{&kWeld, &kCutOut, &kCommon, &kExcludeCommon};
const Checks kWeldOnly{&kWeld};
const Checks kEveryPairCheck{&kWeld,  &kCutOut, &kCommon,   &kExcludeCommon, &kMask,       &kSeparate,
                             &kKnife, &kStroke, &kTrapping, &kShadowBehind,  &kShadowDeep, &kShadowTucked};
const Checks kSingleShapeChecks{&kAutomaticPaths, &kSeparate,   &kKnife,        &kStroke, &kTrapping,
                                &kShadowBehind,   &kShadowDeep, &kShadowTucked, &kContour};
/// What loop separation should make of nested objects is not certain, so it is not asked.
const Checks kLooseContourChecks{&kAutomaticPaths, &kKnife,        &kStroke, &kShadowBehind,
                                 &kShadowDeep,     &kShadowTucked, &kContour};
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
/// The step of the grid on which touching holes are laid out, so that their touching point is exact.
constexpr double kGrid = 1.0 / 16;

constexpr std::u32string_view kLetters = U"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

int Whole(std::mt19937& random, int low, int high) {
    return std::uniform_int_distribution(low, high)(random);
}

double Sign(std::mt19937& random) {
    return random() % 2 ? 1 : -1;
}

const std::filesystem::path& RandomFont(std::mt19937& random) {
    const auto& fonts = InstalledLetterFonts();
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
};

}  // namespace

std::span<const Row> Rows() {
    return kRows;
}

}  // namespace tavrix::test::oracle
