#include "boolean/regions/region.h"
#include "boolean/regions/region_tree.h"
#include "offset/kerning/glyph_gap.h"
#include "offset/kerning/word_kerning.h"
#include "offset/offset_checks.h"
#include "support/drawing.h"
#include "tavcore/colors.h"
#include "tavcore/document.h"
#include "tavcore/maths.h"

namespace tavrix::test {
namespace {

REGLIST Glyph(const std::vector<Outline>& outlines) {
    REGLIST regions = RegionsByDirection(outlines);
    BO_OrientByNesting(regions);
    return regions;
}

REGLIST Square(double left) {
    return Glyph({Outline::of(Box{left, 0, left + 1, 1})});
}

REGLIST Circle(Point centre) {
    return Glyph({OutlineOf(EllipseRecord{centre, 1, 1})});
}

TEST(WordKerning, TwoSquaresByEachType) {
    // Touching takes the gap of 0.1 away; optical spacing gives back 0.12 of the spacing, as the bands
    // beside the gap are all ink, scaled by the type; overlapping goes a tenth of the width further.
    struct Case {
        KernType type;
        double kern;
        double factor;
    };
    const std::vector<REGLIST> glyphs{Square(0), Square(1.1)};
    for (const auto [type, kern, factor] :
         {Case{KernType::None, 0, 1}, Case{KernType::OpticalWide, 0.14, 2}, Case{KernType::Optical, 0.02, 1},
          Case{KernType::OpticalNarrow, -0.04, 0.5}, Case{KernType::Touching, -0.1, 0.3},
          Case{KernType::Overlapping, -0.2, 0.2}}) {
        SCOPED_TRACE(static_cast<int>(type));
        const GeoResult<std::vector<double>> kerns = BO_KernGlyphs(glyphs, 1, type);
        ASSERT_TRUE(kerns);
        ASSERT_EQ(kerns->size(), 1u);
        EXPECT_NEAR((*kerns)[0], kern, 1e-9);
        EXPECT_EQ(BO_KernValueFactor(type), factor);
    }
}

TEST(WordKerning, CurvesAndInterlockingShapesTouch) {
    // Unit circles 2.3 apart leave a gap of 0.3 on their common level.
    const std::vector<REGLIST> circles{Circle({0, 0}), Circle({2.3, 0})};
    const auto kerns = BO_KernGlyphs(circles, 1, KernType::Touching);
    ASSERT_TRUE(kerns);
    EXPECT_NEAR((*kerns)[0], -0.3, 1e-3);

    // An L and a square tucked over its foot: the square may go back until it meets the stem.
    const std::vector<Point> ell{{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 4}, {0, 4}, {0, 0}};
    const std::vector<REGLIST> tucked{Glyph({Outline::polygon(ell)}), Glyph({Outline::of(Box{2, 2, 3, 3})})};
    const auto interlocked = BO_KernGlyphs(tucked, 1, KernType::Touching);
    ASSERT_TRUE(interlocked);
    EXPECT_NEAR((*interlocked)[0], -1, 1e-9);
}

TEST(WordKerning, AGapOnACurveIsMeasuredWhereTheCurveIs) {
    // The top right corner of a square, (1, h), faces a glyph whose left side slants across that height and
    // draws back to the right below it, so the square touches it with its corner. A slanting side's
    // flattening lies off it along the level by the flattening's tolerance over the slant's sine, and a
    // point taken at a parameter interpolated along a chord lies at another height.
    //
    // A parabola from (4, 2) by way of the control (0, 1.6) down to (4, 0), which a cubic draws exactly.
    const REGLIST parabola = Glyph({Outline({4, 0})
                                        .lineTo({5, 0})
                                        .lineTo({5, 2})
                                        .lineTo({4, 2})
                                        .curveTo({4.0 / 3, 5.2 / 3}, {4.0 / 3, 3.2 / 3}, {4, 0})
                                        .close()});
    // A straight side from (1.5, 1.5) down to (2, 0), x = 2 - y / 3, whose parameter runs unevenly.
    const Point top{1.5, 1.5};
    const Point foot{2, 0};
    const REGLIST wedge = Glyph({Outline(foot)
                                     .lineTo({3, 0})
                                     .lineTo({3, 1.5})
                                     .lineTo(top)
                                     .curveTo(top + (foot - top) * 0.05, top + (foot - top) * 0.1, foot)
                                     .close()});
    struct Case {
        double height;
        const REGLIST& second;
        double gap;
    };
    // On the parabola y = 2 - 0.8t - 1.2t^2 and x = 4(1 - t)^2 + 4t^2.
    const auto parabolaGap = [](double y) {
        const double t = (std::sqrt(0.64 + 4.8 * (2 - y)) - 0.8) / 2.4;
        return 4 * (1 - t) * (1 - t) + 4 * t * t - 1;
    };
    for (const auto& [height, second, gap] :
         {Case{0.3, parabola, parabolaGap(0.3)}, Case{0.6, parabola, parabolaGap(0.6)},
          Case{1, parabola, parabolaGap(1)}, Case{1, wedge, 1 - 1.0 / 3}}) {
        SCOPED_TRACE(height);
        const std::vector<REGLIST> glyphs{Glyph({Outline::of(Box{0, 0, 1, height})}), second};
        const auto kerns = BO_KernGlyphs(glyphs, 1, KernType::Touching);
        ASSERT_TRUE(kerns);
        EXPECT_NEAR((*kerns)[0], -gap, 1e-9);
    }
}

TEST(WordKerning, GlyphsWithoutCommonHeightCloseTheirBoxes) {
    // A dot beside a raised bar shares no height: the kern closes the gap between their boxes.
    const std::vector<REGLIST> glyphs{Glyph({Outline::of(Box{0, 0, 1, 1})}),
                                      Glyph({Outline::of(Box{1.5, 2, 2.5, 3})})};
    const auto kerns = BO_KernGlyphs(glyphs, 1, KernType::Touching);
    ASSERT_TRUE(kerns);
    EXPECT_NEAR((*kerns)[0], -0.5, 1e-9);
}

TEST(WordKerning, AThirdGlyphStopsAtTheFirst) {
    // A tall bar, a low dot, and a glyph whose top reaches back over the dot: moved up to the dot, which
    // only its foot meets, it would run 0.6 into the bar, so it stops where it meets the bar.
    const std::vector<Point> overhang{{2.8, 0}, {3, 0}, {3, 3}, {1.9, 3}, {1.9, 1}, {2.8, 1}, {2.8, 0}};
    const std::vector<REGLIST> glyphs{Glyph({Outline::of(Box{0, 0, 1, 3})}),
                                      Glyph({Outline::of(Box{1.5, 0, 1.8, 0.3})}),
                                      Glyph({Outline::polygon(overhang)})};
    const auto kerns = BO_KernGlyphs(glyphs, 1, KernType::Touching);
    ASSERT_TRUE(kerns);
    ASSERT_EQ(kerns->size(), 2u);
    EXPECT_NEAR((*kerns)[0], -0.5, 1e-9);
    // The overhang is 0.9 from the bar, of which the dot's move takes 0.5.
    EXPECT_NEAR((*kerns)[1], -0.4, 1e-9);
}

TEST(WordKerning, OneLetterAndEmptyCharacters) {
    StartDocument();
    const EntityHandle square =
        CreatePathsObj(CurrentLayer(), {Outline::of(Box{0, 0, 1, 1})}, Pattern::Filled);
    const auto one = KernOneWord(std::vector{square}, 1, KernType::Touching, 2);
    ASSERT_TRUE(one);
    EXPECT_TRUE(one->kerns.empty());
    EXPECT_NEAR(one->value, 0.6, 1e-12);

    const std::vector<REGLIST> withEmpty{Square(0), REGLIST()};
    EXPECT_EQ(BO_KernGlyphs(withEmpty, 1, KernType::Optical).status(), GEO_EMPTY);
}

TEST(SegmentGap, LevelDistanceBetweenSegmentsThatShareAHeight) {
    struct Case {
        Line first;
        Line second;
        std::optional<double> gap;
    };
    for (const auto& [first, second, gap] : {
             Case{{{0, 0}, {0, 1}}, {{1, 0}, {1, 1}}, 1.0}, Case{{{0, 0}, {0, 1}}, {{2, 0.5}, {1, 1.5}}, 1.5},
             Case{{{0, 0}, {1, 1}}, {{0, 1}, {1, 0}}, std::nullopt},  // They cross.
             Case{{{0, 0}, {0, 1}}, {{1, 2}, {1, 3}}, std::nullopt},  // No common height.
         }) {
        const std::optional<GlyphGap> found = BO_SegmentGap(first, second);
        ASSERT_EQ(found.has_value(), gap.has_value());
        if (gap) {
            EXPECT_NEAR(found->gap, *gap, 1e-12);
        }
    }
}

TEST(WordKerning, SeededLetterPairsTouchAsGeosSeesThem) {
    // The kern that makes two letters touch closes their smallest level gap: moved by a little less, the
    // second letter does not run into the first, and the points where the gap was measured lie on the two
    // outlines at one height, so moved by the kern the letters do meet. Moved further, they need not share
    // an area: the foot of an accent may stand on the top of a letter and pass over it.
    ForSeeds(12, [](std::mt19937& random) {
        const std::vector<Outline> first = RandomLetter(random, 2);
        const std::vector<Outline> second = RandomLetter(random, 2, {2.2, 0});
        const GeosShape a = ShapeOf(first);
        const GeosShape b = ShapeOf(second);
        const std::vector<REGLIST> glyphs{Glyph(first), Glyph(second)};
        if (glyphs[0].empty() || glyphs[1].empty())
            return;
        const std::optional<GlyphGap> gap = BO_GlyphGap(glyphs[0], glyphs[1], 5e-4);
        if (!gap)
            return;
        const auto kerns = BO_KernGlyphs(glyphs, 1, KernType::Touching);
        ASSERT_TRUE(kerns);
        std::vector<Outline> moved;
        for (const Outline& outline : second)
            moved.push_back(outline.transformed(Affine::translation({(*kerns)[0] + 0.002, 0})));
        EXPECT_LT(a.intersected(ShapeOf(moved)).area(), 1e-9);

        EXPECT_NEAR((*kerns)[0], gap->onFirst.x - gap->onSecond.x, 1e-12);
        EXPECT_NEAR(gap->onFirst.y, gap->onSecond.y, 1e-9);
        EXPECT_LT(a.boundary().distance(gap->onFirst), kOracleFlatness);
        EXPECT_LT(b.boundary().distance(gap->onSecond), kOracleFlatness);
    });
}

}  // namespace
}  // namespace tavrix::test
