/*
 * Paints the marks of the current selection into a view. The entries are first cut down to those
 * whose boxes reach the visible area, and the number left decides how much detail they get: nodes
 * or a dotted frame with handles, or two corner squares in a crowded view. Positions stay in world
 * coordinates until a square is filled or an outline is stroked, while mark sizes are in pixels.
 */
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include "tavcore/document.h"
#include "tavcore/objects.h"
#include "tavcore/render.h"
#include "tavcore/selection.h"

namespace tavrix {
namespace {

/// With more objects in view than this, their marks would bury the drawing: each gets only its corners.
constexpr std::size_t kMostObjectsWithFullMarks = 300;

class MarkPainter {
public:
    // The visible area grows by one mark radius, converted to world units, so that a mark centred
    // just outside the edge still paints the part that reaches in.
    MarkPainter(QPainter& painter, const ViewRecord& view)
        : painter_(painter),
          view_(view),
          area_(view.worldRect().grown(WindowLengthToWorld(view, kMarkRadius))) {}

    bool shows(EntityHandle object) const { return BoxesOverlap(GetObjBox(object), area_); }

    void drawCorners(EntityHandle object) {
        const Box box = GetObjBox(object);
        for (const Point corner : {box.topLeft(), box.bottomRight()})
            drawSquare(corner, 1, color_);
    }

    void drawNodes(EntityHandle path) {
        const Outline& outline = OwnOutlines(*ObjPtr(path)).front();
        if (DocState().defaultTool == CommandId::NodeEdit)
            drawOutline(outline, Qt::SolidLine);
        // A closed outline skips its last node: five nodes give four marks, where an open outline
        // gets all five.
        for (std::size_t i = 0; i < outline.nodes().size() - outline.closed(); ++i)
            drawMark(outline.nodes()[i].end, kMarkRadius - 1, IsNodeMarked(path, i));
    }

    void drawFrame(EntityHandle object) {
        const Frame frame = GetObjFrame(object);
        drawOutline(OutlineOf(frame), Qt::DotLine);
        for (const Point handle : ComputeFrameHandles(frame))
            drawMark(handle, kMarkRadius, false);
    }

private:
    void drawOutline(const Outline& outline, Qt::PenStyle style) {
        painter_.strokePath(DevicePath(view_, {&outline, 1}), QPen(color_, 1, style));
    }

    void drawMark(Point at, double radius, bool solid) {
        drawSquare(at, radius, color_);
        // The white square must come second. At radius 3 it covers 5 of the 7 pixels, leaving a
        // coloured rim one pixel wide.
        if (!solid)
            drawSquare(at, radius - 1, Qt::white);
    }

    void drawSquare(Point at, double radius, const QColor& color) {
        if (!area_.contains(at))
            return;
        const Point centre = WorldToWindow(view_, at);
        // The side is odd and the corner is floored, so squares fill whole pixels despite
        // antialiasing: centre 10.4 with radius 3 fills pixels 7 to 13.
        const int side = static_cast<int>(2 * radius) + 1;
        painter_.fillRect(qFloor(centre.x - radius), qFloor(centre.y - radius), side, side, color);
    }

    QPainter& painter_;
    const ViewRecord& view_;
    const Box area_;
    const QColor color_ = ToQColor(kSelectionColor);
};

}  // namespace

void DrawSelectionMarks(QPainter& painter, const ViewRecord& view) {
    MarkPainter marks(painter, view);
    std::vector<EntityHandle> shown = SelectionEntries();
    // Dropping hidden objects before counting lets a large selection regain its full marks once
    // few of its objects are in view.
    std::erase_if(shown, [&](EntityHandle object) { return !marks.shows(object); });

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    for (const EntityHandle object : shown) {
        if (shown.size() > kMostObjectsWithFullMarks)
            marks.drawCorners(object);
        else if (IsPathObj(object) || KindOf(object) == EntityKind::Line)
            marks.drawNodes(object);
        else
            marks.drawFrame(object);
    }
    painter.restore();
}

}  // namespace tavrix
