/*
 * Draws into an image of the target's size, then copies it to the window in one go. The painter
 * starts only once the image exists, so an active painter marks a usable object.
 */
#include "raster/bitmap_object.h"

namespace tavrix {

QXBitmapObject::QXBitmapObject(const QRect& target, const QColor& textColor, const QColor& backColor)
    : target_(target), bitmap_(target.size(), QImage::Format_RGB32) {
    if (bitmap_.isNull())
        return;
    bitmap_.fill(backColor);
    painter_.begin(&bitmap_);
    painter_.setPen(textColor);
    painter_.setBackground(backColor);
}

bool QXBitmapObject::Update(QPainter& window, QPainter::CompositionMode mode) const {
    if (!isValid() || !window.isActive())
        return false;
    // The caller's painter gets its own composition mode back.
    window.save();
    window.setCompositionMode(mode);
    window.drawImage(target_.topLeft(), bitmap_);
    window.restore();
    return true;
}

}  // namespace tavrix
