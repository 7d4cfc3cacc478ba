// A place to stop in while an image operation is being debugged: a modal box with nothing but OK.
#pragma once

#include <cstdint>

#include <QDialog>

#include "tavcore/image_record.h"

namespace tavrix {

class TIMGDEBUGDlg : public QDialog {
public:
    TIMGDEBUGDlg(QWidget* parent, const ImageRecord& image, std::int32_t value);

    /// What the caller stopped with, for a debugger to look at.
    const ImageRecord& image() const { return image_; }
    std::int32_t value() const { return value_; }

private:
    const ImageRecord& image_;
    std::int32_t value_;
};

/// Does nothing for an image without a `dib` or with more than 8 bits a pixel.
void DisplayDebuggingImage(QWidget* parent, const ImageRecord& image, std::int32_t value);

}  // namespace tavrix
