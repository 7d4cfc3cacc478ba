/*
 * Builds the 24-point grids of the preset envelopes. `InitEnvelopeGrid` lays down the four corners
 * and parks the other points at the centre; `EnvelopePreset` then overwrites just the points that
 * its type moves, mostly by fractions of the box's width and height, and records which sides they
 * bend. Points that a preset leaves alone stay at the centre, so the `sides` mask, not the grid
 * alone, tells which sides carry a shape.
 */
#include "offset/distort/envelope_presets.h"

namespace tavrix {

EnvelopeGrid InitEnvelopeGrid(const Box& box) {
    EnvelopeGrid grid;
    // The fill has to come before the corners, which it would otherwise overwrite.
    grid.fill(box.centre());
    grid[0] = box.bottomLeft();
    grid[6] = box.bottomRight();
    grid[12] = box.topRight();
    grid[18] = box.topLeft();
    return grid;
}

std::optional<PresetEnvelope> EnvelopePreset(const Box& box, int type) {
    constexpr int kFirstPreset = 10;
    constexpr int kLastPreset = 23;
    // Past this check the type is one of the cases below, so the switch's default is not reached.
    if (type < kFirstPreset || type > kLastPreset)
        return std::nullopt;
    PresetEnvelope preset{InitEnvelopeGrid(box)};
    // Both are references into `preset`, so the lambdas and the cases write straight into the
    // result.
    EnvelopeGrid& grid = preset.grid;
    unsigned& sides = preset.sides;
    const double x0 = box.left, y0 = box.bottom, x1 = box.right, y1 = box.top;
    const double w = box.width(), h = box.height();
    const auto arch = [&] {  // The top bulges up at its left third and down at its right.
        grid[17] = {x0 + w / 3, y1 + h / 2};
        grid[13] = {x1 - w / 3, y1 - h / 2};
    };
    // Shifts the bottom the same way as `arch` shifts the top, up on the left and down on the
    // right, so type 12 moves both sides together.
    const auto sag = [&] {
        grid[1] = {x0 + w / 3, y0 + h / 2};
        grid[5] = {x1 - w / 3, y0 - h / 2};
    };
    const auto topWave = [&] {
        // The top is numbered from right to left, so the index falls as x grows: 17 lies at one
        // sixth of the width and 13 at five sixths.
        grid[17] = {x0 + w / 6, y1 + h / 4};
        grid[16] = {x0 + 2 * w / 6, y1 - h / 4};
        grid[15] = {x0 + 3 * w / 6, y1 - h / 4};
        grid[14] = {x0 + 4 * w / 6, y1 - h / 4};
        grid[13] = {x1 - w / 6, y1 + h / 4};
    };
    switch (type) {
    case 10: arch(), sides = kTopSide; break;
    case 11: sag(), sides = kBottomSide; break;
    case 12: arch(), sag(), sides = kTopSide | kBottomSide; break;
    case 13:
        grid[17] = {x0 + w / 4, y1 + 0.8 * h};
        grid[13] = {x1 - w / 4, y1 + 0.8 * h};
        sides = kTopSide;
        break;
    case 14:
        grid[1] = {x0 + w / 4, y0 - 0.8 * h};
        grid[5] = {x1 - w / 4, y0 - 0.8 * h};
        sides = kBottomSide;
        break;
    case 15:
        grid[17] = {x0 + w / 4, y1 + 0.8 * h};
        grid[13] = {x1 - w / 4, y1 + 0.8 * h};
        grid[1] = {x0 + w / 4, y0 + 0.8 * h};
        grid[5] = {x1 - w / 4, y0 + 0.8 * h};
        sides = kTopSide | kBottomSide;
        break;
    case 16:
        // Only the y of the corners changes. With a box from 0 to 90, the bottom corners drop to
        // -30 while points 1 and 5 rise to 30, which pinches the middle.
        grid[0].y = grid[6].y = y0 - h / 3;
        grid[12].y = grid[18].y = y1 + h / 3;
        grid[17] = {x0 + w / 3, y1 - h / 3};
        grid[13] = {x1 - w / 3, y1 - h / 3};
        grid[1] = {x0 + w / 3, y0 + h / 3};
        grid[5] = {x1 - w / 3, y0 + h / 3};
        sides = kTopSide | kBottomSide;
        break;
    case 17:
        grid[0].y = grid[6].y = y0 + 0.3 * h;
        grid[12].y = grid[18].y = y1 - 0.3 * h;
        grid[17] = {x0, y1 + h};
        grid[13] = {x1, y1 + h};
        grid[1] = {x0, y0 - h};
        grid[5] = {x1, y0 - h};
        sides = kTopSide | kBottomSide;
        break;
    case 18:
        // Only the left corners move, so the left side becomes 2.5 times the height and the right
        // side keeps its length.
        grid[0].y = y0 - h;
        grid[18].y = y1 + 0.5 * h;
        grid[1] = {x0 + w / 2, y0 + 0.5 * h};
        grid[17] = {x0 + w / 2, y1 + 0.5 * h};
        grid[13] = {x1 - 3 * w / 8, y1 - h};
        grid[5] = {x1 - 3 * w / 8, y0 - 1.2 * h};
        sides = kTopSide | kBottomSide;
        break;
    case 19:
        grid[0].y = y0 + h / 4;
        grid[18].y = y1 - h / 4;
        grid[1] = {x0 + 2 * w / 5, y0 - h / 2};
        grid[5] = {x1 - 2 * w / 5, y0 + h};
        grid[17] = {x0 + 2 * w / 5, y1 + h / 2};
        grid[13] = {x1 - 2 * w / 5, y1 - h};
        sides = kTopSide | kBottomSide;
        break;
    case 20: topWave(), sides = kTopSide; break;
    case 21:
        grid[1] = {x0 + w / 6, y0 - h / 4};
        grid[2] = {x0 + 2 * w / 6, y0 + h / 4};
        grid[3] = {x0 + 3 * w / 6, y0 + h / 4};
        grid[4] = {x0 + 4 * w / 6, y0 + h / 4};
        grid[5] = {x1 - w / 6, y0 - h / 4};
        sides = kBottomSide;
        break;
    case 22:
        topWave();
        grid[1] = {x0 + w / 6, y0 + h / 4};
        grid[2] = {x0 + 2 * w / 6, y0 - h / 4};
        grid[3] = {x0 + 3 * w / 6, y0 - h / 4};
        grid[4] = {x0 + 4 * w / 6, y0 - h / 4};
        grid[5] = {x1 - w / 6, y0 + h / 4};
        sides = kTopSide | kBottomSide;
        break;
    case 23:
        sag();
        arch();
        // The sides move in by a sixth of the height, across as well as along.
        grid[7] = {x1 + h / 6, y0 + h / 6};
        // The x offsets use the height too: a box 300 wide and 60 high shifts its sides by 10, not
        // 50.
        grid[11] = {x1 - h / 6, y1 - h / 6};
        grid[19] = {x0 - h / 6, y1 - h / 6};
        grid[23] = {x0 + h / 6, y0 + h / 6};
        sides = kBottomSide | kRightSide | kTopSide | kLeftSide;
        break;
    default: break;
    }
    return preset;
}

}  // namespace tavrix
