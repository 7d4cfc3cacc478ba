// Paint mode, in which the placed images are what the pointer works on: they are opened, moved, scaled by a
// corner and cleared.
#pragma once

#include <optional>

#include "tavcore/image_record.h"
#include "tavcore/overlay.h"
#include "tavcore/tool_event.h"

namespace tavrix {

/// A drag of an image, which moves it, or scales it when it starts at a corner.
class PaintSketch {
public:
    PaintSketch(ImageRecord image, Point start);

    /// The image as a release at `pointer` would leave it.
    ImageRecord draggedTo(Point pointer) const;

    void RubPaintSketch(Overlay& overlay, Point pointer) const;
    /// Keeps a move on the horizontal or the vertical.
    Point ShiftPaintSketch(Point pointer) const;

private:
    ImageRecord image_;
    Point start_;
    /// The corner opposite the one that was picked.
    std::optional<Point> fixedCorner_;
};

/// Without an image it offers to open one, or goes back to draw mode.
int DoPaintMode(ToolEventRecord& event);

/// Asks for an image file and places it at its own size at the page's top left corner.
int DoOpenImage(ToolEventRecord& event);

int DoImagePick(ToolEventRecord& event);

}  // namespace tavrix
