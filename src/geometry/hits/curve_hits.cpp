// Two cubics. Chords and ends that come near the other curve give first guesses, Newton's method makes
// them exact, and guesses that turn out to be one contact are merged.

#include "geometry/hits/chord_search.h"
#include "geometry/hits/element_hits.h"
#include "geometry/vectors.h"

namespace tavrix {
namespace {

/// No tolerance is finer than this share of the largest coordinate, or the search would never end.
constexpr double kLeastRelativeTolerance = 1e-11;

/// Curves that are this close at a point meet there exactly.
constexpr double kExactGap = 1e-9;

/// Hits farther apart than this in `tA` are never one contact.
constexpr double kSpanMergeGap = 0.001;

constexpr std::size_t kMostSpans = 10;

/// A span no longer than this in both parameters can be a single contact.
constexpr double kShortSpan = 0.02;

/// Whether two cubics are the same curve, running the same way.
bool Coincide(const Cubic& a, const Cubic& b, double tolerance) {
    constexpr double kControlLeverage = 9;
    const double startGap = Distance(a.start, b.start);
    const double endGap = Distance(a.end, b.end);
    const double firstGap = Distance(a.control1, b.control1);
    const double secondGap = Distance(a.control2, b.control2);
    return std::max(startGap, endGap) <= tolerance &&
           (std::max(firstGap, secondGap) <= tolerance ||
            firstGap + secondGap <= kControlLeverage * (tolerance - startGap - endGap));
}

bool AtCurveEnd(const ElementHit& hit) {
    return std::min(hit.tA, hit.tB) < kEndParameter || std::max(hit.tA, hit.tB) > 1 - kEndParameter;
}

/// How many of the two curves end exactly at the hit.
int ExactEnds(const ElementHit& hit) {
    return (hit.tA == 0 || hit.tA == 1) + (hit.tB == 0 || hit.tB == 1);
}

bool IsShort(const HitSpan& span) {
    return std::max(span.high.tA - span.low.tA, std::abs(span.high.tB - span.low.tB)) <= kShortSpan;
}

/// Whether a refined parameter can still belong to the guess, rather than to some other meeting.
bool StaysNear(const CubicPolynomial& curve, double guess, double refined) {
    constexpr double kFarthestInParameter = 0.05;
    constexpr double kFarthestInInches = 0.001;
    return std::abs(refined - guess) <= kFarthestInParameter ||
           PointsNear(curve.at(guess), curve.at(refined), kFarthestInInches);
}

/// Merges each of the sorted spans into the one before it when `joins` says so.
template <class Joins>
std::vector<HitSpan> MergeSpans(const std::vector<HitSpan>& spans, Joins joins) {
    std::vector<HitSpan> merged;
    for (const HitSpan& span : spans) {
        if (merged.empty() || !joins(merged.back().high, span.low)) {
            merged.push_back(span);
            continue;
        }
        HitSpan& last = merged.back();
        last.overlap = last.overlap || span.overlap;
        if (!last.overlap && ExactEnds(span.low) > ExactEnds(last.low))
            last.low = span.low;
        if (span.high.tA > last.high.tA)
            last.high = span.high;
    }
    return merged;
}

class CurvePair {
public:
    CurvePair(const Cubic& a, const Cubic& b, double tolerance)
        : a_(a), b_(b), tolerance_(tolerance), snap_(std::min(tolerance, kHitTolerance)) {}

    ElementHits hits() const {
        if (Coincide(a_, b_, tolerance_))
            return {HitKind::Coincident, {{a_.start, 0, 0}, {a_.end, 1, 1}}};
        if (Coincide(a_, b_.reversed(), tolerance_))
            return {HitKind::Coincident, {{a_.start, 0, 1}, {a_.end, 1, 0}}};
        const std::vector<ElementHit> ends = endsNearOtherCurve();
        if (std::optional<ElementHits> shared = sharedStretch(ends))
            return std::move(*shared);

        ElementHits result;
        for (const HitSpan& span : joined(contacts(ends))) {
            if (span.overlap && (!IsShort(span) || AtCurveEnd(span.low) == AtCurveEnd(span.high))) {
                result.hits.insert(result.hits.end(), {span.low, span.high});
                result.kind = HitKind::Overlap;
            } else {
                result.hits.push_back(loneHit(span));
                result.kind = result.kind == HitKind::None ? HitKind::Crossing : result.kind;
            }
        }
        return result;
    }

private:
    double gapAt(const ElementHit& hit) const { return Distance(a_.at(hit.tA), b_.at(hit.tB)); }

    /// One hit for a whole contact: a curve's end, where the neighbouring element finds it too, or else
    /// the middle, where curves that dip through each other and back are parallel.
    ElementHit loneHit(const HitSpan& span) const {
        if (ExactEnds(span.high) > ExactEnds(span.low))
            return span.high;
        if (ExactEnds(span.low) > 0 || !IsShort(span))
            return span.low;
        const double tA = (span.low.tA + span.high.tA) / 2;
        return {a_.at(tA), tA, (span.low.tB + span.high.tB) / 2};
    }

    /// In ascending `tA`. Each curve's chords may stray by the tolerance, so an end that is a few
    /// tolerances from the other curve can hide a crossing from them.
    std::vector<ElementHit> endsNearOtherCurve() const {
        const double reach = 4 * tolerance_;
        const auto nearest = [reach](const Cubic& curve, Point end) -> std::optional<double> {
            if (!ControlBox(curve).grown(reach).contains(end))
                return std::nullopt;
            const NearestPoint found = NearestPointOnBezier(curve, end);
            return found.distance <= reach ? std::optional(found.t) : std::nullopt;
        };
        std::vector<ElementHit> ends;
        for (double t : {0.0, 1.0}) {
            if (const std::optional<double> tB = nearest(b_, a_.at(t)))
                ends.push_back({a_.at(t), t, *tB});
            if (const std::optional<double> tA = nearest(a_, b_.at(t)))
                ends.push_back({b_.at(t), *tA, t});
        }
        std::ranges::stable_sort(ends, {}, &ElementHit::tA);
        return ends;
    }

    /// A stretch that two cubics share starts and stops at ends of theirs.
    std::optional<ElementHits> sharedStretch(const std::vector<ElementHit>& ends) const {
        for (auto low = ends.begin(); low != ends.end(); ++low)
            for (auto high = ends.end() - 1; high != low; --high)
                if (!PointsNear(low->point, high->point, 4 * tolerance_) &&
                    Coincide(BezierBetween(a_, low->tA, high->tA), BezierBetween(b_, low->tB, high->tB),
                             tolerance_))
                    return ElementHits{HitKind::Overlap, {*low, *high}};
        return std::nullopt;
    }

    /// The exact meeting near a guess, which may lie on the curves' continuations past their ends.
    std::optional<ElementHit> converge(const ElementHit& guess) const {
        constexpr int kMostSteps = 40;
        const CubicPolynomial a = BezierToPolynomial(a_);
        const CubicPolynomial b = BezierToPolynomial(b_);
        std::optional<ElementHit> best;
        double bestGap = kExactGap;
        double tA = guess.tA;
        double tB = guess.tB;
        for (int step = 0; step < kMostSteps; ++step) {
            const Point gap = b.at(tB) - a.at(tA);
            if (Length(gap) < bestGap) {
                best = ElementHit{a.at(tA), tA, tB};
                bestGap = Length(gap);
            } else if (best) {
                break;
            }
            const Point alongA = a.derivative(tA);
            const Point alongB = b.derivative(tB);
            tA += Cross(gap, alongB) / Cross(alongA, alongB);
            tB += Cross(gap, alongA) / Cross(alongA, alongB);
            if (!StaysNear(a, guess.tA, tA) || !StaysNear(b, guess.tB, tB))
                break;
        }
        return best;
    }

    /// Moves a meeting just past an end onto that end. One farther out is the next element's.
    std::optional<ElementHit> confine(const ElementHit& hit) const {
        ElementHit confined{hit.point, std::clamp(hit.tA, 0.0, 1.0), std::clamp(hit.tB, 0.0, 1.0)};
        if (!PointsNear(hit.point, a_.at(confined.tA), snap_) ||
            !PointsNear(hit.point, b_.at(confined.tB), snap_))
            return std::nullopt;
        confined.point = confined.tB == hit.tB ? a_.at(confined.tA) : b_.at(confined.tB);
        return confined;
    }

    /// Every place where the curves meet, some more than once.
    std::vector<HitSpan> contacts(const std::vector<ElementHit>& ends) const {
        std::vector<HitSpan> spans;
        const auto add = [&](const std::optional<ElementHit>& hit) {
            if (hit)
                spans.push_back({*hit, *hit});
        };
        const auto addRefined = [&](const ElementHit& guess) {
            const std::optional<ElementHit> exact = converge(guess);
            if (exact)
                add(confine(*exact));
            return exact.has_value();
        };
        for (const ElementHit& end : ends)
            if (gapAt(end) <= kExactGap || (!addRefined(end) && gapAt(end) <= snap_))
                add(end);

        std::vector<HitSpan> overlaps;
        for (const HitSpan& span : FindChordHits(a_, b_, tolerance_)) {
            if (span.overlap)
                overlaps.push_back(span);
            else if (!addRefined(span.low))
                add(span.low);
        }
        // Cubics that truly run together do so until one ends. Elsewhere only chords lie side by side.
        for (const HitSpan& span : joined(std::move(overlaps))) {
            if (!IsShort(span) || AtCurveEnd(span.low) || AtCurveEnd(span.high))
                spans.push_back(span);
            else if (const bool lowMeets = addRefined(span.low); !addRefined(span.high) && !lowMeets)
                add(loneHit(span));
        }
        return spans;
    }

    /// Close hits are one contact unless the curves part between them: on a long curve, two real
    /// crossings can be close in its parameter.
    bool oneContact(const ElementHit& first, const ElementHit& second) const {
        if (second.tA <= first.tA || PointsNear(first.point, second.point, snap_))
            return true;
        return second.tA - first.tA <= kSpanMergeGap &&
               NearestPointOnBezier(a_, b_.at((first.tB + second.tB) / 2)).distance <= 2 * snap_;
    }

    /// One span for each contact, in ascending `tA`.
    std::vector<HitSpan> joined(std::vector<HitSpan> spans) const {
        std::ranges::stable_sort(spans, {}, [](const HitSpan& span) { return span.low.tA; });
        spans = MergeSpans(spans, [&](const ElementHit& a, const ElementHit& b) { return oneContact(a, b); });
        // Two cubics cross at most nine times, so more hits mean that they all but run together.
        for (double gap = kSpanMergeGap; spans.size() > kMostSpans; gap *= 10)
            spans = MergeSpans(
                spans, [gap](const ElementHit& a, const ElementHit& b) { return b.tA - a.tA <= gap; });
        return spans;
    }

    Cubic a_;
    Cubic b_;
    double tolerance_;
    double snap_;  ///< How far apart two points may be and yet be one hit.
};

}  // namespace

ElementHits BZ_CurveCurveHits(const Cubic& a, const Cubic& b, double tolerance) {
    if (!IsFinite(a) || !IsFinite(b) || !(tolerance >= 0))
        return {.status = GEO_BADARG};
    const Box boxA = ControlBox(a);
    const Box boxB = ControlBox(b);
    if (BZ_BoxesOverlapTol(boxA, boxB, std::min(tolerance, kHitTolerance))) {
        const double least = kLeastRelativeTolerance * std::max(Magnitude(boxA), Magnitude(boxB));
        return CurvePair(a, b, std::max(tolerance, least)).hits();
    }
    const auto isSpeck = [&](const Box& box) { return std::max(box.width(), box.height()) <= tolerance; };
    if (isSpeck(boxA) || isSpeck(boxB))
        return {.kind = HitKind::Degenerate, .status = GEO_NONE};
    return {};
}

ElementHits BZ_LineCurveHits(const Line& a, const Cubic& b, double tolerance) {
    return BZ_CurveCurveHits(LineAsCubic(a), b, tolerance);
}

}  // namespace tavrix
