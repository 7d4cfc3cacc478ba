/*
 * Works out the RGB values of imported grey and CMYK colours, and finds the colour layer for a
 * value, making a colour where the drawing has none. Both conversions round through NearestInt()
 * and are then held to 0 to 255, so out-of-range values still give a colour.
 */
#include "interchange/eps/eps_colors.h"

#include <algorithm>
#include <cmath>

#include "tavcore/colors.h"

namespace tavrix {
namespace {

constexpr double kFullComponent = 255;
constexpr double kHalfUp = 0.500000001;
constexpr double kHalfDown = 0.499999999;

}  // namespace

// A half goes upward for either sign: 127.5 gives 128, while -127.5 gives -127. The bounds come
// before the cast, which would be undefined for a value beyond int.
int NearestInt(double value) {
    if (std::isnan(value))
        return 0;
    const double rounded = value >= 0 ? std::trunc(value + kHalfUp) : std::trunc(value - kHalfDown);
    // Far beyond any colour, but a file may say anything.
    return static_cast<int>(std::clamp(rounded, -1e9, 1e9));
}

int ClampComponent(int value) {
    return std::clamp(value, 0, 255);
}

RGBRecord GreyColor(double grey) {
    const int level = ClampComponent(NearestInt(grey * kFullComponent));
    return RGBRecord::of(level, level, level);
}

// Black is rounded by itself and then taken off each component: cyan 0.2 with black 0.5 gives a
// red of 204 - 128 = 76.
RGBRecord CmykColor(double cyan, double magenta, double yellow, double black, double tint) {
    const int k = NearestInt(black * tint * kFullComponent);
    const auto component = [&](double ink) {
        return ClampComponent(NearestInt((1 - ink * tint) * kFullComponent) - k);
    };
    return RGBRecord::of(component(cyan), component(magenta), component(yellow));
}

std::string FreeColorName(const std::string& base) {
    const std::string stored = StoredColorName(base.empty() ? "Color" : base);
    if (!Valid(FindColorByName(stored)))
        return stored;
    for (unsigned long number = 1;; ++number) {
        // The base gives up characters for the number, so that the two together keep to the length
        // limit.
        const std::string suffix = std::to_string(number);
        const std::string candidate = StoredColorName(
            stored.substr(0, kMaxColorNameLength - std::min(suffix.size(), kMaxColorNameLength)) + suffix);
        if (!Valid(FindColorByName(candidate)))
            return candidate;
    }
}

std::optional<EntityHandle> ColorLayerFor(RGBRecord rgb, const std::function<std::string()>& newName) {
    EntityHandle color = FindColorByRgb(rgb);
    if (!Valid(color)) {
        color = CreateColor({.name = FreeColorName(newName()), .rgb = rgb, .kind = 2});
        if (!Valid(color))
            return std::nullopt;
    }
    return FindColorLayer(CurrentLayers(), color);
}

}  // namespace tavrix
