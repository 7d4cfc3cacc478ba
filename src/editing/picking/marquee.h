// Selecting by area: with an upright rectangle, or with one whose slant the user sets first.
// A marquee only ever adds to the selection.
#pragma once

#include "tavcore/point.h"
#include "tavcore/tool_event.h"

namespace tavrix {

enum class MarqueeTarget {
    Objects,
    /// Paths only. One that is covered in part, or is selected already, has its covered nodes' marks toggled.
    Nodes,
};

enum class MarqueeRule { Touching, Enclosed };

/// Each goes on from a drag that has begun at `start`, and is false when the user abandoned it.
bool RubberBoxSelect(Point start, ToolEventRecord& event, MarqueeTarget target, MarqueeRule rule);

/// The drag sets the slant for as long as Ctrl is held. It takes what it encloses, and groups' objects
/// singly.
bool SlantBoxSelect(Point start, ToolEventRecord& event, MarqueeTarget target);

}  // namespace tavrix
