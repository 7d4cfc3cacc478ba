// The bar of alternatives that opens when the user drags out of a choice button. The button keeps the
// pointer and tells the bar where it is.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <QRubberBand>

#include "shell/palettes/button_face.h"

namespace tavrix {

class QXBmpBtnPopup : public QWidget {
    Q_OBJECT

public:
    QXBmpBtnPopup(QWidget* parent, QPoint position, std::vector<CommandId> commands, int columns,
                  bool canTearOff);

    /// `pointer` is in the parent's coordinates.
    void track(QPoint pointer);

    /// The alternative under the pointer.
    std::optional<int> choice() const { return highlighted_; }
    /// Where the bar would be left, in the parent's coordinates, once it has been dragged well away.
    std::optional<QPoint> tearOffPlace() const;

private:
    void paintEvent(QPaintEvent* event) override;
    QRect cellRect(int cell) const;
    int cellCount() const { return static_cast<int>(commands_.size()); }

    std::vector<CommandId> commands_;
    int columns_;
    bool canTearOff_;
    std::optional<int> highlighted_;
    std::unique_ptr<QRubberBand> tearOffFrame_;
};

}  // namespace tavrix
