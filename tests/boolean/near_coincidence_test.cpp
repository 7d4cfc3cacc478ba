// Shapes that nearly coincide, touch or cross themselves, against GEOS's answer for the exact input: a
// letter and a copy moved, turned or scaled by a hair, stacks of such copies, hair spikes, holes touching
// their outline where the other shape passes, bow ties, and an ellipse with a copy flattened into chords.
// Results may differ from GEOS by pieces within the coincidence distance, far below the mean distance
// allowed.
#include <algorithm>
#include <cmath>
#include <functional>

#include "boolean/boolean_checks.h"
#include "boolean/combine/arrangement.h"
#include "boolean/combine/even_odd.h"
#include "boolean/combine/operations.h"
#include "boolean/combine/result_check.h"
#include "tavcore/affine.h"
#include "tavcore/maths.h"
#include "tavcore/shapes.h"

namespace tavrix::test {
namespace {

/// The most that a result may stray from GEOS's: the symmetric difference's area over the outlines' length,
/// in inches.
constexpr double kMeanDistance = 2e-4;

struct Operands {
    std::vector<std::vector<Outline>> a;  ///< Each object's outlines, filled by the even-odd rule.
    std::vector<std::vector<Outline>> b;
};

const Named kOperations[] = {{"weld", Weld, &GeosShape::united},
                             {"cut out", BO_Difference, &GeosShape::minus},
                             {"common", BO_Intersection, &GeosShape::intersected},
                             {"exclude common", BO_Xor, &GeosShape::xored}};

double LogUniform(std::mt19937& random, double low, double high) {
    return std::exp(Uniform(random, std::log(low), std::log(high)));
}

Point RandomDirection(std::mt19937& random) {
    const double angle = Uniform(random, 0, 2 * kPi);
    return {std::cos(angle), std::sin(angle)};
}

std::vector<Outline> Transformed(const std::vector<Outline>& outlines, const Affine& map) {
    std::vector<Outline> result;
    for (const Outline& outline : outlines)
        result.push_back(outline.transformed(map));
    return result;
}

Box BoxOf(const std::vector<Outline>& outlines) {
    Box box;
    for (const Outline& outline : outlines)
        for (const Point point : outline.flattened(0.01))
            box.add(point);
    return box;
}

/// Moved 1e-6 to 1e-3 inch, turned 1e-6 to 1e-4 rad about a point of the letter, or scaled by 1.0001.
Affine NearMove(std::mt19937& random, const Box& box) {
    const Point centre{Uniform(random, box.left, box.right), Uniform(random, box.bottom, box.top)};
    switch (random() % 3) {
    case 0: return Affine::translation(RandomDirection(random) * LogUniform(random, 1e-6, 1e-3));
    case 1: return Affine::rotation((random() % 2 ? 1 : -1) * LogUniform(random, 1e-6, 1e-4), centre);
    default: return Affine::scaling(1.0001, 1.0001, centre);
    }
}

/// All objects, each by the even-odd rule as painted, and nested as the commands hand them over.
REGLIST RegionsOfObjects(const std::vector<std::vector<Outline>>& objects) {
    REGLIST regions;
    for (const std::vector<Outline>& object : objects) {
        REGLIST own;
        for (const Outline& outline : object)
            if (std::optional<RegionNode> region = BO_Link2reg(outline))
                ListAppend(own, std::move(*region));
        auto resolved = BO_ResolveEvenOdd(std::move(own));
        EXPECT_TRUE(resolved) << static_cast<int>(resolved.status());
        if (resolved)
            ListConnect(regions, std::move(*resolved));
    }
    return regions;
}

GeosShape UnionOf(const std::vector<std::vector<Outline>>& objects) {
    std::vector<GeosShape> shapes;
    for (const std::vector<Outline>& object : objects)
        shapes.push_back(ShapeOf(object));
    return GeosShape::collection(shapes).unaryUnion();
}

/// Each operation on the two operands gives GEOS's answer within the mean distance, and outlines that
/// do not cross. Weld takes all objects at once.
void ExpectAgreement(const Operands& operands, std::span<const Named> operations = kOperations) {
    const GeosShape a = UnionOf(operands.a);
    const GeosShape b = UnionOf(operands.b);
    for (const auto& [name, operation, oracle] : operations) {
        const GeoResult<REGLIST> result =
            operation(RegionsOfObjects(operands.a), RegionsOfObjects(operands.b));
        ASSERT_TRUE(result) << name << " " << static_cast<int>(result.status());
        EXPECT_FALSE(BO_OutlinesCross(*result)) << name;
        const GeosShape expected = (a.*oracle)(b);
        const double length = std::max(expected.boundary().length(), a.boundary().length());
        const double wrong = ShapeOf(*result).xored(expected).area();
        EXPECT_LE(wrong / length, kMeanDistance)
            << name << ": area " << ShapeOf(*result).area() << ", GEOS " << expected.area();
    }
}

TEST(NearCoincidence, ALetterAndANearCopyAgreeWithGeos) {
    ForSeeds(40, [](std::mt19937& random) {
        const double size = std::array{0.1, 2.0, 40.0}[random() % 3];
        const std::vector<Outline> letter = RandomLetter(random, size);
        const Affine move = NearMove(random, BoxOf(letter));
        ExpectAgreement({{letter}, {Transformed(letter, move)}});
    });
}

TEST(NearCoincidence, StacksOfNearCopiesWeldAsGeosUnitesThem) {
    ForSeeds(15, [](std::mt19937& random) {
        const std::vector<Outline> letter = RandomLetter(random, 2);
        Operands stack{{letter}, {}};
        const int copies = 1 + static_cast<int>(random() % 9);
        for (int copy = 0; copy < copies; ++copy)
            stack.b.push_back(Transformed(letter, NearMove(random, BoxOf(letter))));
        ExpectAgreement(stack, std::span(kOperations, 1));
    });
}

TEST(NearCoincidence, StacksOfCopiesMovedAlongASideWeldToAsManyOutlinesAsGeosFinds) {
    // Each copy's corners lie within the coincidence distance of the last one's, so that all of a stack's
    // corners at one place snap to one point however far the stack reaches, and the stretches of side
    // between them go with them.
    for (const int copies : {2, 5, 8, 12}) {
        for (const double step : {0.8 * kCoincidentDistance, 0.5 * kCoincidentDistance}) {
            std::vector<std::vector<Outline>> squares;
            for (int copy = 0; copy < copies; ++copy)
                squares.push_back({Outline::of(Box{copy * step, 0, 1 + copy * step, 1})});
            const GeosShape united = UnionOf(squares);
            const GeoResult<REGLIST> welded = BO_UnionList(RegionsOfObjects(squares));
            ASSERT_TRUE(welded) << copies << " copies";
            EXPECT_EQ(static_cast<int>(CountRegions(*welded)), united.partCount()) << copies << " copies";
            EXPECT_LE(ShapeOf(*welded).xored(united).area() / united.boundary().length(), kMeanDistance)
                << copies << " copies";
        }
    }
}

TEST(NearCoincidence, RowsOfLettersWithTurnedCopiesWeldAsGeosUnitesThem) {
    ForSeeds(2, [](std::mt19937& random) {
        Operands row;
        constexpr int kLetters = 100;
        for (int index = 0; index < kLetters; ++index) {
            const std::vector<Outline> letter =
                RandomLetter(random, 1, {0.6 * (index % 20), 1.2 * (index / 20)});
            const Box box = BoxOf(letter);
            row.a.push_back(letter);
            row.b.push_back(
                Transformed(letter, Affine::rotation(LogUniform(random, 1e-6, 1e-3), box.centre())));
        }
        ExpectAgreement(row, std::span(kOperations, 1));
    });
}

TEST(NearCoincidence, CopiesOfACurveThatLeaveAVertexTogetherAreToldApart) {
    // An italic letter and a copy turned by 1.47e-4 rad, from a row of hundreds. A corner of the copy splits
    // the letter's curve 4e-5 in from the letter's own corner, and the two curves run on from there less than
    // rounding apart at the distance of that short stub: the order in which they leave had to be read
    // farther out, where they have parted.
    Outline letter({11.803993384261666, 3.3964299684271064});
    letter.lineTo({11.968779264102215, 3.3964299684271064});
    letter.lineTo({12.163256293463586, 4.3977639860167557});
    letter.lineTo({11.91459291622672, 4.3977639860167557});
    letter.lineTo({11.741641970267944, 4.0266246170065081});
    letter.curveTo({11.736198592855793, 4.0137584522141525}, {11.72630154301552, 3.9879024095064386},
                   {11.711950820747123, 3.9490564888833659});
    letter.curveTo({11.697600098478727, 3.9102105682602932}, {11.68646591740842, 3.8791585743864356},
                   {11.678548277536201, 3.8559005072617936});
    letter.curveTo({11.683001949964325, 3.9256747086357202}, {11.685228786178387, 3.9712011379009775},
                   {11.685228786178387, 3.992479795057565});
    letter.curveTo({11.685228786178387, 3.999407729945756}, {11.684733933686372, 4.011036763508077},
                   {11.683744228702345, 4.0273668957445281});
    letter.lineTo({11.655537636657566, 4.3977639860167557});
    letter.lineTo({11.397966914564455, 4.3977639860167557});
    letter.lineTo({11.203489885203084, 3.3964299684271064});
    letter.lineTo({11.366791207567593, 3.3964299684271064});
    letter.lineTo({11.492236314293057, 4.0407279130288973});
    letter.curveTo({11.500153954165276, 4.0808109648820041}, {11.511040708989576, 4.1552862649300604},
                   {11.52489657876596, 4.264153813173067});
    letter.lineTo({11.526381136242, 4.1602347898501968});
    letter.curveTo({11.528360546210054, 4.0909554409682842}, {11.530339956178109, 4.041222765520911},
                   {11.532319366146163, 4.011036763508077});
    letter.lineTo({11.558299121976882, 3.6636503141144852});
    letter.lineTo({11.720115886865349, 3.6636503141144852});
    letter.lineTo({11.879705815539756, 4.011036763508077});
    letter.curveTo({11.896035947776207, 4.0451815854570201}, {11.930923048463171, 4.1295539353453501},
                   {11.984367117600646, 4.264153813173067});
    letter.curveTo({11.977439182712455, 4.2399060410643967}, {11.967789559118188, 4.2029158172863754},
                   {11.955418246817846, 4.1531831418390022});
    letter.curveTo({11.943046934517506, 4.1034504663916289}, {11.934387015907266, 4.065965390121594},
                   {11.929438490987129, 4.0407279130288973});
    letter.lineTo({11.803993384261666, 3.3964299684271064});
    letter.close(kNearlyZero);
    const std::vector<Outline> copy{letter.transformed(Affine::rotation(1.4738e-4, {11.4967, 3.7937}))};
    for (const double coincidence : kCoincidentDistances) {
        Arrangement arrangement(coincidence);
        arrangement.addRegions(RegionsOf({letter}), 0);
        arrangement.addRegions(RegionsOf(copy), 0);
        EXPECT_EQ(arrangement.build(), GEO_OK) << coincidence;
    }
    ExpectAgreement({{{letter}}, {copy}}, std::span(kOperations, 1));
}

TEST(NearCoincidence, AnEllipseAndAFlattenedNearCopyAgreeWithGeos) {
    // The chords' ends lie on the copy's curve, so they come within the coincidence distance of the ellipse
    // only for a dozen corners either side of where the two cross, and stand off a few microns more at each
    // corner beyond. Snapping the ellipse onto the last of those corners moves a long stretch of it towards
    // the chords, nearer the next corner than the ellipse itself is; that corner must not draw it on.
    struct Case {
        EllipseRecord ellipse;
        double flatness;
        Affine move;
    };
    const Case cases[] = {
        {{{2.0662710296838276, 2.0662710296838276},
          1.0662710296838276,
          0.51578611281771436,
          6.065673449244863},
         1.864156068803119e-05,
         Affine::translation(Direction(132.70903216365903 * kPi / 180) * 4.3202022373800856e-4)},
        {{{2.6456621183235034, 2.6456621183235034},
          1.6456621183235034,
          0.36942537964696037,
          6.0537950390903674},
         1.6941385091836887e-05,
         Affine::scaling(1.0001, 1.0001, {1.95993421464262, 2.4443052499338993})},
    };
    for (const Case& check : cases) {
        const Outline ellipse = OutlineOf(check.ellipse);
        std::vector<Point> chords = ellipse.flattened(check.flatness);
        chords.pop_back();
        const std::vector<Outline> copy{Outline::polygon(chords).transformed(check.move)};
        for (const double coincidence : kCoincidentDistances) {
            Arrangement arrangement(coincidence);
            arrangement.addRegions(RegionsOf(copy), 0);
            arrangement.addRegions(RegionsOf({ellipse}), 0);
            EXPECT_EQ(arrangement.build(), GEO_OK) << check.ellipse.rx << " at " << coincidence;
        }
        ExpectAgreement({{copy}, {{ellipse}}});
        // Where the ellipse stands out of the copy by more than a sliver, its curves stay curves.
        const GeosShape outside = ShapeOf({ellipse}).minus(ShapeOf(copy));
        if (outside.area() < kMeanDistance * outside.boundary().length())
            continue;
        const GeoResult<REGLIST> welded = Weld(RegionsOf(copy), RegionsOf({ellipse}));
        ASSERT_TRUE(welded);
        bool curved = false;
        ForEachRegion(*welded, [&](const RegionNode& region) {
            for (const LoopNode& loop : region.loops)
                curved = curved || std::ranges::any_of(loop.path, [](const Element& e) { return e.cubic(); });
        });
        EXPECT_TRUE(curved) << check.ellipse.rx;
    }
}

TEST(NearCoincidence, ASquareAndAHairSpikeThroughItsCornerAgreeWithGeos) {
    ForSeeds(30, [](std::mt19937& random) {
        const double width = LogUniform(random, 3e-7, 3e-6);
        const double angle = Uniform(random, 0.2, 1.3);
        const Point corner{2, 2};
        const Point along{std::cos(angle), std::sin(angle)};
        const Point across{-along.y, along.x};
        const Point base = corner - along * Uniform(random, 0.5, 1.5);
        const Point tip = corner + along * Uniform(random, 0.5, 1.5);
        const Outline spike =
            Outline::polygon(std::vector{base - across * width / 2, tip, base + across * width / 2});
        ExpectAgreement({{{Outline::of(Box{0, 0, 2, 2})}}, {{spike}}});
    });
}

TEST(NearCoincidence, AHoleTouchingItsOutlineWhereTheOtherSidePassesAgreesWithGeos) {
    ForSeeds(20, [](std::mt19937& random) {
        // A triangular hole whose tip touches the plate's bottom side at x, where the other shape's side
        // crosses it.
        const double x = Uniform(random, 1, 3);
        const Outline plate = Outline::of(Box{0, 0, 4, 4});
        const Outline hole = Outline::polygon(std::vector<Point>{{x, 0}, {x + 0.5, 1.5}, {x - 0.5, 1.5}});
        const double lean = Uniform(random, -0.5, 0.5);
        const Outline other =
            Outline::polygon(std::vector<Point>{{x - lean, -1}, {x + lean, 1}, {x + 3, 1}, {x + 3, -1}});
        ExpectAgreement({{{plate, hole}}, {{other}}});
    });
}

/// Near copies of a circle and of a square, each turned, scaled and moved by a hair, stacked as one
/// compound and then moved by `place`.
std::vector<Outline> NearCopiesOfACircleAndASquare(Point place) {
    struct Copy {
        bool circle;
        double turn, scale;
        Point move;
        bool reversed;
    };
    std::vector<Outline> outlines;
    for (const auto& [circle, turn, scale, move, reversed] : {
             Copy{true,
                  -1.0406215931904962e-4,
                  1.0001282501463646,
                  {-7.4191433001003984e-5, 3.6127741977400339e-5},
                  false},
             Copy{false,
                  3.1900672725291552e-5,
                  1.0000645023485184,
                  {-1.6649352875128233e-5, -2.6392820574636791e-5},
                  false},
             Copy{false,
                  6.9059709915686272e-5,
                  1.0001986286966951,
                  {-2.8462960508723091e-5, 5.0031474169455947e-5},
                  false},
             Copy{false,
                  1.4087391594608752e-4,
                  0.99989147259811773,
                  {-5.7406507245673577e-5, -6.584644958174597e-5},
                  true},
             Copy{true,
                  -1.660346150088337e-4,
                  1.0000332034269608,
                  {9.8486044887737806e-5, 6.9179916658092553e-5},
                  false},
         }) {
        const Outline base =
            circle ? OutlineOf(EllipseRecord{{0, 0}, 0.5, 0.5}) : Outline::of(Box{0, 0, 1, 1});
        Outline copy = base.transformed(Affine::rotation(turn, {0.2, 0.1})
                                            .then(Affine::scaling(scale, scale, {0.1, 0.3}))
                                            .then(Affine::translation(move + place)));
        outlines.push_back(reversed ? copy.reversed() : copy);
    }
    return outlines;
}

TEST(NearCoincidence, ACompoundOfNearCopiesResolvesAsGeosFillsItWhereverItLies) {
    // At the origin the square's corners lie just below and left of it, in the grid cell whose key has all
    // bits set, where near vertices were once not found.
    for (const Point place : {Point{0, 0}, Point{-3, -2}, Point{7, 5}}) {
        SCOPED_TRACE(testing::Message() << place.x << ", " << place.y);
        const std::vector<Outline> stack = NearCopiesOfACircleAndASquare(place);
        const GeoResult<REGLIST> resolved = BO_ResolveEvenOdd(RegionsOf(stack));
        ASSERT_TRUE(resolved) << static_cast<int>(resolved.status());
        EXPECT_FALSE(BO_OutlinesCross(*resolved));
        const GeosShape expected = ShapeOf(stack);
        EXPECT_LE(ShapeOf(*resolved).xored(expected).area() / expected.boundary().length(), kMeanDistance)
            << "area " << ShapeOf(*resolved).area() << ", GEOS " << expected.area();
    }
}

TEST(NearCoincidence, BowTiesTakePartAsTheyArePainted) {
    ForSeeds(20, [](std::mt19937& random) {
        const double size = Uniform(random, 1, 5);
        const Outline bowTie =
            Outline::polygon(std::vector<Point>{{0, 0}, {size, size}, {size, 0}, {0, size}});
        const Box rectangle{Uniform(random, -1, size), Uniform(random, -1, size), 0, 0};
        const Box placed{rectangle.left, rectangle.bottom, rectangle.left + Uniform(random, 0.5, 3),
                         rectangle.bottom + Uniform(random, 0.5, 3)};
        ExpectAgreement({{{bowTie}}, {{Outline::of(placed)}}});
    });
}

}  // namespace
}  // namespace tavrix::test
