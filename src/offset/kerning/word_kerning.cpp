/*
 * Turns the characters of a word into region trees and works out one kern for each neighbouring
 * pair. KernOneWord builds the oriented glyphs and passes them to BO_KernGlyphs, which finds the
 * kerns that make pairs touch, corrects them against the glyph two places back, and then adds
 * space or overlap by type. Optical types take that space from BO_OpticalSpace, which weighs the
 * ink near the closest points. Glyphs are measured where they stand and are not moved, so kerns
 * are differences from the present positions.
 */
#include "offset/kerning/word_kerning.h"

#include <algorithm>

#include "boolean/commands/read_regions.h"
#include "boolean/cut/knife.h"
#include "boolean/regions/region.h"
#include "boolean/regions/region_tree.h"
#include "offset/kerning/glyph_gap.h"
#include "tavcore/progress.h"

namespace tavrix {
namespace {

/// Curves are flattened this finely to find the closest points, which are then refined on the curves.
constexpr double kGapTolerance = 0.0005;
/// The band on each side of a gap over which optical spacing weighs the ink, as a share of the two widths.
constexpr double kBandShare = 0.1;
constexpr double kBandGrowth = 1.5;
constexpr double kInkShare = 0.12;
constexpr double kBaseShare = 0.03;
/// How far an overlapping kern goes past touching, as a share of the narrower glyph and of the spacing.
constexpr double kOverlapShare = 0.1;

/// The ink of regions and their holes, positive for oriented outlines.
double Ink(const REGLIST& regions) {
    double ink = 0;
    // Solids have negative area and holes positive, so subtracting gives net ink: a solid of -2
    // with a hole of 0.5 gives 1.5.
    ForEachRegion(regions, [&](const RegionNode& region) { ink -= region.area; });
    return ink;
}

struct Band {
    double ink = 0;
    double area = 0;
};

/// The part of a glyph on one side of the level `x`, that which faces its neighbour.
GeoResult<Band> BandOf(const REGLIST& glyph, const Box& box, double x, bool keepRight) {
    REGLIST kept;
    for (const RegionNode& region : glyph) {
        GeoResult<REGLIST> pieces = BO_CutRegionByLine(Line{{x, box.top}, {x, box.bottom}}, region);
        // Tested before the failure check, because a region the line misses is kept whole and is
        // no error.
        if (pieces.status() == BO_UNTOUCHED) {
            pieces = ListOf(region);
        } else if (!pieces) {
            return pieces.status();
        }
        while (auto piece = ListRemoveHead(*pieces)) {
            // A piece belongs to the side where its box reaches farther from the line. With x = 2,
            // a piece from 2 to 5 is on the right (3 > 0), one from 0 to 2 on the left.
            const bool onRight = std::abs(piece->box.right - x) > std::abs(piece->box.left - x);
            if (onRight == keepRight)
                ListAppend(kept, std::move(piece));
        }
    }
    // The area takes the full height of the glyph's box, not that of the kept pieces, so blank
    // space above and below them lowers the ratio.
    return Band{Ink(kept), box.height() * std::max(0.0, BO_ListBox(kept).width())};
}

GeoResult<double> BandInkRatio(double band, Point a, Point b, const REGLIST& first, const REGLIST& second) {
    const Box boxA = BO_ListBox(first);
    const Box boxB = BO_ListBox(second);
    Band left{Ink(first), boxA.width() * boxA.height()};
    // When the band reaches past the glyph's far side there is nothing to cut, and the whole glyph
    // counts.
    if (const double x = a.x - band; x > boxA.left) {
        const GeoResult<Band> cut = BandOf(first, boxA, x, true);
        if (!cut)
            return cut.status();
        left = *cut;
    }
    Band right{Ink(second), boxB.width() * boxB.height()};
    if (const double x = b.x + band; x < boxB.right) {
        const GeoResult<Band> cut = BandOf(second, boxB, x, false);
        if (!cut)
            return cut.status();
        right = *cut;
    }
    const double area = left.area + right.area;
    if (!(area > 0))
        return GEO_NONE;
    return std::abs((left.ink + right.ink) / area);
}

struct PairGap {
    double kern = 0;
    Point onFirst;
    Point onSecond;
};

}  // namespace

double BO_KernValueFactor(KernType type) {
    switch (type) {
    case KernType::OpticalWide: return 2;
    case KernType::OpticalNarrow: return 0.5;
    case KernType::Touching: return 0.3;
    case KernType::Overlapping: return 0.2;
    default: return 1;
    }
}

double BO_OpticalSpace(const REGLIST& first, const REGLIST& second, double spacing, KernType type, Point a,
                       Point b) {
    const Box boxA = BO_ListBox(first);
    const Box boxB = BO_ListBox(second);
    const double widths = boxA.width() + boxB.width();
    const double base = spacing - widths / 2;
    double band = kBandShare * widths;
    // Widens the band until it reaches from each closest point to the facing side of that glyph's
    // box. A band of zero would never grow, hence the test.
    if (band > 0)
        while (a.x + band < boxA.right || b.x - band > boxB.left)
            band *= kBandGrowth;

    GeoResult<double> ratio = BandInkRatio(band, a, b, first, second);
    if (!ratio || *ratio > 1)
        ratio = BandInkRatio(band * kBandGrowth, a, b, first, second);
    // If the wider band gives no usable ratio either, the ink of both whole glyphs over their
    // boxes is used, capped at 1.
    if (!ratio || *ratio > 1) {
        const double boxes = boxA.width() * boxA.height() + boxB.width() * boxB.height();
        ratio = boxes > 0 ? std::min(1.0, std::abs((Ink(first) + Ink(second)) / boxes)) : 0.0;
    }
    // With spacing 1, widths of 0.6 each and a ratio of 0.25, base is 0.4 and the space 0.06 +
    // 0.012 = 0.072. Base turns negative for wide glyphs, so the sum is held at zero or more.
    const double space = std::max(0.0, kInkShare * spacing * std::sqrt(*ratio) + kBaseShare * base);
    return space * (type == KernType::OpticalWide ? 2 : type == KernType::OpticalNarrow ? 0.5 : 1);
}

GeoResult<std::vector<double>> BO_KernGlyphs(std::span<const REGLIST> glyphs, double spacing, KernType type) {
    const std::size_t count = glyphs.size();
    // The test keeps the unsigned count - 1 from wrapping round for an empty word.
    std::vector<double> kerns(count > 0 ? count - 1 : 0, 0.0);
    if (type == KernType::None)
        return kerns;
    std::vector<Box> boxes;
    for (const REGLIST& glyph : glyphs) {
        boxes.push_back(BO_ListBox(glyph));
        if (glyph.empty() || boxes.back().empty())
            return GEO_EMPTY;
    }
    BusyIndicator::step();

    // The kern that makes each pair touch, and the points where it does.
    std::vector<PairGap> touching;
    for (std::size_t j = 0; j + 1 < count; ++j) {
        if (const std::optional<GlyphGap> gap = BO_GlyphGap(glyphs[j], glyphs[j + 1], kGapTolerance))
            touching.push_back({-gap->gap, gap->onFirst, gap->onSecond});
        else  // No shared height: the boxes' overlap, negative when they stand apart.
            touching.push_back(
                {boxes[j].right - boxes[j + 1].left, boxes[j].topRight(), boxes[j + 1].bottomLeft()});
        kerns[j] = touching[j].kern;
        BusyIndicator::step();
    }
    // A glyph moved up to a narrow neighbour may now run into the glyph before that.
    for (std::size_t k = 2; k < count; ++k) {
        // How far glyph k moves against glyph k - 2 once both pairs touch. Boxes at least this far
        // apart cannot meet, so the costlier outline measurement is skipped.
        const double reach = std::abs(touching[k - 1].kern + touching[k - 2].kern);
        if (boxes[k].left - boxes[k - 2].right >= reach)
            continue;
        // With touching kerns of -0.1 and then -0.3, reach is 0.4. If the outer two glyphs are
        // only 0.25 apart, the second kern becomes -0.25 + 0.1 = -0.15, and they just touch.
        if (const std::optional<GlyphGap> gap = BO_GlyphGap(glyphs[k - 2], glyphs[k], kGapTolerance);
            gap && gap->gap < reach)
            kerns[k - 1] = -gap->gap - touching[k - 2].kern;
    }
    BusyIndicator::step();
    if (type == KernType::Touching)
        return kerns;
    for (std::size_t j = 0; j + 1 < count; ++j) {
        if (type == KernType::Overlapping)
            kerns[j] -= kOverlapShare * std::min({boxes[j].width(), boxes[j + 1].width(), spacing});
        else
            kerns[j] += BO_OpticalSpace(glyphs[j], glyphs[j + 1], spacing, type, touching[j].onFirst,
                                        touching[j].onSecond);
    }
    return kerns;
}

GeoResult<WordKerning> KernOneWord(std::span<const EntityHandle> characters, double spacing, KernType type,
                                   double value) {
    const BusyIndicator busy("Kerning");
    std::vector<REGLIST> glyphs;
    if (type != KernType::None) {
        for (const EntityHandle character : characters) {
            GeoResult<REGLIST> glyph = BO_Obj2RegList(character, ObjectNesting::BySize);
            if (!glyph) {
                BZ_ReportStatus(glyph.status());
                return glyph.status();
            }
            // Orientation must be settled here, since Ink tells solids from holes by the sign of
            // their area.
            BO_SplitOpenTree(*glyph);
            BO_OrientByNesting(*glyph);
            glyphs.push_back(std::move(*glyph));
        }
    } else {
        // Empty glyphs serve only to give the count; BO_KernGlyphs returns zeros for this type
        // before it would reject them.
        glyphs.resize(characters.size());
    }
    GeoResult<std::vector<double>> kerns = BO_KernGlyphs(glyphs, spacing, type);
    if (!kerns) {
        BZ_ReportStatus(kerns.status());
        return kerns.status();
    }
    return WordKerning{std::move(*kerns), value * BO_KernValueFactor(type)};
}

}  // namespace tavrix
