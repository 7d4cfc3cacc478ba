/*
 * Builds the image record that the file readers return from a bitmap and its resolution, and asks
 * Qt for the depth of the screen.
 */
#include "raster/image_readers.h"

#include <limits>

#include <QGuiApplication>
#include <QScreen>

namespace tavrix {

DisplayColors CurrentDisplayColors() {
    // Without a QGuiApplication, as in a console program, there is no screen to ask.
    const QScreen* screen = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                                ? QGuiApplication::primaryScreen()
                                : nullptr;
    return screen ? DisplayColors{.bitsPerPixel = screen->depth()} : DisplayColors{};
}

ImageResult ImageResult::of(Dib dib, ImageKind kind, ImageFileType fileType, double xDpi, double yDpi) {
    // Written as a negation so that NaN, which fails both comparisons, is turned away too.
    if (!(xDpi >= 1 && xDpi <= std::numeric_limits<std::uint16_t>::max()))
        return failure("The image has no usable resolution, so its size is unknown.");
    ImageRecord image;
    image.width = dib.width();
    image.height = dib.height();
    image.bitsPerPixel = dib.bitsPerPixel();
    image.kind = kind;
    image.fileType = fileType;
    image.dpi = static_cast<int>(xDpi);
    image.xDpi = static_cast<float>(xDpi);
    image.yDpi = static_cast<float>(yDpi);
    image.widthInches = image.inchesOf(image.width);
    image.heightInches = image.inchesOf(image.height);
    // Moved last, since the lines above still read from it.
    image.dib = std::make_shared<const Dib>(std::move(dib));
    return {std::move(image), {}};
}

}  // namespace tavrix
