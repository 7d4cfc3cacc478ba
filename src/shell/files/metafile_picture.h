// Draws a Windows metafile well enough to recognise it by: its lines, shapes and bitmaps, but not its text.
#pragma once

#include <QImage>

#include "platform/bytes.h"

namespace tavrix {

/// As large as fits `room`. A null image when the bytes are no metafile, or it does not give its size.
QImage DrawMetafilePreview(ByteView bytes, QSize room);

}  // namespace tavrix
