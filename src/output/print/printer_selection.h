// The printer that every print of the run goes to. It is chosen in the set-up dialog, on the first print or
// with Printer Setup, and kept until the program ends. A system without printers prints to PDF files.
#pragma once

#include <filesystem>

#include "tavcore/point.h"

class QPrinter;

namespace tavrix {

/// What the print command needs to know of a printer, in inches.
struct PrinterMeasures {
    Point paper;
    /// The part of the paper that the printer can reach, and where it starts.
    Point printable;
    Point printingOffset;
    double dotsPerInch = 0;
};

/// What a drawing never saved prints to, in the folder of the last PDF file.
inline constexpr const char* kUnsavedPdfName = "Untitled.pdf";

/// The PDF file offered for a print of the drawing saved as `drawing`: beside it with its name, or for a
/// drawing never saved (an empty name), `kUnsavedPdfName` in `lastFolder`.
std::filesystem::path PdfFileFor(const std::filesystem::path& drawing,
                                 const std::filesystem::path& lastFolder);

QPrinter& PrinterSelection();

/// Shows the set-up dialog on the printer of the run. False when it was cancelled.
bool RunPrinterSetup();

/// The printer for a print, after the set-up dialog if this is the first of the run. Null when there is
/// nothing to print on.
QPrinter* GetPrinter();

PrinterMeasures MeasurePrinter(const QPrinter& printer);

/// Its name, for the title of the print options; empty for a PDF file.
std::string PrinterDeviceName(const QPrinter& printer);

/// From now on prints of this drawing go to `file` as PDF, on Letter paper upright, without the set-up
/// dialog.
void PrintToPdfFile(const std::filesystem::path& file);

}  // namespace tavrix
