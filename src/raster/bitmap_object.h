// An off-screen picture of one rectangle of a window: it is drawn unseen and then shown at once.
#pragma once

#include <QImage>
#include <QPainter>

namespace tavrix {

class QXBitmapObject {
public:
    QXBitmapObject(const QRect& target, const QColor& textColor, const QColor& backColor);

    /// False when the rectangle is empty or there is no memory for it.
    bool isValid() const { return painter_.isActive(); }

    /// Draws on the picture, whose top left corner is the origin.
    QPainter& painter() { return painter_; }

    /// Puts the whole picture on the rectangle.
    bool Update(QPainter& window, QPainter::CompositionMode mode = QPainter::CompositionMode_Source) const;

private:
    QRect target_;
    QImage bitmap_;
    QPainter painter_;
};

}  // namespace tavrix
