// The print options: fit to paper or a ratio, the margins, and the page's place over the drawing, which the
// preview shows and lets the user drag.
#pragma once

#include <string>

#include <QDialog>

#include "output/print/print_layout.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;

namespace tavrix {

class LengthEdit;
class NumberEdit;
class PagePreview;

class TQXPrintDialog : public QDialog {
public:
    TQXPrintDialog(const Box& extent, const PrintParamBlock& params, const std::string& deviceName,
                   QWidget* parent);

    /// The parameters as OK leaves them.
    const PrintParamBlock& params() const { return layout_.params; }

    void accept() override;

private:
    QWidget* makeSettings();
    QWidget* makeToolStrip();
    void CheckEnability();
    /// Takes what the controls hold, and shows what follows from it.
    void readControls();
    void showLayout();
    void scaleChosen(int index);
    void offsetTyped();
    void runMargins();

    PrintLayout layout_;
    PagePreview* preview_;
    QButtonGroup* mode_;
    NumberEdit* ratio_;
    QComboBox* scale_;
    QComboBox* printAs_;
    QCheckBox* drawingBorder_;
    QCheckBox* templates_;
    QCheckBox* underlay_;
    QCheckBox* registrationMarks_;
    LengthEdit* overlap_;
    LengthEdit* offset_;
    LengthEdit* drawingWidth_;
    LengthEdit* drawingHeight_;
    QButtonGroup* tools_;
    bool showing_ = false;
};

/// The four margins, with a button that centres the printer's reach on the paper.
class TQXPrintingMargin : public QDialog {
public:
    TQXPrintingMargin(const PrintMargins& margins, Point defaults, QWidget* parent);

    PrintMargins margins() const;

private:
    LengthEdit* left_;
    LengthEdit* top_;
    LengthEdit* right_;
    LengthEdit* bottom_;
};

/// True after OK, with `params` as the user left them.
bool RunPrintOptions(const Box& extent, PrintParamBlock& params, const std::string& deviceName);

}  // namespace tavrix
