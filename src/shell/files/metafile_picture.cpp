#include "shell/files/metafile_picture.h"

#include <map>
#include <set>
#include <variant>

#include <QPainter>
#include <QPainterPath>

#include "platform/metafile.h"
#include "platform/packed_dib.h"

namespace tavrix {
namespace {

using Function = MetafileFunction;

int ReadWord(ByteReader& words) {
    return words.read<std::int16_t>();
}

/// A record's own arguments stand in reverse order; only lists of points have x first.
QPointF ReadYX(ByteReader& words) {
    const int y = ReadWord(words);
    return QPoint(ReadWord(words), y);
}

QRectF ReadCorners(ByteReader& words) {
    const QPointF bottomRight = ReadYX(words);
    return {ReadYX(words), bottomRight};
}

QPolygonF ReadPoints(ByteReader& words, int count) {
    QPolygonF points;
    while (points.size() < count && words.remaining() > 0 && words.ok())
        points << ReadYX(words).transposed();
    return points;
}

QColor ReadColor(ByteReader& words) {
    const auto rgb = words.read<std::uint32_t>();
    return QColor(rgb & 0xFF, rgb >> 8 & 0xFF, rgb >> 16 & 0xFF);
}

QPen ReadPen(ByteReader& words) {
    constexpr int kNullPen = 5;
    const int style = ReadWord(words);
    const double width = ReadYX(words).y();
    const QPen pen(ReadColor(words), width > 1 ? width : 0);
    return style == kNullPen ? QPen(Qt::NoPen) : pen;
}

QBrush ReadBrush(ByteReader& words) {
    constexpr int kNullBrush = 1;
    return ReadWord(words) == kNullBrush ? QBrush() : QBrush(ReadColor(words));
}

/// The logical rectangle that the picture fills. Its sizes are negative along an axis that is turned over.
QRectF WindowOf(const Metafile& metafile) {
    std::optional<QPointF> origin;
    std::optional<QPointF> extent;
    for (const auto& [function, parameters] : metafile.records) {
        ByteReader words(parameters);
        if (function == Function::SetWindowOrg && !origin)
            origin = ReadYX(words);
        else if (function == Function::SetWindowExt && !extent)
            extent = ReadYX(words);
    }
    return {origin.value_or(QPointF()), origin.value_or(QPointF()) + extent.value_or(QPointF())};
}

class Player {
public:
    explicit Player(QPainter& painter) : painter_(painter) {
        painter_.setPen(QPen(Qt::black, 0));
        painter_.setBrush(Qt::white);
    }

    void play(const MetafileRecord& record) {
        constexpr int kWinding = 2;
        ByteReader words(record.parameters);
        switch (record.function) {
        case Function::CreatePenIndirect: return create(ReadPen(words));
        case Function::CreateBrushIndirect: return create(ReadBrush(words));
        case Function::CreatePatternBrush:
        case Function::DibCreatePatternBrush: return create(QBrush(Qt::gray));
        case Function::CreateFontIndirect:
        case Function::CreatePalette:
        case Function::CreateRegion: return create({});
        case Function::SelectObject: return select(ReadWord(words));
        case Function::DeleteObject: return release(ReadWord(words));
        case Function::SetPolyFillMode:
            fillRule_ = ReadWord(words) == kWinding ? Qt::WindingFill : Qt::OddEvenFill;
            return;
        case Function::MoveTo: position_ = ReadYX(words); return;
        case Function::LineTo: return lineTo(ReadYX(words));
        case Function::Polyline: return painter_.drawPolyline(ReadPoints(words, ReadWord(words)));
        case Function::Polygon: return drawPolygons(words, 1);
        case Function::PolyPolygon: return drawPolygons(words, ReadWord(words));
        case Function::Rectangle: return painter_.drawRect(ReadCorners(words));
        case Function::Ellipse: return painter_.drawEllipse(ReadCorners(words));
        // The destination follows the raster operation, a colour usage in one of the two, and the source.
        case Function::DibStretchBlt: return drawBitmap(words.seek(12));
        case Function::StretchDib: return drawBitmap(words.seek(14));
        default: return;
        }
    }

private:
    using Object = std::variant<std::monostate, QPen, QBrush>;

    /// An object takes the lowest free number.
    void create(Object object) {
        int number = static_cast<int>(objects_.size());
        if (!freed_.empty())
            number = freed_.extract(freed_.begin()).value();
        objects_[number] = std::move(object);
    }

    void release(int number) {
        if (objects_.contains(number))
            freed_.insert(number);
    }

    void select(int number) {
        const auto object = objects_.find(number);
        if (object == objects_.end())
            return;
        if (const auto* pen = std::get_if<QPen>(&object->second))
            painter_.setPen(*pen);
        else if (const auto* brush = std::get_if<QBrush>(&object->second))
            painter_.setBrush(*brush);
    }

    void lineTo(QPointF end) {
        painter_.drawLine(position_, end);
        position_ = end;
    }

    void drawPolygons(ByteReader& words, int count) {
        std::vector<int> sizes;
        while (std::ssize(sizes) < count && words.ok())
            sizes.push_back(ReadWord(words));
        QPainterPath path;
        path.setFillRule(fillRule_);
        for (int size : sizes) {
            path.addPolygon(ReadPoints(words, size));
            path.closeSubpath();
        }
        painter_.drawPath(path);
    }

    void drawBitmap(ByteReader& words) {
        const QPointF size = ReadYX(words);
        painter_.save();
        painter_.translate(ReadYX(words));
        painter_.scale(size.x(), size.y());
        painter_.drawImage(QRectF(0, 0, 1, 1), ImageOfPackedDib(words.bytes(words.remaining())));
        painter_.restore();
    }

    QPainter& painter_;
    std::map<int, Object> objects_;
    std::set<int> freed_;
    Qt::FillRule fillRule_ = Qt::OddEvenFill;
    QPointF position_;
};

}  // namespace

QImage DrawMetafilePreview(ByteView bytes, QSize room) {
    const std::optional<Metafile> metafile = ReadMetafile(bytes);
    const QRectF window = metafile ? WindowOf(*metafile) : QRectF();
    if (window.width() == 0 || window.height() == 0)
        return {};
    const QSize size =
        window.normalized().size().toSize().scaled(room, Qt::KeepAspectRatio).expandedTo({1, 1});
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);

    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.scale(size.width() / window.width(), size.height() / window.height());
    painter.translate(-window.topLeft());
    Player player(painter);
    for (const MetafileRecord& record : metafile->records)
        player.play(record);
    painter.end();
    return image;
}

}  // namespace tavrix
