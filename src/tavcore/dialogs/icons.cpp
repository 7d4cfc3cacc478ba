/*
 * Supplies the program's icons and cursors from SVG resources and system shapes, and keeps track
 * of the cursor in force. Command icons go through a table to a name and from there to a cache of
 * loaded icons. Colour swatches and drawn cursors are painted on a transparent square made for the
 * screen's pixel ratio. The current cursor and the window showing it are shared by the last three
 * functions, so the cursor can be set before any window is there.
 */
#include "tavcore/icons.h"

#include <algorithm>
#include <utility>

#include <QGuiApplication>
#include <QHash>
#include <QPainter>
#include <QPointer>
#include <QSvgRenderer>
#include <QWidget>

#include "tavcore/render.h"

namespace tavrix {
namespace {

constexpr int kCursorSide = 32;
constexpr int kSwatchSide = 16;

using CommandIconRow = std::pair<CommandId, std::string_view>;

// Searched from the top by CommandIcon; a command without a row gets an empty icon.
constexpr CommandIconRow kCommandIcons[] = {
    {CommandId::Pick, "pick"},
    {CommandId::NodeEdit, "node-edit"},
    {CommandId::RoundRect, "round-rect"},
    {CommandId::Oval, "oval"},
    {CommandId::Box, "box"},
    {CommandId::Circle, "circle"},
    {CommandId::Measure, "measure"},
    {CommandId::PanelMode, "panel-mode"},
    {CommandId::PlotterOptions, "plotter-options"},
    {CommandId::Panel, "panel"},
    {CommandId::RegMark, "reg-mark"},
    {CommandId::CutPlot, "cut-plot"},
    {CommandId::DrawMode, "draw-mode"},
    {CommandId::PaintPencil, "pencil"},
    {CommandId::PaintEraser, "eraser"},
    {CommandId::Pan, "pan"},
    {CommandId::ZoomTool, "zoom"},
    {CommandId::ZoomOut, "zoom-out"},
    {CommandId::ZoomFit, "zoom-fit"},
    {CommandId::ZoomIn, "zoom-in"},
    {CommandId::ZoomPrevious, "zoom-previous"},
    {CommandId::ShowFills, "show-fills"},
    {CommandId::Weld, "weld"},
    {CommandId::CutOut, "cut-out"},
    {CommandId::Common, "common"},
    {CommandId::ExcludeCommon, "exclude-common"},
    {CommandId::Contour, "contour"},
    {CommandId::Mask, "mask"},
    {CommandId::Separate, "separate"},
    {CommandId::DropShadow, "drop-shadow"},
    {CommandId::Stroke, "stroke"},
    {CommandId::Trapping, "trapping"},
    {CommandId::Knife, "knife"},
    {CommandId::AutomaticPaths, "automatic-paths"},
    {CommandId::SolidPaths, "solid-paths"},
    {CommandId::HolePaths, "hole-paths"},
};

CursorId activeCursor = CursorId::Arrow;
// Becomes null by itself when the window is destroyed, so SetActiveCursor never reaches a dead
// one.
QPointer<QWidget> cursorWindow;

QPixmap BlankSquare(int side) {
    const qreal scale = qApp->devicePixelRatio();
    // At a ratio of 2, a side of 32 gives 64 by 64 real pixels. Setting the ratio on the picture
    // lets painters go on working in 32 units while drawing at full sharpness.
    QPixmap picture(QSize(side, side) * scale);
    picture.setDevicePixelRatio(scale);
    picture.fill(Qt::transparent);
    return picture;
}

QCursor DrawnCursor(const QString& name, QPoint hotSpot) {
    QPixmap picture = BlankSquare(kCursorSide);
    QPainter painter(&picture);
    QSvgRenderer(":/cursors/" + name + ".svg").render(&painter, QRectF(0, 0, kCursorSide, kCursorSide));
    // Painting must end before the picture is used, and the same holds for the swatch. The hot
    // spot counts in the 32 units of the side, whatever the ratio.
    painter.end();
    return QCursor(picture, hotSpot.x(), hotSpot.y());
}

}  // namespace

QIcon NamedIcon(std::string_view name) {
    // The palettes are repainted with every move of a rubber band, and an icon keeps what it has rendered.
    static QHash<QString, QIcon> icons;
    // Pixmaps must not outlive the application object, but a static would. The routine empties the
    // cache as the application shuts down; it is registered when the first icon is about to go in.
    if (icons.isEmpty())
        qAddPostRoutine([] { icons.clear(); });
    const QString file = ":/icons/" + QString::fromUtf8(name) + ".svg";
    // Icons share their data, so the copy handed out also shares the renderings kept by the cached
    // one.
    if (!icons.contains(file))
        icons.insert(file, QIcon(file));
    return icons.value(file);
}

QIcon CommandIcon(CommandId command) {
    const auto* row = std::ranges::find(kCommandIcons, command, &CommandIconRow::first);
    return row != std::end(kCommandIcons) ? NamedIcon(row->second) : QIcon();
}

QIcon SwatchIcon(RGBRecord color) {
    QPixmap picture = BlankSquare(kSwatchSide);
    QPainter painter(&picture);
    // The grey square is covered except for its outermost pixel, which stays as a border: of 16
    // pixels the colour takes 1 to 14. It keeps a white swatch visible on a white list.
    painter.fillRect(0, 0, kSwatchSide, kSwatchSide, Qt::darkGray);
    painter.fillRect(1, 1, kSwatchSide - 2, kSwatchSide - 2, ToQColor(color));
    painter.end();
    QIcon icon(picture);
    // A selected row must not tint the colour.
    icon.addPixmap(picture, QIcon::Selected);
    return icon;
}

// Drawn shapes are rendered afresh at each call. The arrow, and any value without a case, falls
// through to the system arrow at the end.
QCursor CursorOf(CursorId cursor) {
    switch (cursor) {
    case CursorId::Arrow: break;
    case CursorId::IBeam: return Qt::IBeamCursor;
    case CursorId::Cross: return DrawnCursor("cross", {15, 15});
    case CursorId::SnapCross: return DrawnCursor("snap-cross", {15, 15});
    case CursorId::ZoomIn: return DrawnCursor("zoom-in", {11, 11});
    case CursorId::ZoomOut: return DrawnCursor("zoom-out", {11, 11});
    case CursorId::Pan: return Qt::OpenHandCursor;
    case CursorId::Move: return Qt::SizeAllCursor;
    case CursorId::Rotate: return DrawnCursor("rotate", {15, 15});
    case CursorId::Knife: return DrawnCursor("knife", {3, 26});
    case CursorId::Blank: return Qt::BlankCursor;
    case CursorId::Pencil: return DrawnCursor("pencil", {3, 26});
    case CursorId::Eraser: return DrawnCursor("eraser", {7, 23});
    case CursorId::Marquee: return DrawnCursor("marquee", {9, 9});
    case CursorId::Lasso: return DrawnCursor("lasso", {7, 26});
    case CursorId::Resize: return Qt::SizeFDiagCursor;
    case CursorId::CurveArrow: return DrawnCursor("curve-arrow", {3, 2});
    case CursorId::Bucket: return DrawnCursor("bucket", {24, 25});
    }
    return Qt::ArrowCursor;
}

// Later changes go to this window alone; one registered before keeps the cursor it last had.
void ShowActiveCursorIn(QWidget& window) {
    cursorWindow = &window;
    window.setCursor(CursorOf(activeCursor));
}

CursorId ActiveCursor() {
    return activeCursor;
}

CursorId SetActiveCursor(CursorId cursor) {
    // An unchanged cursor is skipped, which saves rendering its SVG again.
    if (cursorWindow && cursor != activeCursor)
        cursorWindow->setCursor(CursorOf(cursor));
    // Recorded even without a window, for ShowActiveCursorIn to pick up. The former cursor is
    // returned, so a caller can put it back later.
    return std::exchange(activeCursor, cursor);
}

}  // namespace tavrix
