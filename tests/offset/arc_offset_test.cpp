#include "offset/arcs/cubic_fit.h"
#include "offset/arcs/entity_offset.h"
#include "offset/offset_checks.h"
#include "support/drawing.h"
#include "support/paths.h"
#include "tavcore/arc_fit.h"
#include "tavcore/colors.h"
#include "tavcore/document.h"
#include "tavcore/maths.h"
#include "tavcore/selection.h"

namespace tavrix::test {
namespace {

using enum OutlineSide;

class ArcOffset : public testing::Test {
protected:
    ArcOffset() { StartDocument(); }

    /// The outlines that offsetting an object adds to the drawing.
    static std::vector<Outline> offsetOf(EntityHandle object, const OutlineOffset& offset) {
        const std::size_t before = AllObjects().size();
        EXPECT_EQ(OffsetEntity(object, CurrentLayer(), offset), GEO_OK);
        const std::vector<EntityHandle> objects = AllObjects();
        std::vector<Outline> outlines;
        for (const EntityHandle added : std::span(objects).subspan(before))
            ForEachOutline(added, [&](const Outline& outline) { outlines.push_back(outline); });
        return outlines;
    }

    static double areaOfOffset(const Outline& outline, const OutlineOffset& offset) {
        return ShapeOf(offsetOf(CreateObj(CurrentLayer(), outline), offset)).area();
    }

    /// Offsets one outline by itself, so that its results can be compared alone, and compares them with
    /// what its edges sweep. GEOS's buffer of a whole outline simplifies it first, and grown far it can
    /// fill in a notch of the offset, such as where a stem's offset meets a serif's, beyond the distance.
    static void expectAgreesWithGeos(const Outline& outline, double distance, OutlineSide side) {
        const std::vector<Outline> result =
            offsetOf(CreateObj(CurrentLayer(), outline), {.distance = distance, .side = side});
        const GeosShape source = ShapeOf(std::vector{outline});
        EXPECT_LT(WorstMiss(RegionsByDirection(result), source, distance), 0.025);
        EXPECT_TRUE(SameShape(ShapeOf(result), source.sweptRound(side == Outside ? distance : -distance),
                              0.025, 0.001));
    }
};

TEST(CubicToArcs, FollowsLoopsCuspsAndInflectionsWithinTheTolerance) {
    for (const Cubic& curve :
         {Cubic{{0, 0}, {3, 2}, {-3, 2}, {0, 0}}, Cubic{{0, 0}, {3, 3}, {0, 3}, {3, 0}},
          Cubic{{0, 0}, {30, 10}, {30, -10}, {60, 0}}, Cubic{{0, 0}, {0, 0}, {1, 1}, {1, 1}}}) {
        Outline arcs(curve.start);
        for (const PathNodeRecord& node : CubicToArcElements(curve, 0.002))
            arcs.append(node);
        EXPECT_LE(arcs.segmentCount(), 100u);
        EXPECT_EQ(arcs.end(), curve.end);
        EXPECT_LT(GeosShape::polyline(arcs.flattened(1e-4))
                      .hausdorffDistance(GeosShape::polyline(Outline::of(curve).flattened(1e-4))),
                  0.002);
    }
}

TEST(CubicFit, AJogIsNotStraightenedButAStraightRunIs) {
    const ElementChain jog{Line{{0, 0}, {10, 0}}, Line{{10, 0}, {20, 1}}, Line{{20, 1}, {30, 1}}};
    EXPECT_FALSE(ZOQ_ArcToBezierAndMerge(jog, 0.01));
    EXPECT_EQ(ZOQ_ChainToCubics(jog, 0.01).size(), 3u);

    ElementChain straight;
    for (double x = 0; x < 17; ++x)
        straight.emplace_back(Line{{x, 0}, {x + 1, 0}});
    const PathRecord fitted = ZOQ_ChainToCubics(straight, 0.01);
    ASSERT_EQ(fitted.size(), 2u);
    EXPECT_EQ(fitted.front(), Element(LineAsCubic({{0, 0}, {16, 0}})));
}

TEST(CubicFit, ALongLineIntoASlightBendLeavesNoWhisker) {
    // From the band of a stroke beside a letter's stem: a line 2.48 inches down, then an arc of 1.9 degrees
    // that it runs smoothly into. The run's ends are all but parallel, and the cubic through its middle
    // used to pass the checks at the elements' middles and ends while it ran 0.17 inch up past the line's
    // top and back.
    constexpr double kTolerance = 0.0032;
    const Point top{1.4053803088510612, 4.89988562567894};
    const Point foot{1.4053803088510612, 2.4186769407734388};
    const Arc bend{{1.4374998018221736, 2.4176059649011226},
                   0.032137343045753199,
                   3.108261516058382,
                   0.033352537408495087};
    const ElementChain chain{Line{top, foot}, ArcElement::between(foot, bend, bend.at(1))};
    Box reach = chain.front().box();
    reach.add(chain.back().box());
    const PathRecord fitted = ZOQ_ChainToCubics(chain, kTolerance);
    EXPECT_EQ(fitted.elements().back().end(), bend.at(1));
    for (const Element& element : fitted.elements())
        EXPECT_TRUE(reach.grown(kTolerance).contains(element.box())) << element.box().top;
}

TEST(CubicFit, AHairOfAPieceAfterALongArcDoesNotSwingTheCubicOut) {
    // Where a circle crosses its near copy, the contour runs along one circle's arc for about four inches and
    // then along a third of a thousandth of the other's, a few degrees off. A cubic that took its end
    // direction from that piece met the checks at the arc's middle and end and swung 0.02 inch out
    // between them.
    struct Case {
        double sweepDegrees;  ///< of the long arc, counter-clockwise
        double offDegrees;    ///< the short piece's turn from the arc's end direction
        bool pieceIsArc;
    };
    constexpr double kTolerance = 0.001;
    constexpr double kArcLength = 3.96;
    constexpr double kPieceLength = 3.3e-4;
    // The fit holds each point within the tolerance in x and in y; both together reach this far.
    const double reach = std::sqrt(2.0) * kTolerance;
    for (const auto [sweepDegrees, offDegrees, pieceIsArc] :
         {Case{60, 3.5, false}, Case{60, -3.5, false}, Case{90, 3.5, true}, Case{30, -6, false},
          Case{45, 7, true}}) {
        const double sweep = DegToRad(sweepDegrees);
        const Arc arc{{2, 3}, kArcLength / sweep, DegToRad(-20), sweep};
        const Point joint = arc.at(1);
        const double heading = arc.startAngle + sweep + kPi / 2 + DegToRad(offDegrees);
        const Point pieceEnd = joint + Direction(heading) * kPieceLength;
        ElementChain chain{ArcElement::of(arc)};
        if (pieceIsArc) {
            // A tight arc of the other circle, leaving along `heading` and turning the same way.
            constexpr double kPieceRadius = 0.05;
            const double pieceSweep = kPieceLength / kPieceRadius;
            const Point centre = joint + Direction(heading + kPi / 2) * kPieceRadius;
            const Arc piece{centre, kPieceRadius, heading - kPi / 2, pieceSweep};
            chain.emplace_back(ArcElement::between(joint, piece, piece.at(1)));
        } else {
            chain.emplace_back(Line{joint, pieceEnd});
        }
        const PathRecord run(chain);
        const PathRecord fitted = ZOQ_ChainToCubics(chain, kTolerance);
        EXPECT_EQ(fitted.elements().back().end(), chain.back().end());
        EXPECT_LE(GeosShape::polyline(FinePolyline(fitted))
                      .hausdorffDistance(GeosShape::polyline(FinePolyline(run))),
                  reach)
            << sweepDegrees << " degrees, then " << offDegrees;
    }

    // The cubic of a quarter circle runs at most 0.0073 of the radius ahead of or behind the arc at a like
    // share of their lengths, and 2.7e-4 of it off the arc, so four pieces of a circle of 0.1 inch still
    // make one cubic.
    constexpr double kRadius = 0.1;
    ElementChain quarter;
    for (int piece = 0; piece < 4; ++piece)
        quarter.emplace_back(ArcElement::of({{0, 0}, kRadius, piece * kPi / 8, kPi / 8}));
    EXPECT_EQ(ZOQ_ChainToCubics(quarter, kTolerance).size(), 1u);
}

TEST_F(ArcOffset, SidesMeanInsideAndOutsideWhicheverWayAPathRuns) {
    // The repeated corner is a line of no length.
    const Outline square = Outline::polygon(std::vector<Point>{{0, 0}, {2, 0}, {2, 0}, {2, 2}, {0, 2}});
    for (const Outline& outline : {square, square.reversed()}) {
        EXPECT_NEAR(areaOfOffset(outline, {.distance = 0.5, .join = JointKind::Mitre}), 9, 1e-6);
        EXPECT_NEAR(areaOfOffset(outline, {.distance = 0.5, .join = JointKind::Bevel}), 8.5, 1e-6);
        EXPECT_NEAR(areaOfOffset(outline, {.distance = 0.5, .side = Inside}), 1, 1e-6);
        EXPECT_EQ(areaOfOffset(outline, {.distance = 1.5, .side = Inside}), 0);
    }
    const std::vector<Outline> rings =
        offsetOf(CreateObj(CurrentLayer(), square), {.distance = 0.5, .rings = 3});
    ASSERT_EQ(rings.size(), 3u);
    EXPECT_NEAR(rings.back().box().right, 3.5, 1e-6);
}

TEST_F(ArcOffset, SharpCornersAreBevelledAndOpenPathsCapped) {
    const Outline spike = Outline::polygon(std::vector<Point>{{0, -1}, {10, 0}, {0, 1}});
    const EntityHandle path = CreateObj(CurrentLayer(), spike);
    EXPECT_LT(offsetOf(path, {.distance = 0.1, .join = JointKind::Mitre}).front().box().right, 10.1);

    const Outline line = Outline({0, 0}).lineTo({2, 0});
    EXPECT_NEAR(areaOfOffset(line, {.distance = 0.25}), 1, 1e-6);
    EXPECT_NEAR(areaOfOffset(line, {.distance = 0.25, .cap = CapKind::Round}), 1 + kPi / 16, 1e-4);
    EXPECT_NEAR(areaOfOffset(line, {.distance = 0.25, .cap = CapKind::Square}), 1.25, 1e-6);

    Outline zigzag({0, 0});
    for (int i = 1; i <= 40; ++i)
        zigzag.lineTo({static_cast<double>(i), static_cast<double>(i % 2)});
    const GeosShape expected = GeosShape::polyline(zigzag.flattened(1)).buffered(0.2);
    EXPECT_NEAR(areaOfOffset(zigzag, {.distance = 0.2, .cap = CapKind::Round}), expected.area(), 0.01);
}

TEST_F(ArcOffset, AHairWhoseFootIsBelowAMicroInchGrowsWhereverItLies) {
    // The foot is too short to be offset and is left out of the source; the hair must still grow, not
    // vanish for taking its sides as the outline of a shrinking loop.
    struct Case {
        double foot;
        Point root;
    };
    constexpr double kDistance = 0.015;
    const Point along{-1.0, -1.1};
    for (const auto [foot, root] : {Case{8e-7, {1.12, 1.13}}, Case{3e-7, {1.12, 1.13}}, Case{8e-7, {-14, 23}},
                                    Case{2e-6, {1.12, 1.13}}}) {
        const Point side = LeftNormal(along / Length(along)) * foot;
        const Outline hair = Outline::polygon(std::vector<Point>{root, root + along, root + side});
        const double expected = ShapeOf({hair}).buffered(kDistance, GeosShape::Join::Bevel).area();
        // A foot that is left out is cut straight across, where GEOS moves it out and bevels its two
        // square corners: that gives up the foot's strip and two half squares of the distance, in square
        // inches, and a thousandth of that for rounding.
        const double footShare = 1.001 * kDistance * (foot + kDistance);
        for (const Outline& outline : {hair, hair.reversed()})
            EXPECT_NEAR(areaOfOffset(outline, {.distance = kDistance, .join = JointKind::Bevel}), expected,
                        footShare)
                << foot << " at " << root.x;
    }
}

TEST_F(ArcOffset, ArcNodesAreOffsetToo) {
    const Outline halfDisc = Outline({1, 0}).arcTo({{0, 0}, 1, 0, kPi}).close();
    EXPECT_NEAR(areaOfOffset(halfDisc, {.distance = 0.1}), kPi / 2 + 0.1 * (kPi + 2) + kPi * 0.01, 0.002);
}

TEST_F(ArcOffset, ARefusedResultLeavesTheDrawingAsItWas) {
    const EntityHandle letter =
        CreateCompoundObj(CurrentLayer(), LetterOutlines(GlyphFont::DejaVuSans, 'B', 2), Pattern::Filled);
    const auto before = StoreState();
    EXPECT_TRUE(Failed(OffsetEntity(letter, EntityHandle::None, {.distance = 0.1})));
    EXPECT_TRUE(Failed(OffsetEntity(letter, CurrentLayer(), {.distance = std::nan("")})));
    EXPECT_EQ(StoreState(), before);
}

TEST_F(ArcOffset, TheSelectionIsOffsetIntoOneUnitedCompound) {
    for (const double x : {0.0, 1.5})
        AddToSelection(CreateObj(CurrentLayer(), Outline::of(Box{x, 0, x + 1, 1})));
    ASSERT_EQ(OffsetSelectionOutlines(CurrentLayer(), {.distance = -0.5, .join = JointKind::Mitre}, true),
              GEO_OK);
    EXPECT_EQ(ObjOutlines(AllObjects().back()).size(), 1u);
    EXPECT_NEAR(AreaOf(AllObjects().back()), 3.5 * 2, 1e-6);
}

TEST_F(ArcOffset, LettersAgreeWithGeos) {
    for (const char letter : std::string("B8e@S")) {
        for (const double distance : {0.05, 0.25}) {
            for (const OutlineSide side : {Outside, Inside}) {
                SCOPED_TRACE(std::string(1, letter) + " " + std::to_string(distance));
                for (const Outline& outline :
                     LetterOutlines(GlyphFont::DejaVuSans, static_cast<char32_t>(letter), 4))
                    expectAgreesWithGeos(outline, distance, side);
            }
        }
    }
}

TEST_F(ArcOffset, SeededLettersAgreeWithGeos) {
    ForSeeds(20, [](std::mt19937& random) {
        const double size = Uniform(random, 2, 12);
        const std::vector<Outline> letter = RandomLetter(random, size);
        const bool grows = random() % 2;
        const double distance = size * Uniform(random, 0.003, grows ? 0.2 : 0.06);
        for (const Outline& outline : letter)
            expectAgreesWithGeos(outline, distance, grows ? Outside : Inside);
    });
}

TEST_F(ArcOffset, LettersGrownFarPastTheirNotchesAgreeWithWhatTheirEdgesSweep) {
    // Grown by a tenth to a fifth of their size, the Chancery I's stem beside its foot serif, the DejaVu Q's
    // tail where it leaves the bowl and the Nimbus n's arch where it leaves the stem leave a notch in the
    // offset, which GEOS's buffer of the whole outline fills in by 0.025, 0.079 and 0.056 sq in beyond what
    // the edges sweep.
    struct Case {
        GlyphFont font;
        char32_t letter;
        double size;
        double distance;
    };
    for (const auto [font, letter, size, distance] :
         {Case{GlyphFont::Chancery, U'I', 11.615585, 1.157402},
          Case{GlyphFont::DejaVuSans, U'Q', 9.43659, 1.770996},
          Case{GlyphFont::NimbusRoman, U'n', 11.3358, 2.220738}}) {
        SCOPED_TRACE(static_cast<char>(letter));
        for (const Outline& outline : LetterOutlines(font, letter, size))
            expectAgreesWithGeos(outline, distance, Outside);
    }
}

}  // namespace
}  // namespace tavrix::test
