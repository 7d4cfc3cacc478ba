// Draws the drawing through a view onto any painter: a window's image, a preview, a printer.
// Whatever lies outside the view or the painter's clip is rejected by its box, and what reaches far beyond
// it is clipped in doubles, so any zoom is safe.
#pragma once

#include <optional>
#include <span>

#include "tavcore/handle.h"
#include "tavcore/outline.h"
#include "tavcore/rgb.h"
#include "tavcore/view.h"

class QColor;
class QPainter;
class QPainterPath;
class QPointF;
class QRectF;

namespace tavrix {

struct RenderOptions {
    /// Off, everything is black.
    bool showColors = true;
    bool showFills = true;
    /// The width of outlines in device pixels.
    double lineWidth = 1;
    /// Draw everything in this colour.
    std::optional<RGBRecord> color;
    /// An object of this colour gets a grey edge, so that it can be seen.
    std::optional<RGBRecord> background;
    /// Applied on the page, before the view: a preview's mirror or shift.
    Affine transform;

    /// As the Layout menu has them.
    static RenderOptions ofDocument();
};

/// The bare page on its desk.
void DrawPage(QPainter& painter, const ViewRecord& view);

/// The screen's picture: the page in its substrate colour, the grid, the guides and `DrawDocument`.
void RenderDrawing(QPainter& painter, const ViewRecord& view);

/// The objects of the visible layers and, in panel mode, the panels and marks, with no background.
void DrawDocument(QPainter& painter, const ViewRecord& view, const RenderOptions& options);

/// One object, or every object of a layer or list, in its own colour.
void DrawObj(QPainter& painter, const ViewRecord& view, EntityHandle object, const RenderOptions& options);

/// The handles of the selected objects and the nodes of the selected paths.
void DrawSelectionMarks(QPainter& painter, const ViewRecord& view);

/// How many pixels a selection mark reaches from its centre.
inline constexpr double kMarkRadius = 4;

/// The colours of selection marks and of panel outlines.
inline constexpr RGBRecord kSelectionColor{0, 110, 230};
inline constexpr RGBRecord kPanelColor{200, 30, 140};

/// Outlines in device coordinates, clipped a little outside the view, for drawing in ways of one's own.
QPainterPath DevicePath(const ViewRecord& view, std::span<const Outline> outlines,
                        const Affine& transform = {});

QColor ToQColor(RGBRecord color);
RGBRecord ToRgb(const QColor& color);
QPointF ToQPointF(Point point);
/// The window rectangle that a box of the page shows in.
QRectF DeviceRectOf(const ViewRecord& view, const Box& box);

}  // namespace tavrix
