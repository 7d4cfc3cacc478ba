// The parts of the generic dialog that hand-made dialogs use too. Give each input widget the name of its
// parameter as its object name, so that `SetDialogField` finds it.
#pragma once

#include <limits>
#include <optional>

#include <QDialog>
#include <QLineEdit>

#include "tavcore/units.h"

class QLabel;

namespace tavrix {

/// The window that a new dialog belongs to: the dialog that is open, or else the frame.
QWidget* DialogParent();

/// OK and Cancel, connected to `dialog`.
QWidget* OkCancelButtons(QDialog& dialog);

/// An edit box for a number, which shows the unit at its right end. It holds its value exactly, whatever the
/// decimals shown, until the user types another.
class NumberEdit : public QLineEdit {
public:
    enum class Kind { Length, Angle, Real, Integer };

    struct Limits {
        double least = std::numeric_limits<double>::lowest();
        double most = std::numeric_limits<double>::max();
        bool positive = false;
        bool nonZero = false;
    };

    explicit NumberEdit(Kind kind, const QString& suffix = {}, QWidget* parent = nullptr);

    Kind kind() const { return kind_; }
    Limits& limits() { return limits_; }

    /// Inches or radians. While the text is no number within the limits, this is the last that was.
    double value() const { return value_; }
    void setValue(double value);
    /// Shows a length in another unit than the one that was current when the box was made.
    void setUnit(Unit unit);

    /// What is wrong with the text, as the end of a sentence: "must be at least 2 mm".
    std::optional<QString> problem() const;
    /// If something is wrong, tells the user so, calling the box `label`, and gives it the focus.
    bool validate(QString label);

    QSize sizeHint() const override;

private:
    std::optional<double> typedValue() const;
    QString textOf(double value) const;
    void setSuffix(const QString& suffix);

    Kind kind_;
    Unit unit_ = CurrentUnit();
    Limits limits_;
    QLabel* suffix_;
    double value_ = 0;
    double setValue_ = 0;
};

/// A length, typed in the current unit and held in inches.
class LengthEdit : public NumberEdit {
public:
    explicit LengthEdit(QWidget* parent = nullptr) : NumberEdit(Kind::Length, {}, parent) {}
};

/// Sets the widget called `name` as the user would. Lengths are in inches and angles in degrees; flags are
/// 0 or 1; a choice takes its value or its label. False if there is no such widget or it has no such value.
bool SetDialogField(QDialog& dialog, const QString& name, const QString& value);

}  // namespace tavrix
