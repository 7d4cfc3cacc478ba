// Fill plotting: a pen covers the area of an object with parallel strokes at a given angle, each area's
// strokes followed by its outline, holes before the outline that holds them. Open paths are drawn as they
// are. Lengths are inches, angles radians counter-clockwise from the x axis.
#pragma once

#include <vector>

#include "boolean/hatch/hatch_params.h"
#include "boolean/hatch/outline_strokes.h"
#include "boolean/hatch/pen_output.h"
#include "tavcore/handle.h"

namespace tavrix {

/// Where strokes go: drawn by a pen, or kept, each a ring of loops, with their cubics turned into arcs.
struct StrokeTarget {
    PenOutput* pen = nullptr;
    std::vector<Ring<LoopNode>>* kept = nullptr;
};

/// Draws or keeps a stroke, and leaves the ring empty. A pen lifts with a small jog at the stroke's end.
GeoStatus BO_OutputStrokes(const StrokeTarget& target, Ring<LoopNode>& stroke, const HatchParams& params);

/// The boundary of every region of a tree as a stroke, each region's children before the region itself.
/// The regions lose their loops.
GeoStatus BO_OutputRegionOutlines(const StrokeTarget& target, const HatchParams& params, REGLIST& tree);

/// The outline stroke of every region of a tree, children first, with lead arcs kept clear of `testTree`.
GeoStatus BO_OutlineStrokesTree(const StrokeTarget& target, const HatchParams& params, const REGLIST& tree,
                                const REGLIST& testTree, LeadSide side);

/// The strokes that cover one inset region, which is taken.
GeoStatus BO_HatchRegion(const StrokeTarget& target, const HatchParams& params, RegionNode region);

/// Fills each top-level region of an oriented, ordered tree in turn.
GeoStatus BO_FillRegions(const StrokeTarget& target, const REGLIST& tree, const HatchParams& params);

/// The whole fill of one object with a pen `width` wide, without telling the user of a failure.
GeoStatus BO_FillObject(EntityHandle object, double width, double angle, PenOutput& pen);

/// The same on the plotter. A failure is told, unless the user stopped it; it answers whether all was drawn.
bool GenerateFillPath(EntityHandle object, double width, double angle);

}  // namespace tavrix
