// Small things that the oracle's modules share: seeded random values, lengths of polylines, and texts of
// numbers for its reports. Lengths are inches.
#pragma once

#include <cmath>
#include <random>
#include <sstream>
#include <string>

#include "support/oracle_geos.h"

namespace tavrix::test::oracle {

/// How far the program lets a contour's vertices lie from their distance, in inches: the tolerance of its
/// offsets at the distances that the oracle asks for.
inline constexpr double kContourTolerance = 1e-3;

inline double Uniform(std::mt19937& random, double low, double high) {
    return std::uniform_real_distribution(low, high)(random);
}

/// Spread evenly over the orders of magnitude.
inline double LogUniform(std::mt19937& random, double low, double high) {
    return std::exp(Uniform(random, std::log(low), std::log(high)));
}

inline double LengthOf(const Polyline& points) {
    double length = 0;
    for (std::size_t i = 1; i < points.size(); ++i)
        length += Distance(points[i - 1], points[i]);
    return length;
}

/// Numbers to seven digits, the rest as it stands.
template <class... Parts>
std::string Text(const Parts&... parts) {
    std::ostringstream text;
    text.precision(7);
    (text << ... << parts);
    return text.str();
}

}  // namespace tavrix::test::oracle
