// Reads TIFF, BMP and PCX files into image records, at scale 1 and with their top left corner at the origin.
// The files are untrusted: sizes are checked against the file's own before anything is allocated.
#pragma once

#include <optional>
#include <string>

#include "raster/dib.h"
#include "tavcore/image_record.h"

namespace tavrix {

/// An image, or why there is none, in words for the user.
struct ImageResult {
    std::optional<ImageRecord> image;
    std::string problem;
    /// The title of the box that tells the problem, for the few problems that have one of their own.
    std::string caption;
    /// The display cannot show the image's colours directly, only the nearest of its own.
    bool approximated = false;

    static ImageResult failure(std::string_view problem, std::string_view caption = {}) {
        return {std::nullopt, std::string(problem), std::string(caption)};
    }

    /// The record for these pixels; a failure when the resolution gives them no size.
    static ImageResult of(Dib dib, ImageKind kind, ImageFileType fileType, double xDpi, double yDpi);
};

/// What the screen shows at once. A display of today has one plane of packed pixels; older ones had a plane
/// for each bit.
struct DisplayColors {
    int planes = 1;
    int bitsPerPixel = 24;
};

/// That of the primary screen, or the default where there is none.
DisplayColors CurrentDisplayColors();

/// The first image of a TIFF file: grey (4 or 8 bits), palette (1, 4 or 8) or RGB (24), plain or PackBits.
ImageResult ReadGenTIFF(ByteView file, DisplayColors display = CurrentDisplayColors());
/// Line art, which may also be in CCITT modified Huffman code. Black is shown as mid grey, to trace over.
ImageResult ReadBilevelTIFF(ByteView file);
bool IsBilevelTIFF(ByteView file);

ImageResult ReadBmp(ByteView file);
ImageResult ReadPcx(ByteView file);

/// For a file that does not give its resolution: that of a screen.
inline constexpr double kScreenDpi = 96;

/// For a file that does not tell grey from colour.
constexpr ImageKind KindOfDepth(int bitsPerPixel) {
    return bitsPerPixel == 1 ? ImageKind::Bilevel : bitsPerPixel == 24 ? ImageKind::Rgb : ImageKind::Palette;
}

}  // namespace tavrix
