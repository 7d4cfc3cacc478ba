// The images that are placed in the drawing to be traced over. They are records of the list
// `EntityHandle::Images`, so that changing them can be undone; they are shown but never selected, cut or
// printed. A drawing file keeps only the name of an image's file.
#pragma once

#include <cstdint>
#include <filesystem>

#include "raster/image_readers.h"
#include "tavcore/store.h"
#include "tavcore/view.h"

class QPainter;

namespace tavrix {

/// A TIFF image may start at `offset` inside another file, as the preview of an EPS file does.
ImageResult LoadTiffFile(const std::filesystem::path& path, std::uint32_t offset = 0);
ImageResult LoadBmpFile(const std::filesystem::path& path);
ImageResult LoadPcxFile(const std::filesystem::path& path);
ImageResult LoadImageFile(const std::filesystem::path& path, ImageFileType type);

/// Places an image and makes it the current one. `None` means refused.
[[nodiscard]] EntityHandle CreateBitmapRecord(ImageRecord image);

/// Places the image that a drawing file names. `None`, without a message, when it cannot be loaded.
EntityHandle PlaceLinkedImage(const std::filesystem::path& path, int fileType, Point origin, double scale);

/// The image after it becomes current in its place.
bool DeleteBitmapRecord(EntityHandle image);

/// The image that paint mode works on; `None` only in a drawing without images.
EntityHandle CurrentBitmap();
void SetCurrentBitmap(EntityHandle image);

/// All images, bottom first, and in paint mode the frame of the current one.
void DrawBitmaps(QPainter& painter, const ViewRecord& view);

}  // namespace tavrix
