// How positions and moves are spelled in HP-GL, and in the encoded polylines of HP-GL/2.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "tavcore/point.h"

namespace tavrix {

/// A position or a move in plotter units.
struct PlotterPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;

    static PlotterPoint nearest(Point inches);

    friend constexpr PlotterPoint operator-(PlotterPoint a, PlotterPoint b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr bool operator==(PlotterPoint, PlotterPoint) = default;
};

/// An instruction with one pair of coordinates, on a line of its own: "PD12,-3;".
void AppendInstruction(std::string& text, std::string_view mnemonic, PlotterPoint pair);

enum class PolylineBase { SevenBit = 32, EightBit = 64 };

void AppendEncodedPair(std::string& text, PlotterPoint pair, PolylineBase base);

}  // namespace tavrix
