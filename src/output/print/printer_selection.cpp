/*
 * Keeps one printer for the whole run, together with a flag that says whether it still has to be
 * asked for. The first use creates the printer and turns it to a PDF file when the system lists
 * none. Fetching it for a print runs the set-up dialog while the flag is down, then checks that
 * the printer can take a job. Naming a PDF file directly raises the flag as well, so that path
 * skips the dialog.
 */
#include "output/print/printer_selection.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>

#include "tavcore/dialog_widgets.h"
#include "tavcore/document.h"

namespace tavrix {
namespace {

// Raised by showing the set-up dialog or by naming a PDF file, and not lowered again.
bool gChosen = false;

/// Where a print goes on a system without printers, until the user names another file.
std::filesystem::path DefaultPdfFile() {
    // A drawing "plan.v2.abc" becomes "plan.v2.pdf", since only the last extension is replaced;
    // the drawing's folder is dropped in favour of the home folder.
    std::filesystem::path name = DocState().fileName.filename();
    name = name.empty() ? std::filesystem::path("Untitled.pdf") : name.replace_extension(".pdf");
    const QString home = QDir::homePath();
    return std::filesystem::path(home.toStdString()) / name;
}

// PDF output needs only a file name; whether the file can be written shows up when printing.
bool CanPrintOn(const QPrinter& printer) {
    if (printer.outputFormat() == QPrinter::PdfFormat)
        return !printer.outputFileName().isEmpty();
    return printer.isValid();
}

}  // namespace

QPrinter& PrinterSelection() {
    // Built on the first call, not at program start, because QPrinter needs the application object
    // to exist.
    static QPrinter printer(QPrinter::HighResolution);
    // A static initialiser runs once, so later calls leave the user's choice alone. The default
    // file name therefore comes from the drawing open at the first call.
    static const bool prepared = [] {
        if (QPrinterInfo::availablePrinterNames().isEmpty()) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(QString::fromStdString(DefaultPdfFile().string()));
        }
        return true;
    }();
    (void)prepared;
    return printer;
}

bool RunPrinterSetup() {
    QPrintDialog dialog(&PrinterSelection(), DialogParent());
    dialog.setWindowTitle("Printer Setup");
    // Its own button says Print, but here it only chooses the printer; the print options come after.
    for (QDialogButtonBox* buttons : dialog.findChildren<QDialogButtonBox*>())
        if (QPushButton* accept = buttons->button(QDialogButtonBox::Ok))
            accept->setText("OK");
    // `PrintPages` prints its whole list of pages, so a selection or range chosen here would have
    // no effect.
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    // Set whatever the answer, so a cancelled dialog is not shown again by the next `GetPrinter`.
    gChosen = true;
    return dialog.exec() == QDialog::Accepted;
}

QPrinter* GetPrinter() {
    QPrinter& printer = PrinterSelection();
    if (!gChosen)
        RunPrinterSetup();
    // The dialog's result is not consulted: after a cancel the printer is still returned if it is
    // usable as it stands.
    return CanPrintOn(printer) ? &printer : nullptr;
}

PrinterMeasures MeasurePrinter(const QPrinter& printer) {
    // A copy, so the change of units does not reach the printer's own layout.
    QPageLayout layout = printer.pageLayout();
    layout.setUnits(QPageLayout::Inch);
    const QSizeF paper = layout.fullRect().size();
    const QMarginsF reach = layout.minimumMargins();
    const Point offset{std::max(reach.left(), 0.0), std::max(reach.top(), 0.0)};
    // Letter paper with a reach of 0.25 on each side gives a printable 8 by 10.5 that starts at
    // (0.25, 0.25) from the top left.
    return {.paper = {paper.width(), paper.height()},
            .printable = {paper.width() - reach.left() - reach.right(),
                          paper.height() - reach.top() - reach.bottom()},
            .printingOffset = offset,
            .dotsPerInch = static_cast<double>(printer.resolution())};
}

std::string PrinterDeviceName(const QPrinter& printer) {
    return printer.outputFormat() == QPrinter::PdfFormat ? std::string()
                                                         : printer.printerName().toStdString();
}

// Changes the shared printer itself, so references already handed out see the new target.
void PrintToPdfFile(const std::filesystem::path& file) {
    QPrinter& printer = PrinterSelection();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(file.string()));
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF()));
    gChosen = true;
}

}  // namespace tavrix
