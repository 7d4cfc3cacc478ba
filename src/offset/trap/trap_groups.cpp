#include "offset/trap/trap_groups.h"

#include <algorithm>
#include <span>

#include "boolean/combine/operations.h"
#include "boolean/regions/region_tree.h"
#include "offset/arcs/outline_offset.h"
#include "offset/region/region_offset.h"
#include "offset/trap/trap_crossings.h"

namespace tavrix {
namespace {

constexpr double kTrapTolerance = 1e-4;

/// Specks and pinholes of a grown shape below this area, in square inches, get no band.
constexpr double kSmallestTrapArea = 1e-4;

/// Each colour is spread into a little farther than the one before, so that no two bands share an edge.
constexpr double kSpreadStepShare = 0.05;
/// The arc engine shares this much of the width out among the colours instead.
constexpr double kArcEngineSpreadShare = 0.2;
constexpr double kLargestSpreadStep = 0.01;

/// The regions of each colour, in order.
using Colours = std::vector<REGLIST>;

/// Takes a result over, unless it is a failure.
GeoStatus Assign(REGLIST& target, GeoResult<REGLIST> result) {
    if (result)
        target = std::move(*result);
    return result.status();
}

/// What of `colour` lies within `width` of `core`.
GeoResult<REGLIST> NearPart(const REGLIST& colour, REGLIST core, double width, TrapEngine engine) {
    BO_LiftIslands(core);
    GeoResult<REGLIST> grown =
        engine == TrapEngine::ArcOffset
            ? BO_OffsetOutlines(core, {.distance = width, .fixedSide = true}, true)
            : BO_OffsetTreeAndNest(OpenOffset::OneSide, core, true, {width, kTrapTolerance});
    if (!grown)
        return grown;
    BO_DropSmallRegions(kSmallestTrapArea, *grown);
    BO_LiftIslands(*grown);
    return BO_Intersection(colour, std::move(*grown));
}

GeoStatus KnockOut(REGLIST& colour, std::span<const REGLIST> later) {
    for (const REGLIST& other : later)
        if (const GeoStatus status = Assign(colour, BO_Difference(std::move(colour), other)); Failed(status))
            return status;
    return GEO_OK;
}

GeoStatus CutBack(REGLIST& colour, std::span<const REGLIST> later, double width, TrapEngine engine) {
    for (const REGLIST& other : later) {
        GeoResult<REGLIST> visible = BO_Difference(colour, other);
        if (!visible)
            return visible.status();
        if (const GeoStatus status = Assign(colour, NearPart(colour, std::move(*visible), width, engine));
            Failed(status))
            return status;
    }
    for (const REGLIST& other : later)
        if (const GeoStatus status = BO_TrapCrossings(TrapType::CutBack, width, other, colour);
            Failed(status))
            return status;
    return GEO_OK;
}

/// Spreads `over` into `under`. `drawn` are the untrapped shapes of `over` and of the colours after it.
GeoStatus SpreadInto(REGLIST& under, REGLIST& over, std::span<const REGLIST> drawn, double width,
                     TrapEngine engine) {
    GeoResult<REGLIST> common = BO_Intersection(under, drawn.front());
    if (!common || common->empty())
        return common.status();
    REGLIST band;
    GeoStatus status = Assign(band, NearPart(under, std::move(*common), width, engine));
    if (!Failed(status))
        status = KnockOut(band, drawn.subspan(1));
    if (!Failed(status))
        status = KnockOut(under, drawn.first(1));
    if (!Failed(status))
        status = BO_TrapCrossings(TrapType::Spread, width, drawn.front(), band);
    return Failed(status) ? status : Assign(over, BO_Union2(std::move(over), std::move(band)));
}

GeoStatus Spread(Colours& colours, double width, TrapEngine engine) {
    const Colours drawn = colours;
    const double share = engine == TrapEngine::ArcOffset
                             ? kArcEngineSpreadShare / (static_cast<double>(colours.size()) - 1)
                             : kSpreadStepShare;
    const double step = std::min(share * width, kLargestSpreadStep);
    for (std::size_t under = 0; under < colours.size(); ++under, width += step)
        for (std::size_t over = under + 1; over < colours.size(); ++over)
            if (const GeoStatus status =
                    SpreadInto(colours[under], colours[over], std::span(drawn).subspan(over), width, engine);
                Failed(status))
                return status;
    return GEO_OK;
}

GeoStatus TrapColours(TrapType type, double width, Colours& colours, TrapEngine engine) {
    if (type == TrapType::Spread)
        return Spread(colours, width, engine);
    if (type != TrapType::CutBack && type != TrapType::Knockout)
        return GEO_BADARG;
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const std::span<const REGLIST> later = std::span(colours).subspan(i + 1);
        const GeoStatus status = type == TrapType::CutBack ? CutBack(colours[i], later, width, engine)
                                                           : KnockOut(colours[i], later);
        if (Failed(status))
            return status;
    }
    return GEO_OK;
}

}  // namespace

GeoStatus BO_TrapGroups(TrapType type, double width, REGLIST& groups, TrapEngine engine) {
    Colours colours;
    for (const RegionNode& group : groups)
        colours.push_back(group.children);
    if (const GeoStatus status = TrapColours(type, std::abs(width), colours, engine); Failed(status))
        return status;

    // Each group keeps its own node, even beside another of the same colour: masking two objects of one
    // colour still gives two objects.
    auto colour = colours.begin();
    for (RegionNode& group : groups)
        group.children = std::move(*colour++);
    ListRemoveIf(groups, [](const RegionNode& group) { return group.children.empty(); });
    return GEO_OK;
}

}  // namespace tavrix
