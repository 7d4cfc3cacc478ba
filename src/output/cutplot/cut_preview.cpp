/*
 * Paints the media with the job's strips on it, and turns clicks and drags into changes of the
 * `CutPlotState` that it refers to. Drawing and hit testing both go from inches to pixels through
 * `mediaView`, so a strip is hit where it is seen. A paint first brings the stored picture of the
 * artwork up to date, then copies it for each visible tile under a clip, or draws the objects
 * themselves when there is no picture. After any change of the state `refresh` has to run, since
 * it sets the scroll range and asks for the repaint.
 */
#include "output/cutplot/cut_preview.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include "tavcore/document.h"
#include "tavcore/render.h"
#include "tavcore/units.h"

namespace tavrix {
namespace {

// In pixels.
constexpr double kMargin = 12;
constexpr double kScaleHeight = 24;
constexpr double kStripBoxSide = 10;
constexpr double kLeastTickDistance = 56;
constexpr double kLargestOverviewSide = 16'000;
constexpr double kLargestOverviewArea = 16e6;
constexpr double kLongestScroll = 1e9;

const QColor kDesk(214, 217, 222);
const QColor kMediaEdge(140, 145, 152);
const QColor kScaleInk(80, 86, 96);
const QColor kTileEdge(128, 128, 128);
const QColor kOffVeil(192, 192, 192, 205);

// `lists` comes by value, because `RegMarks` is added to it and `overview_.layers` has to stay as
// `shownLayers` gave it.
void DrawPlottedObjects(QPainter& painter, const ViewRecord& view, std::vector<EntityHandle> lists,
                        const Affine& transform) {
    // The preview's media is white, whatever the substrate; black throughout when colours are off.
    const RenderOptions options{
        .showColors = DocState().showColors, .background = kWhite, .transform = transform};
    lists.push_back(EntityHandle::RegMarks);
    for (const EntityHandle list : lists)
        for (const EntityHandle object : MembersOf(list))
            if (IsObjPlotted(object))
                DrawObj(painter, view, object, options);
}

/// The least of 1, 2 and 5 times a power of ten that is at least `least`.
double RoundStep(double least) {
    // `least` has to be above zero. For 3.4 the decade is 1, and 5 is the first multiple large
    // enough; for 0.07 the decade is 0.01, no factor reaches it, and the result is 0.1.
    const double decade = std::pow(10, std::floor(std::log10(least)));
    for (const double factor : {1, 2, 5})
        if (decade * factor >= least)
            return decade * factor;
    return decade * 10;
}

}  // namespace

CutPreview::CutPreview(CutPlotState& state, Events events) : state_(state), events_(std::move(events)) {
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::ClickFocus);
}

void CutPreview::refresh() {
    const double length = WorldLengthToWindow(mediaView(), state_.offset.x + state_.layout().length);
    QScrollBar& bar = *horizontalScrollBar();
    // A range that shrank under a drag would move the job away from the pointer.
    const double least = drag_ ? bar.value() : 0;
    bar.setRange(
        0, static_cast<int>(std::clamp(length + 2 * kMargin - viewport()->width(), least, kLongestScroll)));
    bar.setPageStep(viewport()->width());
    bar.setSingleStep(viewport()->width() / 20);
    viewport()->update();
}

// The cuttable height fills what the top margin and the scale leave. With 320 pixels for 20 inches
// that is (320 - 12 - 24) / 20 = 14.2 pixels to the inch, and the media runs from 12 to 296 down
// the viewport. The least of one pixel keeps the scale above zero in a very low viewport.
ViewRecord CutPreview::mediaView() const {
    const QSizeF size = viewport()->size();
    const double height = state_.job.setup.cuttableSize().y;
    const double scale = std::max(size.height() - kMargin - kScaleHeight, 1.0) / height;
    return {.clientRect = {0, 0, size.width(), size.height()},
            .scale = scale,
            .topLeft = {(horizontalScrollBar()->value() - kMargin) / scale, height + kMargin / scale}};
}

QRectF CutPreview::stripBox(const PlacedStrip& placed) const {
    const ShownTile& first = state_.layout().strips[placed.strip].tiles.front();
    return {viewportRect(placed, first.boxInStrip()).topLeft(), QSizeF(kStripBoxSide, kStripBoxSide)};
}

QSize CutPreview::sizeHint() const {
    return {780, 320};
}

QSize CutPreview::minimumSizeHint() const {
    return {360, 170};
}

QRectF CutPreview::viewportRect(const PlacedStrip& placed, const tavrix::Box& inStrip) const {
    const ViewRecord view = mediaView();
    const auto box = inStrip.shifted(state_.offset + placed.place);
    // Lines lie on the middles of pixels.
    const auto corner = [&](Point onMedia) {
        const Point pixel = WorldToWindow(view, onMedia);
        return QPointF(std::floor(pixel.x) + 0.5, std::floor(pixel.y) + 0.5);
    };
    return {corner(box.topLeft()), corner(box.bottomRight())};
}

// The first strip that matches wins. True also on empty media, so a drag can start anywhere but in
// a box. Only copy 0 has a box, here as in `paintEvent`.
bool CutPreview::hitTest(QPointF point) {
    for (const PlacedStrip& placed : state_.layout().placed) {
        const bool inBox = placed.copy == 0 && stripBox(placed).contains(point);
        if (!inBox && !viewportRect(placed, state_.layout().strips[placed.strip].box()).contains(point))
            continue;
        state_.setCurrentTile(placed);
        if (inBox)
            state_.toggleStrip(placed);
        events_.changed();
        return !inBox;
    }
    return true;
}

void CutPreview::resizeEvent(QResizeEvent*) {
    refresh();
}

void CutPreview::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && hitTest(event->position()))
        drag_ = {event->position(), state_.offset};
}

void CutPreview::mouseMoveEvent(QMouseEvent* event) {
    if (!drag_)
        return;
    // Measured from the press and not from the last move, so that what `measureLayout` takes back
    // at the media's edge does not add up. At 14.2 pixels to the inch, 142 pixels are 10 inches; y
    // changes sign because the window counts down.
    const QPointF travel = (event->position() - drag_->from) / mediaView().scale;
    state_.offset = drag_->offset + Point{travel.x(), -travel.y()};
    state_.measureLayout();
    events_.changed();
}

void CutPreview::mouseReleaseEvent(QMouseEvent* event) {
    if (!drag_ || event->button() != Qt::LeftButton)
        return;
    // The last move has to come while `drag_` is set, and the reset before `refresh`, which
    // otherwise would not let the scroll range shrink below its position.
    mouseMoveEvent(event);
    drag_.reset();
    refresh();
    events_.dragEnded();
}

// Qt sends this in place of the second press, so a quick second click on a strip's box switches
// the strip once more, and no drag starts.
void CutPreview::mouseDoubleClickEvent(QMouseEvent* event) {
    hitTest(event->position());
    events_.doubleClicked();
}

void CutPreview::paintEvent(QPaintEvent*) {
    renderOverview();
    QPainter painter(viewport());
    const ViewRecord view = mediaView();
    const QPointF origin = ToQPointF(WorldToWindow(view, {}));
    const QRectF media(QPointF(std::max(origin.x(), -1.0), kMargin),
                       QPointF(viewport()->width() + 1, origin.y()));
    painter.fillRect(viewport()->rect(), kDesk);
    painter.setPen(kMediaEdge);
    painter.setBrush(Qt::white);
    painter.drawRect(media);
    drawScale(painter);

    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    const TileLayout& layout = state_.layout();
    const auto wholeOf = [&](const PlacedStrip& placed) { return layout.strips[placed.strip].box(); };
    std::vector<const PlacedStrip*> inSight;
    for (const PlacedStrip& placed : layout.placed)
        if (BoxesOverlap(wholeOf(placed).shifted(state_.offset + placed.place), view.worldRect()))
            inSight.push_back(&placed);

    for (const PlacedStrip* placed : inSight)
        drawStrip(painter, *placed);
    // The pointers are compared by address. A null `current` is never in `inSight`, so this test
    // also guards the dereference.
    if (const PlacedStrip* current = state_.currentTile(); std::ranges::count(inSight, current) > 0) {
        painter.setPen(Qt::black);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(viewportRect(*current, wholeOf(*current)));
    }
    // In a pass of their own, so that no neighbouring strip covers a box.
    for (const PlacedStrip* placed : inSight)
        if (placed->copy == 0)
            drawStripBox(painter, *placed);
}

void CutPreview::renderOverview() {
    Overview wanted{state_.shownLayers(), {}, mediaView().scale * devicePixelRatioF(), {}};
    for (const ShownStrip& strip : state_.layout().strips)
        for (const ShownTile& tile : strip.tiles)
            wanted.extent.add(tile.window);
    // Neither the offset nor the scroll position counts here, so a drag or a scroll copies the
    // same picture.
    if (wanted.layers == overview_.layers && wanted.extent == overview_.extent &&
        wanted.scale == overview_.scale)
        return;
    // Stored with a null image before the size is checked: a job that is too large then returns
    // early at the next paint, and `drawArtwork` sees that it has to draw objects.
    overview_ = std::move(wanted);

    const double width = std::ceil(overview_.extent.width() * overview_.scale) + 1;
    const double height = std::ceil(overview_.extent.height() * overview_.scale) + 1;
    if (overview_.extent.empty() || std::max(width, height) > kLargestOverviewSide ||
        width * height > kLargestOverviewArea)
        return;
    overview_.image = QImage(static_cast<int>(width), static_cast<int>(height), QImage::Format_RGB32);
    overview_.image.fill(Qt::white);
    QPainter painter(&overview_.image);
    const ViewRecord view{
        .clientRect = {0, 0, width, height}, .scale = overview_.scale, .topLeft = overview_.extent.topLeft()};
    DrawPlottedObjects(painter, view, overview_.layers, {});
}

void CutPreview::drawScale(QPainter& painter) const {
    constexpr double kTickLength = 4;
    const ViewRecord view = mediaView();
    const UnitInfo& unit = InfoOf(CurrentUnit());
    // Rounded in the user's unit and turned back into inches, so that the labels are round. At
    // 14.2 pixels to the inch, 56 pixels are 3.94 inches, which gives a tick every 5; at 2.54
    // units to the inch they are 10.02 units, which gives 20.
    const double step = RoundStep(kLeastTickDistance / view.scale * unit.perInch) / unit.perInch;
    QFont small = font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    painter.setFont(small);
    painter.setPen(kScaleInk);
    for (double tick = std::max(0.0, std::floor(view.topLeft.x / step)); tick * step < view.worldRect().right;
         ++tick) {
        const QPointF at = ToQPointF(WorldToWindow(view, {tick * step, 0}));
        painter.drawLine(at, at + QPointF(0, kTickLength));
        painter.drawText(
            QRectF(at.x() - kMargin, at.y() + kTickLength, 2 * kMargin, kScaleHeight - kTickLength),
            Qt::AlignCenter | Qt::TextDontClip,
            QString::fromStdString(tick == 0 ? std::string(unit.symbol) : FormatLength(tick * step)));
    }
}

void CutPreview::drawStrip(QPainter& painter, const PlacedStrip& placed) const {
    const ShownStrip& strip = state_.layout().strips[placed.strip];
    for (const ShownTile& tile : strip.tiles) {
        const QRectF rect = viewportRect(placed, tile.boxInStrip());
        if (rect.right() < 0 || rect.left() > viewport()->width())
            continue;
        // `drawArtwork` paints the whole job and the clip leaves this tile's part. Clip and
        // transform both have to go again, as the edge below is in viewport pixels.
        painter.save();
        painter.setClipRect(rect & QRectF(viewport()->rect()));
        drawArtwork(painter, tile.toStrip.then(Affine::translation(state_.offset + placed.place)));
        painter.restore();
        painter.setPen(kTileEdge);
        painter.setBrush(strip.on ? QBrush() : QBrush(kOffVeil));
        painter.drawRect(rect);
    }
}

void CutPreview::drawArtwork(QPainter& painter, const Affine& toMedia) const {
    const ViewRecord view = mediaView();
    if (overview_.image.isNull())
        return DrawPlottedObjects(painter, view, overview_.layers, toMedia);
    // Image rows run down and the drawing's y runs up, hence the minus.
    const Affine fromImage{{1 / overview_.scale, 0}, {0, -1 / overview_.scale}, overview_.extent.topLeft()};
    const Affine map = fromImage.then(toMedia).then(view.toWindow());
    // A shift by whole pixels keeps the copy sharp, since smooth scaling would blend neighbours at
    // a fraction.
    painter.setTransform({map.xAxis.x, map.xAxis.y, map.yAxis.x, map.yAxis.y, std::round(map.shift.x),
                          std::round(map.shift.y)});
    painter.drawImage(0, 0, overview_.image);
}

void CutPreview::drawStripBox(QPainter& painter, const PlacedStrip& placed) const {
    const QRectF box = stripBox(placed);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    painter.drawRect(box);
    if (!state_.layout().strips[placed.strip].on) {
        painter.drawLine(box.topLeft(), box.bottomRight());
        painter.drawLine(box.bottomLeft(), box.topRight());
    }
}

}  // namespace tavrix
