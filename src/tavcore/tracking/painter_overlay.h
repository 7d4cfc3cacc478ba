// The overlay on a window. Every line has a pale rim, so that it shows on any colour of vinyl.
#pragma once

#include "tavcore/overlay.h"
#include "tavcore/view.h"

class QPainter;

namespace tavrix::tracking {

class PainterOverlay final : public Overlay {
public:
    PainterOverlay(QPainter& painter, const ViewRecord& view);
    ~PainterOverlay() override;

    void outline(const Outline& outline, Ink ink) override;
    void outlines(std::span<const Outline> outlines, const Affine& map, Ink ink) override;
    void grip(Point at, Grip shape, int pixels, Ink ink) override;
    void endlessLine(Point through, Point direction, Ink ink) override;

private:
    QPainter& painter_;
    const ViewRecord& view_;
};

}  // namespace tavrix::tracking
