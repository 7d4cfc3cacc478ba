/*
 * Shows a modal box for an image of at most 8 bits a pixel and returns once it is closed.
 */
#include "raster/image_debug_dialog.h"

#include <QBoxLayout>
#include <QDialogButtonBox>

namespace tavrix {

// Keeps a reference to the image, not a copy, so the image must outlive the dialog.
TIMGDEBUGDlg::TIMGDEBUGDlg(QWidget* parent, const ImageRecord& image, std::int32_t value)
    : QDialog(parent), image_(image), value_(value) {
    setWindowTitle("ImgDebug");
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    (new QVBoxLayout(this))->addWidget(buttons);
}

void DisplayDebuggingImage(QWidget* parent, const ImageRecord& image, std::int32_t value) {
    if (image.dib && image.bitsPerPixel <= 8)
        TIMGDEBUGDlg(parent, image, value).exec();
}

}  // namespace tavrix
