// The colour strip of the cut/plot dialog. It works on the dialog's own list, whose states it changes in
// place.
#pragma once

#include <functional>
#include <vector>

#include "shell/palettes/color_strip.h"
#include "shell/palettes/plot_color_entry.h"

namespace tavrix {

class QX_DLGColorBar : public QXColorStrip {
    Q_OBJECT

public:
    static constexpr int kDefaultCells = 6;

    /// `changed` is called after each click or double click on a colour. No entry need be current then.
    QX_DLGColorBar(std::vector<PlotColorEntry>& colors, std::function<void()> changed,
                   int cells = kDefaultCells, QWidget* parent = nullptr);

private:
    int itemCount() const override;
    Swatch swatch(int item) const override;
    void itemClicked(int item, bool shift) override;
    void itemDoubleClicked(int item, bool shift) override;

    std::vector<PlotColorEntry>& colors_;
    std::function<void()> changed_;
};

}  // namespace tavrix
