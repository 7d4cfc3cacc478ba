// The cursors of the tools, and which of them the drawing window shows.
#pragma once

namespace tavrix {

enum class CursorId {
    Arrow,
    IBeam,
    Cross,
    SnapCross,  ///< Takes the place of Cross while points snap to the grid.
    ZoomIn,
    ZoomOut,
    Pan,
    Move,
    Rotate,
    Knife,
    Blank,
    Pencil,
    Eraser,
    Marquee,
    Lasso,
    Resize,
    CurveArrow,
    Bucket,
};

CursorId ActiveCursor();

/// Returns the cursor that was active before.
CursorId SetActiveCursor(CursorId cursor);

}  // namespace tavrix
