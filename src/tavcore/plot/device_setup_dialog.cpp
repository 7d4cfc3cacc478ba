// The dialog for the user's plot devices and custom media sizes. It works on copies of both lists, and its
// fields always show the chosen entry of each.
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

#include "platform/text_codec.h"
#include "tavcore/config.h"
#include "tavcore/dialog_widgets.h"
#include "tavcore/messages.h"
#include "tavcore/plot_dialogs.h"

namespace tavrix {
namespace {

constexpr int kListWidth = 170;
constexpr int kPortWidth = 240;

/// A list of records that have a name and a media size, beside a form for the chosen one.
template <class Record>
class ListPage : public QWidget {
public:
    // No entry is chosen yet when this ends. The owner calls choose() once the derived constructor
    // has bound its own fields too, so that the first filling of the form reaches them all.
    ListPage(std::vector<Record> records, Record blank, const QString& prefix)
        : records_(std::move(records)), blank_(std::move(blank)) {
        auto* add = new QPushButton("&Add");
        auto* buttons = new QHBoxLayout;
        for (QPushButton* button : {add, remove_}) {
            // Push buttons in a dialog are auto-default, so Enter in a field could press one of
            // these instead of OK.
            button->setAutoDefault(false);
            buttons->addWidget(button);
        }
        auto* left = new QVBoxLayout;
        left->addWidget(list_);
        left->addLayout(buttons);
        auto* layout = new QHBoxLayout(this);
        layout->addLayout(left);
        layout->addWidget(fields_, 1);
        list_->setFixedWidth(kListWidth);
        list_->setObjectName(prefix);
        add->setObjectName(prefix + "Add");
        remove_->setObjectName(prefix + "Remove");

        name_->setMaxLength(kMaxDeviceNameLength);
        addText(prefix + "Name", "&Name:", name_, &Record::name);
        addSide(prefix + "Height", "Media &height:", &Record::mediaHeight);
        addSide(prefix + "Length", "Media &length:", &Record::mediaLength);

        for (const Record& record : records_)
            list_->addItem(QString::fromStdString(record.name));
        // textEdited comes from typing, not from setText(), so filling the form for another entry
        // renames nothing in the list.
        connect(name_, &QLineEdit::textEdited, this, [this](const QString& name) {
            if (QListWidgetItem* item = list_->currentItem())
                item->setText(name);
        });
        connect(list_, &QListWidget::currentRowChanged, this, [this] { showChosen(); });
        connect(add, &QPushButton::clicked, this, [this] { addRecord(); });
        connect(remove_, &QPushButton::clicked, this, [this] { removeChosen(); });
    }

    const std::vector<Record>& records() const { return records_; }

    // Null when no row is current: currentRow() is then -1, which becomes the largest std::size_t
    // and fails the comparison. The pointer leads into records_, so it must not be kept while
    // entries are added or removed.
    Record* chosen() {
        const auto row = static_cast<std::size_t>(list_->currentRow());
        return row < records_.size() ? &records_[row] : nullptr;
    }

    // A row past the end means the first entry. With an empty list no row becomes current, and the
    // form is disabled.
    void choose(std::size_t row) {
        list_->setCurrentRow(row < records_.size() ? static_cast<int>(row) : 0);
        // setCurrentRow() signals nothing when the row is current already, so the form is filled
        // here in any case.
        showChosen();
    }

    void addRecord() {
        Record record = blank_;
        // With "Cutter" and "Cutter 2" in the list, the loop finds both taken and the new entry
        // becomes "Cutter 3".
        for (int number = 2; std::ranges::count(records_, record.name, &Record::name) > 0; ++number)
            record.name = blank_.name + ' ' + std::to_string(number);
        records_.push_back(record);
        list_->addItem(QString::fromStdString(record.name));
        choose(records_.size() - 1);
    }

    /// Shows the first record that something is wrong with, and says what.
    bool validate() {
        // With no entry chosen the fields show the blank record, which must not keep an emptied
        // list from passing.
        for (NumberEdit* side : sides_)
            if (chosen() && !side->validate("The media size"))
                return false;
        for (std::size_t row = 0; row < records_.size(); ++row) {
            if (const std::optional<std::string> fault = faultOf(records_[row])) {
                choose(row);
                ShowMessage(Severity::Warning, *fault);
                return false;
            }
        }
        return true;
    }

protected:
    // `record` must be an element of records_: the count includes its own name, so only two or
    // more make a clash.
    virtual std::optional<std::string> faultOf(const Record& record) const {
        // Names are told apart as the configuration file will hold them.
        const auto stored = [](const Record& other) { return Utf8To1252(other.name); };
        if (Trimmed(record.name).empty() || std::ranges::count(records_, stored(record), stored) > 1)
            return "Every entry needs a name of its own.";
        return std::nullopt;
    }

    /// `load` puts a record's value into the widget; `store` takes it out whenever `signal` comes.
    template <class Widget, class Signal>
    void bind(Widget* widget, Signal signal, std::function<void(const Record&)> load,
              std::function<void(Record&)> store) {
        loaders_.push_back(std::move(load));
        // While showChosen() fills the widgets, loading_ holds the stores back. Otherwise each
        // widget's signal would write back what the widget made of the value, which need not be
        // what the record held.
        connect(widget, signal, this, [this, store] {
            if (Record* record = chosen(); record && !loading_)
                store(*record);
        });
    }

    void addRow(const QString& name, const QString& label, QWidget* widget) {
        widget->setObjectName(name);
        form_->addRow(label, widget);
    }

    void bindText(QLineEdit* edit, std::string Record::*text) {
        bind(
            edit, &QLineEdit::textChanged,
            [=](const Record& record) { edit->setText(QString::fromStdString(record.*text)); },
            [=](Record& record) { record.*text = edit->text().toStdString(); });
    }

    QFormLayout& form() { return *form_; }

private:
    void addText(const QString& name, const QString& label, QLineEdit* edit, std::string Record::*text) {
        addRow(name, label, edit);
        bindText(edit, text);
    }

    void addSide(const QString& name, const QString& label, double Record::*side) {
        auto* edit = new LengthEdit;
        edit->limits() = {.most = kMaxMediaLength, .positive = true};
        sides_.push_back(edit);
        addRow(name, label, edit);
        bind(
            edit, &QLineEdit::textChanged, [=](const Record& record) { edit->setValue(record.*side); },
            [=](Record& record) { record.*side = edit->value(); });
    }

    // The Remove button is the one caller, and showChosen() disables it while nothing is chosen,
    // so the row is valid here.
    void removeChosen() {
        const int row = list_->currentRow();
        records_.erase(records_.begin() + row);
        // takeItem() leaves the item to its caller to delete. It can also signal a new current row
        // before the item is gone; choose() then puts the form right.
        delete list_->takeItem(row);
        // Removing the last of three entries gives min(2, 1), the row above it. Removing the only
        // entry makes size() - 1 wrap round to the largest value, so row 0 is passed and choose()
        // finds no record there.
        choose(std::min<std::size_t>(row, records_.size() - 1));
    }

    void showChosen() {
        const Record* record = chosen();
        fields_->setEnabled(record != nullptr);
        remove_->setEnabled(record != nullptr);
        loading_ = true;
        for (const auto& load : loaders_)
            load(record ? *record : blank_);
        loading_ = false;
    }

    // Row n of list_ stands for records_[n], so whatever changes the length or order of one must
    // do the same to the other.
    std::vector<Record> records_;
    // Both the pattern for new entries and what the disabled form shows when none is chosen.
    Record blank_;
    std::vector<std::function<void(const Record&)>> loaders_;
    bool loading_ = false;

    QListWidget* list_ = new QListWidget;
    QPushButton* remove_ = new QPushButton("&Remove");
    QWidget* fields_ = new QWidget;
    // Must be declared after fields_, on which it is built: members are initialised in the order
    // of their declaration.
    QFormLayout* form_ = new QFormLayout(fields_);
    QLineEdit* name_ = new QLineEdit;
    std::vector<NumberEdit*> sides_;
};

class DevicePage final : public ListPage<PlotDeviceRecord> {
public:
    explicit DevicePage(const std::vector<std::string>& ports)
        : ListPage(GetPlotDeviceList(), {.name = "Cutter", .portName = ports.empty() ? "" : ports.front()},
                   "device") {
        using Framing = SerialSettings::Framing;
        using Flow = SerialSettings::FlowControl;
        addList<PlotDeviceType>("language", "Lan&guage:", [](auto& device) -> auto& { return device.type; },
                                {{"HP-GL", PlotDeviceType::Hpgl}, {"HP-GL/2", PlotDeviceType::Hpgl2}});
        QComboBox* toFile =
            addList<bool>("toFile", "&Send to:", [](auto& device) -> auto& { return device.toFile; },
                          {{"A port", false}, {"A file", true}});

        auto* port = new QComboBox;
        port->setEditable(true);
        for (const std::string& path : ports)
            port->addItem(QString::fromStdString(path));
        port->setMinimumWidth(kPortWidth);
        form().addRow("&Path:", port);
        port->lineEdit()->setObjectName("portName");
        // Binding the line edit inside the box catches typed paths and picks from the list alike,
        // as both change its text.
        bindText(port->lineEdit(), &PlotDeviceRecord::portName);

        Options<int> rates;
        for (const int baud : {1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200})
            rates.emplace_back(QString::number(baud), baud);
        const std::array serialLists{
            addList<int>(
                "baud", "&Baud rate:", [](auto& device) -> auto& { return device.serial.baud; }, rates),
            addList<Framing>("framing",
                             "&Framing:", [](auto& device) -> auto& { return device.serial.framing; },
                             {{"8 bits, no parity", Framing::EightNone},
                              {"7 bits, even parity", Framing::SevenEven},
                              {"7 bits, odd parity", Framing::SevenOdd}}),
            addList<Flow>("flowControl",
                          "Flow &control:", [](auto& device) -> auto& { return device.serial.flowControl; },
                          {{"RTS/CTS", Flow::RtsCts}, {"XON/XOFF", Flow::XonXoff}, {"None", Flow::None}})};
        // A file needs no serial settings, so their lists and labels are greyed out. This ignores
        // loading_, so it also follows the choice of another device. It is connected after the
        // items were added, when "A port" is current and the lists are enabled, so the two agree
        // from the start.
        connect(toFile, &QComboBox::currentIndexChanged, this, [=, this] {
            for (QWidget* list : serialLists)
                for (QWidget* part : {list, form().labelForField(list)})
                    part->setEnabled(!toFile->currentData().toBool());
        });
    }

private:
    template <class Value>
    using Options = std::vector<std::pair<QString, Value>>;

    // `field` is generic so that one accessor serves both ways: it gives a const reference when a
    // device is loaded and a writable one when it is stored. The values are kept as int in the
    // items, enums and bool too, so that findData() can match them and toInt() can read them back.
    template <class Value>
    QComboBox* addList(const QString& name, const QString& label, auto field, const Options<Value>& options) {
        auto* list = new QComboBox;
        for (const auto& [text, value] : options)
            list->addItem(text, static_cast<int>(value));
        addRow(name, label, list);
        bind(
            list, &QComboBox::currentIndexChanged,
            [=](const PlotDeviceRecord& device) {
                // A value that is not on offer is not lost: for a baud rate of 300 findData()
                // gives -1, the list shows no choice, and the device keeps 300 until the user
                // picks another.
                list->setCurrentIndex(list->findData(static_cast<int>(field(device))));
            },
            [=](PlotDeviceRecord& device) {
                field(device) = static_cast<Value>(list->currentData().toInt());
            });
        return list;
    }

    // An empty path fails the first test too. The base class is called by its qualified name,
    // since a virtual call would come straight back here.
    std::optional<std::string> faultOf(const PlotDeviceRecord& device) const override {
        if (!device.portName.starts_with('/'))
            return "Give the whole path of the port or the file, such as /dev/ttyUSB0.";
        if (device.portName.size() > kMaxPortNameLength)
            return "The path is too long.";
        return ListPage::faultOf(device);
    }
};

class DeviceSetupDialog final : public QDialog {
public:
    DeviceSetupDialog(const PanelSetupRecord& setup, DeviceSetupKind kind) : QDialog(DialogParent()) {
        setWindowTitle(kind == DeviceSetupKind::DeviceInit ? "Set Up Your Cutter" : "Plotter Setup");
        tabs_->addTab(devices_, "&Devices");
        tabs_->addTab(sizes_, "Custom Si&zes");
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(tabs_);
        layout->addWidget(buttons);

        // A reference to the page's own list, so it also sees the entry that addRecord() may add
        // next.
        const std::vector<PlotDeviceRecord>& known = devices_->records();
        if (known.empty())
            devices_->addRecord();
        // If no device has that name, the difference is the length of the list, which choose()
        // turns into the first row.
        devices_->choose(std::ranges::find(known, setup.deviceName, &PlotDeviceRecord::name) - known.begin());
        // Needed even when there are no custom sizes, as it is what disables the form then.
        sizes_->choose(0);
    }

    // Each page is brought to the front before it is checked, so that a message appears with the
    // faulty entry in view, and the dialog stays open.
    void accept() override {
        tabs_->setCurrentWidget(devices_);
        if (!devices_->validate())
            return;
        tabs_->setCurrentWidget(sizes_);
        if (sizes_->validate())
            QDialog::accept();
    }

    // To be called once the dialog has been accepted. If the user has removed every device,
    // chosen() is null and `setup` stays as it was.
    void apply(PanelSetupRecord& setup) {
        SetPlotDeviceList(devices_->records());
        SetCustomSizes(sizes_->records());
        if (const PlotDeviceRecord* device = devices_->chosen())
            SelectPlotDevice(setup, *device);
    }

private:
    QTabWidget* tabs_ = new QTabWidget;
    DevicePage* devices_ = new DevicePage(Port::known());
    ListPage<MediaSize>* sizes_ = new ListPage<MediaSize>(GetCustomSizes(), {.name = "Offcut"}, "size");
};

}  // namespace

// On Cancel nothing is written and `setup` is unchanged. True means that the user accepted, even
// if saving the file failed, because the lists and `setup` have been changed in memory by then.
bool RunDeviceSetupDialog(PanelSetupRecord& setup, DeviceSetupKind kind) {
    DeviceSetupDialog dialog(setup, kind);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    dialog.apply(setup);

    // New drawings start with the device that was chosen last.
    auto defaults = LoadParams<PanelSetupRecord>(PanelSetupRecord::kCommand, DefaultParamArea());
    // Just these two fields are replaced; the other stored defaults are written back as they were
    // loaded.
    defaults.deviceName = setup.deviceName;
    defaults.media = setup.media;
    StoreParams(defaults, PanelSetupRecord::kCommand, DefaultParamArea());
    if (const FileWritten saved = SaveConfigFile(); !saved)
        ShowMessage(Severity::Warning, CannotWriteText(GetConfigFilePath().string(), saved) +
                                           " The devices last only until you leave the program.");
    return true;
}

}  // namespace tavrix
