// Packed device-independent bitmaps, as drawing files and metafiles hold them: a BMP file without its first
// header.
#pragma once

#include "platform/bytes.h"

class QImage;

namespace tavrix {

/// Of the image's own depth. Empty for a null image.
Bytes PackedDibOf(const QImage& image);

/// A null image when the bytes are no bitmap.
QImage ImageOfPackedDib(ByteView dib);

}  // namespace tavrix
