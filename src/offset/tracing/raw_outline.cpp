#include "offset/tracing/raw_outline.h"

#include <algorithm>

#include "geometry/measure.h"
#include "tavcore/maths.h"

namespace tavrix {
namespace {

/// Arcs follow a cubic's direction only to a few degrees, so a cusp can come out bent the wrong way.
/// An inner corner within this many radians of a half turn is therefore joined round the outside too.
constexpr double kHalfTurnBand = 0.2;

/// The offset of one source element.
struct Piece {
    std::optional<Element> moved;
    Point start;
    Point end;
    /// The parameters of the part that the inner corners at its ends leave.
    double keptFrom = 0;
    double keptTo = 1;
};

Piece OffsetPiece(const Element& element, double distance) {
    if (const std::optional<Element> moved = OffsetOneElement(element, distance))
        return {moved, moved->start(), moved->end()};
    return {std::nullopt, element.start() + LeftNormal(ElementTangent(element, 0)) * distance,
            element.end() + LeftNormal(ElementTangent(element, 1)) * distance};
}

/// Cuts the two pieces of an inner corner back to where they cross. That takes one layer off the area
/// between the crossing and the pivot, so both pieces must be long enough to cover that area.
bool BO_RemoveLocalLoop(Piece& before, Piece& after, double shorterSource) {
    if (!before.moved || !after.moved)
        return false;
    const double gap = Distance(before.end, after.start);
    if (gap > std::min({shorterSource, BZ_ElementLength(*before.moved), BZ_ElementLength(*after.moved)}))
        return false;
    for (const ElementHit& hit : ElementCrossings(*before.moved, *after.moved)) {
        if (PointsNear(hit.point, before.end, gap) && hit.tA > before.keptFrom && hit.tB < after.keptTo) {
            before.keptTo = hit.tA;
            after.keptFrom = hit.tB;
            return true;
        }
    }
    return false;
}

/// A collapsed arc sweeps no more than its own sector, so the outline visits its centre instead.
void BO_DropCollapsedArc(const Piece& piece, Point centre, double grain, ElementChain& outline) {
    if (PointsNear(piece.start, piece.end, grain))
        return;
    outline.emplace_back(Line{piece.start, centre});
    outline.emplace_back(Line{centre, piece.end});
}

/// Appends the elements that follow `before`, whose source is element `index`.
void BZ_JoinOffsetPieces(std::span<const Element> source, std::size_t index, Piece& before, Piece& after,
                         double distance, const CornerJoin& join, ElementChain& outline) {
    const Element& in = source[index];
    const Element& out = source[(index + 1) % source.size()];
    const Point tangentIn = ElementTangent(in, 1);
    const Point tangentOut = ElementTangent(out, 0);
    const double outwards = distance > 0 ? -1 : 1;
    double turn = outwards * std::atan2(Cross(tangentIn, tangentOut), Dot(tangentIn, tangentOut));
    if (turn < kHalfTurnBand - kPi)
        turn += kTwoPi;

    if (turn > 0) {
        join({index, in.end(), before.end, after.start, tangentIn, tangentOut, outwards * turn,
              before.moved ? &*before.moved : nullptr, after.moved ? &*after.moved : nullptr},
             outline);
    } else if (!BO_RemoveLocalLoop(before, after, std::min(BZ_ElementLength(in), BZ_ElementLength(out)))) {
        outline.insert(outline.end(), {Line{before.end, in.end()}, Line{in.end(), after.start}});
    }
}

/// The part of a piece that its inner corners leave, or the way round its centre when it has collapsed.
void AppendPiece(const Piece& piece, const Element& source, double grain, ElementChain& outline) {
    if (piece.moved)
        outline.push_back(CopyElementPiece(*piece.moved, piece.keptFrom, piece.keptTo));
    else
        BO_DropCollapsedArc(piece, source.arc()->centre, grain, outline);
}

}  // namespace

std::optional<double> OuterCorner::mitreLength() const {
    constexpr double kParallel = 1e-7;
    if (std::abs(turn) > kPi - kParallel)
        return std::nullopt;
    return radius() * std::tan(std::abs(turn) / 2);
}

bool OuterCorner::mitreWithinLimit() const {
    const std::optional<double> length = mitreLength();
    return length && std::hypot(*length, radius()) <= kMitreLimit * radius();
}

void BZ_LineJoin(const OuterCorner& corner, ElementChain& outline) {
    outline.emplace_back(Line{corner.from, corner.to});
}

void BZ_RoundJoin(const OuterCorner& corner, ElementChain& outline) {
    const double startAngle = NormalizedAngle(AngleOf(corner.from - corner.pivot));
    const Element arc = ArcElement::of({corner.pivot, corner.radius(), startAngle, corner.turn});
    outline.push_back(StretchElement(arc, corner.from, corner.to));
}

void BZ_MitreJoin(const OuterCorner& corner, double length, ElementChain& outline) {
    const Point tip = corner.from + corner.tangentIn * length;
    outline.insert(outline.end(), {Line{corner.from, tip}, Line{tip, corner.to}});
}

void BZ_SquareJoin(const OuterCorner& corner, ElementChain& outline) {
    const Point ahead = corner.tangentIn * corner.radius();
    const Line front{corner.from + ahead, corner.to + ahead};
    outline.insert(outline.end(), {Line{corner.from, front.start}, front, Line{front.end, corner.to}});
}

ElementChain BZ_OffsetPathRaw(std::span<const Element> source, Closure closure, double distance, double grain,
                              const CornerJoin& join) {
    std::vector<Piece> pieces;
    pieces.reserve(source.size());
    for (const Element& element : source)
        pieces.push_back(OffsetPiece(element, distance));

    // An inner corner trims the pieces on either side of it, so a piece that the corner after it trims is
    // written again, and so is the first one if the last corner trims it.
    ElementChain outline;
    outline.reserve(2 * source.size());
    const auto rewrite = [&](std::size_t at, const Piece& piece) {
        outline[at] = CopyElementPiece(*piece.moved, piece.keptFrom, piece.keptTo);
    };
    const double firstKept = pieces.front().keptFrom;
    for (std::size_t i = 0; i < source.size(); ++i) {
        const std::size_t at = outline.size();
        AppendPiece(pieces[i], source[i], grain, outline);
        const double keptTo = pieces[i].keptTo;
        const bool pathEnds = closure == Closure::Open && i + 1 == source.size();
        Piece& next = pieces[(i + 1) % source.size()];
        if (!pathEnds && !PointsNear(pieces[i].end, next.start, grain))
            BZ_JoinOffsetPieces(source, i, pieces[i], next, distance, join, outline);
        if (pieces[i].keptTo != keptTo)
            rewrite(at, pieces[i]);
    }
    if (pieces.front().keptFrom != firstKept)
        rewrite(0, pieces.front());
    return outline;
}

}  // namespace tavrix
