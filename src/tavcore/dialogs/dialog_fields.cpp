/*
 * Sets a dialog's field from a name and a string, imitating what a user would do so that the
 * dialog's own signal handlers run. SetDialogField finds the child object by name, tries the
 * widget types in turn and passes the string to the matching helper. The result is false when the
 * name is not found or the value does not fit. Two further functions pick a parent for a new
 * dialog and make its OK and Cancel buttons.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSpinBox>

#include "tavcore/dialog_widgets.h"
#include "tavcore/document.h"

namespace tavrix {
namespace {

bool IsLabel(QString label, const QString& text) {
    return label.remove('&').remove(':').compare(text, Qt::CaseInsensitive) == 0;
}

bool Type(QLineEdit& edit, QString text) {
    const auto* number = dynamic_cast<NumberEdit*>(&edit);
    // A length without a unit is taken as inches: "5" is typed as "5 in", while "5 mm" ends in a
    // letter and stays as it is.
    if (number && number->kind() == NumberEdit::Kind::Length && !text.isEmpty() && !text.back().isLetter())
        text += " in";
    // Selecting first makes insert replace the old text. QLineEdit emits editingFinished only for
    // Return or loss of focus, so it is emitted by hand below.
    edit.selectAll();
    edit.insert(text);
    Q_EMIT edit.editingFinished();
    return true;
}

bool Check(QAbstractButton& button, const QString& value) {
    const bool on = value == "1" || value == "true";
    if (!on && value != "0" && value != "false")
        return false;
    // A button that cannot be checked is clicked for "1" and left alone for "0"; a checkable one
    // is touched only if its state differs.
    if (!button.isCheckable() ? on : button.isChecked() != on) {
        // The field that enables this one may be set after it.
        button.isEnabled() ? button.click() : button.setChecked(on);
    }
    return true;
}

bool Choose(QButtonGroup& group, const QString& value) {
    for (QAbstractButton* button : group.buttons())
        if (QString::number(group.id(button)) == value || IsLabel(button->text(), value))
            return Check(*button, "1");
    return false;
}

bool Choose(QComboBox& list, const QString& value) {
    for (int row = 0; row < list.count(); ++row) {
        const QVariant data = list.itemData(row);
        // A row answers to its data, or to its row number if it has none, or to its label. The
        // first row that matches by either wins.
        if ((data.isValid() ? data.toString() : QString::number(row)) == value ||
            IsLabel(list.itemText(row), value)) {
            list.setCurrentIndex(row);
            // setCurrentIndex does not emit activated, which Qt keeps for a choice by the user.
            Q_EMIT list.activated(row);
            return true;
        }
    }
    return false;
}

bool Choose(QListWidget& list, const QString& value) {
    for (int row = 0; row < list.count(); ++row) {
        if (QString::number(row) == value || IsLabel(list.item(row)->text(), value)) {
            list.setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
            return true;
        }
    }
    return false;
}

bool Spin(QSpinBox& box, const QString& value) {
    bool isNumber = false;
    const int number = value.toInt(&isNumber);
    if (isNumber)
        box.setValue(number);
    // setValue clamps to the box's range: 20 in a box that ends at 10 leaves 10 and gives false.
    return isNumber && box.value() == number;
}

}  // namespace

QWidget* DialogParent() {
    if (QWidget* open = QApplication::activeModalWidget())
        return open;
    return AppState().frameWindow;
}

QWidget* OkCancelButtons(QDialog& dialog) {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    return buttons;
}

bool SetDialogField(QDialog& dialog, const QString& name, const QString& value) {
    // An empty name is stopped here because findChild takes a null string to match any child.
    QObject* field = name.isEmpty() ? nullptr : dialog.findChild<QObject*>(name);
    if (!field)
        return false;
    if (auto* edit = qobject_cast<QLineEdit*>(field))
        return Type(*edit, value);
    if (auto* edit = qobject_cast<QPlainTextEdit*>(field)) {
        edit->setPlainText(value);
        return true;
    }
    if (auto* button = qobject_cast<QAbstractButton*>(field))
        return Check(*button, value);
    if (auto* list = qobject_cast<QComboBox*>(field))
        return Choose(*list, value);
    if (auto* list = qobject_cast<QListWidget*>(field))
        return Choose(*list, value);
    if (auto* box = qobject_cast<QSpinBox*>(field))
        return Spin(*box, value);
    // A button group is no widget, so the name may belong to the group itself or to the widget
    // that holds it.
    auto* group = qobject_cast<QButtonGroup*>(field);
    if (!group)
        group = field->findChild<QButtonGroup*>();
    return group && Choose(*group, value);
}

}  // namespace tavrix
