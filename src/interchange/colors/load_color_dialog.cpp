/*
 * Lets the user pick a vinyl library and add colours from it to a ColorList. DoLoadColor asks for
 * the file, has it parsed, reports faults, runs the dialog and hands the changed list back only
 * after OK. In the dialog each choice fills the next box: a vendor gives the types, a type gives
 * the colours. Add and Remove work on the dialog's own copy of the list, so Cancel leaves the
 * caller's colours as they were.
 */
#include <fstream>

#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QPushButton>

#include "interchange/colors/color_list_box.h"
#include "interchange/colors/load_color.h"
#include "interchange/colors/vinyl_library.h"
#include "platform/files.h"
#include "tavcore/dialog_widgets.h"

namespace tavrix {
namespace {

class TQXLoadColorDialog : public QDialog {
public:
    // The colours come by value, to be edited freely; the vendors are only referred to and must
    // outlive the dialog.
    TQXLoadColorDialog(ColorList colors, const std::vector<VinylLibVendor>& vendors)
        : QDialog(DialogParent()), colors_(std::move(colors)), vendors_(vendors) {
        setWindowTitle("Load Color From Library");
        layOut();
        connect(vendorBox_, &QComboBox::currentIndexChanged, this, &TQXLoadColorDialog::prepareType);
        connect(typeBox_, &QComboBox::currentIndexChanged, this, &TQXLoadColorDialog::prepareColor);
        connect(library_, &QListWidget::itemSelectionChanged, this, &TQXLoadColorDialog::checkEnability);
        connect(add_, &QPushButton::clicked, this, &TQXLoadColorDialog::addSelected);
        connect(remove_, &QPushButton::clicked, this, &TQXLoadColorDialog::removeSelected);
        current_->showAll(std::nullopt);
        // Has to follow the connections. The first item added to an empty combo box becomes
        // current, and that signal runs prepareType and prepareColor, which fill the other two
        // boxes.
        for (const VinylLibVendor& vendor : vendors_)
            vendorBox_->addItem(QString::fromStdString(vendor.name));
    }

    const ColorList& colors() const { return colors_; }

private:
    void layOut() {
        current_->setObjectName("colors");
        library_->setObjectName("library");
        vendorBox_->setObjectName("vendor");
        typeBox_->setObjectName("type");
        add_->setObjectName("add");
        remove_->setObjectName("remove");

        // The group box is not kept in a variable; as the layout is set on it, parentWidget gives
        // it back when the grid is filled.
        auto* left = new QVBoxLayout(new QGroupBox("Current Colors"));
        left->addWidget(current_);
        auto* middle = new QVBoxLayout;
        middle->addStretch();
        for (QPushButton* button : {add_, remove_}) {
            button->setAutoDefault(false);
            middle->addWidget(button);
        }
        middle->addStretch();
        auto* right = new QFormLayout(new QGroupBox("Library Colors"));
        right->addRow("Vendor:", vendorBox_);
        right->addRow("Type:", typeBox_);
        right->addRow(library_);

        auto* grid = new QGridLayout(this);
        grid->addWidget(left->parentWidget(), 0, 0);
        grid->addLayout(middle, 0, 1);
        grid->addWidget(right->parentWidget(), 0, 2);
        grid->addWidget(OkCancelButtons(*this), 1, 0, 1, 3);
    }

    // Both boxes must have a current item, as an index of -1 would reach outside the vectors. This
    // holds because the dialog opens only with at least one vendor, and the reader returns no
    // vendor without a type and no type without a colour.
    const VinylLibVendor& vendor() const { return vendors_[vendorBox_->currentIndex()]; }
    const VinylLibType& type() const { return vendor().types[typeBox_->currentIndex()]; }

    void prepareType() {
        // Clearing sets the index to -1, and prepareColor would then ask for a type that does not
        // exist. So the signals wait, and prepareColor is called once when the box is full.
        const QSignalBlocker quiet(typeBox_);
        typeBox_->clear();
        for (const VinylLibType& type : vendor().types)
            typeBox_->addItem(QString::fromStdString(type.name));
        prepareColor();
    }

    void prepareColor() {
        library_->clear();
        // Using the count as the row number appends: setRow adds the row it lacks.
        for (const VinylLibColor& color : type().colors)
            library_->setRow(library_->count(), color.name, color.rgb);
        library_->setCurrentRow(0);
        checkEnability();
    }

    void checkEnability() {
        add_->setEnabled(!library_->selectedRows().empty());
        remove_->setEnabled(!current_->selectedRows().empty());
    }

    void addSelected() {
        // Colours are added in the order in which they were selected. Adding one twice is allowed;
        // ColorList::add gives the second a numbered name.
        for (const int row : library_->selectedRows()) {
            const VinylLibColor& color = type().colors[row];
            colors_.add(color.name, color.rgb, {vendor().name, type().name, color.partNumber, color.notes});
        }
        current_->showAll(std::nullopt);
        // The list shows the last colour first, so the new ones are at the top.
        current_->scrollToTop();
        checkEnability();
    }

    void removeSelected() {
        colors_.remove(current_->selectedColors());
        // Rows have to be rebuilt, since added colours are gone from the list and the others have
        // moved. It leaves nothing selected, without a signal, so checkEnability follows by hand.
        current_->showAll(std::nullopt);
        checkEnability();
    }

    ColorList colors_;
    const std::vector<VinylLibVendor>& vendors_;
    // Refers to the copy in colors_, so it must be declared after it.
    ColorListBox* current_ = new ColorListBox(colors_, [this](std::optional<int>) { checkEnability(); });
    SwatchListBox* library_ = new SwatchListBox;
    QComboBox* vendorBox_ = new QComboBox;
    QComboBox* typeBox_ = new QComboBox;
    QPushButton* add_ = new QPushButton("<- Add");
    QPushButton* remove_ = new QPushButton("Remove");
};

/// The user's libraries. The folder is made, with the sample in it, when it is first needed. Where the sample
/// cannot be written the folder goes again, so that the next time tries afresh.
std::filesystem::path LibraryDirectory() {
    namespace fs = std::filesystem;
    const fs::path directory = UserDataDirectory() / "vinyl";
    const fs::path samplePath = directory / "sample.lib";
    std::error_code error;
    QFile sample(":/vinyl/sample.lib");
    // create_directory is true only when it has just made the folder. A folder that was there
    // already is left alone, so a sample the user has deleted does not come back.
    if (!fs::create_directory(directory, error) || !sample.open(QFile::ReadOnly))
        return directory;
    const QByteArray content = sample.readAll();
    if (const FileWritten written = ReplaceFile(samplePath, AsBytes(content.toStdString())); !written) {
        // Removes the folder only if it is empty. Were it to stay, the next call would take it for
        // an existing one and not write the sample.
        fs::remove(directory, error);
        ShowMessage(Severity::Warning, CannotWriteText(samplePath.string(), written));
    }
    return directory;
}

}  // namespace

bool DoLoadColor(ColorList& colors) {
    const std::string path =
        QFileDialog::getOpenFileName(DialogParent(),
                                     QString::fromStdString(LoadMessageText(Text::OpenLibraryTitle)),
                                     QString::fromStdString(LibraryDirectory()), "Vinyl Lib (*.lib)")
            .toStdString();
    // The file dialog gives an empty path when it is cancelled.
    if (path.empty())
        return false;
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        ShowWarningById(Warning::CannotOpenLibrary, path);
        return false;
    }
    const VinylLibrary library = ReadVinylLibrary(file);
    // A fault does not end the loading: what was read before the bad line is still offered. Only
    // when that is nothing does the check below give up.
    if (library.fault)
        ShowLineErrorById(library.fault->error, library.fault->line);
    else if (library.vendors.empty())
        ShowMessage(Severity::Warning, "The library holds no colors.");
    if (library.vendors.empty())
        return false;

    TQXLoadColorDialog dialog(colors, library.vendors);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The only place where the caller's list changes.
    colors = dialog.colors();
    return true;
}

}  // namespace tavrix
