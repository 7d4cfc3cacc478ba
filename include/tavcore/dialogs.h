// The generic dialog: a form whose fields are bound to variables, which change only when OK is accepted.
// A field is known by the name of its parameter. Bound lengths are inches and bound angles radians.
//
//     TQXGenericDialog dialog("Oval Options");
//     dialog.choice("mode", params.mode, {"Draw Freehand", "Specify Size:"});
//     dialog.length("width", "Width:", params.width).positive().enabledBy("mode", Mode::Sized);
//     return dialog.run();
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

class QDialog;
class QWidget;

namespace tavrix {

/// What a field can hold besides text: a number, a flag or an enumerator.
template <class T>
concept FieldNumber = std::is_arithmetic_v<T> || std::is_enum_v<T>;

/// Any such value, as a real.
struct FieldValue {
    template <FieldNumber T>
    FieldValue(T value) : number(static_cast<double>(value)) {}

    double number;
};

/// A variable of any such type. It must outlive the dialog's run.
struct FieldBinding {
    template <FieldNumber T>
    FieldBinding(T& variable)
        : initial(static_cast<double>(variable)), store([&variable](double value) {
              if constexpr (std::is_enum_v<T>)
                  variable = static_cast<T>(static_cast<std::underlying_type_t<T>>(value));
              else
                  variable = static_cast<T>(value);
          }) {}

    double initial;
    std::function<void(double)> store;
};

/// One of the values that a choice offers. Without a value of its own it stands for its position.
struct FieldOption {
    FieldOption(const char* label) : label(label) {}
    FieldOption(std::string label) : label(std::move(label)) {}
    FieldOption(std::string label, FieldValue value) : label(std::move(label)), value(value.number) {}

    std::string label;
    std::optional<double> value;
};

/// The rules of one field. Limits are in the unit of the bound variable, and bind only while it is enabled.
class DlgField {
public:
    virtual DlgField& atLeast(double least) = 0;
    virtual DlgField& atMost(double most) = 0;
    virtual DlgField& positive() = 0;
    virtual DlgField& nonZero() = 0;
    DlgField& range(double least, double most) { return atLeast(least).atMost(most); }
    /// For text: the most characters that can be typed.
    virtual DlgField& maxLength(int characters) = 0;

    /// Enabled only while `condition` holds. Several conditions must all hold.
    virtual DlgField& enabledIf(std::function<bool()> condition) = 0;
    /// Enabled only while the field `other` has this value.
    virtual DlgField& enabledBy(std::string other, FieldValue value = true) = 0;

    /// Called when the user, not `setValue`, has changed the field.
    virtual DlgField& onChange(std::function<void()> action) = 0;

protected:
    ~DlgField() = default;
};

class TQXGenericDialog {
public:
    explicit TQXGenericDialog(std::string_view caption);
    ~TQXGenericDialog();

    /// Shown and typed in the current unit.
    DlgField& length(std::string_view name, std::string_view label, FieldBinding inches);
    /// Shown and typed in degrees.
    DlgField& angle(std::string_view name, std::string_view label, FieldBinding radians);
    /// `suffix` names the unit, such as "%".
    DlgField& real(std::string_view name, std::string_view label, FieldBinding value,
                   std::string_view suffix = {});
    /// A whole number that fits 16 bits, unless it is given other limits.
    DlgField& integer(std::string_view name, std::string_view label, FieldBinding value,
                      std::string_view suffix = {});
    DlgField& text(std::string_view name, std::string_view label, std::string& value);
    DlgField& checkBox(std::string_view name, std::string_view label, FieldBinding flag);
    /// Radio buttons.
    DlgField& choice(std::string_view name, FieldBinding value, const std::vector<FieldOption>& options);
    /// A drop-down list.
    DlgField& list(std::string_view name, std::string_view label, FieldBinding value,
                   const std::vector<FieldOption>& options);
    /// One of the drawing's colours, by its number.
    DlgField& color(std::string_view name, std::string_view label, FieldBinding colorNumber);
    /// The nine points of a box, by their anchor numbers 1 to 9.
    DlgField& anchor(std::string_view name, std::string_view label, FieldBinding anchor);

    /// A line that only informs.
    void note(std::string_view label, std::string_view text);
    void button(std::string_view label, std::function<void()> action);
    /// Takes a hand-made widget, such as a preview, into the form.
    void widget(QWidget* widget);

    /// What follows goes into a titled box, until the next group or column or `endGroup`.
    void group(std::string_view title);
    void endGroup();
    /// What follows goes to the right of what came before.
    void nextColumn();

    /// A rule across fields, tried at OK: it returns what is wrong, or nothing.
    void check(std::function<std::optional<std::string>()> rule);

    /// What a field shows now, in the unit of its variable; its last good value while it shows no number.
    double value(std::string_view name) const;
    void setValue(std::string_view name, FieldValue value);
    std::string textValue(std::string_view name) const;
    void setTextValue(std::string_view name, std::string_view text);

    /// True when the user accepted the dialog, and the variables have their new values.
    bool run();

    QDialog& window();

private:
    class Form;
    std::unique_ptr<Form> form_;
};

}  // namespace tavrix
