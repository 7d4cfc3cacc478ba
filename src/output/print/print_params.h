// What the print command remembers with the drawing: fitted to the paper or tiled at a ratio, the margins
// and where the tiles start. Lengths are inches; the ratio is drawing length per printed length.
#pragma once

#include <array>
#include <string_view>

#include "tavcore/params.h"
#include "tavcore/point.h"

namespace tavrix {

struct PrintMargins {
    double top = 0;
    double bottom = 0;
    double left = 0;
    double right = 0;

    friend bool operator==(const PrintMargins&, const PrintMargins&) = default;
};

struct PrintParamBlock {
    static constexpr CommandId kCommand = CommandId::Print;

    enum class Mode { FitToPaper = 0, Scale = 1 };
    /// The choices of the "Print as:" list.
    enum PrintAs { kTiles = 0, kPage = 1 };

    Mode mode = Mode::FitToPaper;
    double ratio = 1;
    PrintMargins margins;
    /// The lower left corner of a tile, on the drawing.
    Point origin;
    /// Only the tile grid of the preview uses it.
    double overlap = 0;
    int printAs = kPage;
    bool drawingBorder = false;
    bool templates = false;
    bool underlay = false;
    bool registrationMarks = true;
    Point paper;
    Point printable;

    /// The paper less the margins.
    Point innerSize() const {
        return {paper.x - margins.left - margins.right, paper.y - margins.top - margins.bottom};
    }

    void describe(ParamFields& fields) {
        fields.i16(4, mode);
        fields.f64(8, ratio);
        fields.f64(16, margins.top);
        fields.f64(24, margins.bottom);
        fields.f64(32, margins.left);
        fields.f64(40, margins.right);
        fields.f64(48, origin.x);
        fields.f64(56, origin.y);
        fields.f64(64, overlap);
        fields.i16(72, printAs);
        fields.i16(74, drawingBorder);
        fields.i16(78, templates);
        fields.i16(80, underlay);
        fields.i16(82, registrationMarks);
        fields.f64(84, paper.x);
        fields.f64(92, paper.y);
        fields.f64(100, printable.x);
        fields.f64(108, printable.y);
    }
};

/// A scale of architectural or engineering drawings, as the scale list offers it.
struct DrawingScale {
    std::string_view name;
    double ratio;
};

inline constexpr std::array<DrawingScale, 21> kDrawingScales{{
    {"2\" = 1\"", 0.5}, {"1\" = 1\"", 1},    {"1/2\" = 1\"", 2}, {"1/16\" = 1'", 192}, {"3/32\" = 1'", 128},
    {"1/8\" = 1'", 96}, {"3/16\" = 1'", 64}, {"1/4\" = 1'", 48}, {"3/8\" = 1'", 32},   {"1/2\" = 1'", 24},
    {"3/4\" = 1'", 16}, {"1\" = 1'", 12},    {"2\" = 1'", 6},    {"3\" = 1'", 4},      {"1\" = 10'", 120},
    {"1\" = 20'", 240}, {"1\" = 30'", 360},  {"1\" = 40'", 480}, {"1\" = 50'", 600},   {"1\" = 100'", 1200},
    {"User", 1},
}};

/// The last entry, "User", stands for any ratio that is none of the others.
inline constexpr std::size_t kUserScale = kDrawingScales.size() - 1;

/// How near a ratio must be to a scale's to be taken for it.
inline constexpr double kScaleTolerance = 0.01;

/// The entry that shows `ratio`: the last that matches, or "User".
std::size_t ScaleOfRatio(double ratio);

}  // namespace tavrix
