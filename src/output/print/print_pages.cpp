#include "output/print/print_pages.h"

#include <charconv>

#include <QFile>
#include <QPainter>
#include <QPrinter>

#include "platform/files.h"
#include "tavcore/messages.h"
#include "tavcore/progress.h"
#include "tavcore/render.h"

namespace tavrix {
namespace {

/// Outlines and marks print half a point wide, whatever the printer's resolution.
constexpr double kPrintedLineInches = 0.5 / 72;

/// A mark's arms are this fraction of the tile's longer side.
constexpr int kMarkShare = 32;

void ReportPrinterError(std::string_view what) {
    ShowMessage(Severity::Error,
                std::string("The printer ") + std::string(what) +
                    ". Nothing more was printed; check the printer, or the folder of the PDF file.");
}

/// A PDF file ends by saying where its table of objects begins; a file that the disk cut short, or that lost
/// a block on the way, fails the one or the other.
bool IsWholePdf(const std::optional<Bytes>& file) {
    if (!file)
        return false;
    std::string_view text = AsText(*file);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.remove_suffix(1);
    const std::size_t start = text.rfind("startxref");
    if (!text.ends_with("%%EOF") || start == std::string_view::npos)
        return false;
    std::string_view offsetText = text.substr(start + 9);
    while (!offsetText.empty() && (offsetText.front() == '\n' || offsetText.front() == '\r'))
        offsetText.remove_prefix(1);
    std::size_t offset = 0;
    const auto parsed = std::from_chars(offsetText.data(), offsetText.data() + offsetText.size(), offset);
    return parsed.ec == std::errc() && offset < start && text.substr(offset).starts_with("xref");
}

bool PrintOnPrinter(QPrinter& printer, const std::vector<PrintedPage>& pages, const PrintParamBlock& params,
                    PageKind kind, const std::string& documentName);

}  // namespace

void DrawTileMarks(QPainter& painter, const ViewRecord& view, const Box& tile, double penWidth) {
    const Point topLeft = WorldToWindow(view, {tile.left, tile.top});
    const Point bottomRight = WorldToWindow(view, {tile.right, tile.bottom});
    // Inset by half the pen, so that the clip to the tile leaves the whole stroke.
    const QRectF rect = QRectF(QPointF(topLeft.x, topLeft.y), QPointF(bottomRight.x, bottomRight.y))
                            .normalized()
                            .adjusted(penWidth / 2, penWidth / 2, -penWidth / 2, -penWidth / 2);
    const double arm = std::max(rect.width(), rect.height()) / kMarkShare;
    const QPointF centre = rect.center();

    painter.save();
    painter.setPen(QPen(Qt::black, penWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    const auto corner = [&](QPointF at, double alongX, double alongY) {
        painter.drawPolyline(
            std::array{at + QPointF(0, alongY * arm), at, at + QPointF(alongX * arm, 0)}.data(), 3);
    };
    corner(rect.topLeft(), 1, 1);
    corner(rect.topRight(), -1, 1);
    corner(rect.bottomRight(), -1, -1);
    corner(rect.bottomLeft(), 1, -1);
    const double half = arm / 2;
    painter.drawLine(QPointF(centre.x() - half, rect.top()), QPointF(centre.x() + half, rect.top()));
    painter.drawLine(QPointF(centre.x() - half, rect.bottom()), QPointF(centre.x() + half, rect.bottom()));
    painter.drawLine(QPointF(rect.left(), centre.y() - half), QPointF(rect.left(), centre.y() + half));
    painter.drawLine(QPointF(rect.right(), centre.y() - half), QPointF(rect.right(), centre.y() + half));
    painter.restore();
}

void DrawPrintedPage(QPainter& painter, const PrintedPage& page, const PrintParamBlock& params,
                     double dotsPerInch, PageKind kind) {
    const ViewRecord view = PageView(page, params, dotsPerInch);
    const DeviceRect inner = InnerPageRect(params, dotsPerInch);
    const double penWidth = kPrintedLineInches * dotsPerInch;

    painter.save();
    // The margins of a tile stay blank, since what lies beyond it is another page's. A fitted drawing lies
    // inside them already, and must keep the outer half of its outlines.
    if (kind != PageKind::Fitted)
        painter.setClipRect(QRectF(inner.left, inner.top, inner.width, inner.height));
    RenderOptions options = RenderOptions::ofDocument();
    options.lineWidth = penWidth;
    DrawDocument(painter, view, options);
    if (kind == PageKind::MarkedTile)
        DrawTileMarks(painter, view, page.tile, penWidth);
    painter.restore();
}

bool PrintPages(QPrinter& printer, const std::vector<PrintedPage>& pages, const PrintParamBlock& params,
                PageKind kind, const std::string& documentName) {
    const QString target = printer.outputFileName();
    if (printer.outputFormat() != QPrinter::PdfFormat || target.isEmpty())
        return PrintOnPrinter(printer, pages, params, kind, documentName);

    // The printer's own writer does not say when the disk is full, so the file is checked before it replaces
    // the old one.
    const std::string targetName = QFile::encodeName(target).toStdString();
    FileBeside file(targetName);
    if (file.error()) {
        ShowMessage(Severity::Error,
                    "The printer could not start the job. " + CannotWriteText(targetName, {file.error()}));
        return false;
    }
    printer.setOutputFileName(QFile::decodeName(file.path().c_str()));
    const bool printed = PrintOnPrinter(printer, pages, params, kind, documentName);
    printer.setOutputFileName(target);
    if (!printed)
        return false;
    const FileWritten written = file.commit(IsWholePdf(ReadWholeFile(file.path())));
    if (!written)
        ShowMessage(Severity::Error, CannotWriteText(targetName, written));
    return static_cast<bool>(written);
}

namespace {

bool PrintOnPrinter(QPrinter& printer, const std::vector<PrintedPage>& pages, const PrintParamBlock& params,
                    PageKind kind, const std::string& documentName) {
    printer.setDocName(QString::fromStdString(documentName));
    printer.setFullPage(true);
    QPainter painter;
    if (!painter.begin(&printer)) {
        ReportPrinterError("could not start the job");
        return false;
    }
    BusyIndicator busy("Printing ...");
    const double dotsPerInch = printer.resolution();
    for (std::size_t index = 0; index < pages.size(); ++index) {
        // A page is begun only when there is something for it, or a blank one would trail.
        if (index > 0 && !printer.newPage()) {
            painter.end();
            ReportPrinterError("could not begin a new page");
            return false;
        }
        if (UserAbortRequested()) {
            printer.abort();
            painter.end();
            return false;
        }
        DrawPrintedPage(painter, pages[index], params, dotsPerInch, kind);
        if (printer.printerState() == QPrinter::Error) {
            painter.end();
            ReportPrinterError("reported an error");
            return false;
        }
    }
    if (!painter.end() || printer.printerState() == QPrinter::Error) {
        ReportPrinterError("could not finish the job");
        return false;
    }
    return true;
}

}  // namespace

}  // namespace tavrix
