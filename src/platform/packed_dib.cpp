#include "platform/packed_dib.h"

#include <algorithm>

#include <QBuffer>
#include <QImage>

namespace tavrix {

Bytes PackedDibOf(const QImage& image) {
    // Rows are written as the image holds them, up to a whole number of 32-bit words, and the bytes past
    // the last pixel are whatever the allocator left there: the same picture would not give the same file.
    QImage rows = image;
    const auto used = static_cast<std::size_t>((rows.width() * rows.depth() + 7) / 8);
    for (int y = 0; y < rows.height(); ++y)
        std::fill(rows.scanLine(y) + used, rows.scanLine(y) + rows.bytesPerLine(), uchar{0});
    QBuffer buffer;
    if (!rows.save(&buffer, "DIB"))
        return {};
    return {buffer.data().begin(), buffer.data().end()};
}

QImage ImageOfPackedDib(ByteView dib) {
    return QImage::fromData(QByteArrayView(dib.data(), std::ssize(dib)), "DIB");
}

}  // namespace tavrix
