#include "geometry/hits/chord_search.h"

#include "geometry/vectors.h"

namespace tavrix {
namespace {

constexpr double kBandMargin = 1e-10;

/// A rectangle that holds a cubic, in coordinates along (x) and across (y) the cubic's chord.
class FatLine {
public:
    explicit FatLine(const Cubic& curve) : origin_(curve.start) {
        direction_ = BZ_UnitDir(curve.start, curve.end).value_or(Point{1, 0});
        const Point first = local(curve.control1);
        const Point second = local(curve.control2);
        const double reach = first.y * second.y >= 0 ? 3.0 / 4 : 4.0 / 9;
        const Point end = local(curve.end);
        bounds_ = Box::spanning({}, end)
                      .add(Point{first.x, first.y * reach})
                      .add(Point{second.x, second.y * reach});
        // A piece that runs past an end of its chord is not flat, however thin it is.
        width_ = std::max({bounds_.height(), -bounds_.left, bounds_.right - end.x});
    }

    double width() const { return width_; }

    bool meets(const Cubic& curve) const {
        const Cubic seen{local(curve.start), local(curve.control1), local(curve.control2), local(curve.end)};
        return BZ_BoxesOverlapTol(bounds_, ControlBox(seen), kBandMargin);
    }

private:
    Point local(Point point) const {
        return {Dot(direction_, point - origin_), Cross(direction_, point - origin_)};
    }

    Point origin_;
    Point direction_;
    Box bounds_;
    double width_ = 0;
};

struct Piece {
    Cubic curve;
    double from = 0;
    double to = 1;

    /// The whole curve's parameter for a point of the chord. A flat piece need not run at an even pace.
    double parameterAt(Point point) const {
        return std::lerp(from, to, NearestPointOnBezier(curve, point).t);
    }
};

using Pieces = BoundedList<Piece, 4>;

/// The quarters of a piece, or the piece itself when it is flat, as far as they can meet `other`.
Pieces Refine(const Piece& piece, bool flat, const FatLine& other) {
    Pieces kept;
    if (flat) {
        kept.add(piece);
        return kept;
    }
    const auto [front, back] = SplitBezierAt(piece.curve, 0.5);
    const auto [first, second] = SplitBezierAt(front, 0.5);
    const auto [third, fourth] = SplitBezierAt(back, 0.5);
    const double step = (piece.to - piece.from) / 4;
    double from = piece.from;
    for (const Cubic& quarter : {first, second, third, fourth}) {
        if (other.meets(quarter))
            kept.add({quarter, from, from + step});
        from += step;
    }
    return kept;
}

std::optional<HitSpan> ChordSpan(const Piece& a, const Piece& b, double tolerance) {
    ElementHits found = BZ_SegSegHits({a.curve.start, a.curve.end}, {b.curve.start, b.curve.end},
                                      Overlaps::Reported, tolerance);
    if (found.hits.empty())
        return std::nullopt;
    for (ElementHit& hit : found.hits)
        hit = {hit.point, a.parameterAt(hit.point), b.parameterAt(hit.point)};
    return HitSpan{found.hits.front(), found.hits.back(), found.kind == HitKind::Overlap};
}

}  // namespace

std::vector<HitSpan> FindChordHits(const Cubic& a, const Cubic& b, double tolerance) {
    std::vector<HitSpan> spans;
    std::vector<std::pair<Piece, Piece>> pending{{{a}, {b}}};
    while (!pending.empty()) {
        const auto [pieceA, pieceB] = pending.back();
        pending.pop_back();
        const FatLine fatA(pieceA.curve);
        const FatLine fatB(pieceB.curve);
        const bool flatA = !(fatA.width() > tolerance);
        const bool flatB = !(fatB.width() > tolerance);
        if (flatA && flatB) {
            if (const std::optional<HitSpan> span = ChordSpan(pieceA, pieceB, tolerance))
                spans.push_back(*span);
            continue;
        }
        const Pieces partsOfB = Refine(pieceB, flatB, fatA);
        if (partsOfB.empty())
            continue;
        for (const Piece& partOfA : Refine(pieceA, flatA, fatB)) {
            const FatLine fatPart(partOfA.curve);
            for (const Piece& partOfB : partsOfB)
                if (fatPart.meets(partOfB.curve))
                    pending.emplace_back(partOfA, partOfB);
        }
    }
    return spans;
}

}  // namespace tavrix
