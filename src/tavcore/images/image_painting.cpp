#include <algorithm>
#include <map>

#include <QImage>
#include <QPainter>

#include "tavcore/document.h"
#include "tavcore/images.h"
#include "tavcore/render.h"

namespace tavrix {
namespace {

/// An image as Qt draws it. Qt looks at no more than four pixels for each that it paints, so thin lines
/// would drop out of a scan that is shown small; that is drawn from a copy that has been averaged down.
class Picture {
public:
    explicit Picture(const Dib& pixels) : full_(DibToDeviceBitmap(pixels)) {}

    const QImage& forWidth(double devicePixels) {
        // Averaging needs a 32-bit copy, which for a larger image than this takes too much memory.
        constexpr qint64 kMostPixelsAveraged = 100'000'000;
        if (qint64{full_.width()} * full_.height() > kMostPixelsAveraged)
            return full_;
        int width = full_.width();
        while (width / 2 >= std::max(devicePixels, 1.0))
            width /= 2;
        if (width == full_.width())
            return full_;
        if (width != reduced_.width()) {
            const int height = std::max(1, static_cast<int>(qint64{full_.height()} * width / full_.width()));
            // Left to itself Qt would give line art back in two colours, and without the grey.
            reduced_ = full_.convertToFormat(QImage::Format_RGB32)
                           .scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        }
        return reduced_;
    }

private:
    QImage full_;
    QImage reduced_;
};

Picture& PictureOf(const std::shared_ptr<const Dib>& pixels) {
    static std::map<std::weak_ptr<const Dib>, Picture, std::owner_less<>> pictures;
    std::erase_if(pictures, [](const auto& entry) { return entry.first.expired(); });
    return pictures.try_emplace(pixels, *pixels).first->second;
}

void DrawBitmap(QPainter& painter, const ViewRecord& view, const ImageRecord& image) {
    const std::shared_ptr<const Dib>& pixels = image.dib ? image.dib : image.monoBitmap;
    const QRectF whole = DeviceRectOf(view, image.box());
    const QRectF shown = whole & DeviceRectOf(view, view.worldRect());
    if (!pixels || shown.isEmpty())
        return;
    const QImage& picture = PictureOf(pixels).forWidth(whole.width() * painter.device()->devicePixelRatioF());
    // Only the part that shows is handed over, which keeps Qt's coordinates small at any zoom.
    const QTransform toPicture =
        QTransform::fromTranslate(-whole.left(), -whole.top()) *
        QTransform::fromScale(picture.width() / whole.width(), picture.height() / whole.height());
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(shown, picture, toPicture.mapRect(shown));
    painter.restore();
}

/// It lies inside the image's box, which is all that is repainted when the image changes.
void DrawBitmapFrame(QPainter& painter, const ViewRecord& view, const ImageRecord& image) {
    constexpr double kWidth = 2;
    constexpr double kCorner = 2 * kMarkRadius;
    const QRectF window = DeviceRectOf(view, view.worldRect()).adjusted(-kCorner, -kCorner, kCorner, kCorner);
    const QRectF frame = DeviceRectOf(view, image.box()) & window;
    const auto fill = [&](double x, double y, double width, double height) {
        painter.fillRect(QRectF(x, y, width, height) & frame, ToQColor(kSelectionColor));
    };
    for (const double x : {frame.left(), frame.right()}) {
        fill(x - kWidth, frame.top(), 2 * kWidth, frame.height());
        for (const double y : {frame.top(), frame.bottom()})
            fill(x - kCorner, y - kCorner, 2 * kCorner, 2 * kCorner);
    }
    for (const double y : {frame.top(), frame.bottom()})
        fill(frame.left(), y - kWidth, frame.width(), 2 * kWidth);
}

}  // namespace

void DrawBitmaps(QPainter& painter, const ViewRecord& view) {
    for (const EntityHandle image : MembersOf(EntityHandle::Images))
        DrawBitmap(painter, view, *ObjAs<ImageRecord>(image));
    if (DocState().panelMode == DocumentMode::Paint && Valid(CurrentBitmap()))
        DrawBitmapFrame(painter, view, *ObjAs<ImageRecord>(CurrentBitmap()));
}

}  // namespace tavrix
