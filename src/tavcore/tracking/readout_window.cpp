#include "tavcore/readout_window.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QToolTip>

#include "tavcore/dialog_widgets.h"
#include "tavcore/document.h"
#include "tavcore/pick_input.h"

namespace tavrix {
namespace {

using Kind = ReadoutField::Kind;

constexpr int kMostFieldsPerRow = 6;
constexpr int kLeastFieldsPerRow = 2;
/// Enough for a length to a ten-thousandth of an inch, or a few metres in millimetres.
constexpr int kDigitsShown = 7;
/// What the read-out leaves free at the main frame's right edge: the colour bar floats there.
constexpr int kRightEdgeRoom = 80;
constexpr double kPercent = 100;

/// A value is shown as `value * factor - origin`.
struct Display {
    NumberEdit::Kind kind = NumberEdit::Kind::Length;
    double factor = 1;
    double origin = 0;
};

Display DisplayOf(Kind kind) {
    switch (kind) {
    case Kind::X: return {.origin = GetViewRecord().rulerOrigin.x};
    case Kind::Y: return {.origin = GetViewRecord().rulerOrigin.y};
    case Kind::Angle: return {NumberEdit::Kind::Angle};
    case Kind::Percent: return {NumberEdit::Kind::Real, kPercent};
    case Kind::Count:
    case Kind::Flag: return {NumberEdit::Kind::Integer};
    case Kind::Length: break;
    }
    return {};
}

/// Hands in what was typed on Enter or on being left. Escape takes it back.
class ValueEdit final : public NumberEdit {
public:
    ValueEdit(std::size_t index, ReadoutField::Kind kind, bool editable)
        : NumberEdit(DisplayOf(kind).kind, kind == ReadoutField::Kind::Percent ? "%" : ""),
          index_(index),
          kind_(kind) {
        setReadOnly(!editable);
        setFocusPolicy(editable ? Qt::StrongFocus : Qt::NoFocus);
        setFixedWidth(fontMetrics().horizontalAdvance('0') * kDigitsShown + textMargins().right());
        if (!editable) {
            QPalette flat = palette();
            flat.setBrush(QPalette::Base, flat.window());
            setPalette(flat);
        }
    }

    void present(double value) {
        const Display display = DisplayOf(kind_);
        shown_ = value * display.factor - display.origin;
        if (!isModified() && (shown_ != this->value() || text().isEmpty()))
            revert();
    }

private:
    void revert() {
        setValue(shown_);
        setCursorPosition(0);
        if (hasFocus())
            selectAll();
    }

    void handIn() {
        if (!isModified())
            return;
        const Display display = DisplayOf(kind_);
        // A message box would end the pick that the read-out serves, so the fault is said beside the box.
        if (const std::optional<QString> fault = problem()) {
            QApplication::beep();
            QToolTip::showText(mapToGlobal(QPoint(0, height())), accessibleName() + ' ' + *fault, this);
        } else {
            QueueReadoutEdit(index_, (value() + display.origin) / display.factor);
        }
        revert();
    }

    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
            handIn();
        else if (event->key() == Qt::Key_Escape)
            revert();
        else
            return NumberEdit::keyPressEvent(event);
        if (DocState().drawWindow)
            DocState().drawWindow->setFocus();
    }

    void focusOutEvent(QFocusEvent* event) override {
        if (event->reason() == Qt::MouseFocusReason || event->reason() == Qt::TabFocusReason ||
            event->reason() == Qt::BacktabFocusReason)
            handIn();
        NumberEdit::focusOutEvent(event);
    }

    std::size_t index_;
    ReadoutField::Kind kind_;
    double shown_ = 0;
};

QCheckBox* NewFlag(std::size_t index, bool editable) {
    auto* box = new QCheckBox;
    box->setEnabled(editable);
    box->setFocusPolicy(Qt::TabFocus);
    QObject::connect(box, &QCheckBox::clicked, [index](bool checked) { QueueReadoutEdit(index, checked); });
    return box;
}

}  // namespace

ReadoutWindow::ReadoutWindow(QWidget* parent) : QWidget(parent) {
    setObjectName("readout");
    QFont small = font();
    small.setPointSizeF(std::min(small.pointSizeF(), 9.0));
    setFont(small);
    (new QHBoxLayout(this))->setContentsMargins(4, 0, 2, 0);
    // Each drawing has a read-out of its own, and the last drawing's pointer means nothing here.
    ForgetPointer();
    showFields(CurrentReadout());
}

void ReadoutWindow::showFields(const ReadoutFields& fields) {
    std::vector<Look> looks;
    for (const ReadoutField& field : fields)
        looks.push_back({field.label, field.kind, field.edit != nullptr, CurrentUnit()});
    if (looks != looks_) {
        looks_ = std::move(looks);
        rebuild();
    }
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (fields[i].kind == Kind::Flag)
            static_cast<QCheckBox*>(inputs_[i])->setChecked(fields[i].value != 0);
        else
            static_cast<ValueEdit*>(inputs_[i])->present(fields[i].value);
    }
}

void ReadoutWindow::rebuild() {
    if (isAncestorOf(QApplication::focusWidget()) && DocState().drawWindow)
        DocState().drawWindow->setFocus();
    // The fewer fields a row has, the taller the read-out grows, so it has as many as fit.
    for (int perRow = kMostFieldsPerRow; perRow >= kLeastFieldsPerRow; --perRow) {
        layOut(perRow);
        // The row is not shown yet, so the window's own size hint leaves it out.
        const QMargins margins = layout()->contentsMargins();
        if (perRow == kLeastFieldsPerRow ||
            row_->sizeHint().width() + margins.left() + margins.right() <= room())
            break;
    }
    row_->show();
}

int ReadoutWindow::room() const {
    const QWidget* frame = parentWidget() ? parentWidget() : this;
    const QWidget* main = window();
    if (main == frame)
        return QWIDGETSIZE_MAX;
    const int left = frame->mapTo(main, QPoint()).x() + (frame->width() - width());
    return main->width() - kRightEdgeRoom - left;
}

void ReadoutWindow::layOut(int perRow) {
    delete row_;
    inputs_.clear();
    row_ = new QWidget(this);
    auto* grid = new QGridLayout(row_);
    grid->setContentsMargins({});
    grid->setHorizontalSpacing(5);
    grid->setVerticalSpacing(2);
    for (const Look& look : looks_) {
        const std::size_t index = inputs_.size();
        const QString label = QString::fromStdString(look.label);
        QWidget* input = look.kind == Kind::Flag ? static_cast<QWidget*>(NewFlag(index, look.editable))
                                                 : new ValueEdit(index, look.kind, look.editable);
        input->setObjectName(label);
        input->setAccessibleName(label);
        const int row = static_cast<int>(index) / perRow;
        const int column = static_cast<int>(index) % perRow * 2;
        grid->addWidget(new QLabel(label), row, column, Qt::AlignRight);
        grid->addWidget(input, row, column + 1);
        inputs_.push_back(input);
    }
    layout()->addWidget(row_);
    layout()->activate();
}

}  // namespace tavrix
