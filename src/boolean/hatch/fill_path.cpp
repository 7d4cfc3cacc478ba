/*
 * Covers the closed areas of an object with strokes. The object is read, its open paths are drawn
 * at once, and the rest are nested, oriented and ordered, in that sequence. Each top-level region
 * is then inset, hatched in a frame turned by the hatch angle, and outlined. Strokes of every kind
 * end in BO_OutputStrokes, which draws or keeps them. The first failure stops the work, and
 * strokes already drawn stay drawn.
 */
#include "boolean/hatch/fill_path.h"

#include "boolean/commands/read_regions.h"
#include "boolean/hatch/hatch_strokes.h"
#include "boolean/hatch/region_order.h"
#include "boolean/regions/nesting.h"
#include "boolean/regions/region.h"
#include "boolean/regions/region_tree.h"
#include "geometry/convert/arcs_to_curves.h"
#include "geometry/convert/curves_to_arcs.h"
#include "geometry/transform.h"
#include "offset/region/fill_offset.h"
#include "tavcore/plot.h"
#include "tavcore/progress.h"

namespace tavrix {
namespace {

/// The pen lifts with this sideways jog at a stroke's end, so that it leaves a clean end on the media.
constexpr Point kLiftJog{0.01, 0};
/// Angles smaller than this hatch level, without turning the regions.
constexpr double kLevelAngle = 0.001;
/// Elements shorter than this are dropped from insets and outlines before they are drawn.
constexpr double kShortestPiece = 1e-5;

GeoStatus DrawElement(PenOutput& pen, const Element& element) {
    if (const Line* line = element.line())
        return pen.lineTo(line->end) ? GEO_OK : GEO_NONE;
    for (const Element& piece : BZ_ElementToCubics(element)) {
        const bool drawn = piece.line() ? pen.lineTo(piece.end()) : pen.curveTo(*piece.cubic());
        if (!drawn)
            return GEO_NONE;
    }
    return GEO_OK;
}

GeoStatus DrawStroke(PenOutput& pen, const Ring<LoopNode>& stroke) {
    if (!pen.moveTo(stroke.front().path.firstPoint()))
        return GEO_NONE;
    for (const LoopNode& loop : stroke)
        for (const Element& element : loop.path)
            if (const GeoStatus status = DrawElement(pen, element); Failed(status))
                return status;
    // For a stroke that ends at (2, 3) the pen moves to (2.01, 3) and back to (2, 3). Both are
    // moves, so the jog adds no line.
    const Point end = stroke.back().path.lastPoint();
    return pen.moveTo(end + kLiftJog) && pen.moveTo(end) ? GEO_OK : GEO_NONE;
}

/// Offsets for the fill always move into the area; `outside` shrinks the space round it instead.
GeoResult<REGLIST> FillOffset(const REGLIST& tree, const HatchParams& params, double distance, bool outside) {
    const bool arcs = params.strokeMode == HatchParams::StrokeMode::Arcs;
    const OffsetParams offset{distance, params.tolerance, OffsetSide::Left, params.join, arcs, arcs};
    GeoResult<REGLIST> result = BO_OffsetForFill(OpenOffset::Outline, tree, outside, offset);
    if (result)
        BO_RemoveShortFromRegions(kShortestPiece, *result);
    BusyIndicator::step();
    return result;
}

// With a half width of 0.05 and an inset of 0.0375 the three modes move by 0.0375, 0.0875 and
// 0.0125, the last of them outwards. A value outside the enum ends in GEO_BADARG.
GeoResult<REGLIST> Inset(const REGLIST& tree, const HatchParams& params) {
    using enum HatchParams::InsetMode;
    switch (params.insetMode) {
    case ByInset: return FillOffset(tree, params, params.inset, false);
    case ByInsetAndHalf: return FillOffset(tree, params, params.inset + params.halfWidth(), false);
    case ByHalfLessInset: return FillOffset(tree, params, params.halfWidth() - params.inset, true);
    }
    return GEO_BADARG;
}

/// The outline that is drawn after the strokes: the area's own, or one half a pen within or without it.
GeoResult<REGLIST> OutlineToDraw(const REGLIST& tree, const HatchParams& params) {
    // A copy is needed because short elements are removed from it here and BO_OutputRegionOutlines
    // later takes its loops, while the area belongs to the caller.
    if (params.insetMode == HatchParams::InsetMode::ByInset) {
        REGLIST copy = BO_CopyRegList(CopyDepth::WholeTree, tree);
        BO_RemoveShortFromRegions(kShortestPiece, copy);
        return copy;
    }
    return FillOffset(tree, params, params.halfWidth(),
                      params.insetMode == HatchParams::InsetMode::ByHalfLessInset);
}

GeoStatus FillOneRegion(const StrokeTarget& target, const REGLIST& area, const HatchParams& params) {
    using enum HatchParams::StrokeMode;
    GeoResult<REGLIST> inset = Inset(area, params);
    if (!inset)
        return inset.status();
    // The inset doubles as the test tree, so lead arcs keep clear of the very outlines being
    // drawn. `outlinePass` has no effect in this mode.
    if (params.strokeMode == OutlinesOnly)
        return BO_OutlineStrokesTree(target, params, *inset, *inset, LeadSide::Right);
    // The inset may hold several regions, or none when the area is too narrow. The outline below
    // is built from the area itself, so it can still be drawn then.
    while (auto region = ListRemoveHead(*inset)) {
        if (params.strokeMode != Arcs)
            if (const GeoStatus status = BO_HatchRegion(target, params, std::move(*region)); Failed(status))
                return status;
        BusyIndicator::step();
    }
    if (UserAbortRequested())
        return GEO_ABORT;
    if (!params.outlinePass)
        return GEO_OK;
    GeoResult<REGLIST> outline = OutlineToDraw(area, params);
    if (!outline)
        return outline.status();
    const GeoStatus status = target.pen
                                 ? BO_OutputRegionOutlines(target, params, *outline)
                                 : BO_OutlineStrokesTree(target, params, *outline, *outline, LeadSide::Left);
    BusyIndicator::step();
    return status;
}

}  // namespace

// The stroke is moved out first, so the caller's ring is empty even after a failure. A pen wins
// over `kept` when both are set; with neither, the stroke is dropped.
GeoStatus BO_OutputStrokes(const StrokeTarget& target, Ring<LoopNode>& stroke, const HatchParams& params) {
    Ring<LoopNode> taken;
    ListConnect(taken, std::move(stroke));
    if (taken.empty() || taken.front().path.empty())
        return GEO_OK;
    if (target.pen)
        return DrawStroke(*target.pen, taken);
    // In Arcs mode BO_FillRegions has already converted the cubics before the inset, so the
    // conversion is left out here.
    if (params.strokeMode != HatchParams::StrokeMode::Arcs)
        if (const GeoStatus status =
                ForEachPath(taken, [&](PathRecord& path) { return BZ_CurvesToArcs(params.tolerance, path); });
            Failed(status))
            return status;
    if (target.kept)
        target.kept->push_back(std::move(taken));
    return GEO_OK;
}

// A failure part way leaves the tree half emptied, since the outlines tried so far have lost their
// loops. Do not run it again on the same tree.
GeoStatus BO_OutputRegionOutlines(const StrokeTarget& target, const HatchParams& params, REGLIST& tree) {
    for (RegionNode& region : tree) {
        if (const GeoStatus status = BO_OutputRegionOutlines(target, params, region.children); Failed(status))
            return status;
        if (const GeoStatus status = BO_OutputStrokes(target, region.loops, params); Failed(status))
            return status;
    }
    return GEO_OK;
}

// `testTree` goes down the recursion unchanged, so a stroke deep in the tree is still tested
// against the whole of it and not just its own branch.
GeoStatus BO_OutlineStrokesTree(const StrokeTarget& target, const HatchParams& params, const REGLIST& tree,
                                const REGLIST& testTree, LeadSide side) {
    for (const RegionNode& region : tree) {
        if (const GeoStatus status = BO_OutlineStrokesTree(target, params, region.children, testTree, side);
            Failed(status))
            return status;
        // front() needs a loop. The children are done by now, so nothing nested is skipped.
        if (region.loops.empty())
            continue;
        GeoResult<Ring<LoopNode>> stroke = BO_OutlineStroke(params, region.loops.front(), testTree, side);
        if (!stroke)
            return stroke.status();
        if (const GeoStatus status = BO_OutputStrokes(target, *stroke, params); Failed(status))
            return status;
    }
    return GEO_OK;
}

// Scan lines are always level, so a hatch at an angle is made by turning the region into a frame,
// tracing there, and turning each stroke back before output.
GeoStatus BO_HatchRegion(const StrokeTarget& target, const HatchParams& params, RegionNode region) {
    // `area` must stay alive and unmoved while strokes are traced, since each hit points to a loop
    // in it.
    REGLIST area = ListOf(std::move(region));
    const bool turned = std::abs(params.angle) >= kLevelAngle;
    const WorkFrame frame{{}, BZ_RotationMatrix(params.angle)};
    if (turned)
        if (const GeoStatus status = BO_TransformRegions(FrameMode::IntoFrame, frame, area); Failed(status))
            return status;
    GeoResult<Ring<CutHitNode>> hits = BO_RegionScanHits(params.scan, area.front());
    if (!hits)
        return hits.status();
    BusyIndicator::step();
    // A box smaller than a stroke less its overlap gets no scan lines and so no hits: with half
    // width and overlap both 0.05, that is any side under 0.05.
    if (hits->empty())
        return GEO_OK;
    for (CutHitNode& hit : *hits)
        hit.used = false;

    // Each round marks at least its start as used, so the search resumes there and ends in null.
    // BO_HatchSegments marks all hits in one call, but only because they come in pairs: an odd one
    // would stay unused and the loop would not end.
    for (CutHitNode* from = &hits->front(); CutHitNode* start = BO_FirstUnusedHit(*from); from = start) {
        Ring<LoopNode> stroke;
        const GeoStatus traced = params.joinStrokes
                                     ? BO_TraceHatchStroke(params, *start, ScanDirection::Down, *hits, stroke)
                                     : BO_HatchSegments(*hits, stroke);
        if (Failed(traced))
            return traced;
        BusyIndicator::step();
        if (turned)
            for (LoopNode& loop : stroke)
                if (const GeoStatus status = BZ_TransformPath(FrameMode::ToWorld, frame, loop.path);
                    Failed(status))
                    return status;
        if (const GeoStatus status = BO_OutputStrokes(target, stroke, params); Failed(status))
            return status;
    }
    return GEO_OK;
}

// Works on a copy of each region, so the caller's tree keeps its cubics. Descendants travel inside
// their top-level region.
GeoStatus BO_FillRegions(const StrokeTarget& target, const REGLIST& tree, const HatchParams& params) {
    for (const RegionNode& region : tree) {
        REGLIST area = ListOf(region);
        if (params.strokeMode == HatchParams::StrokeMode::Arcs)
            if (const GeoStatus status = ForEachPathInTree(
                    area, [&](PathRecord& path) { return BZ_CurvesToArcs(params.tolerance, path); });
                Failed(status))
                return status;
        if (const GeoStatus status = FillOneRegion(target, area, params); Failed(status))
            return status;
    }
    return GEO_OK;
}

GeoStatus BO_FillObject(EntityHandle object, double width, double angle, PenOutput& pen) {
    if (!(width > 0) || !std::isfinite(width) || !std::isfinite(angle))
        return GEO_BADARG;
    const BusyIndicator busy("Filling");
    GeoResult<REGLIST> read = BO_Obj2RegList(object, ObjectNesting::Flat);
    if (!read)
        return read.status();
    REGLIST& regions = *read;
    const HatchParams params = BO_InitHatchParams(angle, width);
    const StrokeTarget target{&pen};

    REGLIST open = ListRemoveIf(regions, [](const RegionNode& region) { return region.open; });
    const bool drewOpen = !open.empty();
    if (const GeoStatus status = BO_OutputRegionOutlines(target, params, open); Failed(status))
        return status;
    // Orientation follows from the nesting, and the `entering` flag of each scan hit relies on it
    // to tell material from holes.
    BO_NestRegions(NestMode::MayCross, regions);
    BO_OrientByNesting(regions);
    BusyIndicator::step();
    // Open paths are all there is of some objects, and drawing them is all that their fill asks for.
    if (regions.empty() && drewOpen)
        return GEO_OK;
    if (const GeoStatus status = BO_OrderRegions(regions); Failed(status))
        return status;
    if (UserAbortRequested())
        return GEO_ABORT;
    return BO_FillRegions(target, regions, params);
}

bool GenerateFillPath(EntityHandle object, double width, double angle) {
    const GeoStatus status = BO_FillObject(object, width, angle, PlotterPen());
    // The plotter's pen refuses once its output has failed, which the job reports, or has been stopped.
    if (PlotFailure().empty() && !PlotAbortRequested())
        BZ_ReportStatus(status);
    // Failures left unreported above still answer false.
    return !Failed(status);
}

}  // namespace tavrix
