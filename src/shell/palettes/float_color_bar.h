// The document window's colour bar. From the top: a menu button, a swatch of the current colour on the
// substrate, the strip of colours, and a grip that makes the strip longer or shorter.
#pragma once

#include "tavcore/changes.h"
#include "tavcore/float_frame.h"

namespace tavrix {

class QX_ColorBar;

class QX_NewFloatColorBar : public QX_FloatFrame {
    Q_OBJECT

public:
    static constexpr int kDefaultCells = 10;

    explicit QX_NewFloatColorBar(QWidget* host);

    /// The strip's length, arrows included.
    void setCells(int cells);
    /// Drops the cells that no colour needs, and shows the current colour.
    void refit();

    QSize sizeHint() const override;

private:
    class Swatch;
    class Grip;

    QWidget* createMenuButton();
    void dragEndTo(int y);
    void editColors();
    void chooseSubstrate();

    QX_ColorBar* strip_;
    ChangeListener listener_;
};

}  // namespace tavrix
