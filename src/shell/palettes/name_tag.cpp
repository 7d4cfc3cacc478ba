/*
 * Shows a cell's name in a borderless tool-tip window, in the tool tips' own colours and as plain
 * text, so markup in a name appears literally.
 */
#include "shell/palettes/name_tag.h"

#include <QScreen>
#include <QToolTip>

#include "tavcore/float_frame.h"

namespace tavrix {
namespace {

constexpr int kScreenMargin = 5;

}  // namespace

QX_NameTagPOPUP::QX_NameTagPOPUP(QWidget* parent) : QLabel(parent, Qt::ToolTip) {
    setTextFormat(Qt::PlainText);
    setFrameShape(QFrame::Box);
    setMargin(4);
    setPalette(QToolTip::palette());
    setBackgroundRole(QPalette::ToolTipBase);
    setForegroundRole(QPalette::ToolTipText);
}

void QX_NameTagPOPUP::showAt(QPoint point, const QString& name) {
    // The text must be set first, since sizeHint() depends on it. The tag's bottom left corner
    // goes to the point, and the parent's screen, less the margin, bounds it.
    setText(name);
    const QRect wanted(point - QPoint(0, sizeHint().height()), sizeHint());
    setGeometry(KeptWithin(wanted, parentWidget()->screen()->geometry() - (QMargins() + kScreenMargin)));
    show();
}

}  // namespace tavrix
