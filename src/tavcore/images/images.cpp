/*
 * Loads image files into records, places them in the drawing and keeps track of which one is
 * current. The loaders share Load, which reads the whole file, hands it to the reader for its
 * format and completes the record with its file name and mono bitmap. Loading alone does not touch
 * the drawing; CreateBitmapRecord adds the record and makes it current.
 */
#include "tavcore/images.h"

#include "platform/files.h"
#include "raster/bilevel.h"
#include "tavcore/changes.h"
#include "tavcore/progress.h"

namespace tavrix {
namespace {

// May refer to an object that has since gone, so read it through CurrentBitmap, which checks it.
EntityHandle chosenImage = EntityHandle::None;

template <class Reader>
ImageResult Load(const std::filesystem::path& path, Reader read) {
    // The name may come from a drawing file, and reading a pipe or a device would never end.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return ImageResult::failure(DibErrorText(DibError::FileNotFound));
    const BusyIndicator busy;
    const std::optional<Bytes> file = ReadWholeFile(path);
    if (!file)
        return ImageResult::failure(DibErrorText(DibError::CannotOpen));
    // The view points into a local buffer, so what the reader returns must not refer to the file's
    // bytes.
    ImageResult result = read(ByteView(*file));
    if (result.image) {
        result.image->fileName = std::filesystem::absolute(path, error).string();
        MakeMonoBitmap(*result.image);
    }
    return result;
}

}  // namespace

ImageResult LoadTiffFile(const std::filesystem::path& path, std::uint32_t offset) {
    return Load(path, [offset](ByteView file) {
        // An offset past the end is cut back to the file size and gives an empty view, as subspan
        // must not start beyond the end.
        const ByteView tiff = file.subspan(std::min<std::size_t>(offset, file.size()));
        return IsBilevelTIFF(tiff) ? ReadBilevelTIFF(tiff) : ReadGenTIFF(tiff);
    });
}

ImageResult LoadBmpFile(const std::filesystem::path& path) {
    return Load(path, ReadBmp);
}

ImageResult LoadPcxFile(const std::filesystem::path& path) {
    return Load(path, ReadPcx);
}

ImageResult LoadImageFile(const std::filesystem::path& path, ImageFileType type) {
    switch (type) {
    case ImageFileType::Tiff: return LoadTiffFile(path);
    case ImageFileType::Bmp: return LoadBmpFile(path);
    case ImageFileType::Pcx: return LoadPcxFile(path);
    }
    // Reached when a number cast to the enum, as in PlaceLinkedImage, matches no case.
    return ImageResult::failure("Images of this type cannot be read.");
}

EntityHandle CreateBitmapRecord(ImageRecord image) {
    const EntityHandle record = CreateObj(EntityHandle::Images, std::move(image));
    if (Valid(record))
        SetCurrentBitmap(record);
    return record;
}

EntityHandle PlaceLinkedImage(const std::filesystem::path& path, int fileType, Point origin, double scale) {
    // isnormal refuses zero, infinity, NaN and subnormal scales, but lets negative ones through,
    // hence the last test.
    if (!IsFinite(origin) || !std::isnormal(scale) || scale < 0)
        return EntityHandle::None;
    std::optional<ImageRecord> image = LoadImageFile(path, static_cast<ImageFileType>(fileType)).image;
    if (!image)
        return EntityHandle::None;
    image->origin = origin;
    image->setScale(scale);
    return CreateBitmapRecord(std::move(*image));
}

bool DeleteBitmapRecord(EntityHandle image) {
    if (!ObjExists(image) || KindOf(image) != EntityKind::Image)
        return false;
    // The successor has to be read before the record is deleted. If it is not an image,
    // CurrentBitmap falls back to the last one in the list.
    if (image == CurrentBitmap())
        SetCurrentBitmap(ObjPtr(image)->next);
    return DeleteObj(image);
}

EntityHandle CurrentBitmap() {
    // Undo or a new drawing may have taken the chosen one away.
    const bool placed = ObjExists(chosenImage) && KindOf(chosenImage) == EntityKind::Image;
    return placed ? chosenImage : ObjPtr(EntityHandle::Images)->last;
}

void SetCurrentBitmap(EntityHandle image) {
    // Repaints only when the choice really changes, and then the box of all images, since both the
    // old and the new one may look different.
    if (std::exchange(chosenImage, image) != image)
        RedrawWorldRect(GetObjBox(EntityHandle::Images));
}

}  // namespace tavrix
