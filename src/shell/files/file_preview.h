// The picture of itself that a file carries: a native drawing's, or that of an EPS file with the DOS binary
// header.
#pragma once

#include <filesystem>

#include <QImage>

#include "tavcore/images.h"

namespace tavrix {

/// As large as fits `room`. A null image when the file has none or cannot be read.
QImage LoadFilePreview(const std::filesystem::path& path, QSize room);

/// The same for an image that has been loaded, or not.
QImage DrawBitmapPreview(const ImageResult& loaded, QSize room);

}  // namespace tavrix
