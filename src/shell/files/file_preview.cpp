/*
 * Finds the small picture inside a drawing file and scales it to the space given. A file that
 * opens as a native drawing supplies its packed bitmap; any other regular file is tried as an EPS
 * with a binary header, whose metafile is preferred to its TIFF. Failures come out as a null
 * image.
 */
#include "shell/files/file_preview.h"

#include "interchange/native/reader.h"
#include "platform/packed_dib.h"
#include "shell/files/metafile_picture.h"

namespace tavrix {
namespace {

struct FileSpan {
    std::uint32_t offset = 0;
    std::uint32_t length = 0;
};

/// Where the parts of the file lie. One that it lacks has the offset 0.
struct DosEpsHeader {
    FileSpan postScript;
    FileSpan metafile;
    FileSpan tiff;
};

std::optional<DosEpsHeader> ReadDosEpsHeader(std::istream& file) {
    constexpr std::uint32_t kMagic = 0xC6D3D0C5;
    if (IOReadOne<std::uint32_t>(file) != kMagic)
        return std::nullopt;
    const auto span = [&] {
        // Braces evaluate their parts from left to right, so the offset is read before the length,
        // and the three spans below are read in file order.
        return FileSpan{IOReadOne<std::uint32_t>(file), IOReadOne<std::uint32_t>(file)};
    };
    const DosEpsHeader header{span(), span(), span()};
    // One check after all the reads is enough, since a stream that has failed stays failed.
    return file ? std::optional(header) : std::nullopt;
}

QImage Fitted(const QImage& image, QSize room) {
    // Keeps the proportions and also enlarges: 400 by 100 in a room of 200 by 200 becomes 200 by
    // 50.
    return image.isNull() ? image : image.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

QImage LoadEpsPreview(const std::filesystem::path& path, QSize room) {
    std::ifstream file(path, std::ios::binary);
    const std::optional<DosEpsHeader> header = ReadDosEpsHeader(file);
    if (header && header->metafile.offset != 0 && IOSeek(file, header->metafile.offset))
        return DrawMetafilePreview(IOReadBUFFER(file, header->metafile.length), room);
    return header && header->tiff.offset != 0
               ? DrawBitmapPreview(LoadTiffFile(path, header->tiff.offset), room)
               : QImage();
}

}  // namespace

QImage LoadFilePreview(const std::filesystem::path& path, QSize room) {
    // Opening a pipe or a device could wait for ever.
    if (std::error_code error; !std::filesystem::is_regular_file(path, error))
        return {};
    std::optional<QnlFile> drawing = InitReadQuennel(path);
    const QImage image =
        drawing ? ImageOfPackedDib(ReadNativePreview(drawing->stream)) : LoadEpsPreview(path, room);
    return Fitted(image, room);
}

QImage DrawBitmapPreview(const ImageResult& loaded, QSize room) {
    return loaded.image
               ? Fitted(DibToDeviceBitmap(*loaded.image->dib).convertToFormat(QImage::Format_RGB32), room)
               : QImage();
}

}  // namespace tavrix
