/*
 * Asks for the plot file to send or to save, with the title, filter and result handled alike by
 * Run; a dialog that is not accepted gives no path.
 */
#include <QFileDialog>

#include "tavcore/dialog_widgets.h"
#include "tavcore/messages.h"
#include "tavcore/plot_dialogs.h"

namespace tavrix {
namespace {

std::optional<std::filesystem::path> Run(QFileDialog& dialog, Text title) {
    dialog.setWindowTitle(QString::fromStdString(LoadMessageText(title)));
    dialog.setNameFilter("Plot File (*.plt)");
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // `value(0)` gives an empty string where indexing an empty list would be invalid, and
    // `encodeName` yields the bytes that the file system uses.
    return QFile::encodeName(dialog.selectedFiles().value(0)).toStdString();
}

}  // namespace

std::optional<std::filesystem::path> RunOpenPlotFileDialog() {
    QFileDialog dialog(DialogParent());
    dialog.setFileMode(QFileDialog::ExistingFile);
    return Run(dialog, Text::SendPlotFileTitle);
}

std::optional<std::filesystem::path> RunSavePlotFileDialog() {
    QFileDialog dialog(DialogParent());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Added to a name typed without a suffix.
    dialog.setDefaultSuffix("plt");
    dialog.selectFile("Untitled.plt");
    return Run(dialog, Text::SavePlotFileTitle);
}

}  // namespace tavrix
