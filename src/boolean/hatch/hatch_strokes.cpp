#include "boolean/hatch/hatch_strokes.h"

#include <cmath>

#include "boolean/regions/region.h"
#include "geometry/measure.h"
#include "geometry/sub_path.h"

namespace tavrix {
namespace {

/// Hits whose heights differ by more than this lie on different scan lines.
constexpr double kSameLine = 0.001;
constexpr double kShortestElement = 1e-8;

bool OnOneScanLine(const CutHitNode& a, const CutHitNode& b) {
    return std::abs(a.point().y - b.point().y) <= kSameLine;
}

bool Qualifies(const CutHitNode& hit, const CutHitNode& from, ScanDirection direction) {
    if (hit.used)
        return false;
    return direction == ScanDirection::Down ? hit.point().y <= from.point().y
                                            : hit.point().y >= from.point().y;
}

/// The outline from one hit to the next one along it, or back to the one before.
GeoResult<PathRecord> OutlineBetween(const CutHitNode& from, const CutHitNode& to, int direction) {
    const PathRecord& path = from.loop->path;
    if (direction > 0)
        return BZ_SubPath(path, Wrap::Allowed, from.position, to.position);
    GeoResult<PathRecord> piece = BZ_SubPath(path, Wrap::Allowed, to.position, from.position);
    if (piece)
        BZ_ReversePath(*piece);
    return piece;
}

}  // namespace

OutlineStep BO_NextAlongOutline(const Ring<CutHitNode>& hits, const CutHitNode& from,
                                ScanDirection direction) {
    CutHitNode* const next = from.outlineNext;
    CutHitNode* const previous = from.outlinePrev;
    const bool nextQualifies = next && Qualifies(*next, from, direction);
    const bool previousQualifies = previous && Qualifies(*previous, from, direction);
    if (nextQualifies && previousQualifies) {
        for (const CutHitNode& hit : hits) {
            if (&hit == next)
                return {next, 1};
            if (&hit == previous)
                return {previous, -1};
        }
        return {};
    }
    if (nextQualifies)
        return {next, 1};
    if (previousQualifies)
        return {previous, -1};
    return {};
}

bool BO_ChordIsClose(const CutHitNode& a, const CutHitNode& b, double limit) {
    if (a.loop != b.loop || a.position.element != b.position.element)
        return false;
    const Element& element = a.loop->path[a.position.element];
    if (element.line())
        return true;
    // Between two hits of one scan line the outline is a dip that leaves the line and comes back, and the
    // chord would run along the line through the gap that the dip leaves outside the material.
    if (OnOneScanLine(a, b))
        return false;
    if (const Cubic* curve = element.cubic())
        return std::abs(a.position.t - b.position.t) * BZ_CubicChordBound(*curve) < limit;
    // An arc is followed: its bulge is not bounded by its parameter alone.
    return false;
}

void BO_EmitStrokeLoop(PathRecord path, Ring<LoopNode>& strokes) {
    if (path.empty() || BZ_RemoveShortElements(kShortestElement, path) == ShortElements::All)
        return;
    LoopNode loop;
    loop.path = std::move(path);
    ListAppend(strokes, std::move(loop));
}

GeoStatus BO_TraceHatchStroke(const HatchParams& params, CutHitNode& start, ScanDirection direction,
                              Ring<CutHitNode>& hits, Ring<LoopNode>& strokes) {
    if (ListNumber(hits) < 2)
        return GEO_BADARG;
    const double chordLimit = 2 * params.scan.overlap;
    start.used = true;
    bool scanning = OnOneScanLine(*start.next(), start);
    PathRecord stroke;
    CutHitNode* current = &start;
    for (;;) {
        if (scanning) {
            // A scan line's hits pair up as a way in and then a way out along the scan path, and the outline
            // may lead to either of a pair: where a lobe of the inset that runs backwards has dropped out of
            // a line, the next hit along the outline can be the way out. Its mate is then the one before.
            const bool forwards = current->entering;
            CutHitNode* const partner = forwards ? current->next() : current->previous();
            if ((forwards ? partner : current) == &hits.front() || partner->used)
                break;
            stroke.append(Line{current->point(), partner->point()});
            partner->used = true;
            current = partner;
            scanning = false;
            continue;
        }
        const OutlineStep step = BO_NextAlongOutline(hits, *current, direction);
        if (step.direction == 0)
            break;
        if (BO_ChordIsClose(*current, *step.hit, chordLimit)) {
            stroke.append(Line{current->point(), step.hit->point()});
        } else {
            GeoResult<PathRecord> piece = OutlineBetween(*current, *step.hit, step.direction);
            if (!piece)
                return piece.status();
            if (!piece->empty()) {
                piece->setFirstPoint(current->point());
                piece->setLastPoint(step.hit->point());
                stroke.append(piece->elements());
            }
        }
        step.hit->used = true;
        current = step.hit;
        scanning = true;
    }
    BO_EmitStrokeLoop(std::move(stroke), strokes);
    return GEO_OK;
}

GeoStatus BO_HatchSegments(Ring<CutHitNode>& hits, Ring<LoopNode>& strokes) {
    if (ListNumber(hits) < 2)
        return GEO_BADARG;
    for (auto hit = hits.begin(); hit != hits.end();) {
        CutHitNode& first = *hit;
        if (++hit == hits.end())
            break;
        CutHitNode& second = *hit++;
        first.used = second.used = true;
        BO_EmitStrokeLoop(BZ_LinePath(first.point(), second.point()), strokes);
    }
    return GEO_OK;
}

}  // namespace tavrix
