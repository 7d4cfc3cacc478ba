/*
 * Renders the drawing into a small 256-color bitmap and returns it as a packed DIB. The visible
 * box covers the page and whatever extends beyond it, and its longer side sets the scale for both
 * the image and the view.
 */
#include "tavcore/preview.h"

#include <QImage>
#include <QPainter>

#include "platform/packed_dib.h"
#include "tavcore/colors.h"
#include "tavcore/document.h"
#include "tavcore/render.h"

namespace tavrix {

Bytes RenderPreviewBitmap() {
    constexpr double kLongerSide = 256;
    const Box shown = PageBox().add(GetDrawingBox(EntityHandle::DrawLayers));
    const double scale = kLongerSide / std::max(shown.width(), shown.height());
    // A box of 48 by 12 inches gives 256 by 64 pixels. The minimum of 1 keeps a very thin one from
    // producing an empty image.
    const auto pixels = [&](double inches) { return std::max(qRound(inches * scale), 1); };
    QImage image(pixels(shown.width()), pixels(shown.height()), QImage::Format_RGB32);
    image.fill(ToQColor(SubstrateColor()));

    const ViewRecord view{.clientRect = {0, 0, 1.0 * image.width(), 1.0 * image.height()},
                          .scale = scale,
                          .topLeft = shown.topLeft()};
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    DrawDocument(painter, view, RenderOptions());
    painter.end();
    image.convertTo(QImage::Format_Indexed8, Qt::ThresholdDither);
    // With 16 colours or fewer it would be packed into 4 bits.
    constexpr int kPaletteSize = 256;
    image.setColorCount(kPaletteSize);
    return PackedDibOf(image);
}

}  // namespace tavrix
