#include "boolean/combine/operations.h"

#include <array>

#include "boolean/boolean_checks.h"
#include "boolean/combine/arrangement.h"
#include "boolean/combine/ordering.h"
#include "boolean/combine/result_check.h"
#include "geometry/vectors.h"
#include "platform/numbers.h"
#include "tavcore/affine.h"
#include "tavcore/maths.h"
#include "tavcore/shapes.h"

namespace tavrix::test {
namespace {

GeoResult<REGLIST> Separate(REGLIST a, REGLIST b) {
    ListConnect(a, std::move(b));
    return BO_SeparateLoops(std::move(a));
}

/// The loops of a separation bound the pieces that the outlines mark off, side by side, so that by the
/// even-odd rule they fill what either fills, unless one piece lies in another.
const Named kSeparation{"separate", Separate, &GeosShape::united};

/// Whether a piece of what two shapes cover, once or twice, lies in a hole of another piece. Its loop then
/// bounds both and is there once, so that by the even-odd rule what it holds is left out.
bool Surrounded(const GeosShape& a, const GeosShape& b) {
    // Pieces come from different overlays, so their outlines are matched as bands this wide, in inches.
    constexpr double kSameLine = 1e-7;
    // How much of one band the other covers where the outlines are the same: all but the ends.
    constexpr double kAllOfIt = 0.99;
    std::vector<GeosShape> pieces = a.intersected(b).parts();
    for (const GeosShape& piece : a.xored(b).parts())
        pieces.push_back(piece);
    for (const GeosShape& inner : pieces) {
        const GeosShape band = inner.boundary().buffered(kSameLine);
        for (const GeosShape& outer : pieces)
            if (&outer != &inner &&
                band.intersected(outer.boundary().buffered(kSameLine)).area() > kAllOfIt * band.area())
                return true;
    }
    return false;
}

const Named kOperations[] = {{"weld", Weld, &GeosShape::united},
                             {"cut out", BO_Difference, &GeosShape::minus},
                             {"common", BO_Intersection, &GeosShape::intersected},
                             {"exclude common", BO_Xor, &GeosShape::xored},
                             {"common of lists", BO_CommonOfLists, &GeosShape::intersected}};

double AreaAfter(Operation operation, const std::vector<Outline>& a, const std::vector<Outline>& b) {
    GeoResult<REGLIST> result = operation(RegionsOf(a), RegionsOf(b));
    EXPECT_TRUE(result) << static_cast<int>(result.status());
    return result ? FilledArea(*result) : -1;
}

Outline Circle(Point centre, double radius = 1) {
    return OutlineOf(EllipseRecord{centre, radius, radius});
}

bool HasCubics(const REGLIST& regions) {
    bool any = false;
    ForEachRegion(regions, [&](const RegionNode& region) {
        for (const Element& element : PathOf(region))
            any |= element.cubic() != nullptr;
    });
    return any;
}

TEST(BooleanOperations, RectanglesInEitherDirection) {
    struct Case {
        Box b;
        double weld, cutOut, common, exclusive;
    };
    const Outline a = Outline::of(Box{0, 0, 2, 2});
    for (const auto& [b, weld, cutOut, common, exclusive] :
         {Case{{1, 1, 3, 3}, 7, 3, 1, 6}, Case{{1, 0, 3, 2}, 6, 2, 2, 4}, Case{{2, 0, 4, 2}, 8, 4, 0, 8},
          Case{{0, 0, 2, 2}, 4, 0, 4, 0}, Case{{0.5, 0.5, 1.5, 1.5}, 4, 3, 1, 3},
          Case{{0, 0, 1, 2}, 4, 2, 2, 2}, Case{{2, 2, 3, 3}, 5, 4, 0, 5}}) {
        for (const bool reversed : {false, true}) {
            SCOPED_TRACE(testing::Message() << b.left << "," << b.bottom << " " << reversed);
            const std::vector second{reversed ? Outline::of(b).reversed() : Outline::of(b)};
            EXPECT_NEAR(AreaAfter(Weld, {a}, second), weld, 1e-9);
            EXPECT_NEAR(AreaAfter(BO_Difference, {a}, second), cutOut, 1e-9);
            EXPECT_NEAR(AreaAfter(BO_Intersection, {a}, second), common, 1e-9);
            EXPECT_NEAR(AreaAfter(BO_Xor, {a}, second), exclusive, 1e-9);
        }
    }
}

TEST(BooleanOperations, IdenticalShapesGiveOneCopyOrNothing) {
    for (const std::vector<Outline>& shape :
         {std::vector{Outline::of(Box{0, 0, 2, 2})}, std::vector{Circle({1, 1})},
          std::vector{Outline::of(Box{0, 0, 4, 4}), Outline::of(Box{1, 1, 3, 3}).reversed()}}) {
        const double area = FilledArea(RegionsOf(shape));
        const GeoResult<REGLIST> weld = Weld(RegionsOf(shape), RegionsOf(shape));
        ASSERT_TRUE(weld);
        EXPECT_EQ(CountRegions(*weld), shape.size());
        EXPECT_NEAR(FilledArea(*weld), area, 1e-6);
        const GeoResult<REGLIST> common = BO_Intersection(RegionsOf(shape), RegionsOf(shape));
        ASSERT_TRUE(common);
        EXPECT_EQ(CountRegions(*common), shape.size());
        EXPECT_NEAR(FilledArea(*common), area, 1e-6);
        for (const Operation operation : {BO_Difference, BO_Xor}) {
            const GeoResult<REGLIST> nothing = operation(RegionsOf(shape), RegionsOf(shape));
            ASSERT_TRUE(nothing);
            EXPECT_TRUE(nothing->empty());
        }
    }
}

TEST(BooleanOperations, IdenticalLettersGiveOneCopyOrNothing) {
    ForSeeds(100, [](std::mt19937& random) {
        const std::vector<Outline> letter = RandomLetter(random, 2);
        const GeosShape shape = ShapeOf(letter);
        for (const auto& [name, operation, oracle] : kOperations) {
            const GeoResult<REGLIST> result = operation(RegionsOf(letter), RegionsOf(letter));
            ASSERT_TRUE(result) << name << " " << static_cast<int>(result.status());
            EXPECT_TRUE(Matches(ShapeOf(*result), (shape.*oracle)(shape), 2 * shape.area())) << name;
        }
    });
}

TEST(BooleanOperations, LettersMovedAlongTheirStemsAgreeWithGeos) {
    // Upright and level edges of the copy run along those of the letter for part of their length.
    ForSeeds(200, [](std::mt19937& random) {
        const std::vector<Outline> letter = RandomLetter(random, 2);
        const double shift = Uniform(random, 0.01, 0.5);
        const Point by = random() % 2 ? Point{0, shift} : Point{shift, 0};
        std::vector<Outline> moved;
        for (const Outline& outline : letter)
            moved.push_back(outline.transformed(Affine::translation(by)));
        const GeosShape shapeA = ShapeOf(letter), shapeB = ShapeOf(moved);
        for (const auto& [name, operation, oracle] : kOperations) {
            const GeoResult<REGLIST> result = operation(RegionsOf(letter), RegionsOf(moved));
            ASSERT_TRUE(result) << name << " " << static_cast<int>(result.status());
            EXPECT_TRUE(Matches(ShapeOf(*result), (shapeA.*oracle)(shapeB), shapeA.area() + shapeB.area()))
                << name;
        }
    });
}

TEST(BooleanOperations, ACurveThatLeavesAnEdgeFlatWithTheEdgeStillLeavesIt) {
    // The plate's curve starts on the base line with both control points on it too, so that it rises only as
    // t³ and any chord near its start lies along the line. The box shares the base line from 0.3 to 0.45
    // and runs on along it under the curve. Below the curve, from x 0.45 to 0.75, lies 0.1 · 0.3 / 4.
    const double underCurve = 0.0075;
    const Outline plate = Outline({0, 0})
                              .lineTo({0.45, 0})
                              .curveTo({0.55, 0}, {0.65, 0}, {0.75, 0.1})
                              .lineTo({0.75, 1})
                              .lineTo({0, 1})
                              .close();
    const Outline box = Outline::of(Box{0.3, 0, 1, 0.5});
    const double common = 0.45 * 0.5 - underCurve;
    const double united = 0.75 + 0.25 * 0.5;
    for (const bool reversed : {false, true}) {
        SCOPED_TRACE(reversed);
        const std::vector first{reversed ? box : plate}, second{reversed ? plate : box};
        EXPECT_NEAR(AreaAfter(Weld, first, second), united, 1e-9);
        EXPECT_NEAR(AreaAfter(BO_Intersection, first, second), common, 1e-9);
        EXPECT_NEAR(AreaAfter(BO_Xor, first, second), united - common, 1e-9);
    }
    EXPECT_NEAR(AreaAfter(BO_Difference, {plate}, {box}), 0.75 - underCurve - common, 1e-9);
    EXPECT_NEAR(AreaAfter(BO_Difference, {box}, {plate}), 0.35 - common, 1e-9);
}

TEST(BooleanOperations, ACurveThatCrossesAnEdgeJustBeforeItsCornerCrossesIt) {
    // A plate from (-1,-1) to (2,2) with a square hole from (0,0) to (1,1), and an L-shaped outline whose
    // inner corner lies in the hole at (0, 0.01). The L's curve rises to the hole's left side, ending upright
    // on it at (0, 5e-4); on the way it crosses the hole's bottom edge 4e-8 from the hole's corner, in
    // the direction of the hole's left side within 1.7e-4 radians. It then runs up that side and along the
    // bar at 0.01, so that the weld keeps of the hole a strip 0.01 high below the bar and all above 0.5. The
    // sliver between the curve and the hole's side is some 1e-11.
    const Outline plate = Outline::of(Box{-1, -1, 2, 2});
    const Outline letter = Outline({1.5, 0.5})
                               .lineTo({-0.5, 0.5})
                               .lineTo({-0.5, -0.4})
                               .lineTo({0.06, -0.4})
                               .curveTo({0.02, -0.35}, {0, -0.2}, {0, 5e-4})
                               .lineTo({0, 0.01})
                               .lineTo({1.5, 0.01})
                               .close();
    const double welded = 9 - 0.01 - 0.5;
    // The L's area worked out exactly, the cubic's share as the integral of (x dy - y dx) / 2 along it.
    const double lettersArea = 1.190703;
    const double common = lettersArea - 0.49;
    // Pieces of outline within the coincidence distance are one, which may shift the 5e-4 long stretch where
    // the curve runs into the hole's side by that much.
    const double kSnapped = kCoincidentDistance * 5e-4;
    // The hole's corner is a joint between two of its elements or its seam.
    for (const Outline& hole : {Outline({1, 0}).lineTo({0, 0}).lineTo({0, 1}).lineTo({1, 1}).close(),
                                Outline::of(Box{0, 0, 1, 1}).reversed()}) {
        for (const bool reversed : {false, true}) {
            SCOPED_TRACE(testing::Message() << hole.start().x << " " << reversed);
            const std::vector<Outline> holed{plate, hole}, lettered{letter};
            const std::vector<Outline>& first = reversed ? lettered : holed;
            const std::vector<Outline>& second = reversed ? holed : lettered;
            EXPECT_NEAR(AreaAfter(Weld, first, second), welded, kSnapped);
            EXPECT_NEAR(AreaAfter(BO_Intersection, first, second), common, kSnapped);
            EXPECT_NEAR(AreaAfter(BO_Xor, first, second), welded - common, kSnapped);
        }
        EXPECT_NEAR(AreaAfter(BO_Difference, {plate, hole}, {letter}), 8 - common, kSnapped);
        EXPECT_NEAR(AreaAfter(BO_Difference, {letter}, {plate, hole}), lettersArea - common, kSnapped);
    }
}

TEST(BooleanOperations, ALetterWhoseCounterPassesJustOutsideACornerAgreesWithGeosBesideACopy) {
    // A bold g and a copy moved up 0.4676. The copy's counter comes down to the letter's stem 1.44e-4
    // below the top left corner of the stem, passing the corner 7.4e-9 outside it with a tangent 1.02e-4
    // off the stem's side, towards it: it only touches there, and then runs down the side and leaves it.
    // The tangents alone called it a crossing, and the weld lost the part of the copy's counter above the
    // letter.
    const Outline letter =
        Outline({1.2041015625, 0.919921875})
            .lineTo({1.3515625, 0.919921875})
            .lineTo({1.3515625, 1.0380859375})
            .lineTo({0.8583984375, 1.0380859375})
            .lineTo({0.8583984375, 0.90625})
            .curveTo({0.8291015625, 0.9602864583333334}, {0.78955078125, 1.00048828125},
                     {0.73974609375, 1.02685546875})
            .curveTo({0.68994140625, 1.05322265625}, {0.6285807291666666, 1.06640625},
                     {0.5556640625, 1.06640625})
            .curveTo({0.4085286458333333, 1.06640625}, {0.2928059895833333, 1.0179036458333333},
                     {0.20849609375, 0.9208984375})
            .curveTo({0.12418619791666667, 0.8238932291666666}, {0.08203125, 0.6901041666666666},
                     {0.08203125, 0.51953125})
            .curveTo({0.08203125, 0.349609375}, {0.12418619791666667, 0.2158203125},
                     {0.20849609375, 0.1181640625})
            .curveTo({0.2928059895833333, 0.0205078125}, {0.4085286458333333, -0.0283203125},
                     {0.5556640625, -0.0283203125})
            .curveTo({0.6285807291666666, -0.0283203125}, {0.68994140625, -0.01513671875},
                     {0.73974609375, 0.01123046875})
            .curveTo({0.78955078125, 0.03759765625}, {0.8291015625, 0.07779947916666667},
                     {0.8583984375, 0.1318359375})
            .lineTo({0.8583984375, 0.013671875})
            .curveTo({0.8583984375, -0.11588541666666667}, {0.83642578125, -0.20621744791666666},
                     {0.79248046875, -0.25732421875})
            .curveTo({0.74853515625, -0.3084309895833333}, {0.6731770833333334, -0.333984375},
                     {0.56640625, -0.333984375})
            .curveTo({0.482421875, -0.333984375}, {0.4178059895833333, -0.3173828125},
                     {0.37255859375, -0.2841796875})
            .curveTo({0.3273111979166667, -0.2509765625}, {0.2998046875, -0.2001953125},
                     {0.2900390625, -0.1318359375})
            .lineTo({0.1796875, -0.1318359375})
            .lineTo({0.1796875, -0.3798828125})
            .curveTo({0.2545572916666667, -0.4013671875}, {0.3274739583333333, -0.41748046875},
                     {0.3984375, -0.42822265625})
            .curveTo({0.4694010416666667, -0.43896484375}, {0.5393880208333334, -0.4443359375},
                     {0.6083984375, -0.4443359375})
            .curveTo({0.7978515625, -0.4443359375}, {0.9444986979166666, -0.4044596354166667},
                     {1.04833984375, -0.32470703125})
            .curveTo({1.1521809895833333, -0.24495442708333334}, {1.2041015625, -0.13216145833333334},
                     {1.2041015625, 0.013671875})
            .lineTo({1.2041015625, 0.919921875})
            .close();
    const Outline counter =
        Outline({0.8583984375, 0.5703125})
            .lineTo({0.8583984375, 0.4677734375})
            .curveTo({0.8583984375, 0.3466796875}, {0.8427734375, 0.2591145833333333},
                     {0.8115234375, 0.205078125})
            .curveTo({0.7802734375, 0.15104166666666666}, {0.73046875, 0.1240234375},
                     {0.662109375, 0.1240234375})
            .curveTo({0.5911458333333334, 0.1240234375}, {0.541015625, 0.15266927083333334},
                     {0.51171875, 0.2099609375})
            .curveTo({0.482421875, 0.2672526041666667}, {0.4677734375, 0.3704427083333333},
                     {0.4677734375, 0.51953125})
            .curveTo({0.4677734375, 0.6686197916666666}, {0.4822591145833333, 0.7716471354166666},
                     {0.51123046875, 0.82861328125})
            .curveTo({0.5402018229166666, 0.8855794270833334}, {0.5904947916666666, 0.9140625},
                     {0.662109375, 0.9140625})
            .curveTo({0.73046875, 0.9140625}, {0.7802734375, 0.8870442708333334},
                     {0.8115234375, 0.8330078125})
            .curveTo({0.8427734375, 0.7789713541666666}, {0.8583984375, 0.69140625},
                     {0.8583984375, 0.5703125})
            .close();
    const std::vector<Outline> original{letter, counter};
    std::vector<Outline> moved;
    for (const Outline& outline : original)
        moved.push_back(outline.transformed(Affine::translation({0, 0.46762938263538045})));
    const GeosShape shapeA = ShapeOf(original), shapeB = ShapeOf(moved);
    for (const auto& [name, operation, oracle] : kOperations) {
        const GeoResult<REGLIST> result = operation(RegionsOf(original), RegionsOf(moved));
        ASSERT_TRUE(result) << name << " " << static_cast<int>(result.status());
        EXPECT_TRUE(Matches(ShapeOf(*result), (shapeA.*oracle)(shapeB), shapeA.area() + shapeB.area()))
            << name;
    }
}

TEST(BooleanOperations, ALetterWhoseSerifLeavesTheBaseLineFlatlyAgreesWithGeosBesideACopy) {
    // A bold K, whose right foot leaves the base line at (0.45, 0) by a curve with both control points on
    // it, and a copy moved along the base line so that its base runs on under that curve.
    const Outline letter = Outline({1.68001, -0.095993})
                               .curveTo({1.60001, -0.208008}, {1.558, -0.240005}, {1.49001, -0.240005})
                               .curveTo({1.42, -0.240005}, {1.35001, -0.182007}, {1.29201, -0.076004})
                               .curveTo({1.23401, 0.0319977}, {1.20601, 0.104004}, {1.104, 0.386002})
                               .curveTo({1.062, 0.5}, {1.04001, 0.563995}, {0.992004, 0.692001})
                               .curveTo({1.298, 0.951996}, {1.386, 1.00999}, {1.474, 1.00999})
                               .curveTo({1.51001, 1.00999}, {1.53601, 1.004}, {1.59201, 0.979996})
                               .lineTo({1.666, 1.12801})
                               .curveTo({1.616, 1.148}, {1.59, 1.15401}, {1.554, 1.15401})
                               .curveTo({1.504, 1.15401}, {1.47, 1.142}, {1.422, 1.108})
                               .curveTo({1.392, 1.088}, {1.392, 1.088}, {1.136, 0.882004})
                               .lineTo({0.936005, 0.714005})
                               .curveTo({0.930008, 0.708008}, {0.906006, 0.690002}, {0.872009, 0.664001})
                               .lineTo({0.975998, 1.082})
                               .curveTo({1.034, 1.09801}, {1.05, 1.108}, {1.08, 1.144})
                               .curveTo({0.990005, 1.15001}, {0.945999, 1.15201}, {0.895996, 1.15201})
                               .curveTo({0.738007, 1.15201}, {0.612, 1.13}, {0.524002, 1.088})
                               .curveTo({0.374008, 1.01401}, {0.292007, 0.895996}, {0.292007, 0.751999})
                               .curveTo({0.292007, 0.699997}, {0.300003, 0.667999}, {0.326004, 0.602005})
                               .lineTo({0.490005, 0.671997})
                               .curveTo({0.458008, 0.75}, {0.445999, 0.798004}, {0.445999, 0.862})
                               .curveTo({0.445999, 1.002}, {0.546005, 1.078}, {0.731995, 1.078})
                               .curveTo({0.751999, 1.078}, {0.785995, 1.076}, {0.828003, 1.07201})
                               .lineTo({0.807999, 0.994003})
                               .curveTo({0.688004, 0.494003}, {0.658005, 0.393997}, {0.596008, 0.257996})
                               .curveTo({0.529999, 0.132004}, {0.453995, 0.0800018}, {0.339996, 0.0859985})
                               .lineTo({0.264008, 0.0859985})
                               .lineTo({0.175995, 0})
                               .lineTo({0.449997, 0})
                               .curveTo({0.589996, 0}, {0.598007, 0}, {0.636002, 0.0160065})
                               .curveTo({0.675995, 0.0339966}, {0.720001, 0.0579987}, {0.766006, 0.0859985})
                               .lineTo({0.524002, 0.0859985})
                               .curveTo({0.768005, 0.330002}, {0.800003, 0.382004}, {0.863998, 0.632004})
                               .lineTo({0.878006, 0.587997})
                               .curveTo({0.889999, 0.554001}, {0.889999, 0.552002}, {0.914001, 0.477997})
                               .lineTo({0.949997, 0.358002})
                               .curveTo({1.036, 0.0780029}, {1.09601, -0.0599976}, {1.168, -0.141998})
                               .curveTo({1.256, -0.242004}, {1.37801, -0.294006}, {1.526, -0.294006})
                               .curveTo({1.59201, -0.294006}, {1.62801, -0.287994}, {1.702, -0.259995})
                               .lineTo({1.68001, -0.095993})
                               .close();
    const Outline moved = letter.transformed(Affine::translation({0.0526, 0}));
    const GeosShape a = ShapeOf(std::vector{letter}), b = ShapeOf(std::vector{moved});
    for (const auto& [name, operation, oracle] : kOperations) {
        const GeoResult<REGLIST> result = operation(RegionsOf({letter}), RegionsOf({moved}));
        ASSERT_TRUE(result) << name;
        EXPECT_TRUE(Matches(ShapeOf(*result), (a.*oracle)(b), a.area() + b.area())) << name;
    }
}

TEST(BooleanOperations, CirclesKeepTheirCurves) {
    const GeoResult<REGLIST> common =
        BO_Intersection(RegionsOf({Circle({0, 0})}), RegionsOf({Circle({1, 0})}));
    ASSERT_TRUE(common);
    // Two segments of angle 2π/3 each: 2 (π/3 - √3/4).
    EXPECT_NEAR(FilledArea(*common), 2 * kPi / 3 - std::sqrt(3) / 2, 0.003);
    EXPECT_TRUE(HasCubics(*common));
    const GeoResult<REGLIST> weld = Weld(RegionsOf({Circle({0, 0})}), RegionsOf({Circle({1, 0})}));
    ASSERT_TRUE(weld);
    EXPECT_EQ(weld->size(), 1u);
    EXPECT_NEAR(FilledArea(*weld), 2 * kPi - (2 * kPi / 3 - std::sqrt(3) / 2), 0.003);
    EXPECT_TRUE(HasCubics(*weld));

    // A circle that touches the inside of a larger one.
    const std::vector big{Circle({0, 0}, 2)}, small{Circle({1, 0})};
    const double bigArea = FilledArea(RegionsOf(big)), smallArea = FilledArea(RegionsOf(small));
    EXPECT_NEAR(AreaAfter(Weld, big, small), bigArea, 1e-6);
    EXPECT_NEAR(AreaAfter(BO_Intersection, big, small), smallArea, 1e-6);
    EXPECT_NEAR(AreaAfter(BO_Difference, big, small), bigArea - smallArea, 1e-6);
    EXPECT_NEAR(AreaAfter(BO_Difference, small, big), 0, 1e-6);

    const GeoResult<REGLIST> touching = Weld(RegionsOf({Circle({0, 0})}), RegionsOf({Circle({2, 0})}));
    ASSERT_TRUE(touching);
    EXPECT_EQ(touching->size(), 2u);
    EXPECT_NEAR(FilledArea(*touching), 2 * kPi, 0.003);
}

TEST(BooleanOperations, ShapesThatShareCurvedStretches) {
    // A circle of cubics, and the part of it that its first half of the segments bounds with their chord.
    const Outline circle = Circle({0, 0}).withoutArcs();
    const std::vector<Segment> segments = circle.segments();
    ASSERT_GE(segments.size(), 4u);
    Outline part(circle.start());
    for (std::size_t segment = 0; segment < segments.size() / 2; ++segment)
        part.append(segments[segment]);
    part.close();
    const std::vector whole{circle}, half{part};
    const double wholeArea = FilledArea(RegionsOf(whole)), halfArea = FilledArea(RegionsOf(half));
    for (const bool reversed : {false, true}) {
        const std::vector second{reversed ? part.reversed() : part};
        EXPECT_NEAR(AreaAfter(Weld, whole, second), wholeArea, 1e-6);
        EXPECT_NEAR(AreaAfter(BO_Intersection, whole, second), halfArea, 1e-6);
        EXPECT_NEAR(AreaAfter(BO_Difference, whole, second), wholeArea - halfArea, 1e-6);
        EXPECT_NEAR(AreaAfter(BO_Difference, second, whole), 0, 1e-6);
        EXPECT_NEAR(AreaAfter(BO_Xor, whole, second), wholeArea - halfArea, 1e-6);
    }
}

TEST(BooleanOperations, AnIslandInAHoleIsCutToo) {
    const std::vector frame{Outline::of(Box{0, 0, 10, 10}), Outline::of(Box{2, 2, 8, 8}),
                            Outline::of(Box{4, 4, 6, 6})};
    EXPECT_NEAR(AreaAfter(BO_Difference, frame, {Outline::of(Box{5, 5, 7, 7})}), 67, 1e-9);
    EXPECT_NEAR(AreaAfter(BO_Intersection, frame, {Outline::of(Box{5, 5, 7, 7})}), 1, 1e-9);
    EXPECT_NEAR(AreaAfter(Weld, frame, {Outline::of(Box{5, 5, 7, 7})}), 68 + 3, 1e-9);
    // Wholly inside the hole, or wholly inside the island.
    EXPECT_NEAR(AreaAfter(BO_Difference, frame, {Outline::of(Box{2.5, 2.5, 3, 3})}), 68, 1e-9);
    EXPECT_NEAR(AreaAfter(BO_Difference, frame, {Outline::of(Box{4.5, 4.5, 5, 5})}), 67.75, 1e-9);
    EXPECT_NEAR(AreaAfter(Weld, frame, {Outline::of(Box{2.5, 2.5, 3, 3})}), 68.25, 1e-9);
    EXPECT_NEAR(AreaAfter(BO_Xor, frame, {Outline::of(Box{5, 5, 7, 7})}), 67 + 3, 1e-9);
}

TEST(BooleanOperations, UntouchedHolesStayWithTheirOutlines) {
    // Two plates with a hole each, and a bar that bridges them below the holes.
    const std::vector plates{Outline::of(Box{0, 0, 4, 4}), Outline::of(Box{1, 2, 3, 3}),
                             Outline::of(Box{5, 0, 9, 4}), Outline::of(Box{6, 2, 8, 3})};
    const GeoResult<REGLIST> weld = Weld(RegionsOf(plates), RegionsOf({Outline::of(Box{3, 0.5, 6, 1.5})}));
    ASSERT_TRUE(weld);
    ASSERT_EQ(weld->size(), 1u);
    EXPECT_EQ(weld->front().children.size(), 2u);
    EXPECT_NEAR(FilledArea(*weld), 32 - 4 + 1, 1e-9);

    // The bar cuts the right plate in two below its hole: the hole stays in the upper piece.
    const GeoResult<REGLIST> cut =
        BO_Difference(RegionsOf(plates), RegionsOf({Outline::of(Box{4.5, 0.5, 9.5, 1})}));
    ASSERT_TRUE(cut);
    EXPECT_NEAR(FilledArea(*cut), 32 - 4 - 2, 1e-9);
    for (const RegionNode& region : *cut)
        for (const RegionNode& hole : region.children)
            EXPECT_TRUE(region.box.contains(hole.box));
    EXPECT_TRUE(
        Matches(ShapeOf(*cut), ShapeOf(plates).minus(ShapeOf({Outline::of(Box{4.5, 0.5, 9.5, 1})})), 32));
}

TEST(BooleanOperations, SeparationGivesEveryPieceThatTheOutlinesMarkOff) {
    // The cubics of a unit circle enclose its area to within this, in square inches.
    constexpr double kCubicCircleArea = 2e-3;
    // Unit circles whose centres lie 1 apart meet at 60 degrees either side of the line between them: the
    // lens between them is two segments of 120 degrees.
    const double lens = 2 * (kPi / 3 - std::sqrt(3.0) / 4);
    struct Case {
        const char* name;
        std::vector<Outline> a;
        std::vector<Outline> b;
        std::vector<double> areas;
        double tolerance;
    };
    for (const auto& [name, a, b, areas, tolerance] :
         {Case{"squares", {Outline::of(Box{0, 0, 2, 2})}, {Outline::of(Box{1, 1, 3, 3})}, {1, 3, 3}, 1e-9},
          Case{"circles",
               {Circle({0, 0})},
               {Circle({1, 0})},
               {lens, kPi - lens, kPi - lens},
               kCubicCircleArea},
          Case{"identical circles", {Circle({0, 0})}, {Circle({0, 0})}, {kPi}, kCubicCircleArea},
          // Squares that share a side are two pieces, though what covers them is the same on both sides.
          Case{"squares side by side",
               {Outline::of(Box{0, 0, 1, 1})},
               {Outline::of(Box{1, 0, 2, 1})},
               {1, 1},
               1e-9},
          // The second lies along the first's right side and dips into it: where they overlap is a piece
          // between the rest of each, not a hole in one piece made of both.
          Case{"a shape that dips in from beside",
               {Outline::of(Box{0, 0, 2, 2})},
               {Outline::polygon(std::array<Point, 8>{
                   {{2, 0}, {3, 0}, {3, 2}, {2, 2}, {2, 1.5}, {1.5, 1.5}, {1.5, 0.5}, {2, 0.5}}})},
               {0.5, 2, 3.5},
               1e-9},
          // Apart from the frame's loops, a piece in its hole shows as one compound's island.
          Case{"a square in a frame's hole",
               {Outline::of(Box{0, 0, 4, 4}), Outline::of(Box{1, 1, 3, 3})},
               {Outline::of(Box{1.5, 1.5, 2.5, 2.5})},
               {1, 4, 16},
               1e-9},
          // A bar across a frame and its hole: two ends outside, two pieces over the frame, one in the
          // hole, and what is left of the frame above and below. What is left of the hole is no piece.
          Case{"a bar across a frame",
               {Outline::of(Box{0, 0, 4, 4}), Outline::of(Box{1, 1, 3, 3})},
               {Outline::of(Box{-1, 1.5, 5, 2.5})},
               {1, 1, 1, 1, 2, 5, 5},
               1e-9}}) {
        SCOPED_TRACE(name);
        const GeoResult<REGLIST> loops = Separate(RegionsOf(a), RegionsOf(b));
        ASSERT_TRUE(loops) << static_cast<int>(loops.status());
        std::vector<double> found;
        for (const RegionNode& loop : *loops) {
            EXPECT_TRUE(loop.children.empty()) << "the loops are not nested";
            found.push_back(std::abs(loop.area));
        }
        std::ranges::sort(found);
        ASSERT_EQ(found.size(), areas.size());
        for (std::size_t i = 0; i < areas.size(); ++i)
            EXPECT_NEAR(found[i], areas[i], tolerance) << i;
    }
}

TEST(BooleanOperations, SeparatingANearCopyGivesOnlyPiecesACutterCanCut) {
    // A unit square and a copy of it a little off. A strip between them narrower than half a cutter's step
    // of 0.001 in would have its two sides cut along one line; it goes to the piece it lines, so that what
    // is covered stays the same. A wider strip is a piece. A strip w wide along a side of 1 has a mean width,
    // twice its area over its boundary, of 2w / (2 + 2w).
    const Outline square = Outline::of(Box{0, 0, 1, 1});
    struct Case {
        const char* name;
        Affine copy;
        std::vector<double> areas;
    };
    for (const auto& [name, copy, areas] : {
             Case{"moved 1e-4 in", Affine::translation({1e-4, 0}), {1 + 1e-4}},
             // The strips are L-shaped: the union less the square's own unit.
             Case{
                 "moved 1e-4 in both ways", Affine::translation({1e-4, 1e-4}), {2 - (1 - 1e-4) * (1 - 1e-4)}},
             Case{"moved 4e-4 in, a strip 3.998e-4 in wide", Affine::translation({4e-4, 0}), {1 + 4e-4}},
             Case{"moved 6e-4 in, a strip 5.996e-4 in wide",
                  Affine::translation({6e-4, 0}),
                  {6e-4, 6e-4, 1 - 6e-4}},
             // A ring 2e-4 in wide round the square.
             Case{"scaled by 1.0004 about its centre",
                  Affine::scaling(1.0004, 1.0004, {0.5, 0.5}),
                  {1.0004 * 1.0004}},
             // Not a copy: the second overlaps the first by a strip that one of them takes.
             Case{"beside it, overlapping by 1e-4 in", Affine::translation({1 - 1e-4, 0}), {1 - 1e-4, 1}},
         }) {
        SCOPED_TRACE(name);
        const std::vector<Outline> a{square};
        const std::vector<Outline> b{square.transformed(copy)};
        const GeoResult<REGLIST> loops = Separate(RegionsOf(a), RegionsOf(b));
        ASSERT_TRUE(loops) << static_cast<int>(loops.status());
        std::vector<double> found;
        for (const RegionNode& loop : *loops)
            found.push_back(std::abs(loop.area));
        std::ranges::sort(found);
        ASSERT_EQ(found.size(), areas.size());
        for (std::size_t i = 0; i < areas.size(); ++i)
            EXPECT_NEAR(found[i], areas[i], 1e-9) << i;
        EXPECT_TRUE(Matches(ShapeOf(*loops), ShapeOf(a).united(ShapeOf(b)), 1, 1e-9));
    }
}

TEST(BooleanOperations, SeparationRefusesPiecesThatOneCompoundWouldShowAsHoles) {
    // Filled by the even-odd rule, a loop shared by a ring and the piece in its hole shows that piece as a
    // hole when given once, and cuts it twice when given twice.
    struct Case {
        const char* name;
        std::vector<Outline> a;
        std::vector<Outline> b;
    };
    for (const auto& [name, a, b] :
         {Case{"a circle in a circle", {Circle({0, 0})}, {Circle({0, 0}, 0.5)}},
          Case{"a square in a square", {Outline::of(Box{0, 0, 4, 4})}, {Outline::of(Box{1, 1, 2, 2})}},
          // Shown as a hole, the small square is painted wrongly by less than the slack of the widest
          // coincidence distance, but by more than that of the closest.
          Case{"a small square in a square",
               {Outline::of(Box{0, 0, 2, 2})},
               {Outline::of(Box{1, 1, 1.04, 1.04})}},
          // The hole's copy, turned and grown by a hair, crosses the hole's outline: what lies between them
          // are slivers, and the ring's hole and the piece in it still run together all the way round.
          Case{"a near copy of a ring's hole in it",
               {Outline::of(Box{0, 0, 4, 4}), Outline::of(Box{1, 1, 3, 3}).reversed()},
               {Outline::of(Box{1, 1, 3, 3})
                    .transformed(
                        Affine::rotation(2e-4, {2, 2}).then(Affine::scaling(1.0001, 1.0001, {2, 2})))}}}) {
        SCOPED_TRACE(name);
        const GeoResult<REGLIST> loops = Separate(RegionsOf(a), RegionsOf(b));
        EXPECT_EQ(loops.status(), GEO_PIECEINHOLE);
    }
}

TEST(BooleanOperations, APinholeThatTheOutlinesLeaveIsKept) {
    // The notch in the upper shape's lower edge rises 0.0013 in above the lower shape's top: a triangular
    // pinhole of about 5e-7 sq in is left, small but far wider than any snapping could make it.
    const Outline lower = Outline::of(Box{0, 0, 2, 1});
    const Outline upper = Outline::polygon(std::array<Point, 7>{
        {{0, 0.999}, {0.9993, 0.999}, {1, 1.0013}, {1.0007, 0.999}, {2, 0.999}, {2, 2}, {0, 2}}});
    const GeoResult<REGLIST> weld = Weld(RegionsOf({lower}), RegionsOf({upper}));
    ASSERT_TRUE(weld);
    ASSERT_EQ(weld->size(), 1u);
    EXPECT_EQ(weld->front().children.size(), 1u);
    EXPECT_NEAR(FilledArea(*weld), ShapeOf({lower}).united(ShapeOf({upper})).area(), 1e-9);
}

TEST(BooleanOperations, RegionsWhoseBoxesTouchAreNotIsolated) {
    // The first two abut, the third meets the second at a corner, the fourth lies a hair's breadth off.
    REGLIST regions;
    for (const Box& box : {Box{0, 0, 1, 1}, Box{1, 0, 2, 1}, Box{2, 1, 3, 2}, Box{3 + 1e-9, 1, 4, 2}})
        ListConnect(regions, RegionsOf(box));
    const REGLIST isolated = BO_SplitIsolated(regions);
    ASSERT_EQ(regions.size(), 3u);
    EXPECT_EQ(regions.back().box, (Box{2, 1, 3, 2}));
    ASSERT_EQ(isolated.size(), 1u);
    EXPECT_EQ(isolated.front().box.left, 3 + 1e-9);
}

TEST(BooleanOperations, AHoleThatCrossesItsOutlineIsResolved) {
    // The hole sticks out of the square's right side.
    REGLIST regions = RegionsOf(Box{0, 0, 4, 4});
    ListAppend(regions.front().children, *BO_Link2reg(Outline::of(Box{2, 1, 5, 3}).reversed()));
    ListConnect(regions, RegionsOf(Box{10, 0, 11, 1}));
    const GeoResult<REGLIST> clean = BO_SelfUnionEach(std::move(regions));
    ASSERT_TRUE(clean);
    EXPECT_NEAR(FilledArea(*clean), 16 - 4 + 1, 1e-9);
    EXPECT_TRUE(Matches(ShapeOf(*clean),
                        ShapeOf({Outline::of(Box{0, 0, 4, 4})})
                            .minus(ShapeOf({Outline::of(Box{2, 1, 5, 3})}))
                            .united(ShapeOf({Outline::of(Box{10, 0, 11, 1})})),
                        17, 1e-12));
}

TEST(BooleanOperations, SeededHolesThatCrossTheirOutlinesAreResolvedAsGeosCutsThem) {
    ForSeeds(2000, [](std::mt19937& random) {
        const auto polygons = NearGridPolygons(random);
        if (!polygons)
            return;
        const auto& [outline, hole] = *polygons;
        // A hole apart from its outline, or around it, is no hole of it.
        const double common = ShapeOf({outline}).intersected(ShapeOf({hole})).area();
        if (common < 1e-9 || common > ShapeOf({outline}).area() - 1e-9)
            return;
        REGLIST regions;
        ListAppend(regions, *BO_Link2reg(outline.counterClockwise() ? outline : outline.reversed()));
        ListAppend(regions.front().children, *BO_Link2reg(hole.counterClockwise() ? hole.reversed() : hole));
        const GeoResult<REGLIST> clean = BO_SelfUnionEach(std::move(regions));
        ASSERT_TRUE(clean) << static_cast<int>(clean.status());
        const GeosShape expected = ShapeOf({outline}).minus(ShapeOf({hole}));
        EXPECT_TRUE(Matches(ShapeOf(*clean), expected, ShapeOf({outline}).area()));
    });
}

TEST(BooleanOperations, SeededLettersAgreeWithGeos) {
    // TAVRIX_LETTER_SIZE tries letters of another size, far out on the sheet.
    const char* asked = std::getenv("TAVRIX_LETTER_SIZE");
    const double size = asked ? LeadingNumber<double>(asked).value_or(2) : 2;
    const Point origin = asked ? Point{40, 30} : Point{};
    ForSeeds(200, [&](std::mt19937& random) {
        const std::vector<Outline> a = RandomLetter(random, size, origin);
        const std::vector<Outline> b = RandomLetter(
            random, size, origin + Point{Uniform(random, -0.4, 0.4), Uniform(random, -0.25, 0.25)} * size);
        const GeosShape shapeA = ShapeOf(a), shapeB = ShapeOf(b);
        const double scale = shapeA.area() + shapeB.area();
        for (const auto& [name, operation, oracle] :
             {kOperations[0], kOperations[1], kOperations[2], kOperations[3], kOperations[4], kSeparation}) {
            const GeoResult<REGLIST> result = operation(RegionsOf(a), RegionsOf(b));
            // One compound cannot show a piece that lies in a hole of another, so separation may refuse it.
            if (operation == Separate && Surrounded(shapeA, shapeB) && result.status() == GEO_PIECEINHOLE)
                continue;
            ASSERT_TRUE(result) << name << " " << static_cast<int>(result.status());
            EXPECT_TRUE(Matches(ShapeOf(*result), (shapeA.*oracle)(shapeB), scale)) << name;
        }
    });
}

TEST(BooleanOperations, SeededGridPolygonsAgreeWithGeos) {
    ForSeeds(1000, [](std::mt19937& random) {
        const auto polygons = NearGridPolygons(random);
        if (!polygons)
            return;
        const auto& [a, b] = *polygons;
        const std::vector<Outline> first{a}, second{random() % 2 ? b : b.reversed()};
        const GeosShape shapeA = ShapeOf(first), shapeB = ShapeOf(second);
        for (const auto& [name, operation, oracle] :
             {kOperations[0], kOperations[1], kOperations[2], kOperations[3], kOperations[4], kSeparation}) {
            const GeoResult<REGLIST> result = operation(RegionsOf(first), RegionsOf(second));
            // One compound cannot show a piece that lies in a hole of another, so separation may refuse it.
            if (operation == Separate && Surrounded(shapeA, shapeB) && result.status() == GEO_PIECEINHOLE)
                continue;
            ASSERT_TRUE(result) << name << " " << static_cast<int>(result.status());
            EXPECT_TRUE(Matches(ShapeOf(*result), (shapeA.*oracle)(shapeB), shapeA.area() + shapeB.area()))
                << name;
        }
    });
}

TEST(BooleanOperations, SeededHeapsOfGridPolygonsWeldAsGeosUnitesThem) {
    ForSeeds(1000, [](std::mt19937& random) {
        REGLIST regions;
        GeosShape expected;
        double scale = 0;
        for (int polygon = 0; polygon < 6; ++polygon) {
            const Outline outline = GridPolygon(
                random, {0.25 * static_cast<int>(random() % 9), 0.25 * static_cast<int>(random() % 9)}, 0.25);
            if (!Simple(outline))
                continue;
            const std::vector<Outline> one{random() % 2 ? outline : outline.reversed()};
            ListConnect(regions, RegionsOf(one));
            expected = expected.united(ShapeOf(one));
            scale += ShapeOf(one).area();
        }
        if (regions.empty())
            return;
        const GeoResult<REGLIST> weld = BO_UnionList(std::move(regions));
        ASSERT_TRUE(weld) << static_cast<int>(weld.status());
        EXPECT_TRUE(Matches(ShapeOf(*weld), expected, scale));
    });
}

TEST(BooleanOperations, SeededHeapsOfGridPolygonsHaveInCommonWhatGeosFindsTheirUnionsShare) {
    ForSeeds(500, [](std::mt19937& random) {
        // Two heaps of overlapping polygons, spread so wide that some of them meet none of the other heap.
        std::array<REGLIST, 2> heaps;
        std::array<GeosShape, 2> shapes;
        double scale = 0;
        for (std::size_t heap = 0; heap < 2; ++heap)
            for (int polygon = 0; polygon < 5; ++polygon) {
                const Outline outline = GridPolygon(
                    random, {0.25 * static_cast<int>(random() % 17), 0.25 * static_cast<int>(random() % 9)},
                    0.25);
                if (!Simple(outline))
                    continue;
                const std::vector<Outline> one{outline.counterClockwise() ? outline : outline.reversed()};
                ListConnect(heaps[heap], RegionsOf(one));
                shapes[heap] = shapes[heap].united(ShapeOf(one));
                scale += ShapeOf(one).area();
            }
        const GeoResult<REGLIST> common = BO_CommonOfLists(std::move(heaps[0]), std::move(heaps[1]));
        ASSERT_TRUE(common) << static_cast<int>(common.status());
        EXPECT_TRUE(Matches(ShapeOf(*common), shapes[0].intersected(shapes[1]), scale));
        EXPECT_FALSE(BO_OutlinesCross(*common));
    });
}

TEST(BooleanOperations, PolygonsThatShareACornerAndMeetAtAnEdge) {
    const std::vector a{Outline::polygon(
        std::vector<Point>{{0.75, 0}, {0.25, 1}, {-0.25, 0.25}, {-1, -0.75}, {0, -0.25}, {0.5, -0.25}})};
    const std::vector b{Outline::polygon(std::vector<Point>{{1, 0.25},
                                                            {0.5, 1},
                                                            {0, 1},
                                                            {-1, 1.25},
                                                            {-0.25, 0.25},
                                                            {-0.75, 0},
                                                            {-0.25, -0.5},
                                                            {0.25, -0.25},
                                                            {0.5, 0}})};
    const GeosShape shapeA = ShapeOf(a), shapeB = ShapeOf(b);
    for (const auto& [name, operation, oracle] : kOperations) {
        const GeoResult<REGLIST> result = operation(RegionsOf(a), RegionsOf(b));
        ASSERT_TRUE(result) << name;
        EXPECT_TRUE(Matches(ShapeOf(*result), (shapeA.*oracle)(shapeB), 1, 1e-12)) << name;
    }
}

TEST(BooleanOperations, AnOutlineThatTouchesItselfOnTheOtherOutlineIsWeldedAsGeosUnitesThem) {
    // The first outline of each pair passes one point twice, and the second's outline passes that point too:
    // along an edge, where the weld must keep the two passes in the order in which the edge crosses them, or
    // at a corner, where both meet the second outline at one place and it must still come whole.
    struct Case {
        std::vector<Point> pinched;
        std::vector<Point> other;
    };
    const Case cases[] = {
        {{{1.18182, 0.704545},
          {0.5, 0.25},
          {0.75, -0.25},
          {2, -1.25},
          {2.75, -1.25},
          {2.75, 0.25},
          {1.75, 1.25},
          {3, 2},
          {1.25, 2.75},
          {1.5, 1.5},
          {0.75, 2.25},
          {-1, 0.75},
          {0, 0},
          {0.5, -0.75},
          {0.5, 0.25},
          {0.5, 0.5},
          {1.35714, 1.14286}},
         {{1.5, 1.5}, {0, 1.75}, {-0.5, 0.5}, {1.5, 0}}},
        {{{2.25, 1.75},
          {1, 2.5},
          {-1, 2.5},
          {-0.75, 0.25},
          {0.75, -1.25},
          {1.5, -0.25},
          {2, 0},
          {1.5, 0.25},
          {1.47414, 0.293103},
          {1.51471, 0.323529},
          {2, 0},
          {3, 0.25},
          {3, 1.75}},
         {{1.5, 0.5},
          {2, 1.5},
          {1.25, 1.25},
          {0.5, 1.75},
          {0.25, 1},
          {1, 0.5},
          {1, 0.25},
          {0.75, -1},
          {1.5, 0},
          {2, 0}}},
    };
    for (const Case& one : cases) {
        const Outline pinched = Outline::polygon(one.pinched);
        const Outline other = Outline::polygon(one.other);
        const GeosShape expected = ShapeOf({pinched}).united(ShapeOf({other}));
        for (const bool reversed : {false, true}) {
            REGLIST regions = RegionsOf(std::vector{reversed ? other : pinched});
            ListConnect(regions, RegionsOf(std::vector{reversed ? pinched : other}));
            const GeoResult<REGLIST> weld = BO_UnionList(std::move(regions));
            ASSERT_TRUE(weld);
            EXPECT_TRUE(Matches(ShapeOf(*weld), expected, expected.area())) << reversed;
        }
    }
}

TEST(BooleanOperations, ThreeOutlinesThroughOnePointAreWeldedAsGeosUnitesThem) {
    // The first two touch at (0.75, 0), a corner of the first on an edge of the second, and an edge of the
    // region that is welded to them passes there too, so it meets both at one place of its own.
    const Outline first = Outline::polygon(std::vector<Point>{{1.03571, 0.0714286},
                                                              {1.25, -0.25},
                                                              {1.75, -0.5},
                                                              {2.25, -0.25},
                                                              {2.25, 0},
                                                              {2.75, 0.25},
                                                              {2.75, 1},
                                                              {1.5, 1},
                                                              {1, 2.75},
                                                              {-0.5, 1.75},
                                                              {0.5, 0.75},
                                                              {0.519231, 0.807692},
                                                              {0.75, 0}});
    const Outline second = Outline::polygon(std::vector<Point>{{1, 0}, {0.5, 0}, {0.5, -1.25}});
    const Outline welded = Outline::polygon(
        std::vector<Point>{{1.75, 0.25}, {1.25, 0.25}, {1, 0.25}, {0.25, -0.5}, {1.25, -1.25}, {2.5, -0.75}});
    REGLIST list = RegionsOf(std::vector{first});
    ListConnect(list, RegionsOf(std::vector{second}));
    ListConnect(list, RegionsOf(std::vector{welded}));
    const GeoResult<REGLIST> weld = BO_UnionList(std::move(list));
    ASSERT_TRUE(weld);
    const GeosShape expected = ShapeOf({first}).united(ShapeOf({second})).united(ShapeOf({welded}));
    EXPECT_TRUE(Matches(ShapeOf(*weld), expected, expected.area()));
}

TEST(BooleanOperations, SeededRowsOfLettersWeldAsGeosUnitesThem) {
    // In seed 48 a part of one letter lies wholly inside another.
    ForSeeds(60, [](std::mt19937& random) {
        REGLIST regions;
        GeosShape expected;
        double scale = 0;
        double x = 0;
        for (int letter = 0; letter < 6; ++letter) {
            const std::vector<Outline> outlines = RandomLetter(random, 2, {x, Uniform(random, -0.2, 0.2)});
            x += Uniform(random, 0.5, 1.2);
            ListConnect(regions, RegionsOf(outlines));
            expected = expected.united(ShapeOf(outlines));
            scale += ShapeOf(outlines).area();
        }
        const GeoResult<REGLIST> weld = BO_UnionList(std::move(regions));
        ASSERT_TRUE(weld) << static_cast<int>(weld.status());
        EXPECT_TRUE(Matches(ShapeOf(*weld), expected, scale));
    });
}

}  // namespace
}  // namespace tavrix::test
