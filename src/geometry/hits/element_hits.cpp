/*
 * Nested visits unpack the shapes of two elements, and overload resolution on both kinds picks the
 * routine. Where a routine takes its shapes in one order only, the other order calls it with the
 * arguments swapped, then swaps the parameters back so that `tA` stays with the first argument.
 */
#include "geometry/hits/element_hits.h"

namespace tavrix {
namespace {

/// The routine for each pair of shapes.
struct PairRoutines {
    ElementHits operator()(const Line& a, const Line& b) const {
        return BZ_SegSegHits(a, b, Overlaps::Reported, kHitTolerance);
    }
    ElementHits operator()(const Line& a, const Cubic& b) const { return (*this)(b, a).exchanged(); }
    ElementHits operator()(const Line& a, const ArcElement& b) const { return BZ_LineArcHits(a, b); }
    ElementHits operator()(const Cubic& a, const Line& b) const {
        return BZ_LineCubicHits(a, b, kHitTolerance);
    }
    ElementHits operator()(const Cubic& a, const Cubic& b) const {
        return BZ_CurveCurveHits(a, b, kHitTolerance);
    }
    // Leaves `kind` at `None` with no hits, just as a miss does, so only `status` tells them
    // apart.
    ElementHits operator()(const Cubic&, const ArcElement&) const { return {.status = GEO_BADCODE}; }
    ElementHits operator()(const ArcElement& a, const Line& b) const { return (*this)(b, a).exchanged(); }
    ElementHits operator()(const ArcElement&, const Cubic&) const { return {.status = GEO_BADCODE}; }
    ElementHits operator()(const ArcElement& a, const ArcElement& b) const { return BZ_ArcArcHits(a, b); }
};

}  // namespace

// Keeps the hits in their order, so those that ascended in `tA` now ascend in `tB`: (0.2, 0.9),
// (0.6, 0.1) become (0.9, 0.2), (0.1, 0.6).
ElementHits ElementHits::exchanged() && {
    for (ElementHit& hit : hits)
        std::swap(hit.tA, hit.tB);
    return std::move(*this);
}

ElementHits BZ_ElementHits(const Element& a, const Element& b) {
    return a.visit([&](const auto& shapeA) {
        return b.visit([&](const auto& shapeB) { return PairRoutines{}(shapeA, shapeB); });
    });
}

}  // namespace tavrix
