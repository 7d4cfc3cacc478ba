/*
 * Provides a line edit for numbers that keeps lengths in inches and angles in radians while
 * showing them in the unit the user reads. Typed text goes through typedValue to problem, and text
 * that passes becomes value_. setValue and setUnit work the other way, writing the text through
 * textOf. That text is rounded, so setValue_ keeps the exact number behind it, and a field the
 * user leaves alone gives back precisely what it was given.
 */
#include <cmath>

#include <QHBoxLayout>
#include <QLabel>

#include "tavcore/dialog_widgets.h"
#include "tavcore/maths.h"
#include "tavcore/messages.h"

namespace tavrix {
namespace {

constexpr int kRealDecimals = 4;
constexpr int kSuffixMargin = 5;
constexpr int kDigitsShown = 11;
/// Far beyond any sign, yet small enough that squares and device coordinates cannot overflow.
constexpr double kLongestInches = 1e6;
/// Lets the user type a limit that was converted from another unit.
constexpr double kLimitSlack = 1e-12;

}  // namespace

NumberEdit::NumberEdit(Kind kind, const QString& suffix, QWidget* parent)
    : QLineEdit(parent), kind_(kind), suffix_(new QLabel(this)) {
    suffix_->setForegroundRole(QPalette::PlaceholderText);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, kSuffixMargin, 0);
    layout->addWidget(suffix_, 0, Qt::AlignRight);
    setSuffix(kind == Kind::Angle ? QStringLiteral("°") : suffix);

    if (kind == Kind::Length)
        limits_ = {-kLongestInches, kLongestInches};
    if (kind == Kind::Integer)
        limits_ = {std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()};
    // Writes the first text and, for a length, replaces the suffix set above with the symbol of
    // the unit.
    setUnit(unit_);

    connect(this, &QLineEdit::textChanged, this, [this] {
        // Text that fails a check leaves value_ at its last number, so half-typed input never
        // reaches it. setValue stores its argument without these checks.
        if (!problem())
            value_ = *typedValue();
    });
}

void NumberEdit::setValue(double value) {
    // Both are stored before setText, because textChanged fires inside that call and typedValue
    // then compares the text with setValue_.
    value_ = setValue_ = value;
    setText(textOf(value));
}

void NumberEdit::setUnit(Unit unit) {
    unit_ = unit;
    if (kind_ == Kind::Length)
        setSuffix(QString::fromUtf8(InfoOf(unit).symbol));
    // Starts from value_ and not from the text, so switching units back and forth adds up no
    // rounding. Text that did not pass is replaced by the last value.
    setValue(value_);
}

std::optional<QString> NumberEdit::problem() const {
    const std::optional<double> value = typedValue();
    const auto withUnit = [this](double limit) { return (textOf(limit) + ' ' + suffix_->text()).trimmed(); };
    if (!value)
        return "must be a number";
    if (kind_ == Kind::Integer && *value != std::floor(*value))
        return "must be a whole number";
    if (limits_.positive && *value <= 0)
        return "must be greater than 0";
    if (limits_.nonZero && *value == 0)
        return "must not be 0";
    // The slack grows with the typed value: at 1000 it is 1e-9, and at 0 there is none.
    const double slack = std::abs(*value) * kLimitSlack;
    if (*value + slack < limits_.least)
        return "must be at least " + withUnit(limits_.least);
    if (*value - slack > limits_.most)
        return "must be at most " + withUnit(limits_.most);
    return std::nullopt;
}

bool NumberEdit::validate(QString label) {
    const std::optional<QString> fault = problem();
    if (!fault)
        return true;
    // Turns a form label into the start of a sentence: "&Width:" gives "Width must be a number."
    const QString sentence = label.remove('&').remove(':').trimmed() + ' ' + *fault + '.';
    ShowMessage(Severity::Warning, sentence.toStdString());
    setFocus();
    selectAll();
    return false;
}

QSize NumberEdit::sizeHint() const {
    return {fontMetrics().horizontalAdvance('0') * kDigitsShown + textMargins().right(),
            QLineEdit::sizeHint().height()};
}

std::optional<double> NumberEdit::typedValue() const {
    // An untouched 0.123456 in a plain number field shows only four decimals, yet comes back whole
    // here. Parsing the text instead would lose the rest.
    if (text() == textOf(setValue_) && std::isfinite(setValue_))
        return setValue_;
    const std::string typed = text().toStdString();
    if (kind_ == Kind::Length)
        return ParseLength(typed, unit_);
    const std::optional<double> number = ParseTypedNumber(typed);
    return number && kind_ == Kind::Angle ? DegToRad(*number) : number;
}

QString NumberEdit::textOf(double value) const {
    if (kind_ == Kind::Length)
        return QString::fromStdString(FormatLength(value, unit_));
    const double shown = kind_ == Kind::Angle ? RadToDeg(value) : value;
    return QString::fromStdString(FormatNumber(shown, kRealDecimals));
}

void NumberEdit::setSuffix(const QString& suffix) {
    suffix_->setText(suffix);
    // Keeps the typed digits from running under the suffix. sizeHint adds the same margin, so a
    // longer suffix widens the field.
    setTextMargins(0, 0, suffix_->sizeHint().width() + kSuffixMargin, 0);
}

}  // namespace tavrix
