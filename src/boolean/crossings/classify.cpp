/*
 * Reduces an outline at a point to its directions of travel and decides from those alone whether
 * two outlines cross there. Tangents are the usual source, and a chord measured on an element
 * replaces one that says too little, so callers can pass either kind to the crossing test.
 */
#include "boolean/crossings/classify.h"

#include <algorithm>
#include <array>

#include "geometry/angles.h"
#include "geometry/vectors.h"

namespace tavrix {
namespace {

using enum TangentMode;

/// A chord shorter than the root of this, in inches, says no more than the tangent.
constexpr double kMinChordSquared = 1e-6;

}  // namespace

GeoResult<Passage> BZ_PassageAt(const PathRecord& path, const PathPosition& position) {
    const auto in = BZ_TangentAt(path, position, Incoming);
    const auto out = BZ_TangentAt(path, position, Outgoing);
    if (!in || !out)
        return in ? out.status() : in.status();
    return Passage{*in, *out};
}

Meeting BO_CrossOrTouch(const Passage& a, const Passage& b, double tolerance) {
    const auto angle = [](Point ray) { return NormalizedAngle(BZ_Atan2(ray.y, ray.x, 0)); };
    // Incoming directions are negated so that all four rays point away from the meeting point.
    // With A along x and B along y, the tags alternate at 0, 90, 180 and 270 degrees, which is a
    // crossing.
    std::array<TaggedValue, 4> rays{
        {{angle(-a.in), 0}, {angle(a.out), 0}, {angle(-b.in), 1}, {angle(b.out), 1}}};
    BZ_SortTagged(rays);
    for (std::size_t index = 0; index < rays.size(); ++index) {
        // The modulo also compares the last ray with the first, across the full turn.
        const TaggedValue& next = rays[(index + 1) % rays.size()];
        if (next.tag == rays[index].tag || AngleSweep(rays[index].value, next.value) <= tolerance)
            return Meeting::Touch;
    }
    return Meeting::Cross;
}

std::optional<Point> BO_ChordOnElement(const Element& element, Point reference, TangentMode mode,
                                       std::optional<double> base) {
    const double sense = mode == Incoming ? -1 : 1;
    const double from = base.value_or(mode == Incoming ? 1 : 0);
    for (const double step : {0.01, 0.1, 0.3, 0.75, 1.0}) {
        // An incoming search from 1 samples 0.99 first, then 0.9, and so on. The clamp stops it at
        // the element's end when `base` lies inside. The chord points away from `reference`, so
        // `sense` turns it back into the direction of travel.
        const Point chord = element.at(std::clamp(from + sense * step, 0.0, 1.0)) - reference;
        if (LengthSquared(chord) > kMinChordSquared)
            return Normalized(chord * sense);
    }
    return std::nullopt;
}

}  // namespace tavrix
