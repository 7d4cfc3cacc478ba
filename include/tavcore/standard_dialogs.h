// The small dialogs that belong to no one command. Each changes its arguments only when it is accepted.
#pragma once

#include <optional>
#include <string_view>

#include "tavcore/point.h"
#include "tavcore/rgb.h"

namespace tavrix {

struct PageSettings {
    double width = 0;
    double height = 0;
    RGBRecord substrate = kWhite;
};

enum class NewDrawingChoice { Cancel, Ok, Open, AutomaticLayout };

/// When `resizing` the open drawing, it offers only OK and Cancel. Its fields are `width` and `height`.
NewDrawingChoice RunNewDrawingDialog(PageSettings& page, bool resizing);

/// Its fields are `x` and `y`.
bool RunRulerOriginDialog(Point& origin);

void RunAboutDialog();

/// The results of measuring, with the points taken from the ruler origin.
void ShowPointInfo(Point point);
void ShowDistanceInfo(Point from, Point to);

/// The colour picker. Its sixteen custom colours are the same wherever it is opened from.
std::optional<RGBRecord> ChooseColor(RGBRecord initial, std::string_view caption);

}  // namespace tavrix
