#include "tavcore/command_info_window.h"

#include <QPainter>

namespace tavrix {

CommandInfoWindow::CommandInfoWindow(QWidget* parent) : QLabel(parent) {
    setObjectName("commandInfo");
    setTextFormat(Qt::PlainText);
    setContentsMargins(6, 2, 6, 2);
    // Prompts come and go all the time, and must not push the window about.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

QSize CommandInfoWindow::minimumSizeHint() const {
    return QSize(0, fontMetrics().height()).grownBy(contentsMargins());
}

void CommandInfoWindow::paintEvent(QPaintEvent*) {
    const QRect room = contentsRect();
    QPainter(this).drawText(room, Qt::AlignVCenter,
                            fontMetrics().elidedText(text(), Qt::ElideRight, room.width()));
}

}  // namespace tavrix
