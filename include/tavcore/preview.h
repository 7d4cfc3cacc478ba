// The small picture of itself that a drawing file may carry.
#pragma once

#include "platform/bytes.h"

namespace tavrix {

/// The page and all that reaches beyond it, as a packed device-independent bitmap of 8 bits a pixel.
Bytes RenderPreviewBitmap();

}  // namespace tavrix
