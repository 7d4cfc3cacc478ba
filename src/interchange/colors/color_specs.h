// The Color Specs dialog: naming, describing, recolouring, adding and deleting the drawing's colours.
#pragma once

namespace tavrix {

/// Starts at the colour of this number. True when the dialog ended with OK and its changes are made.
bool ModifyColorInfos(int currentColor);

}  // namespace tavrix
