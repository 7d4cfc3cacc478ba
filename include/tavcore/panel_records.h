// A panel as the store keeps it and the drawing file records it: a frame over the artwork, divided
// into rows (strips) from the top down, and each row into tiles from right to left. Lengths are inches.
#pragma once

#include <array>
#include <cmath>
#include <vector>

#include "tavcore/affine.h"
#include "tavcore/box.h"

namespace tavrix {

inline constexpr int kMaxPanelRows = 50;
inline constexpr int kMaxPanelTiles = 120;

/// Stands in for a zero among a strip's widths, so that it still has a sign.
inline constexpr float kZeroStripWidth = 1e-8F;

/// What a panel's record holds for other programs that read the drawing file. This one only keeps it, through
/// editing, saving and opening.
struct PanelKeptSettings {
    bool flag = false;  ///< Bit 1 of the file's flags.
    int value = 0;      ///< Bits 2 and 3 of the file's flags, 0 to 3.
    std::array<float, 4> further{24, 96, 18, 60};

    friend bool operator==(const PanelKeptSettings&, const PanelKeptSettings&) = default;
};

/// How a panel is cut. The lengths are single precision, as in the drawing file.
struct PanelSettingsRecord {
    double angle = 0;  ///< Turns the frame about its centre.
    bool mirror = false;
    bool rotate = false;  ///< The pages lie a quarter turn round on the media.
    int copies = 1;
    float spacing = 0;  ///< Between pages on the media.
    float overlap = 0;  ///< Cut twice where two pieces meet.
    float horizontalOffset = 0;
    float verticalOffset = 0;
    PanelKeptSettings kept;

    friend bool operator==(const PanelSettingsRecord&, const PanelSettingsRecord&) = default;
};

/// One row. Its distances are measured from the boundary before, so the first of each is zero
/// and the last row or tile takes what is left of the frame.
struct StripRecord {
    double position = 0;  ///< The height of the row above.
    /// One entry for each tile: the width of the tile to its right, negative when the tile itself is
    /// not cut.
    std::vector<float> widths;

    friend bool operator==(const StripRecord&, const StripRecord&) = default;
};

struct PanelInfoRecord {
    Point centre;
    double halfWidth = 0;  ///< The half sizes may come from a file with either sign.
    double halfHeight = 0;
    PanelSettingsRecord settings;
    std::vector<StripRecord> strips;

    /// The box of the frame as it is turned.
    Box box() const {
        const Affine turn = Affine::rotation(settings.angle);
        const Point rising = turn.linear({halfWidth, halfHeight});
        const Point falling = turn.linear({halfWidth, -halfHeight});
        return Box::spanning(centre - rising, centre + rising).add(centre - falling).add(centre + falling);
    }

    friend bool operator==(const PanelInfoRecord&, const PanelInfoRecord&) = default;
};

}  // namespace tavrix
