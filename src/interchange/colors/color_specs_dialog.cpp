/*
 * Edits a ColorList through one set of fields, which show the colour in selected_. A pick in the
 * list runs showColor to fill them; what the user enters goes back through takeName, takeVinyl and
 * takeNotes, which also refresh the row. The vinyl fields are stored at each change but the name
 * only when its editing ends, so the buttons and OK call takeName first. The drawing is untouched
 * until accept calls apply, and Cancel just drops the list.
 */
#include <QFormLayout>
#include <QPlainTextEdit>
#include <QPushButton>

#include "interchange/colors/color_list_box.h"
#include "interchange/colors/color_specs.h"
#include "interchange/colors/load_color.h"
#include "tavcore/colors.h"
#include "tavcore/dialog_widgets.h"
#include "tavcore/messages.h"
#include "tavcore/render.h"
#include "tavcore/standard_dialogs.h"

namespace tavrix {
namespace {

constexpr int kSampleHeight = 36;
constexpr int kNotesLines = 4;
constexpr int kLeastFieldWidth = 220;

class TQXColorInfoDialog : public QDialog {
public:
    explicit TQXColorInfoDialog(int foreground) : QDialog(DialogParent()), foreground_(foreground) {
        setWindowTitle("Color Specs");
        list_->setObjectName("colors");
        auto* grid = new QGridLayout(this);
        grid->addWidget(list_, 0, 0);
        grid->addWidget(createFields(), 0, 1);

        auto* buttons = new QHBoxLayout;
        addButton(*buttons, "New", &TQXColorInfoDialog::addNew);
        addButton(*buttons, "Load", &TQXColorInfoDialog::load);
        delete_ = addButton(*buttons, "Delete", &TQXColorInfoDialog::deleteSelected);
        grid->addLayout(buttons, 1, 0);
        grid->addWidget(OkCancelButtons(*this), 1, 1);

        // A number outside the list opens the dialog with nothing selected and the fields
        // disabled.
        showAll(foreground >= 0 && foreground < colors_.size() ? std::optional(foreground) : std::nullopt);
    }

    void accept() override {
        // A refused name keeps the dialog open, with the old name back in the field.
        if (!takeName())
            return;
        if (colors_.deletesAllOfDrawing()) {
            ShowMessageById(Message::LastColor);
            return;
        }
        // Passes the colour number the dialog was opened with, not the colour selected now.
        // Looking through the list therefore does not change the current colour.
        colors_.apply(foreground_);
        QDialog::accept();
    }

private:
    QPushButton* addButton(QLayout& layout, const QString& label, void (TQXColorInfoDialog::*action)()) {
        auto* button = new QPushButton(label);
        button->setObjectName(label.toLower());
        // In a QDialog a push button is auto-default, and Enter in a field could then press New or
        // Delete instead of OK.
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, action] {
            // Stores a name still being typed before the action changes the selection or the list.
            // The result is ignored because a refused name has already been put back, so the
            // action can go on.
            takeName();
            (this->*action)();
        });
        layout.addWidget(button);
        return button;
    }

    QWidget* createFields() {
        auto* rows = new QFormLayout(fields_);
        rows->setContentsMargins({});
        const auto addEdit = [rows](const char* name, const char* label, int maxLength) {
            auto* edit = new QLineEdit;
            edit->setObjectName(name);
            edit->setMaxLength(maxLength);
            edit->setMinimumWidth(kLeastFieldWidth);
            rows->addRow(label, edit);
            return edit;
        };
        name_ = addEdit("name", "Color Name:", kMaxColorNameLength);
        // Not at each key: on the way to a new name the user may well pass through one that is taken.
        connect(name_, &QLineEdit::editingFinished, this, &TQXColorInfoDialog::takeName);

        sample_->setFrameShape(QFrame::Box);
        sample_->setAutoFillBackground(true);
        sample_->setFixedHeight(kSampleHeight);
        auto* sampleRow = new QHBoxLayout;
        sampleRow->addWidget(sample_, 1);
        addButton(*sampleRow, "Change", &TQXColorInfoDialog::changeColor);
        rows->addRow(QString(), sampleRow);

        vendor_ = addEdit("vendor", "Vendor:", VinylInfo::kMaxVendor);
        type_ = addEdit("type", "Type:", VinylInfo::kMaxType);
        partNumber_ = addEdit("partNumber", "Part #:", VinylInfo::kMaxPartNumber);
        // textEdited comes only from the user's typing, not from setText, so filling the fields in
        // showColor does not write them back to the colour.
        for (QLineEdit* edit : {vendor_, type_, partNumber_})
            connect(edit, &QLineEdit::textEdited, this, &TQXColorInfoDialog::takeVinyl);

        notes_->setObjectName("notes");
        notes_->setTabChangesFocus(true);
        notes_->setMinimumHeight(kNotesLines * fontMetrics().lineSpacing());
        // With Ignored the box takes the height that is left over instead of asking for its own,
        // down to the four lines set above.
        notes_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
        rows->addRow("Notes:", notes_);
        connect(notes_, &QPlainTextEdit::textChanged, this, &TQXColorInfoDialog::takeNotes);
        return fields_;
    }

    void showAll(std::optional<int> selected) {
        list_->showAll(selected);
        showColor(selected);
    }

    // Takes nullopt when no colour or several are selected: the fields then show a blank white
    // entry and are disabled.
    void showColor(std::optional<int> selected) {
        selected_ = selected;
        const ColorInfo info = selected ? colors_[*selected] : ColorInfo{.name = {}, .rgb = kWhite};
        name_->setText(QString::fromStdString(info.name));
        vendor_->setText(QString::fromStdString(info.vinyl.vendor));
        type_->setText(QString::fromStdString(info.vinyl.type));
        partNumber_->setText(QString::fromStdString(info.vinyl.partNumber));
        // QPlainTextEdit has no signal for user edits alone. Unblocked, setPlainText would reach
        // describe, and merely looking at a deleted colour would bring it back.
        const QSignalBlocker quiet(notes_);
        notes_->setPlainText(QString::fromStdString(info.vinyl.notes));

        QPalette sample = sample_->palette();
        sample.setColor(QPalette::Window, ToQColor(info.rgb));
        sample_->setPalette(sample);
        fields_->setEnabled(selected.has_value());
        // Asks the list, not selected_. With three rows selected there is no single colour to
        // show, yet Delete must work; a deleted colour that was picked is deselected by now, so
        // its fields are enabled and Delete is not.
        delete_->setEnabled(!list_->selectedRows().empty());
    }

    // False only if another colour has the name. An empty field counts as no change, and with
    // nothing selected there is nothing to take.
    bool takeName() {
        if (!selected_)
            return true;
        const std::string name = name_->text().toStdString();
        const bool accepted = name.empty() || colors_.rename(*selected_, name);
        // Before the warning, which ends the editing once more by taking the focus.
        name_->setText(QString::fromStdString(colors_[*selected_].name));
        list_->showColor(*selected_);
        if (!accepted)
            ShowWarningById(Warning::ColorNameUsed);
        return accepted;
    }

    void takeVinyl() {
        if (!selected_)
            return;
        colors_.describe(*selected_,
                         {vendor_->text().toStdString(), type_->text().toStdString(),
                          partNumber_->text().toStdString(), notes_->toPlainText().toStdString()});
        list_->showColor(*selected_);
    }

    void takeNotes() {
        // The edit has no length limit of its own. Of 130 pasted characters the first 127 stay;
        // setPlainText fires textChanged and so enters this function again, but now the text fits
        // and the nesting ends. It also puts the cursor at the start, hence the move to the end.
        if (const QString notes = notes_->toPlainText(); notes.size() > VinylInfo::kMaxNotes) {
            notes_->setPlainText(notes.left(VinylInfo::kMaxNotes));
            notes_->moveCursor(QTextCursor::End);
        }
        takeVinyl();
    }

    void addNew() {
        colors_.addNew();
        showAll(colors_.size() - 1);
        name_->setFocus();
        // With the proposed name selected, the first key typed replaces it.
        name_->selectAll();
    }

    void deleteSelected() {
        const std::vector<int> selected = list_->selectedColors();
        // Locked colours survive the deletion, so the first of them is selected again afterwards.
        // Its index still holds after remove: only added colours are erased, and these lie behind
        // the drawing's own, the only ones that can be locked.
        const auto locked =
            std::ranges::find_if(selected, [this](int index) { return colors_[index].locked; });
        colors_.remove(selected);
        showAll(locked != selected.end() ? std::optional(*locked) : std::nullopt);
    }

    void load() {
        if (!DoLoadColor(colors_))
            return;
        // Loaded colours are at the end, so this selects the last one added. Entries marked as
        // deleted are stepped over, and if all are, last ends at -1 and nothing is selected.
        int last = colors_.size() - 1;
        while (last >= 0 && colors_[last].deleted)
            --last;
        showAll(last >= 0 ? std::optional(last) : std::nullopt);
    }

    void changeColor() {
        // The Change button sits inside fields_, which is disabled without a selection, so
        // selected_ has a value here.
        if (const std::optional<RGBRecord> rgb = ChooseColor(colors_[*selected_].rgb, "Color")) {
            colors_.recolor(*selected_, *rgb);
            // Recolouring may have brought back a deleted colour. Selecting it afresh updates its
            // row and sample and enables Delete again.
            showAll(selected_);
        }
    }

    ColorList colors_ = ColorList::ofDrawing();
    int foreground_;
    // Index of the colour the fields belong to; empty unless exactly one is picked.
    std::optional<int> selected_;

    // The box keeps a reference to colors_, which is why colors_ is declared above it.
    ColorListBox* list_ = new ColorListBox(colors_, [this](std::optional<int> picked) { showColor(picked); });
    QWidget* fields_ = new QWidget;
    QFrame* sample_ = new QFrame;
    QPlainTextEdit* notes_ = new QPlainTextEdit;
    QLineEdit* name_ = nullptr;
    QLineEdit* vendor_ = nullptr;
    QLineEdit* type_ = nullptr;
    QLineEdit* partNumber_ = nullptr;
    QPushButton* delete_ = nullptr;
};

}  // namespace

bool ModifyColorInfos(int currentColor) {
    return TQXColorInfoDialog(currentColor).exec() == QDialog::Accepted;
}

}  // namespace tavrix
