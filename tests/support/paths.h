// Carries path records to and from the test oracles: letters as paths, and paths as polylines.
// It is all inline, so that only the tests that use it need the geometry library.
#pragma once

#include "geometry/path.h"
#include "support/glyphs.h"
#include "support/oracle_geos.h"
#include "tavcore/curve_maths.h"

namespace tavrix::test {

/// The closed contours of a letter, running as the font has them.
inline std::vector<PathRecord> GlyphPaths(const GlyphShape& glyph) {
    std::vector<PathRecord> paths;
    for (const GlyphContour& contour : glyph.contours) {
        PathRecord& path = paths.emplace_back();
        for (const auto& [curve, straight] : contour)
            path.append(straight ? Element(Line{curve.start, curve.end}) : Element(curve));
    }
    return paths;
}

/// A polyline within `tolerance` of the path.
inline Polyline FinePolyline(const PathRecord& path, double tolerance = 1e-5) {
    Polyline points{path.firstPoint()};
    for (const Element& element : path) {
        if (const Cubic* curve = element.cubic()) {
            FlattenCubic(*curve, tolerance, points);
            continue;
        }
        if (const ArcElement* arc = element.arc()) {
            const double steps = std::ceil(std::abs(arc->sweep) * std::sqrt(arc->radius() / (8 * tolerance)));
            for (int step = 1; step < steps; ++step)
                points.push_back(arc->at(step / steps));
        }
        points.push_back(element.end());
    }
    return points;
}

}  // namespace tavrix::test
