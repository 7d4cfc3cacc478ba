/*
 * Shows the print options beside a live preview, with a second dialog for the margins. Most
 * controls write into layout_ through readControls(), and showLayout() then carries layout_ back
 * to the fields and the preview; a drag in the preview enters at showLayout() too. The showing_
 * flag stops the fields that showLayout() fills from being read as typing. On OK, accept() settles
 * the values that the print needs, and RunPrintOptions() copies them to the caller; Cancel leaves
 * the caller's block as it was.
 */
#include "output/print/print_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "output/print/page_preview.h"
#include "tavcore/dialog_widgets.h"
#include "tavcore/icons.h"
#include "tavcore/messages.h"

namespace tavrix {
namespace {

using Mode = PrintParamBlock::Mode;
using Tool = PagePreview::Tool;

// The field has no parent yet; the form layout that it is added to gives it one.
LengthEdit* ReadOnlyLength(double value) {
    auto* edit = new LengthEdit;
    edit->setValue(value);
    edit->setReadOnly(true);
    edit->setEnabled(false);
    return edit;
}

QCheckBox* Flag(const char* label, const char* name, bool value) {
    auto* box = new QCheckBox(label);
    box->setObjectName(name);
    box->setChecked(value);
    return box;
}

/// The entries of a list that the common texts give, separated by "@".
QStringList ItemsOf(Text text) {
    // Splitting an empty text still gives one entry, so a list filled from here is never empty.
    return QString::fromStdString(LoadMessageText(text)).split('@');
}

}  // namespace

TQXPrintDialog::TQXPrintDialog(const Box& extent, const PrintParamBlock& params,
                               const std::string& deviceName, QWidget* parent)
    : QDialog(parent), layout_{.extent = extent, .params = params} {
    setObjectName("printOptions");
    QString title = "Print Options";
    if (!deviceName.empty())
        title += " - " + QString::fromStdString(deviceName);
    setWindowTitle(title);

    // The preview keeps a reference to layout_, not a copy, so a change made there needs only a
    // refresh() to be seen.
    preview_ = new PagePreview(layout_, {.changed = [this] { showLayout(); }});
    auto* left = new QVBoxLayout;
    left->addWidget(makeToolStrip());
    left->addWidget(preview_, 1);

    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addWidget(makeSettings());

    auto* whole = new QVBoxLayout(this);
    whole->addLayout(columns, 1);
    whole->addWidget(OkCancelButtons(*this));

    // The list is connected by its activated signal, which only a choice by the user raises, so
    // setting the entry here does not write a ratio back.
    scale_->setCurrentIndex(static_cast<int>(ScaleOfRatio(layout_.params.ratio)));
    preview_->setTool(Tool::Zoom);
    // Both calls need the controls that makeToolStrip() and makeSettings() create, so they come
    // last.
    CheckEnability();
    showLayout();
}

QWidget* TQXPrintDialog::makeToolStrip() {
    auto* strip = new QWidget;
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 0, 0, 0);
    tools_ = new QButtonGroup(strip);
    tools_->setObjectName("tool");
    const std::pair<const char*, const char*> kTools[] = {
        {"pick", "Move the page"},
        {"zoom", "Zoom: click to zoom in, Ctrl+click out, or drag"},
        {"pan", "Pan"}};
    // The loop index becomes the button's id and is cast to Tool, so the table above must stay in
    // the order of that enumeration.
    for (int tool = 0; tool < 3; ++tool) {
        auto* button = new QToolButton;
        button->setIcon(NamedIcon(kTools[tool].first));
        button->setToolTip(kTools[tool].second);
        button->setCheckable(true);
        button->setAutoRaise(true);
        tools_->addButton(button, tool);
        row->addWidget(button);
    }
    tools_->button(static_cast<int>(Tool::Zoom))->setChecked(true);
    connect(tools_, &QButtonGroup::idClicked, this, [this](int tool) {
        preview_->setTool(static_cast<Tool>(tool));
        // The checked button is read back from the preview, so the strip shows the tool that is
        // really in use.
        tools_->button(static_cast<int>(preview_->tool()))->setChecked(true);
    });
    row->addStretch();
    auto* fitAll = new QToolButton;
    fitAll->setObjectName("fitAll");
    fitAll->setIcon(NamedIcon("zoom-fit"));
    fitAll->setToolTip("Show the whole drawing");
    fitAll->setAutoRaise(true);
    connect(fitAll, &QToolButton::clicked, this, [this] { preview_->fitAll(); });
    row->addWidget(fitAll);
    return strip;
}

QWidget* TQXPrintDialog::makeSettings() {
    const PrintParamBlock& params = layout_.params;
    auto* settings = new QWidget;
    auto* column = new QVBoxLayout(settings);
    column->setContentsMargins(0, 0, 0, 0);

    auto* print = new QGroupBox("Print");
    auto* printLayout = new QGridLayout(print);
    mode_ = new QButtonGroup(print);
    mode_->setObjectName("mode");
    auto* fit = new QRadioButton("Fit to paper");
    auto* scaled = new QRadioButton("Scale:");
    mode_->addButton(fit, static_cast<int>(Mode::FitToPaper));
    mode_->addButton(scaled, static_cast<int>(Mode::Scale));
    // The ids are the Mode values, which readControls() casts back.
    mode_->button(static_cast<int>(params.mode))->setChecked(true);
    ratio_ = new NumberEdit(NumberEdit::Kind::Real);
    ratio_->setObjectName("ratio");
    ratio_->setValue(params.ratio);
    scale_ = new QComboBox;
    scale_->setObjectName("scale");
    // The entries keep the order of kDrawingScales, since scaleChosen() uses the list index as an
    // index into that table.
    for (const DrawingScale& scale : kDrawingScales)
        scale_->addItem(QString::fromUtf8(scale.name.data(), static_cast<qsizetype>(scale.name.size())));
    printLayout->addWidget(fit, 0, 0, 1, 3);
    printLayout->addWidget(scaled, 1, 0, 1, 3);
    printLayout->addWidget(new QLabel("Ratio:"), 2, 0);
    printLayout->addWidget(ratio_, 2, 1);
    printLayout->addWidget(new QLabel(": 1"), 2, 2);
    printLayout->addWidget(scale_, 3, 0, 1, 3);
    column->addWidget(print);

    drawingWidth_ = ReadOnlyLength(layout_.extent.width());
    drawingHeight_ = ReadOnlyLength(layout_.extent.height());
    auto* drawing = new QGroupBox("Drawing");
    auto* drawingLayout = new QFormLayout(drawing);
    drawingLayout->addRow("Width:", drawingWidth_);
    drawingLayout->addRow("Height:", drawingHeight_);
    column->addWidget(drawing);

    auto* printable = new QGroupBox("Printable area");
    auto* printableLayout = new QFormLayout(printable);
    printableLayout->addRow("Width:", ReadOnlyLength(params.printable.x));
    printableLayout->addRow("Height:", ReadOnlyLength(params.printable.y));
    column->addWidget(printable);

    drawingBorder_ = Flag("Drawing border", "drawingBorder", params.drawingBorder);
    column->addWidget(drawingBorder_);
    offset_ = new LengthEdit;
    offset_->setObjectName("offset");
    offset_->setToolTip("The distance from the drawing to the chosen edge of the paper");
    auto* offsetRow = new QFormLayout;
    offsetRow->addRow("Offset:", offset_);
    column->addLayout(offsetRow);
    auto* margins = new QPushButton("Margin...");
    margins->setObjectName("margins");
    column->addWidget(margins);
    column->addStretch();

    // These are bound and stored, but OK sets them as every print wants them, so they are not shown.
    printAs_ = new QComboBox(this);
    printAs_->setObjectName("printAs");
    printAs_->addItems(ItemsOf(Text::PrintAsItems));
    // A stored choice past the end of the list falls back to its last entry: 5 with three entries
    // becomes 2.
    printAs_->setCurrentIndex(std::clamp(params.printAs, 0, printAs_->count() - 1));
    templates_ = Flag("Templates", "templates", params.templates);
    underlay_ = Flag("Underlay", "underlay", params.underlay);
    registrationMarks_ = Flag("Registration marks", "registrationMarks", params.registrationMarks);
    overlap_ = new LengthEdit(this);
    overlap_->setObjectName("overlap");
    overlap_->setValue(params.overlap);
    for (QWidget* hidden :
         std::initializer_list<QWidget*>{printAs_, templates_, underlay_, registrationMarks_, overlap_}) {
        // These are in no layout, so the dialog must be made their owner here. Without the
        // explicit hide() they would appear together with the dialog.
        hidden->setParent(this);
        hidden->hide();
    }

    connect(mode_, &QButtonGroup::idClicked, this, [this] {
        CheckEnability();
        readControls();
    });
    // Not on `textEdited`, which comes before the box has taken the new value.
    connect(ratio_, &QLineEdit::textChanged, this, [this] {
        // showLayout() writes the fitted ratio into this field, and that must not count as typing.
        if (!showing_)
            readControls();
    });
    connect(scale_, &QComboBox::activated, this, [this](int index) { scaleChosen(index); });
    connect(printAs_, &QComboBox::activated, this, [this] {
        CheckEnability();
        readControls();
        preview_->fitAll();
    });
    connect(templates_, &QCheckBox::toggled, this, [this] {
        CheckEnability();
        readControls();
        preview_->fitAll();
    });
    connect(overlap_, &QLineEdit::textChanged, this, [this] {
        const double before = layout_.params.overlap;
        // The new overlap has to be in layout_ before tileGrid() can judge it, hence the saved
        // value to go back to. The field itself keeps what was typed.
        layout_.params.overlap = overlap_->value();
        // A grid that cannot be laid keeps the overlap that could.
        if (layout_.params.printAs == PrintParamBlock::kTiles && !layout_.tileGrid()) {
            layout_.params.overlap = before;
        }
        showLayout();
    });
    connect(offset_, &QLineEdit::textChanged, this, [this] {
        // Without the test, the offset that showLayout() displays would be applied to the page as
        // if the user had typed it.
        if (!showing_)
            offsetTyped();
    });
    connect(margins, &QPushButton::clicked, this, [this] { runMargins(); });
    return settings;
}

// Sets which controls can be used, in three cases: fitted to paper, which wins over the others;
// the tile grid; and a page at a ratio. It reads the buttons and lists themselves, not layout_, so
// handlers can call it before readControls().
void TQXPrintDialog::CheckEnability() {
    const bool fitted = mode_->checkedId() == static_cast<int>(Mode::FitToPaper);
    const bool page = printAs_->currentIndex() != PrintParamBlock::kTiles;
    mode_->button(0)->setEnabled(page);
    mode_->button(1)->setEnabled(page);
    if (fitted) {
        ratio_->setEnabled(false);
        scale_->setEnabled(false);
        // A fitted ratio follows from the drawing and the margins, so no named scale may stay
        // selected.
        scale_->setCurrentIndex(static_cast<int>(kUserScale));
        drawingBorder_->setEnabled(true);
        for (QWidget* widget :
             std::initializer_list<QWidget*>{templates_, underlay_, registrationMarks_, overlap_, offset_})
            widget->setEnabled(false);
    } else if (!page) {
        // Unchecking a checked box raises toggled, whose handler calls this method again. The
        // inner call finds the box already clear, so it goes no deeper.
        templates_->setChecked(false);
        for (QWidget* widget : std::initializer_list<QWidget*>{ratio_, scale_, drawingBorder_, templates_})
            widget->setEnabled(false);
        for (QWidget* widget : std::initializer_list<QWidget*>{underlay_, registrationMarks_, overlap_})
            widget->setEnabled(true);
        offset_->setEnabled(false);
    } else {
        for (QWidget* widget :
             std::initializer_list<QWidget*>{ratio_, scale_, drawingBorder_, registrationMarks_})
            widget->setEnabled(true);
        for (QWidget* widget : std::initializer_list<QWidget*>{templates_, underlay_, overlap_})
            widget->setEnabled(false);
        // An offset is measured from a chosen side, so there is nothing to type until one is
        // picked.
        offset_->setEnabled(layout_.side != PaperSide::None);
    }
    // These replace the signed values that makeSettings() put in.
    drawingWidth_->setValue(std::abs(layout_.extent.width()));
    drawingHeight_->setValue(std::abs(layout_.extent.height()));
}

// Copies the controls to layout_ and shows the result. The mode and the printAs choice go in
// first, so that fitted() answers for the new state.
void TQXPrintDialog::readControls() {
    PrintParamBlock& params = layout_.params;
    params.mode = static_cast<Mode>(mode_->checkedId());
    params.printAs = printAs_->currentIndex();
    // While fitted, the field only displays the ratio. On a change to Scale, the fitted ratio
    // still in the field is read here and becomes the starting value.
    if (!layout_.fitted())
        params.ratio = ratio_->value();
    // A fitted page is centred on the drawing, so it has no side to measure an offset from.
    if (layout_.fitted())
        layout_.side = PaperSide::None;
    showLayout();
}

// Brings the fields and the preview in line with layout_. A call that arrives while it is running
// returns at once, which ends the loop from a field's change signal back to here.
void TQXPrintDialog::showLayout() {
    if (showing_)
        return;
    showing_ = true;
    PrintParamBlock& params = layout_.params;
    if (layout_.fitted()) {
        // Worked out anew each time, since new margins change the space to be filled and with it
        // the ratio.
        params.ratio = layout_.page().ratio;
        ratio_->setValue(params.ratio);
    }
    // Picking a side in the preview comes here without passing CheckEnability(), so the field has
    // to be enabled or disabled here as well.
    offset_->setEnabled(!layout_.fitted() && layout_.side != PaperSide::None &&
                        params.printAs != PrintParamBlock::kTiles);
    // A field with the focus is left alone; rewriting it at each keystroke would disturb the
    // user's typing.
    if (layout_.side != PaperSide::None && !offset_->hasFocus())
        offset_->setValue(layout_.offsetOf(layout_.side));
    preview_->refresh();
    tools_->button(static_cast<int>(preview_->tool()))->setChecked(true);
    showing_ = false;
}

void TQXPrintDialog::scaleChosen(int index) {
    // The user scale has no ratio of its own to set, so choosing it leaves the typed ratio as it
    // is.
    if (index >= 0 && static_cast<std::size_t>(index) < kUserScale)
        ratio_->setValue(kDrawingScales[static_cast<std::size_t>(index)].ratio);
    CheckEnability();
    // Setting a different ratio has already led to readControls() through textChanged; this call
    // serves a choice that leaves the text unchanged.
    readControls();
}

void TQXPrintDialog::offsetTyped() {
    if (layout_.fitted() || layout_.side == PaperSide::None)
        return;
    // Moves the page so that the chosen side lies at the typed distance. The later refresh does
    // not overwrite the field while it has the focus.
    layout_.setOffset(layout_.side, offset_->value());
    showLayout();
}

void TQXPrintDialog::runMargins() {
    const PrintParamBlock& params = layout_.params;
    // The defaults are the unprintable border halved, as for a new print: paper 8.5 wide with 8
    // printable gives 0.25 left and right.
    TQXPrintingMargin margins(params.margins, (params.paper - params.printable) / 2, this);
    if (margins.exec() != QDialog::Accepted)
        return;
    layout_.params.margins = margins.margins();
    showLayout();
}

void TQXPrintDialog::accept() {
    // Returning without the base accept() keeps the dialog open, so the ratio can be corrected.
    if (!ratio_->validate("Ratio"))
        return;
    readControls();
    PrintParamBlock& params = layout_.params;
    // The border box has no handler of its own, so this is where its state is taken.
    params.drawingBorder = drawingBorder_->isChecked();
    // The page's corner becomes the origin of the grid that TilePages() lays. With a corner at (3,
    // 2) and tiles of 10 by 8, edges fall at x = -7, 3, 13 and y = -6, 2, 10. It is read after
    // readControls(), because the ratio sets the size of the page.
    params.origin = layout_.page().tile.bottomLeft();
    // Every print is of the page, with its marks; the tile grid is only a picture.
    params.printAs = PrintParamBlock::kPage;
    params.templates = false;
    params.underlay = false;
    params.registrationMarks = true;
    params.overlap = 0;
    QDialog::accept();
}

TQXPrintingMargin::TQXPrintingMargin(const PrintMargins& margins, Point defaults, QWidget* parent)
    : QDialog(parent) {
    setObjectName("printingMargin");
    setWindowTitle("Specify Margins");
    const auto edit = [](const char* name, double value) {
        auto* field = new LengthEdit;
        field->setObjectName(name);
        field->setValue(value);
        return field;
    };
    left_ = edit("left", margins.left);
    top_ = edit("top", margins.top);
    right_ = edit("right", margins.right);
    bottom_ = edit("bottom", margins.bottom);
    auto* form = new QFormLayout;
    form->addRow("Left:", left_);
    form->addRow("Top:", top_);
    form->addRow("Right:", right_);
    form->addRow("Bottom:", bottom_);
    auto* standard = new QPushButton("Default");
    standard->setObjectName("default");
    // The defaults are captured by value, as the parameter is gone by the time of a click. The
    // button only fills the fields; the margins take effect with OK.
    connect(standard, &QPushButton::clicked, this, [this, defaults] {
        left_->setValue(defaults.x);
        right_->setValue(defaults.x);
        top_->setValue(defaults.y);
        bottom_->setValue(defaults.y);
    });
    auto* whole = new QVBoxLayout(this);
    whole->addLayout(form);
    whole->addWidget(standard, 0, Qt::AlignLeft);
    whole->addWidget(OkCancelButtons(*this));
}

PrintMargins TQXPrintingMargin::margins() const {
    // Designated initialisers must follow the order in which the struct declares its members, so
    // this order cannot be changed freely.
    return {
        .top = top_->value(), .bottom = bottom_->value(), .left = left_->value(), .right = right_->value()};
}

bool RunPrintOptions(const Box& extent, PrintParamBlock& params, const std::string& deviceName) {
    TQXPrintDialog dialog(extent, params, deviceName, DialogParent());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The dialog has closed but still exists here, so its settled block can be copied out.
    params = dialog.params();
    return true;
}

}  // namespace tavrix
