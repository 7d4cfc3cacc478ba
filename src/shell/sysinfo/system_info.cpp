/*
 * Shows the facts about the computer in a modal dialog, from which they can be saved as text or
 * the settings folder opened. The facts are gathered once, when the dialog is built, and both the
 * labels and the saved report read that one copy. The report therefore agrees with what is on
 * screen, even if the free memory has changed since.
 */
#include "shell/sysinfo/system_info.h"

#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "platform/files.h"
#include "shell/sysinfo/system_report.h"
#include "tavcore/dialog_widgets.h"
#include "tavcore/messages.h"

namespace tavrix {
namespace {

// Counted in average characters: with a font that averages 7 pixels, the list is at least 44 * 7 =
// 308 pixels wide.
constexpr int kFontListColumns = 44;

using Fact = std::pair<const char*, const std::string&>;

// The facts are held by reference only during the call, as each label takes its own copy. The box
// has no parent until the caller puts it into a layout, which then gives it one.
QGroupBox* FactBox(const QString& title, std::initializer_list<Fact> facts) {
    auto* box = new QGroupBox(title);
    auto* rows = new QFormLayout(box);
    for (const auto& [label, fact] : facts) {
        auto* value = new QLabel(QString::fromStdString(fact));
        // Lets the user copy a single value without saving the whole report.
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        rows->addRow(label, value);
    }
    return box;
}

// `facts_` is initialised before the constructor's body runs, although it is declared last, so the
// boxes can be filled from it straight away.
class TQXSysInfoDialog : public QDialog {
public:
    TQXSysInfoDialog() : QDialog(DialogParent()) {
        setWindowTitle("System Information");
        QGroupBox* fontBox = FactBox("Font Status", {{"True Type Enabled:", facts_.trueTypeEnabled},
                                                     {"True Type Only:", facts_.trueTypeOnly},
                                                     {"ATM Version:", facts_.atmVersion}});
        auto* fonts = new QListWidget;
        fonts->setMinimumWidth(kFontListColumns * fontMetrics().averageCharWidth());
        for (const std::string& line : facts_.fontLines)
            fonts->addItem(QString::fromStdString(line));
        // `FactBox()` gives every box a `QFormLayout`, which is what makes this cast valid. The
        // list becomes a row of its own below the three facts.
        static_cast<QFormLayout*>(fontBox->layout())->addRow(fonts);

        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        // A button with the action role does not accept the dialog, so it stays open after saving.
        connect(buttons->addButton("Save As ...", QDialogButtonBox::ActionRole), &QPushButton::clicked, this,
                &TQXSysInfoDialog::saveReport);
        connect(buttons->addButton("View Configuration Files ...", QDialogButtonBox::ActionRole),
                &QPushButton::clicked, &TQXSysInfoDialog::viewConfigurationFiles);

        auto* grid = new QGridLayout(this);
        grid->addWidget(FactBox("Operating System", {{"DOS Version:", facts_.kernelVersion},
                                                     {"Windows Version :", facts_.systemVersion},
                                                     {"Mode:", facts_.mode}}),
                        0, 0);
        grid->addWidget(FactBox("CPU", {{"Micro-processor:", facts_.processor},
                                        {"Math-coprocessor:", facts_.coprocessor}}),
                        1, 0);
        grid->addWidget(FactBox("Resource Status", {{"Available Memory:", facts_.availableMemory},
                                                    {"GDI Heap:", facts_.gdiHeap},
                                                    {"USER Heap:", facts_.userHeap}}),
                        2, 0);
        grid->addWidget(
            FactBox("Disk Space - Available/Total", {{"C:", facts_.driveC}, {"D:", facts_.driveD}}), 3, 0);
        // Starts in row 0 of the second column and is four rows high, beside the four boxes on the
        // left. The buttons lie below in row 4, across both columns.
        grid->addWidget(fontBox, 0, 1, 4, 1);
        grid->addWidget(buttons, 4, 0, 1, 2);
        buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    }

private:
    void saveReport() {
        const std::string path =
            QFileDialog::getSaveFileName(this, "Save As", QDir::homePath(), "Text Files(*.txt);;All Files(*)")
                .toStdString();
        // The path is empty when the user cancels, which is not an error.
        if (path.empty())
            return;
        if (const FileWritten written = ReplaceFile(path, AsBytes(WriteSystemReport(facts_))); !written)
            ShowMessage(Severity::Error, CannotWriteText(path, written));
    }

    static void viewConfigurationFiles() {
        // The folder is opened in the desktop's file manager, and a message names it if that
        // fails, so that the user can still find it by hand.
        const std::string folder = UserConfigDirectory().string();
        if (!QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(folder))))
            ShowMessage(Severity::Warning,
                        "The folder that holds the settings, \"" + folder + "\", could not be opened.");
    }

    SystemFacts facts_ = GatherSystemFacts();
};

}  // namespace

int HF_SystemInfo(ToolEventRecord& event) {
    // The dialog is built anew each time, so its facts are current at every opening. `exec()`
    // returns only when it is closed.
    TQXSysInfoDialog().exec();
    return event.done();
}

}  // namespace tavrix
