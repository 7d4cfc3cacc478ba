#include "platform/packed_dib.h"

#include <QBuffer>
#include <QImage>

namespace tavrix {

Bytes PackedDibOf(const QImage& image) {
    QBuffer buffer;
    if (!image.save(&buffer, "DIB"))
        return {};
    return {buffer.data().begin(), buffer.data().end()};
}

QImage ImageOfPackedDib(ByteView dib) {
    return QImage::fromData(QByteArrayView(dib.data(), std::ssize(dib)), "DIB");
}

}  // namespace tavrix
