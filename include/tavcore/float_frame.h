// A small frame that floats over its parent window and is dragged about within it. Docked, it is bare.
// Being a child, it stays with the program's frame and can cover neither its menus nor other programs.
#pragma once

#include <functional>
#include <optional>

#include <QWidget>

namespace tavrix {

class QX_FloatFrame : public QWidget {
public:
    /// What a floating frame adds on every side, and what its caption strip adds on one.
    static constexpr int kBorder = 4;
    static constexpr int kCaption = 12;

    struct Style {
        bool closeBox = false;
        bool sizeBox = false;
    };

    QX_FloatFrame(QWidget* parent, Style style);

    /// Takes over `content`, which fills the frame.
    void setContent(QWidget* content);
    /// The caption strip is at the top unless it is put on the left.
    void setCaptionOnLeft(bool onLeft);

    bool isDocked() const { return docked_; }
    void setDocked(bool docked);

    QRect closeBox() const;
    QRect sizeBox() const;

    std::function<void()> onClose;
    /// Called when the user has moved or reshaped the frame.
    std::function<void()> onPlaced;

protected:
    virtual void sizeBoxClicked() {}
    void reportPlaced() const;

    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QRect captionStrip() const;
    void updateMargins();

    Style style_;
    bool captionOnLeft_ = false;
    bool docked_ = false;
    /// Where the frame was taken hold of, while it is dragged.
    std::optional<QPoint> grip_;
};

/// `rect` moved as little as it takes to lie within `area`; its top left corner at least.
QRect KeptWithin(QRect rect, const QRect& area);

}  // namespace tavrix
