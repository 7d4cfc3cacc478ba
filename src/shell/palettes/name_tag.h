// The small pop-up that names the cell on which the pointer's button is held.
#pragma once

#include <QLabel>

namespace tavrix {

class QX_NameTagPOPUP : public QLabel {
    Q_OBJECT

public:
    explicit QX_NameTagPOPUP(QWidget* parent);

    /// Stands on the screen point, as far as the screen's edges allow.
    void showAt(QPoint point, const QString& name);
};

}  // namespace tavrix
