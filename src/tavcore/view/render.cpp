/*
 * Paints the drawing from back to front: desk and page, bitmaps, grid, guides and marks, then the
 * objects of the visible layers. Objects go through a painter class that picks one colour for a
 * layer or a lone object, skips whatever lies outside the paintable area, and gathers an object's
 * outlines into a path to fill and a path to stroke. It saves the QPainter's state when made and
 * restores it when destroyed, so its render hint does not leak to the caller.
 */
#include "tavcore/render.h"

#include <QPainter>

#include "tavcore/colors.h"
#include "tavcore/document.h"
#include "tavcore/images.h"
#include "tavcore/objects.h"
#include "tavcore/panels.h"
#include "tavcore/view/device_path.h"

namespace tavrix {
namespace {

constexpr RGBRecord kDeskColor{214, 217, 222};
constexpr RGBRecord kPageEdgeColor{140, 145, 152};
constexpr RGBRecord kGuideColor{192, 192, 192};
constexpr RGBRecord kContrastColor{150, 150, 150};
/// Grid lines and the page's shadow are translucent, so that they darken the desk and the drawing alike.
constexpr RGBRecord kGridColor{110, 130, 160};
constexpr int kGridAlpha = 56;
constexpr int kPageShadowAlpha = 36;
constexpr double kPageShadowOffset = 3;

/// The part of the page that the painter can change, with room for the pen.
Box PaintableArea(const QPainter& painter, const ViewRecord& view, double lineWidth) {
    Box area = view.worldRect();
    if (painter.hasClipping()) {
        const QRectF clip = painter.clipBoundingRect();
        area = Box::spanning(WindowToWorld(view, {clip.left(), clip.top()}),
                             WindowToWorld(view, {clip.right(), clip.bottom()}));
    }
    // Without the extra margin, an object just outside the area would be skipped although its
    // stroke reaches in.
    return area.grown(WindowLengthToWorld(view, lineWidth + 1));
}

bool HardToTellApart(RGBRecord a, RGBRecord b) {
    constexpr int kLeastDifference = 24;
    // The differences of the three channels are added up. Greys of 200 and 207 differ by 21 and
    // count as alike; 200 and 208 differ by 24 and do not.
    return std::abs(a.red - b.red) + std::abs(a.green - b.green) + std::abs(a.blue - b.blue) <
           kLeastDifference;
}

class ObjectPainter {
public:
    // Object boxes are compared before the options' transform is applied, so the area is taken
    // back through its inverse. A transform without an inverse leaves the area as it is.
    ObjectPainter(QPainter& painter, const ViewRecord& view, const RenderOptions& options)
        : painter_(painter),
          options_(options),
          builder_(view, options.transform),
          area_(TransformedBox(PaintableArea(painter, view, options.lineWidth),
                               options.transform.inverse().value_or(Affine{}))) {
        painter_.save();
        painter_.setRenderHint(QPainter::Antialiasing);
    }

    ~ObjectPainter() { painter_.restore(); }

    void draw(EntityHandle handle) {
        switch (KindOf(handle)) {
        case EntityKind::ListHead:
        case EntityKind::Layer:
            // The colour is set once from the list or layer itself, so its members are painted in
            // that and not in colours of their own.
            useColorOf(handle);
            for (const EntityHandle object : MembersOf(handle))
                drawObject(object);
            break;
        default: useColorOf(handle); drawObject(handle);
        }
    }

private:
    void useColorOf(EntityHandle handle) {
        const EntityHandle entry = GetObjColor(handle);
        // Black stands in when colours are switched off or the entry is not valid. A colour given
        // in the options overrides both.
        const RGBRecord own = options_.showColors && Valid(entry) ? ColorEntry(entry).rgb : kBlack;
        const RGBRecord color = options_.color.value_or(own);
        // A fill that would vanish into the background gets a grey outline, and so do bare
        // strokes, as they use the same pen. Without a background in the options this never
        // happens.
        needsEdge_ = options_.background && HardToTellApart(color, *options_.background);
        brush_ = ToQColor(color);
        pen_ = QPen(ToQColor(needsEdge_ ? kContrastColor : color), options_.lineWidth, Qt::SolidLine,
                    Qt::RoundCap, Qt::RoundJoin);
    }

    void drawObject(EntityHandle object) {
        if (!BoxesOverlap(GetObjBox(object), area_) || object == DocState().panelUnderEdit)
            return;
        if (const PanelInfoRecord* panel = ObjAs<PanelInfoRecord>(object))
            return drawPanel(*panel);

        // All outlines of an object go into one path, since the fill rule can only cut holes
        // between outlines filled together. An open outline is stroked even when its object is
        // filled.
        const bool filled = options_.showFills && IsObjFilled(object);
        filled_.clear();
        stroked_.clear();
        ForEachOutline(object, [&](const Outline& outline) {
            // A closed outline that lies wholly outside the area encloses none of it.
            if (BoxesOverlap(outline.box(), area_))
                builder_.add(outline, filled && outline.closed() ? filled_ : stroked_);
        });
        if (!filled_.isEmpty()) {
            // Letters may overlap. In a compound every outline is cut, so every inner one is a hole.
            filled_.setFillRule(IsTextObj(object) ? Qt::WindingFill : Qt::OddEvenFill);
            painter_.fillPath(filled_, brush_);
            if (needsEdge_)
                painter_.strokePath(filled_, pen_);
        }
        if (!stroked_.isEmpty())
            painter_.strokePath(stroked_, pen_);
    }

    void drawPanel(const PanelInfoRecord& panel) {
        stroked_.clear();
        // Panels are drawn as bare lines with a pen of their own, so neither the fill option nor
        // the layer's colour affects them.
        for (const Line& line : PanelLines(panel))
            builder_.add(Outline::of(line), stroked_);
        painter_.strokePath(stroked_,
                            QPen(ToQColor(options_.color.value_or(kPanelColor)), options_.lineWidth));
    }

    QPainter& painter_;
    // Only a reference is kept, so the options must outlive this painter.
    const RenderOptions& options_;
    const DevicePathBuilder builder_;
    const Box area_;
    QBrush brush_;
    QPen pen_;
    bool needsEdge_ = false;
    // Kept from object to object for their memory.
    QPainterPath filled_;
    QPainterPath stroked_;
};

/// A box of the page in device coordinates, cut off just outside the view.
QRectF VisibleRect(const ViewRecord& view, const Box& box) {
    constexpr double kOutsidePixels = 8;
    // Clamping happens in page coordinates, before the conversion, so that a strong zoom cannot
    // produce huge device coordinates. Eight pixels are more than the page's edge and shadow need:
    // a side cut off at -8 has its shadow at -5, still out of sight.
    const Box limit = view.worldRect().grown(WindowLengthToWorld(view, kOutsidePixels));
    const auto corner = [&](Point p) {
        const Point pixel = WorldToWindow(
            view, {std::clamp(p.x, limit.left, limit.right), std::clamp(p.y, limit.bottom, limit.top)});
        // Whole pixels keep the sides of filled rectangles sharp.
        return QPointF(std::round(pixel.x), std::round(pixel.y));
    };
    return {corner(box.topLeft()), corner(box.bottomRight())};
}

void DrawGrid(QPainter& painter, const ViewRecord& view) {
    constexpr double kClosestLinesPixels = 8;
    QColor color = ToQColor(kGridColor);
    color.setAlpha(kGridAlpha);
    const Box world = view.worldRect();
    const QRectF device = VisibleRect(view, world);

    const auto forEachLine = [&](double from, double to, double origin, double step, auto drawAt) {
        // A step of zero would keep the doubling below running forever. The negated test also
        // turns away NaN.
        if (!(step > 0))
            return;
        while (WorldLengthToWindow(view, step) < kClosestLinesPixels)
            step *= 2;
        // The first line at or after `from`. With origin 0, step 0.5 and a range from 1.3 to 2.4,
        // it is 1.5, and the loop draws 1.5, 2 and 2.5; the last may lie just past the range.
        // Multiplying by the index keeps rounding errors from adding up.
        const double first = origin + std::ceil((from - origin) / step) * step;
        for (int i = 0; i <= (to - from) / step; ++i)
            drawAt(first + i * step);
    };
    forEachLine(world.left, world.right, view.rulerOrigin.x, view.gridSpacing.x, [&](double x) {
        painter.fillRect(QRectF(std::floor(WorldToWindow(view, {x, 0}).x), device.top(), 1, device.height()),
                         color);
    });
    forEachLine(world.bottom, world.top, view.rulerOrigin.y, view.gridSpacing.y, [&](double y) {
        painter.fillRect(QRectF(device.left(), std::floor(WorldToWindow(view, {0, y}).y), device.width(), 1),
                         color);
    });
}

}  // namespace

// Panel mode turns fills off whatever the document's own setting is.
RenderOptions RenderOptions::ofDocument() {
    const DocumentStateRecord& state = DocState();
    return {.showColors = state.showColors,
            .showFills = state.showFills && state.panelMode != DocumentMode::Panel};
}

void DrawPage(QPainter& painter, const ViewRecord& view) {
    const QRectF page = VisibleRect(view, PageBox());
    // Each rectangle covers most of the one before, so the order matters: what remains of the edge
    // is a rim one pixel wide, and of the shadow a strip at the right and below.
    painter.fillRect(VisibleRect(view, view.worldRect()), ToQColor(kDeskColor));
    painter.fillRect(page.translated(kPageShadowOffset, kPageShadowOffset),
                     QColor(0, 0, 0, kPageShadowAlpha));
    painter.fillRect(page.adjusted(-1, -1, 1, 1), ToQColor(kPageEdgeColor));
    painter.fillRect(page, ToQColor(SubstrateColor()));
}

void RenderDrawing(QPainter& painter, const ViewRecord& view) {
    DrawPage(painter, view);
    DrawBitmaps(painter, view);
    if (DocState().gridShown)
        DrawGrid(painter, view);

    // The fixed colour overrides the objects' own, so guides and marks appear as thin grey
    // outlines.
    const RenderOptions faint{.showFills = false, .color = kGuideColor};
    if (!DocState().guidesHidden)
        DrawObj(painter, view, EntityHandle::Guides, faint);
    // Marks are cut with every job, so they show in every mode.
    DrawObj(painter, view, EntityHandle::RegMarks, faint);

    RenderOptions options = RenderOptions::ofDocument();
    // Needed for the contrast edge: an object in the page's own colour would not show otherwise.
    options.background = SubstrateColor();
    DrawDocument(painter, view, options);
}

void DrawDocument(QPainter& painter, const ViewRecord& view, const RenderOptions& options) {
    ObjectPainter objects(painter, view, options);
    for (const EntityHandle layer : VisibleLayers(EntityHandle::DrawLayers))
        objects.draw(layer);
    if (DocState().panelMode != DocumentMode::Panel)
        return;
    for (const EntityHandle layer : VisibleLayers(EntityHandle::PanelLayers))
        objects.draw(layer);
    // In panel mode the marks are drawn on top of the panels, with the same options as the layers.
    objects.draw(EntityHandle::RegMarks);
}

void DrawObj(QPainter& painter, const ViewRecord& view, EntityHandle object, const RenderOptions& options) {
    // The temporary lives until the end of the statement, so the painter's state is restored only
    // after the object is drawn.
    ObjectPainter(painter, view, options).draw(object);
}

QColor ToQColor(RGBRecord color) {
    return {color.red, color.green, color.blue};
}

RGBRecord ToRgb(const QColor& color) {
    return RGBRecord::of(color.red(), color.green(), color.blue());
}

QPointF ToQPointF(Point point) {
    return {point.x, point.y};
}

QRectF DeviceRectOf(const ViewRecord& view, const Box& box) {
    // Unlike VisibleRect, this neither clamps nor rounds, so the result may reach far outside the
    // view.
    return QRectF(ToQPointF(WorldToWindow(view, box.topLeft())),
                  ToQPointF(WorldToWindow(view, box.bottomRight())))
        .normalized();
}

}  // namespace tavrix
