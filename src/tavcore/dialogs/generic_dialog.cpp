/*
 * Builds a modal dialog row by row and carries values between its widgets and the caller's
 * variables. A row that holds a value becomes a Field, whose closures hide the kind of widget from
 * Form. A change by the user runs the field's actions and then works out anew which fields are
 * enabled; setValue and setTextValue skip the actions. OK checks the enabled number fields, then
 * the rules, and only then writes the fields back in the order they were added; Cancel writes
 * nothing. Rows are to be added before run, which shows the dialog.
 */
#include <algorithm>
#include <deque>
#include <stdexcept>

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

#include "tavcore/colors.h"
#include "tavcore/dialog_widgets.h"
#include "tavcore/dialogs.h"
#include "tavcore/icons.h"
#include "tavcore/messages.h"

namespace tavrix {
namespace {

constexpr int kLeastFormWidth = 240;
constexpr int kTextWidth = 220;

/// The anchor numbers as they lie on a box, top row first.
constexpr int kAnchorGrid[3][3] = {{1, 6, 4}, {8, 3, 9}, {2, 7, 5}};

QString Utf8(std::string_view text) {
    return QString::fromUtf8(text);
}

/// A list's rows drop down as menu items, which take more room than the closed list does; unless the list
/// asks for that room, a long name such as "Burgundy" shows cut short.
void MakeRoomForRows(QComboBox& list) {
    QAbstractItemView& rows = *list.view();
    rows.setMinimumWidth(rows.sizeHintForColumn(0) +
                         2 * rows.style()->pixelMetric(QStyle::PM_DefaultFrameWidth));
}

// An option without a value of its own counts as its position: with only the second of three set
// to 5, the values are 0, 5 and 2.
int ValueOf(const std::vector<FieldOption>& options, std::size_t position) {
    return static_cast<int>(options[position].value.value_or(static_cast<double>(position)));
}

// One named row of the dialog, with its widget and the closures that work on it. Closures capture
// the address of a Field, so it must stay where it was created.
class Field final : public DlgField {
public:
    Field(TQXGenericDialog& dialog, QWidget* widget, QLabel* label)
        : dialog(dialog), widget(widget), label(label) {}

    DlgField& atLeast(double least) override { return limit(&NumberEdit::Limits::least, least); }
    DlgField& atMost(double most) override { return limit(&NumberEdit::Limits::most, most); }
    DlgField& positive() override { return limit(&NumberEdit::Limits::positive, true); }
    DlgField& nonZero() override { return limit(&NumberEdit::Limits::nonZero, true); }

    DlgField& maxLength(int characters) override {
        edit().setMaxLength(characters);
        return *this;
    }

    // Conditions add up: the field is enabled only while all of them hold, and without any it
    // always is.
    DlgField& enabledIf(std::function<bool()> condition) override {
        conditions.push_back(std::move(condition));
        return *this;
    }

    DlgField& enabledBy(std::string other, FieldValue value) override {
        // The other field is looked up by name at each evaluation, the first being in run, so it
        // may be added after this one. The comparison is exact, which suits check boxes, lists and
        // radio buttons.
        return enabledIf([this, other, value] { return dialog.value(other) == value.number; });
    }

    DlgField& onChange(std::function<void()> action) override {
        actions.push_back(std::move(action));
        return *this;
    }

    // The cast throws std::bad_cast if the field's widget is not a line edit.
    QLineEdit& edit() const { return dynamic_cast<QLineEdit&>(*widget); }

    TQXGenericDialog& dialog;
    QWidget* widget;
    QLabel* label;
    // A text field leaves read and show empty, since its value is no number; it is reached through
    // edit() instead.
    std::function<double()> read;
    std::function<void(double)> show;
    std::function<void()> writeBack;
    std::vector<std::function<bool()>> conditions;
    std::vector<std::function<void()>> actions;

private:
    // The member pointer picks the limit to set. Only number fields have limits; on another widget
    // the cast throws std::bad_cast.
    template <class T>
    DlgField& limit(T NumberEdit::Limits::*which, T value) {
        dynamic_cast<NumberEdit&>(*widget).limits().*which = value;
        return *this;
    }
};

}  // namespace

// The window behind TQXGenericDialog. It lays out columns, groups and rows, owns the fields, and
// decides when a change counts as the user's.
class TQXGenericDialog::Form : public QDialog {
public:
    Form(TQXGenericDialog& owner, std::string_view caption) : QDialog(DialogParent()), owner_(owner) {
        setWindowTitle(Utf8(caption));
        auto* layout = new QVBoxLayout(this);
        // The window keeps to its size hint and cannot be resized by the user; the strut sets the
        // least width.
        layout->setSizeConstraint(QLayout::SetFixedSize);
        layout->addStrut(kLeastFormWidth);
        layout->addLayout(columns_);
        layout->addSpacing(layout->spacing());
        layout->addWidget(buttons_);
        nextColumn();
    }

    // Ends the current column by lining up its labels, then starts another to its right. The
    // stretch stays last in the column and pushes the rows to the top, which is why later items
    // are inserted at count() - 1.
    void nextColumn() {
        alignLabels();
        column_ = new QVBoxLayout;
        column_->addStretch();
        columns_->addLayout(column_);
        rows_ = nullptr;
    }

    // Rows go into this box until endGroup or nextColumn. A second call without endGroup starts
    // another box below this one, not inside it.
    void beginGroup(std::string_view title) {
        auto* box = new QGroupBox(Utf8(title));
        column_->insertWidget(column_->count() - 1, box);
        rows_ = new QFormLayout(box);
    }

    void endGroup() { rows_ = nullptr; }

    // Makes a form layout on demand, so that rows added after a group or at the top of a column
    // get one of their own in the right place.
    QFormLayout& rows() {
        if (!rows_) {
            rows_ = new QFormLayout;
            column_->insertLayout(column_->count() - 1, rows_);
        }
        return *rows_;
    }

    Field& add(std::string_view name, std::string_view label, QWidget* widget) {
        // The name is stored as the object name, by which both field() and SetDialogField find the
        // widget.
        widget->setObjectName(Utf8(name));
        QLabel* caption = nullptr;
        if (label.empty()) {
            rows().addRow(widget);
        } else {
            caption = new QLabel(Utf8(label));
            rows().addRow(caption, widget);
            // The buddy lets the label's Alt shortcut move the focus to the widget.
            caption->setBuddy(widget);
            columnLabels_.push_back(caption);
        }
        return fields_.emplace_back(owner_, widget, caption);
    }

    // Needs show and read to be set already. The new writeBack reads the widget only when it runs,
    // so it stores what the dialog holds at OK.
    Field& bind(Field& field, const FieldBinding& binding) {
        field.show(binding.initial);
        field.writeBack = [&field, store = binding.store] { store(field.read()); };
        return field;
    }

    Field& addNumber(std::string_view name, std::string_view label, const FieldBinding& binding,
                     NumberEdit::Kind kind, std::string_view suffix = {}) {
        auto* edit = new NumberEdit(kind, Utf8(suffix));
        Field& field = add(name, label, edit);
        field.read = [edit] { return edit->value(); };
        field.show = [edit](double value) { edit->setValue(value); };
        watch(field, edit, &QLineEdit::textChanged);
        return bind(field, binding);
    }

    /// `buttons` is a child of the widget that holds the radio buttons; their ids are the values.
    Field& addButtons(std::string_view name, std::string_view label, const FieldBinding& binding,
                      QButtonGroup* buttons) {
        // With a group as the field's widget, enabling acts on the holder and so on all of its
        // buttons.
        Field& field = add(name, label, static_cast<QWidget*>(buttons->parent()));
        field.read = [buttons] { return buttons->checkedId(); };
        field.show = [buttons](double value) {
            // A value without a button checks the first one, so the group must not be empty.
            QAbstractButton* button = buttons->button(static_cast<int>(value));
            (button ? button : buttons->buttons().front())->setChecked(true);
        };
        // Switching from one button to another toggles both; reacting only to the checked one runs
        // the actions once.
        connect(buttons, &QButtonGroup::idToggled, this, [this, &field](int, bool checked) {
            if (checked)
                changed(field);
        });
        return bind(field, binding);
    }

    /// `list` holds each row's value as its data.
    Field& addList(std::string_view name, std::string_view label, const FieldBinding& binding,
                   QComboBox* list) {
        // The rows must be in the list by now, as their width is measured here.
        MakeRoomForRows(*list);
        Field& field = add(name, label, list);
        field.read = [list] { return list->currentData().toInt(); };
        field.show = [list](double value) {
            // findData gives -1 for an unknown value, which becomes row 0.
            list->setCurrentIndex(std::max(0, list->findData(static_cast<int>(value))));
        };
        watch(field, list, &QComboBox::currentIndexChanged);
        return bind(field, binding);
    }

    template <class Widget, class Signal>
    void watch(Field& field, Widget* widget, Signal signal) {
        connect(widget, signal, this, [this, &field] { changed(field); });
    }

    // An unknown name throws; if two fields share a name, the first one added is found.
    Field& field(std::string_view name) {
        const auto found = std::ranges::find_if(
            fields_, [name](const Field& field) { return field.widget->objectName() == Utf8(name); });
        if (found == fields_.end())
            throw std::logic_error("The dialog has no field " + std::string(name));
        return *found;
    }

    /// Runs `change` without taking it for the user's doing.
    void quietly(const std::function<void()>& change) {
        // The former state is restored, not simply set to true, so calls may nest, and calls
        // before run leave listening off.
        const bool wasListening = std::exchange(listening_, false);
        change();
        listening_ = wasListening;
        if (listening_)
            updateEnabling();
    }

    bool run() {
        // OK and Cancel were made first, but come last for the Tab key.
        buttons_->setParent(nullptr);
        layout()->addWidget(buttons_);
        // The last column has no nextColumn after it to line up its labels.
        alignLabels();
        updateEnabling();
        // With its text selected, the first field is overwritten as soon as the user types.
        if (auto* first = fields_.empty() ? nullptr : qobject_cast<QLineEdit*>(fields_.front().widget))
            first->selectAll();
        // Set only now, so that showing the initial values ran no actions.
        listening_ = true;
        return exec() == Accepted;
    }

    void accept() override {
        for (const Field& field : fields_) {
            auto* edit = dynamic_cast<NumberEdit*>(field.widget);
            // A disabled number is not checked, so a bad entry in it does not hold up OK.
            if (edit && edit->isEnabled() && !edit->validate(field.label ? field.label->text() : "The value"))
                return;
        }
        // Rules run once the numbers have passed, and the first fault keeps the dialog open. The
        // bindings still hold their old values here, so a rule must ask the dialog for the new
        // ones.
        for (const auto& rule : rules) {
            if (const std::optional<std::string> fault = rule()) {
                ShowMessage(Severity::Warning, *fault);
                return;
            }
        }
        // Disabled fields are written back too.
        for (const Field& field : fields_)
            field.writeBack();
        QDialog::accept();
    }

    std::vector<std::function<std::optional<std::string>()>> rules;

private:
    /// Lines up the fields of the column across its groups.
    void alignLabels() {
        int width = 0;
        for (const QLabel* label : columnLabels_)
            width = std::max(width, label->sizeHint().width());
        // Label widths of 40, 72 and 55 all become 72. The exchange empties the list, so the next
        // column is measured by itself.
        for (QLabel* label : std::exchange(columnLabels_, {}))
            label->setMinimumWidth(width);
    }

    void changed(const Field& field) {
        if (!listening_)
            return;
        for (const auto& action : field.actions)
            action();
        // Comes after the actions, because they may change values on which conditions depend.
        updateEnabling();
    }

    void updateEnabling() {
        for (const Field& field : fields_) {
            const bool enabled = std::ranges::all_of(field.conditions, [](auto& holds) { return holds(); });
            field.widget->setEnabled(enabled);
            if (field.label)
                field.label->setEnabled(enabled);
        }
    }

    TQXGenericDialog& owner_;
    // A deque, because growing at the end leaves references to earlier fields valid; the closures
    // and the callers hold such references.
    std::deque<Field> fields_;
    // Has no parent until the constructor's layout adopts it.
    QHBoxLayout* columns_ = new QHBoxLayout;
    QVBoxLayout* column_ = nullptr;
    std::vector<QLabel*> columnLabels_;
    QFormLayout* rows_ = nullptr;
    QWidget* buttons_ = OkCancelButtons(*this);
    bool listening_ = false;
};

TQXGenericDialog::TQXGenericDialog(std::string_view caption)
    : form_(std::make_unique<Form>(*this, caption)) {}

// Defined here because unique_ptr can delete a Form only where that class is complete.
TQXGenericDialog::~TQXGenericDialog() = default;

DlgField& TQXGenericDialog::length(std::string_view name, std::string_view label, FieldBinding inches) {
    return form_->addNumber(name, label, inches, NumberEdit::Kind::Length);
}

DlgField& TQXGenericDialog::angle(std::string_view name, std::string_view label, FieldBinding radians) {
    return form_->addNumber(name, label, radians, NumberEdit::Kind::Angle);
}

DlgField& TQXGenericDialog::real(std::string_view name, std::string_view label, FieldBinding value,
                                 std::string_view suffix) {
    return form_->addNumber(name, label, value, NumberEdit::Kind::Real, suffix);
}

DlgField& TQXGenericDialog::integer(std::string_view name, std::string_view label, FieldBinding value,
                                    std::string_view suffix) {
    return form_->addNumber(name, label, value, NumberEdit::Kind::Integer, suffix);
}

// Keeps a reference to the caller's string, which must outlive the dialog and changes only on OK.
DlgField& TQXGenericDialog::text(std::string_view name, std::string_view label, std::string& value) {
    auto* edit = new QLineEdit(Utf8(value));
    edit->setMinimumWidth(kTextWidth);
    Field& field = form_->add(name, label, edit);
    field.writeBack = [edit, &value] { value = edit->text().toStdString(); };
    form_->watch(field, edit, &QLineEdit::textChanged);
    return field;
}

// The box shows the label itself, so the row gets none. Any value but zero checks it, and a
// checked box reads as 1: an initial 5 is written back as 1.
DlgField& TQXGenericDialog::checkBox(std::string_view name, std::string_view label, FieldBinding flag) {
    auto* box = new QCheckBox(Utf8(label));
    Field& field = form_->add(name, {}, box);
    field.read = [box] { return box->isChecked() ? 1 : 0; };
    field.show = [box](double value) { box->setChecked(value != 0); };
    form_->watch(field, box, &QCheckBox::toggled);
    return form_->bind(field, flag);
}

DlgField& TQXGenericDialog::choice(std::string_view name, FieldBinding value,
                                   const std::vector<FieldOption>& options) {
    auto* layout = new QVBoxLayout(new QWidget);
    layout->setContentsMargins({});
    // The layout's parent is the holder widget, which addButtons takes from the group as the
    // field's widget. At least one option is needed.
    auto* buttons = new QButtonGroup(layout->parent());
    for (std::size_t i = 0; i < options.size(); ++i) {
        auto* button = new QRadioButton(Utf8(options[i].label));
        layout->addWidget(button);
        buttons->addButton(button, ValueOf(options, i));
    }
    return form_->addButtons(name, {}, value, buttons);
}

DlgField& TQXGenericDialog::list(std::string_view name, std::string_view label, FieldBinding value,
                                 const std::vector<FieldOption>& options) {
    auto* list = new QComboBox;
    for (std::size_t i = 0; i < options.size(); ++i)
        list->addItem(Utf8(options[i].label), ValueOf(options, i));
    return form_->addList(name, label, value, list);
}

DlgField& TQXGenericDialog::color(std::string_view name, std::string_view label, FieldBinding colorNumber) {
    auto* list = new QComboBox;
    // The count before the insertion is the new row's number, so a colour's value is its position
    // in the table, starting at 0.
    for (const EntityHandle color : MembersOf(EntityHandle::Colors))
        list->addItem(SwatchIcon(ColorEntry(color).rgb), Utf8(ColorEntry(color).name), list->count());
    return form_->addList(name, label, colorNumber, list);
}

DlgField& TQXGenericDialog::anchor(std::string_view name, std::string_view label, FieldBinding anchor) {
    auto* frame = new QFrame;
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* grid = new QGridLayout(frame);
    auto* buttons = new QButtonGroup(frame);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            auto* button = new QRadioButton;
            grid->addWidget(button, row, column);
            // The id is the anchor number, so a value of 6 checks the middle button of the top
            // row.
            buttons->addButton(button, kAnchorGrid[row][column]);
        }
    }
    return form_->addButtons(name, label, anchor, buttons);
}

void TQXGenericDialog::note(std::string_view label, std::string_view text) {
    auto* line = new QLabel(Utf8(text));
    // Text that looks like markup is shown literally instead of being rendered.
    line->setTextFormat(Qt::PlainText);
    line->setTextInteractionFlags(Qt::TextSelectableByMouse);
    if (label.empty())
        form_->rows().addRow(line);
    else
        form_->rows().addRow(Utf8(label), line);
}

void TQXGenericDialog::button(std::string_view label, std::function<void()> action) {
    auto* button = new QPushButton(Utf8(label));
    // Otherwise Enter could press this button instead of OK while it has the focus.
    button->setAutoDefault(false);
    QObject::connect(button, &QPushButton::clicked, std::move(action));
    form_->rows().addRow(button);
}

void TQXGenericDialog::widget(QWidget* widget) {
    form_->rows().addRow(widget);
}

void TQXGenericDialog::group(std::string_view title) {
    form_->beginGroup(title);
}

void TQXGenericDialog::endGroup() {
    form_->endGroup();
}

void TQXGenericDialog::nextColumn() {
    form_->nextColumn();
}

void TQXGenericDialog::check(std::function<std::optional<std::string>()> rule) {
    form_->rules.push_back(std::move(rule));
}

double TQXGenericDialog::value(std::string_view name) const {
    return form_->field(name).read();
}

// Refreshes the enabling while the dialog runs, but not the field's onChange actions, so an action
// may set other fields, or its own, without setting off a loop.
void TQXGenericDialog::setValue(std::string_view name, FieldValue value) {
    form_->quietly([&] { form_->field(name).show(value.number); });
}

std::string TQXGenericDialog::textValue(std::string_view name) const {
    return form_->field(name).edit().text().toStdString();
}

void TQXGenericDialog::setTextValue(std::string_view name, std::string_view text) {
    form_->quietly([&] { form_->field(name).edit().setText(Utf8(text)); });
}

bool TQXGenericDialog::run() {
    return form_->run();
}

// The reference is valid as long as this object lives.
QDialog& TQXGenericDialog::window() {
    return *form_;
}

}  // namespace tavrix
