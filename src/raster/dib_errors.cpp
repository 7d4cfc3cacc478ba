/*
 * Turns a numbered bitmap error into its text and shows that text in a modal message box.
 * ShowDibError takes its words from DibErrorText, so a number without a text still gets a message.
 */
#include <array>

#include <QApplication>
#include <QMessageBox>

#include "raster/dib.h"

namespace tavrix {
namespace {

// An error's number is its position here: DibError::FileNotFound, 26, finds the 27th text. A text
// put in between would shift all those after it.
constexpr auto kTexts = std::to_array<std::string_view>({
    "Not a DIB file!",
    "Couldn't allocate memory!",
    "Error reading file!",
    "Error locking memory!",
    "Error opening file!",
    "Error creating palette!",
    "Error getting a DC!",
    "Error creating MDI Child!",
    "Error creating Device Dependent Bitmap",
    "StretchBlt() failed!",
    "StretchDIBits() failed!",
    "Paint requires both DDB and DIB!",
    "SetDIBitsToDevice() failed!",
    "Printer: StartDoc failed!",
    "Printing: GetModuleHandle() couldn't find GDI!",
    "Printer: SetAbortProc failed!",
    "Printer: StartPage failed!",
    "Printer: NEWFRAME failed!",
    "Printer: EndPage failed!",
    "Printer: EndDoc failed!",
    "Only one DIB can be animated at a time!",
    "No timers available for animation!",
    "Can't copy to clipboard -- no current DIB!",
    "Clipboard is busy -- operation aborted!",
    "Can't paste -- no DIBs or DDBs in clipboard!",
    "SetDIBits() failed!",
    "File Not Found!",
    "Error writing DIB file!",
});

}  // namespace

std::string_view DibErrorText(DibError error) {
    // A negative number becomes a huge unsigned one, so the single comparison below catches both
    // ends.
    const auto number = static_cast<std::size_t>(error);
    return number < kTexts.size() ? kTexts[number] : "Undefined Error!";
}

void ShowDibError(DibError error) {
    QMessageBox::critical(QApplication::focusWidget(), {},
                          QString::fromStdString(std::string(DibErrorText(error))));
}

}  // namespace tavrix
