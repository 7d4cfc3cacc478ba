// Bilevel images: blank canvases, and copies of a region with a border.
#pragma once

#include <optional>

#include "raster/dib.h"
#include "tavcore/image_record.h"

namespace tavrix {

/// The ends are exclusive.
struct PixelRange {
    int firstColumn = 0;
    int endColumn = 0;
    int firstRow = 0;
    int endRow = 0;

    bool within(const ImageRecord& image) const {
        return 0 <= firstColumn && firstColumn <= endColumn && endColumn <= image.width && 0 <= firstRow &&
               firstRow <= endRow && endRow <= image.height;
    }
};

inline bool IsBlackAndWhiteImage(const ImageRecord& image) {
    return image.bitsPerPixel == 1;
}

/// Lets go of the pixels.
void ClearImageData(ImageRecord& image);
/// Lets go of the pixels, and makes the record that of a bilevel image.
void InitBWImageData(ImageRecord& image);
/// The same for a record that is no longer a blank canvas; its kind stays unless `setBilevel`.
void InitImageData(ImageRecord& image, bool setBilevel);

/// Gives an image of one bit a pixel the `monoBitmap` for its `dib`, whose darker colour counts as black.
void MakeMonoBitmap(ImageRecord& image);

/// A white canvas of the source's resolution and as many pixels as `size`, over `wanted`. A box that reaches
/// outside the source is clipped to it, and then either its size or, with `sizeFromPixels`, the number of
/// pixels decides the other. Nothing, when no pixel is left.
std::optional<ImageRecord> CreateBlankBWImageRecord(const ImageRecord& source, const PixelRange& size,
                                                    const Box& wanted, bool sizeFromPixels);

/// A region of a `monoBitmap`, in its place on the page, with `border` clear bits on every side.
std::optional<ImageRecord> DuplicateImageRecord(const ImageRecord& source, const PixelRange& region,
                                                int border);

/// Clears every bit of a `monoBitmap`.
bool MakeWhiteCanvas(ImageRecord& image);

}  // namespace tavrix
