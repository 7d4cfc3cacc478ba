// Affine maps of the plane.
#pragma once

#include <optional>

#include "tavcore/curves.h"

namespace tavrix {

/// Takes p to `xAxis * p.x + yAxis * p.y + shift`. The default is the identity.
struct Affine {
    Point xAxis{1, 0};
    Point yAxis{0, 1};
    Point shift{};

    static constexpr Affine translation(Point by) { return {.shift = by}; }

    static constexpr Affine scaling(double sx, double sy, Point centre = {}) {
        return Affine{{sx, 0}, {0, sy}}.keeping(centre);
    }

    static Affine rotation(double angle, Point centre = {}) {
        return Affine{Direction(angle), LeftNormal(Direction(angle))}.keeping(centre);
    }

    /// The mirror image in the line through `point` that runs along `direction`.
    static Affine reflection(Point point, Point direction) {
        const Point u = Normalized(direction);
        const Point doubled{u.x * u.x - u.y * u.y, 2 * u.x * u.y};
        return Affine{doubled, -LeftNormal(doubled)}.keeping(point);
    }

    /// The image of a vector, which the shift does not move.
    constexpr Point linear(Point v) const { return xAxis * v.x + yAxis * v.y; }
    constexpr Point operator()(Point p) const { return linear(p) + shift; }

    constexpr Cubic operator()(const Cubic& curve) const {
        const Affine& map = *this;
        return {map(curve.start), map(curve.control1), map(curve.control2), map(curve.end)};
    }

    /// This map, followed by `next`.
    constexpr Affine then(const Affine& next) const {
        return {next.linear(xAxis), next.linear(yAxis), next(shift)};
    }

    /// The same linear part, shifted so that `fixed` stays where it is.
    constexpr Affine keeping(Point fixed) const { return {xAxis, yAxis, fixed - linear(fixed)}; }

    /// The factor on areas; negative when the map mirrors.
    constexpr double determinant() const { return Cross(xAxis, yAxis); }

    constexpr std::optional<Affine> inverse() const {
        const double d = determinant();
        if (d == 0)
            return std::nullopt;
        Affine result{Point{yAxis.y, -xAxis.y} / d, Point{-yAxis.x, xAxis.x} / d};
        result.shift = -result.linear(shift);
        return result;
    }

    friend constexpr bool operator==(const Affine&, const Affine&) = default;
};

}  // namespace tavrix
