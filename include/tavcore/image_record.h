// A raster image and its place on the page. Pixels are shared and never change, so a record is cheap to copy.
// Pixel positions count from the top left; lengths are inches.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "tavcore/box.h"

namespace tavrix {

class Dib;

/// The values are those of the drawing formats.
enum class ImageFileType { Tiff = 0, Bmp = 1, Pcx = 2 };
enum class ImageKind { Bilevel = 1, Grey = 2, Palette = 3, Rgb = 4 };

struct ImageRecord {
    /// The pixels as they are shown.
    std::shared_ptr<const Dib> dib;
    /// Those of a bilevel image as they are worked on: clear bits are black and set bits white.
    std::shared_ptr<const Dib> monoBitmap;
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    ImageKind kind = ImageKind::Bilevel;
    /// The file's colour map had 16-bit values.
    bool scaledColorMap = false;
    /// Made as an empty canvas, which has a `dib` and no `monoBitmap`.
    bool blank = false;

    /// The whole number that serves both axes, and the resolution as the file gave it.
    int dpi = 0;
    float xDpi = 0;
    float yDpi = 0;

    /// The top left corner on the page.
    Point origin;
    /// The size on the page, `scale` included.
    double widthInches = 0;
    double heightInches = 0;
    double scale = 1;

    std::string fileName;
    ImageFileType fileType = ImageFileType::Tiff;
    /// Its pixels differ from its file's.
    bool notSaved = false;

    Box box() const { return Box::spanning(origin, origin + Point{widthInches, -heightInches}); }

    double inchesOf(double pixels) const { return pixels / dpi * scale; }

    /// Scales the size with it, about the top left corner.
    void setScale(double factor) {
        widthInches = widthInches / scale * factor;
        heightInches = heightInches / scale * factor;
        scale = factor;
    }

    friend bool operator==(const ImageRecord&, const ImageRecord&) = default;
};

}  // namespace tavrix
