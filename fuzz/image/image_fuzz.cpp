// Every image that a reader accepts must have a size on the page and all its pixels.
#include <cstdlib>

#include "raster/image_readers.h"
#include "raster/sampling.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tavrix;
    using Reader = ImageResult (*)(ByteView);
    // The TIFF reader also takes the display's colours, which make no difference to what it reads.
    const Reader readers[] = {[](ByteView file) { return ReadGenTIFF(file); }, ReadBilevelTIFF, ReadBmp,
                              ReadPcx};
    for (const Reader read : readers) {
        std::optional<ImageRecord> image = read({data, size}).image;
        if (!image)
            continue;
        MakeMonoBitmap(*image);
        if (!(image->widthInches > 0) || !GetGRow(*image, image->height - 1, {0, image->width}))
            std::abort();
    }
    return 0;
}
