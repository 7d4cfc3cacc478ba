#include "output/print/printer_selection.h"

#include <optional>

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>

#include "tavcore/dialog_widgets.h"
#include "tavcore/document.h"

namespace tavrix {
namespace {

bool gChosen = false;
/// The drawing for which the PDF file of the printer was offered, so that a file the user chose for it stays.
std::optional<std::filesystem::path> gOfferedFor;

/// Where the drawing is saved; empty while it has never been.
std::filesystem::path SavedDrawing() {
    const DocumentStateRecord& state = DocState();
    return state.untitled ? std::filesystem::path() : state.fileName;
}

/// The folder of the file dialogs, else the home folder: where an unsaved drawing's first PDF goes.
std::filesystem::path StartFolder() {
    const AppStateRecord& app = AppState();
    if (app.useDefaultDirectory && !app.defaultDirectory.empty())
        return app.defaultDirectory;
    return QDir::homePath().toStdString();
}

/// A printer that writes PDF files is offered a file for the present drawing, once for each drawing.
void OfferPdfFile(QPrinter& printer) {
    const std::filesystem::path drawing = SavedDrawing();
    if (printer.outputFormat() != QPrinter::PdfFormat || gOfferedFor == drawing)
        return;
    const std::filesystem::path last = QFile::encodeName(printer.outputFileName()).toStdString();
    const std::filesystem::path folder = last.has_parent_path() ? last.parent_path() : StartFolder();
    printer.setOutputFileName(QFile::decodeName(PdfFileFor(drawing, folder).c_str()));
    gOfferedFor = drawing;
}

bool CanPrintOn(const QPrinter& printer) {
    if (printer.outputFormat() == QPrinter::PdfFormat)
        return !printer.outputFileName().isEmpty();
    return printer.isValid();
}

}  // namespace

std::filesystem::path PdfFileFor(const std::filesystem::path& drawing,
                                 const std::filesystem::path& lastFolder) {
    if (drawing.empty())
        return lastFolder / kUnsavedPdfName;
    std::filesystem::path file = std::filesystem::absolute(drawing);
    return file.replace_extension(".pdf");
}

QPrinter& PrinterSelection() {
    static QPrinter printer(QPrinter::HighResolution);
    static const bool prepared = [] {
        if (QPrinterInfo::availablePrinterNames().isEmpty()) {
            printer.setOutputFormat(QPrinter::PdfFormat);
        }
        return true;
    }();
    (void)prepared;
    return printer;
}

bool RunPrinterSetup() {
    OfferPdfFile(PrinterSelection());
    QPrintDialog dialog(&PrinterSelection(), DialogParent());
    dialog.setWindowTitle("Printer Setup");
    // Its own button says Print, but here it only chooses the printer; the print options come after.
    for (QDialogButtonBox* buttons : dialog.findChildren<QDialogButtonBox*>())
        if (QPushButton* accept = buttons->button(QDialogButtonBox::Ok))
            accept->setText("OK");
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    gChosen = true;
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Whatever file the dialog now names is the user's choice for this drawing.
    gOfferedFor = SavedDrawing();
    return true;
}

QPrinter* GetPrinter() {
    QPrinter& printer = PrinterSelection();
    if (!gChosen)
        RunPrinterSetup();
    OfferPdfFile(printer);
    return CanPrintOn(printer) ? &printer : nullptr;
}

PrinterMeasures MeasurePrinter(const QPrinter& printer) {
    QPageLayout layout = printer.pageLayout();
    layout.setUnits(QPageLayout::Inch);
    const QSizeF paper = layout.fullRect().size();
    const QMarginsF reach = layout.minimumMargins();
    const Point offset{std::max(reach.left(), 0.0), std::max(reach.top(), 0.0)};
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

void PrintToPdfFile(const std::filesystem::path& file) {
    QPrinter& printer = PrinterSelection();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(file.string()));
    gOfferedFor = SavedDrawing();
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF()));
    gChosen = true;
}

}  // namespace tavrix
