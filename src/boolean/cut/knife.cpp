/*
 * Cuts a region by walking its outlines between the hits that a line makes on them. Hits are found
 * and checked against where the line's ends lie, then paired into chords through the material and
 * chained round each loop; the walk alternates between those two kinds of link until it closes a
 * piece. Hits point at the loops of the tree they were found in, so that tree has to stay alive
 * and keep its nodes until the walk and the copying of uncut loops are done. Open paths take a
 * simpler route and are divided at their sorted hits.
 */
#include "boolean/cut/knife.h"

#include <map>
#include <set>

#include "boolean/cut/line_hits.h"
#include "boolean/regions/containment.h"
#include "boolean/regions/nesting.h"
#include "boolean/regions/region.h"
#include "boolean/regions/region_tree.h"
#include "boolean/regions/station.h"
#include "geometry/hits/path_hits.h"
#include "geometry/measure.h"
#include "geometry/sub_path.h"

namespace tavrix {
namespace {

/// For each hit, the other end of the cut through the material that starts or ends there.
using Chords = std::map<const CutHitNode*, CutHitNode*>;

/// Drops the hit by which a line leaves the material that it starts in, and the one by which it enters the
/// material that it ends in.
void DropEndStubs(Ring<CutHitNode>& hits, PointPlace start, PointPlace end) {
    // Relies on the hits being in order along the line. A line that starts in the material and
    // meets exit, entry, exit loses the first exit, which has no entry to pair with, and keeps one
    // full chord.
    if (start != PointPlace::Outside && !hits.empty() && !hits.front().entering)
        ListRemoveHead(hits);
    if (end != PointPlace::Outside && !hits.empty() && hits.back().entering)
        ListRemoveTail(hits);
}

/// Pairs the ways in with the ways out, both in their order along the line.
std::optional<Chords> PairHits(Ring<CutHitNode>& hits) {
    std::vector<CutHitNode*> entries;
    std::vector<CutHitNode*> exits;
    for (CutHitNode& hit : hits)
        (hit.entering ? entries : exits).push_back(&hit);
    if (entries.size() != exits.size())
        return std::nullopt;
    Chords chords;
    for (std::size_t index = 0; index < entries.size(); ++index) {
        // Stored both ways, because the walk follows a chord from either end. The map holds
        // addresses of ring nodes, so no hit may be removed from now on.
        chords[entries[index]] = exits[index];
        chords[exits[index]] = entries[index];
    }
    return chords;
}

void AppendOutlineToNextHit(PathRecord& path, const CutHitNode& hit) {
    const CutHitNode& next = *hit.outlineNext;
    const PathRecord& outline = hit.loop->path;
    const double from = StationOf(hit.position);
    const double to = StationOf(next.position);
    // A target at or before the start lies past the loop's seam, so a lap is added: on four
    // elements, from 3.5 to 0.25 becomes 3.5 to 4.25. A hit that is its own successor thus gets
    // the whole loop.
    AppendStretch(path, outline, from, to > from ? to : to + static_cast<double>(outline.size()),
                  {hit.point(), next.point()});
}

/// Each piece runs by turns along the line and along an outline. Those that start at a way in lie to the
/// left.
REGLIST BO_WalkLineCutPieces(Ring<CutHitNode>& hits, const Chords& chords) {
    REGLIST pieces;
    // A chord is walked once in each direction, since `used` marks the hit where a walk along it
    // begins. In a square cut from left to right, the entry leads to the exit and then over the
    // top, giving the left piece; the exit leads back to the entry and round the bottom.
    for (const bool onLeft : {true, false}) {
        for (CutHitNode& first : hits) {
            if (first.used || first.entering != onLeft)
                continue;
            PathRecord path;
            // Marks the hit and tests it in one step, so the walk stops when it comes back to its
            // first hit.
            for (CutHitNode* hit = &first; !std::exchange(hit->used, true);
                 hit = chords.at(hit)->outlineNext) {
                path.append(Line{hit->point(), chords.at(hit)->point()});
                AppendOutlineToNextHit(path, *chords.at(hit));
            }
            BZ_RemoveShortElements(kNearlyZero, path);
            ListAppend(pieces, BO_PathToRegion(std::move(path)));
        }
    }
    BO_DropSmallRegions(kNegligibleArea, pieces);
    return pieces;
}

void CopyUncutBoundaries(const RegionNode& tree, const Ring<CutHitNode>& hits, REGLIST& pieces) {
    std::set<const LoopNode*> cut;
    // Loops are recognised by address, so `tree` must be the very one the hits were found in. A
    // loop whose hits were all dropped as end stubs counts as uncut and is copied whole.
    for (const CutHitNode& hit : hits)
        cut.insert(hit.loop);
    const auto copyIfUncut = [&](const RegionNode& region) {
        if (!cut.contains(&region.loops.front()))
            ListAppend(pieces, BO_CopyBoundary(region));
    };
    copyIfUncut(tree);
    ForEachRegion(tree.children, copyIfUncut);
}

PointPlace PlaceInTree(Point point, const RegionNode& tree) {
    const PointPlace place = InterTestelelist(tree.loops, tree.box, point);
    if (place != PointPlace::Inside)
        return place;
    // Inside the outer outline, the holes reverse the answer: a point within a hole is outside the
    // material, and one on a hole's edge is on an outline.
    const PointPlace inHoles = BO_PointInRegions(point, tree.children);
    return inHoles == PointPlace::Outside  ? place
           : inHoles == PointPlace::Inside ? PointPlace::Outside
                                           : inHoles;
}

bool HasOneEndInside(PointPlace start, PointPlace end) {
    return start != end && start != PointPlace::OnOutline && end != PointPlace::OnOutline;
}

/// Takes the region with this loop out of a tree. Its children take its place.
std::unique_ptr<RegionNode> BO_DetachRegionOfLoop(const LoopNode& loop, REGLIST& tree) {
    for (RegionNode& region : tree) {
        if (&region.loops.front() == &loop) {
            // The list changes while it is being iterated, which works because the function
            // returns straight after.
            ListConnect(tree, std::move(region.children));
            return ListRemove(tree, region);
        }
        if (auto found = BO_DetachRegionOfLoop(loop, region.children))
            return found;
    }
    return nullptr;
}

GeoResult<REGLIST> BO_SlitAtHit(REGLIST tree, const CutHitNode& hit) {
    auto path = BZ_RestartPathAt(hit.loop->path, hit.position);
    if (!path)
        return path.status();
    auto slit = BO_DetachRegionOfLoop(*hit.loop, tree);
    // The result is used unchecked, so the hit's loop must belong to `tree`.
    slit->loops.front().path = std::move(*path);
    slit->open = true;
    slit->area = 0;
    // The children have moved up a level, so their orientation has to be worked out again. The
    // slit is appended afterwards because an open path takes no part in nesting.
    BO_OrientByNesting(tree);
    ListAppend(tree, std::move(slit));
    return tree;
}

}  // namespace

GeoResult<REGLIST> BO_CutRegionByLine(const Line& line, const RegionNode& region) {
    auto hits = BO_LineHitsOfTree(line, region);
    if (!hits)
        return hits.status();
    const PointPlace start = PlaceInTree(line.start, region);
    const PointPlace end = PlaceInTree(line.end, region);
    // A line from outside to inside must cross an odd number of times, and any other pair of ends
    // an even number. This counts all hits, so it has to come before the end stubs are dropped.
    if ((hits->size() % 2 != 0) != HasOneEndInside(start, end))
        return GEO_UNDECIDED;
    DropEndStubs(*hits, start, end);
    if (hits->empty())
        return BO_UNTOUCHED;
    const std::optional<Chords> chords = PairHits(*hits);
    if (!chords)
        return GEO_UNDECIDED;

    // Chained only after the stubs are gone, or an outline link could still lead to a removed hit.
    BO_ChainHitsAlongOutline(*hits);
    REGLIST pieces = BO_WalkLineCutPieces(*hits, *chords);
    CopyUncutBoundaries(region, *hits, pieces);
    // Nesting comes last, when both the cut pieces and the untouched loops are in the list, so
    // that holes can find the piece that now contains them.
    BO_NestRegions(NestMode::NoCrossing, pieces);
    return pieces;
}

GeoResult<REGLIST> BO_KnifeCutRegion(const Line& line, RegionNode region) {
    REGLIST tree = ListOf(std::move(region));
    // The hit search accepts only regions of a single loop, and it tells entry from exit by the
    // material lying to the left. Joining and orienting establish both.
    BO_JoinTreeLoops(tree);
    BO_OrientByNesting(tree);
    auto pieces = BO_CutRegionByLine(line, tree.front());
    if (pieces.status() != BO_UNTOUCHED)
        return pieces;
    const auto hits = BO_LineHitsOfTree(line, tree.front());
    // Searched afresh, since the first search's hits are gone. A line that starts and ends in the
    // material and passes over a hole has two hits, both stubs, so the tree comes back uncut.
    if (hits && hits->size() == 1)
        return BO_SlitAtHit(std::move(tree), hits->front());
    return tree;
}

GeoResult<REGLIST> BO_KnifeCutOpenPath(const Line& line, RegionNode region) {
    BO_JoinLoops(region.loops);
    const PathRecord& path = PathOf(region);
    const auto hits = BZ_PathPathHits(path, BZ_LinePath(line.start, line.end));
    if (!hits)
        return hits.status();
    if (hits->empty())
        return ListOf(std::move(region));

    std::vector<PathPosition> cuts;
    for (const PathHit& hit : *hits)
        cuts.push_back(hit.onA());
    std::ranges::sort(cuts, {}, StationOf);
    // The path's end closes the last piece in the same loop.
    cuts.push_back(PathPosition::endOf(path));

    REGLIST pieces;
    PathPosition from = PathPosition::startOf(path);
    for (const PathPosition& to : cuts) {
        // Skips a cut at the very start and repeated cuts. `from` stays put, so a short stretch
        // joins the next piece: cuts at 0, 1.5 and 1.5 on three elements give 0 to 1.5 and 1.5 to
        // 3.
        if (StationOf(to) - StationOf(from) < kEndParameter)
            continue;
        auto piece = BZ_SubPath(path, Wrap::Refused, from, to);
        if (!piece)
            return piece.status();
        ListAppend(pieces, BO_PathToRegion(std::move(*piece)));
        from = to;
    }
    return pieces;
}

GeoResult<RegionsBySide> BO_SplitBySideOfLine(const Line& line, REGLIST pieces) {
    RegionsBySide sides;
    while (auto piece = ListRemoveHead(pieces)) {
        const LineSide side = BZ_PathSideOfLine(line, PathOf(*piece));
        // One piece on the line makes the whole split fail, and the pieces already sorted are
        // discarded with it.
        if (side == LineSide::On)
            return HF_NOTHING;
        ListAppend(side == LineSide::Left ? sides.left : sides.right, std::move(piece));
    }
    return sides;
}

}  // namespace tavrix
