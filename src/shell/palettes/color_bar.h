// The strip of the open drawing's colours: a click chooses one, a drag reorders them, and Shift and double
// clicks show and hide them.
#pragma once

#include "interchange/colors/layer_status_params.h"
#include "shell/palettes/color_strip.h"
#include "tavcore/changes.h"

namespace tavrix {

class QX_ColorBar : public QXColorStrip {
    Q_OBJECT

public:
    explicit QX_ColorBar(int cells, QWidget* parent = nullptr);

    void scrollToCurrent();

private:
    int itemCount() const override;
    Swatch swatch(int item) const override;
    void itemClicked(int item, bool shift) override;
    void itemDoubleClicked(int item, bool shift) override;
    bool canReorder() const override { return true; }
    void itemDropped(int item, int before) override;

    void hear(const Change& change);

    EntityHandle currentColor_ = EntityHandle::None;
    ChangeListener listener_{[this](const Change& change) { hear(change); }};
};

void PostLayerStatus(LayerStatusParams::Mode mode, int colorNumber);

/// Puts the colours that have objects first. Both they and the others keep their order.
void MoveUsedColorsDown();

}  // namespace tavrix
