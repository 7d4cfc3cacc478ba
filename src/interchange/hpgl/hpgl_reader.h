// Reads an HP-GL plot file into the current layer: pen movements become open paths, and arcs, circles,
// rectangles and wedges paths of their own. 1016 plotter units make an inch, and the plot's origin lies
// at (1, 1) on the page; the pages of a plot are laid side by side along x.
#pragma once

#include <istream>

namespace tavrix {

/// Tells the user what went wrong, if anything; what was read before a failure stays in the drawing.
bool LF_ImportHPGL(std::istream& file);

}  // namespace tavrix
