/*
 * Casts the shadow of several overlapping solids and compares it with the answer GEOS gives for
 * the same shapes. SolidsOf hands the objects over without uniting them, so their overlaps reach
 * BO_ShadowOfGroup, while the expected shape starts from their union. The shadow is copied, united
 * and then compared by the area it covers, so the number of pieces it comes in does not matter.
 */
#include "boolean/boolean_checks.h"
#include "boolean/shadow/drop_shadow.h"
#include "offset/tracing/raw_outline.h"
#include "support/lettering.h"

namespace tavrix::test {
namespace {

/// Each object by itself, nested and oriented, side by side as the command hands a colour group over.
REGLIST SolidsOf(const std::vector<std::vector<Outline>>& objects) {
    REGLIST solids;
    for (const std::vector<Outline>& object : objects)
        ListConnect(solids, RegionsOf(object));
    return solids;
}

TEST(DropShadow, AStackedCopyCastsTheShadowOfOne) {
    const std::vector<Outline> frame{Outline::of(Box{0, 0, 4, 4}), Outline::of(Box{1, 1, 3, 3})};
    const std::vector<Outline> letter = LetterOutlines(GlyphFont::DejaVuSans, U'b', 1.25);
    // The nudge leaves slivers no wider than about 2.2e-5 between the two letters' outlines, which
    // are close but not equal.
    std::vector<Outline> nudged = letter;
    for (Outline& outline : nudged)
        outline = outline.transformed(Affine::translation({1e-5, -2e-5}));
    struct Case {
        const char* name;
        std::vector<std::vector<Outline>> objects;
    };
    const std::vector<Case> cases{
        {"a frame and its copy where it stands", {frame, frame}},
        {"a letter with a counter and its copy", {letter, letter}},
        {"a letter and a copy nudged by a hundred-thousandth", {letter, nudged}},
    };
    const DropShadowParams params{.dx = 0.3, .dy = -0.2, .type = ShadowType::Behind, .depth = 0};
    for (const auto& [name, objects] : cases) {
        SCOPED_TRACE(name);
        GeosShape objectsShape;
        for (const std::vector<Outline>& object : objects)
            objectsShape = objectsShape.united(ShapeOf(object));
        // For the frame, the moved copy shows 16 - 3.7 * 3.8 = 1.94 outside and 4 - 1.7 * 1.8 =
        // 0.94 within the hole, 2.88 in all. A second frame in the same place must not change
        // that.
        const GeosShape expected = objectsShape.translated({params.dx, params.dy}).minus(objectsShape);

        const GeoResult<REGLIST> shadow = BO_ShadowOfGroup(params, SolidsOf(objects));
        ASSERT_TRUE(shadow) << static_cast<int>(shadow.status());
        GeoResult<REGLIST> united = BO_UnionList(BO_CopyRegList(CopyDepth::WholeTree, *shadow));
        ASSERT_TRUE(united);
        EXPECT_TRUE(Matches(ShapeOf(*united), expected, objectsShape.area()));
    }
}

TEST(DropShadow, ATuckedShadowSparesWhatOverlappingSolidsHoldDeepWithinThemTogether) {
    struct Case {
        const char* name;
        std::vector<Box> solids;
    };
    // At this depth a bar 0.2 wide keeps no core of its own; two of them that overlap by half keep one
    // between them.
    const std::vector<Case> cases{
        {"a bar too thin to keep a core", {Box{0, 0, 2, 0.2}}},
        {"two such bars side by side, overlapping by half", {Box{0, 0, 2, 0.2}, Box{0, 0.1, 2, 0.3}}},
        {"two squares that overlap at a corner", {Box{0, 0, 1, 1}, Box{0.5, 0.5, 1.5, 1.5}}},
    };
    const DropShadowParams params{.dx = 0.1, .dy = -0.1, .type = ShadowType::Tucked, .depth = 0.11};
    for (const auto& [name, boxes] : cases) {
        SCOPED_TRACE(name);
        std::vector<std::vector<Outline>> objects;
        GeosShape objectsShape;
        for (const Box& box : boxes) {
            objects.push_back({Outline::of(box)});
            // Uniting comes before shrinking: the two thin bars shrunk one by one would both
            // vanish, and the core they hold together would be lost.
            objectsShape = objectsShape.united(ShapeOf(objects.back()));
        }
        const auto buffered = [&](double distance) {
            return objectsShape.buffered(distance, GeosShape::Join::Mitre, GeosShape::Cap::Flat, kMitreLimit);
        };
        // The two bars unite to 2 by 0.3. Grown by 0.11 they cover 2.22 * 0.52 = 1.1544. Their
        // core is 1.78 * 0.08 = 0.1424 and lies wholly under the moved shape, so 1.012 is left.
        const GeosShape expected =
            buffered(params.depth).translated({params.dx, params.dy}).minus(buffered(-params.depth));

        const GeoResult<REGLIST> shadow = BO_ShadowOfGroup(params, SolidsOf(objects));
        ASSERT_TRUE(shadow) << static_cast<int>(shadow.status());
        GeoResult<REGLIST> united = BO_UnionList(BO_CopyRegList(CopyDepth::WholeTree, *shadow));
        ASSERT_TRUE(united);
        EXPECT_TRUE(Matches(ShapeOf(*united), expected, expected.area()));
    }
}

}  // namespace
}  // namespace tavrix::test
