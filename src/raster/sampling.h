// Reads a row or a column of any image as one byte a pixel. For grey and colour images 255 is black.
// For bilevel ones 255 is white, and the rows of a `monoBitmap` count from the bottom.
#pragma once

#include <optional>

#include "raster/bilevel.h"

namespace tavrix {

/// The range's columns in one row. Nothing, when they are not all in the image or it has no pixels.
std::optional<Bytes> GetGRow(const ImageRecord& image, int row, const PixelRange& range);

/// The range's rows in one column.
std::optional<Bytes> GetGCol(const ImageRecord& image, int column, const PixelRange& range);

}  // namespace tavrix
