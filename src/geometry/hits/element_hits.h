// Where two lines, cubics or arcs meet. `tA` is a hit's parameter on the first argument and `tB` on
// the second, both within [0, 1]. Tolerances are distances in inches.
#pragma once

#include <vector>

#include "geometry/element.h"
#include "geometry/status.h"

namespace tavrix {

/// How near two elements of paths have to come to meet.
inline constexpr double kHitTolerance = 1e-6;

enum class HitKind {
    None,
    Crossing,    ///< They cross or touch at isolated points.
    Degenerate,  ///< One has no extent, and no search was made.
    Coincident,  ///< They are the same curve; the hits are the first one's ends.
    Overlap,     ///< They share a stretch; the hits are its ends.
};

struct ElementHit {
    Point point;
    double tA = 0;
    double tB = 0;
};

struct ElementHits {
    HitKind kind = HitKind::None;
    std::vector<ElementHit> hits;
    GeoStatus status = GEO_OK;  ///< `GEO_BADARG` for input that is not finite.

    /// Isolated hits, if there are any.
    static ElementHits crossings(std::vector<ElementHit> hits) {
        return {hits.empty() ? HitKind::None : HitKind::Crossing, std::move(hits)};
    }

    /// The same hits, as if the two elements had been given the other way round.
    ElementHits exchanged() &&;
};

enum class Overlaps { Ignored, Reported };

/// A hit just off a segment is snapped onto its end. An overlap's hits come in ascending `tA`.
ElementHits BZ_SegSegHits(const Line& a, const Line& b, Overlaps overlaps, double tolerance);

/// By subdivision, in ascending `tA`. A degenerate curve apart from the other is `GEO_NONE`.
ElementHits BZ_CurveCurveHits(const Cubic& a, const Cubic& b, double tolerance);

/// As `BZ_CurveCurveHits`, so a touching point is found too.
ElementHits BZ_LineCurveHits(const Line& a, const Cubic& b, double tolerance);

/// By the roots of the cubic's distance from the line. The hits are not sorted, and a line that only
/// touches a true cubic between its ends gives none.
ElementHits BZ_LineCubicHits(const Cubic& a, const Line& b, double tolerance);

/// In ascending `tA`. A tangent gives its point twice.
ElementHits BZ_LineArcHits(const Line& a, const ArcElement& b);

/// Touching circles give their point twice.
ElementHits BZ_ArcArcHits(const ArcElement& a, const ArcElement& b);

/// Whichever of the above suits the two kinds, with `kHitTolerance`.
/// A cubic and an arc are `GEO_BADCODE`: convert one kind into the other first.
ElementHits BZ_ElementHits(const Element& a, const Element& b);

}  // namespace tavrix
