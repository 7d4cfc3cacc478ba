/*
 * Makes regions from rings of loops and keeps the stored box, area and open flag in step with the
 * boundary. The loops of a ring are read as one outline, so closure and area rest on the first
 * point of the first loop and the last point of the last. BO_NewRegion works the figures out once;
 * after that, reversing negates the area and joining leaves it alone. The functions for whole
 * trees apply those for one region or one loop at each level.
 */
#include "boolean/regions/region.h"

#include <array>

#include "geometry/vectors.h"

namespace tavrix {
namespace {

/// A boundary whose ends are nearer than the root of this still has an area, though it may count as open.
constexpr double kAreaGapSquared = 1e-9;

Point FirstPoint(const Ring<LoopNode>& loops) {
    return loops.front().path.firstPoint();
}

Point LastPoint(const Ring<LoopNode>& loops) {
    return loops.back().path.lastPoint();
}

bool IsShort(const Element& element, double tolerance) {
    const auto nearStart = [&](Point point) { return Distance(element.start(), point) < tolerance; };
    // The end of an arc tells too little: on a nearly full circle it lies beside the start, while
    // the middle is far away.
    if (const ArcElement* arc = element.arc())
        return nearStart(arc->mid);
    // All points must be near, so a curve that comes back to its start is kept if one of them lies
    // farther off.
    return std::ranges::all_of(element.points(), nearStart);
}

}  // namespace

RegionNode BO_NewRegion(Ring<LoopNode> loops) {
    RegionNode region;
    for (const LoopNode& loop : loops)
        region.box.add(loop.path.box());
    // A region without loops counts as closed, although BO_LoopsClosed is false for it.
    region.open = !loops.empty() && !BO_LoopsClosed(loops);
    // An open region has area 0, which makes IsClockwise false for it whichever way it was drawn.
    region.area = region.open ? 0 : BO_LoopsArea(loops).value_or(0);
    region.loops = std::move(loops);
    return region;
}

RegionNode BO_PathToRegion(PathRecord path) {
    Ring<LoopNode> loops;
    ListAppend(loops, LoopNode{.path = std::move(path)});
    return BO_NewRegion(std::move(loops));
}

RegionNode BO_RectRegion(const Box& box) {
    return BO_PathToRegion(PathRecord::polyline(
        std::array{box.bottomLeft(), box.bottomRight(), box.topRight(), box.topLeft(), box.bottomLeft()}));
}

REGLIST ListOf(NewNode<RegionNode> region) {
    REGLIST list;
    ListAppend(list, std::move(region));
    return list;
}

Box BO_ListBox(const REGLIST& regions) {
    Box box;
    for (const RegionNode& region : regions)
        box.add(region.box);
    return box;
}

std::optional<double> BO_LoopsArea(const Ring<LoopNode>& loops) {
    // Ends 1e-5 apart give 1e-10 and pass; 1e-4 apart give 1e-8 and do not. Written as a negated
    // "less than", the test also turns away a distance that is not a number.
    if (loops.empty() || !(DistanceSquared(FirstPoint(loops), LastPoint(loops)) < kAreaGapSquared))
        return std::nullopt;
    // Even a tiny gap counts: its share grows with the distance from the x axis.
    double area = AddLineArea(0, {LastPoint(loops), FirstPoint(loops)});
    for (const LoopNode& loop : loops)
        for (const Element& element : loop.path)
            area = AddElementArea(area, element);
    return area;
}

bool BO_LoopsClosed(const Ring<LoopNode>& loops) {
    return !loops.empty() && PointsMeet(FirstPoint(loops), LastPoint(loops));
}

// The loop after the last is the first, so a single loop is tested against itself. An empty ring
// passes, unlike in BO_LoopsClosed.
bool BO_LoopRingJoined(const Ring<LoopNode>& loops) {
    return std::ranges::all_of(loops, [](const LoopNode& loop) {
        return PointsMeet(loop.path.lastPoint(), loop.next()->path.firstPoint());
    });
}

void BZ_ReversePath(PathRecord& path) {
    PathRecord reversed(path.form());
    reversed.reserve(path.size());
    // The index is tested before it is lowered, so the unsigned count stops without wrapping: a
    // size of 3 visits 2, 1, 0.
    for (std::size_t index = path.size(); index-- > 0;)
        reversed.append(path[index].reversed());
    path = std::move(reversed);
}

void BO_ReverseLoops(Ring<LoopNode>& loops) {
    for (LoopNode& loop : loops)
        BZ_ReversePath(loop.path);
    // Turning the paths alone would leave the loops in their old order and break the joints: A, B
    // must become B reversed, A reversed.
    ListReverse(loops);
}

void BO_ReverseRegion(RegionNode& region) {
    BO_ReverseLoops(region.loops);
    region.area = -region.area;
}

void BO_ReverseRegions(REGLIST& regions) {
    ForEachRegion(regions, BO_ReverseRegion);
}

void BO_JoinLoops(Ring<LoopNode>& loops) {
    // The loop taken is always the one after the front, which keeps the order: A, B, C becomes AB,
    // C and then ABC.
    while (loops.size() > 1)
        loops.front().path.append(ListRemove(loops, *loops.front().next())->path.elements());
}

void BO_JoinTreeLoops(REGLIST& regions) {
    ForEachRegion(regions, [](RegionNode& region) { BO_JoinLoops(region.loops); });
}

// A field added to RegionNode must be named here too, or copies get its default.
RegionNode BO_CopyBoundary(const RegionNode& region) {
    return {.loops = region.loops,
            .box = region.box,
            .open = region.open,
            .area = region.area,
            .key = region.key};
}

REGLIST BO_CopyRegList(CopyDepth depth, const REGLIST& regions) {
    if (depth == CopyDepth::WholeTree)
        return regions;
    REGLIST copies;
    for (const RegionNode& region : regions) {
        RegionNode& copy = ListAppend(copies, BO_CopyBoundary(region));
        // Asking for boundaries only ends the recursion here, so grandchildren are not copied.
        if (depth == CopyDepth::DirectChildren)
            copy.children = BO_CopyRegList(CopyDepth::Boundaries, region.children);
    }
    return copies;
}

ShortElements BZ_RemoveShortElements(double tolerance, PathRecord& path) {
    const auto isShort = [tolerance](const Element& element) { return IsShort(element, tolerance); };
    if (std::ranges::none_of(path, isShort))
        return ShortElements::None;

    const bool jointsShared = path.form() == PathForm::Short;
    PathRecord kept(path.form());
    // Where joints are shared, the first element kept is drawn back to the old first point, in
    // case those before it were dropped.
    for (const Element& element : path)
        if (!isShort(element))
            kept.append(jointsShared && kept.empty() ? element.withStart(path.firstPoint()) : element);
    if (kept.empty())
        return ShortElements::All;
    // Dropping elements at the back would otherwise move the path's end away from the loop that
    // follows.
    if (jointsShared)
        kept.setLastPoint(path.lastPoint());
    path = std::move(kept);
    return ShortElements::Removed;
}

void BO_RemoveShortFromLoops(double tolerance, Ring<LoopNode>& loops) {
    ListRemoveIf(loops, [tolerance](LoopNode& loop) {
        return BZ_RemoveShortElements(tolerance, loop.path) == ShortElements::All;
    });
}

// The loops are thinned before the test for emptiness. A region that had no loops to begin with
// goes as well, so a list of key groups passed here would lose its groups.
void BO_RemoveShortFromRegions(double tolerance, REGLIST& regions) {
    ListRemoveIf(regions, [tolerance](RegionNode& region) {
        BO_RemoveShortFromLoops(tolerance, region.loops);
        BO_RemoveShortFromRegions(tolerance, region.children);
        return region.loops.empty();
    });
}

}  // namespace tavrix
