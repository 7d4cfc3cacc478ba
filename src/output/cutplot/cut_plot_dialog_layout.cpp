// The controls of the Cut/Plot dialog, and what each is connected to.
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QMenu>
#include <QToolButton>

#include "output/cutplot/cut_plot_dialog.h"
#include "output/cutplot/cut_preview.h"
#include "shell/palettes/dialog_color_bar.h"
#include "tavcore/document.h"
#include "tavcore/icons.h"
#include "tavcore/messages.h"
#include "tavcore/selection.h"

namespace tavrix {
namespace {

constexpr std::chrono::milliseconds kTickInterval{200};
constexpr int kIconSide = 24;
constexpr int kColumnGap = 18;
/// The spaces that show where the hint begins as it goes round.
constexpr int kMarqueeGap = 12;

QString TextFor(Text id) {
    return QString::fromStdString(LoadMessageText(id));
}

// The selection is read here once, as the heading is built, so the title does not follow a later
// change. The two messages are joined as they stand; a space between them has to come from the
// texts themselves.
QString ModeTitle(PlotMode mode) {
    const Text scope = SelectionCount() == 0                         ? Text::WholeDrawing
                       : DocState().panelMode == DocumentMode::Panel ? Text::SelectedPanels
                                                                     : Text::SelectedObjects;
    return TextFor(mode == PlotMode::Fill ? Text::FillTitle : Text::CutTitle) + TextFor(scope);
}

// Plain text keeps a name with angle brackets in it from being taken as markup, which QLabel would
// otherwise look for.
QLabel* BoldLabel(const QString& text = {}) {
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

}  // namespace

// The dialog keeps a reference to the state, and its switches keep references to fields inside it,
// so the state must outlive the dialog.
TQXCutPlotDialog::TQXCutPlotDialog(CutPlotState& state)
    : QDialog(DialogParent()), state_(state), sizes_(GetCustomSizes()) {
    setWindowTitle(state.job.mode == PlotMode::Fill ? "FILL PLOT" : "CUT/PLOT");
    // The device's own size takes row 0 and moves each custom size down by one, so that a row of
    // the size list is also an index into sizes_. It has to be in place before makeDeviceRow fills
    // the list.
    sizes_.insert(sizes_.begin(), {"Device's own size"});

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(makeHeading());
    layout->addWidget(controls_, 1);
    auto* controls = new QVBoxLayout(controls_);
    controls->setContentsMargins({});
    controls->addLayout(makeDeviceRow());
    controls->addLayout(makeReadouts());
    controls->addLayout(makePreview(), 1);

    // The foot lies outside controls_, so Cut, which is Stop during a job, can still be pressed
    // while controls_ is disabled.
    auto* foot = new QHBoxLayout;
    layout->addLayout(foot);
    settings_->setLayout(makeSettings());
    foot->addWidget(settings_);
    foot->addStretch();
    foot->addLayout(makeButtons());

    connect(&timer_, &QTimer::timeout, this, [this] { tick(); });
    timer_.start(kTickInterval);
    // Comes after all the rows are built, as the pointers to the controls are null until then.
    showWaiting(false);
    cutButton_->setFocus();
}

QLayout* TQXCutPlotDialog::makeHeading() {
    hint_ = TextFor(Text::CutPlotHint) + QString(kMarqueeGap, ' ');
    topText_ = new QLabel;
    topText_->setObjectName("topText");
    topText_->setTextFormat(Qt::PlainText);
    topText_->setFrameShape(QFrame::StyledPanel);
    topText_->setIndent(topText_->fontMetrics().averageCharWidth());
    // Ignored keeps the long hint from setting the least width of the dialog; the label takes what
    // the row has left.
    topText_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    plotIcon_ = new QLabel;

    auto* row = new QHBoxLayout;
    row->addWidget(BoldLabel(ModeTitle(state_.job.mode)));
    row->addSpacing(kColumnGap);
    row->addWidget(topText_, 1);
    row->addWidget(plotIcon_);
    return row;
}

QLayout* TQXCutPlotDialog::makeDeviceRow() {
    auto* row = new QHBoxLayout;
    // The buddy makes the caption's underlined letter work: Alt+D goes to the device list. The gap
    // is put in only when the row already holds something, so the first list starts at the edge.
    const auto addList = [row](const QString& name, const QString& label, int stretch) {
        auto* list = new QComboBox;
        list->setObjectName(name);
        auto* caption = new QLabel(label);
        caption->setBuddy(list);
        if (row->count() > 0)
            row->addSpacing(kColumnGap);
        row->addWidget(caption);
        row->addWidget(list, stretch);
        return list;
    };

    deviceList_ = addList("device", "&Device:", 2);
    for (const PlotDeviceRecord& device : devices_)
        deviceList_->addItem(QString::fromStdString(device.name));
    // activated comes only from the user's choice, so setting the row from code does not lead back
    // into deviceChosen. The index fits devices_, from which the list was filled in the same
    // order.
    connect(deviceList_, &QComboBox::activated, this, [this](int index) { deviceChosen(index); });

    sizeList_ = addList("customSize", "C&ustom:", 2);
    sizeList_->setPlaceholderText("The drawing's own size");
    for (const MediaSize& size : sizes_)
        sizeList_->addItem(QString::fromStdString(size.name));
    connect(sizeList_, &QComboBox::activated, this, [this](int index) { customSizeChosen(index); });

    QComboBox* cutTo = addList("cutTo", "Cut to:", 1);
    cutTo->addItem(TextFor(Text::CutToItems));
    cutTo->setEnabled(false);
    return row;
}

QLayout* TQXCutPlotDialog::makeReadouts() {
    auto* grid = new QGridLayout;
    // Each readout takes a pair of grid columns: column 2 puts its label in 4 and its value in 5.
    // Only the value columns stretch, and their Ignored width keeps the layout steady when a value
    // grows longer.
    const auto add = [grid](int row, int column, const QString& name, const QString& label) {
        QLabel* value = BoldLabel();
        value->setObjectName(name);
        value->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        grid->addWidget(new QLabel(label), row, 2 * column);
        grid->addWidget(value, row, 2 * column + 1);
        grid->setColumnStretch(2 * column + 1, 1);
        return value;
    };
    pageHeight_ = add(0, 0, "pageHeight", "Page height:");
    pageLength_ = add(1, 0, "pageLength", "Page length:");
    mediaHeight_ = add(0, 1, "mediaHeight", "Media height:");
    mediaLength_ = add(1, 1, "mediaLength", "Media length:");
    stripCount_ = add(0, 2, "stripCount", "Number of strips:");
    colorName_ = add(1, 2, "colorName", "Color:");
    grid->setContentsMargins(0, kColumnGap / 3, 0, kColumnGap / 3);
    return grid;
}

QLayout* TQXCutPlotDialog::makePreview() {
    preview_ = new CutPreview(state_, {.changed = [this] { showState(); },
                                       .dragEnded = [this] { parkAtJob(); },
                                       .doubleClicked = [this] { showMe(); }});
    preview_->setObjectName("preview");
    // colorChanged has to come before showState, as it brings in the offset remembered for the
    // colour now on show; the other way round the controls would show the previous one.
    colorBar_ = new QX_DLGColorBar(state_.colors, [this] {
        state_.colorChanged();
        showState();
    });

    // The dialog is the menu's parent because setMenu does not take ownership.
    auto* menu = new QMenu(this);
    QAction* allColors = menu->addAction("Plot All Colors", this, [this](bool all) {
        state_.setAllColors(all);
        showState();
    });
    allColors->setObjectName("allColors");
    allColors->setCheckable(true);
    menu->addSeparator();
    // Only brings hidden colours back; the current colour and Plot All Colors stay as they are.
    menu->addAction("Show All Colors", this, [this] {
        state_.showAllColors();
        showState();
    });
    QToolButton* menuButton = makeIconButton("colorMenu", "plot-colors", "Colors");
    menuButton->setMenu(menu);
    menuButton->setPopupMode(QToolButton::InstantPopup);

    mirrorButton_ = makeIconButton("mirror", "plot-mirror", "Mirror");
    mirrorButton_->setCheckable(true);
    connect(mirrorButton_, &QToolButton::clicked, this, [this](bool mirror) {
        state_.mirror = mirror;
        state_.measureLayout();
        showState();
    });
    rotateButton_ = makeIconButton("rotate", "plot-rotate", "Rotate");
    rotateButton_->setCheckable(true);
    connect(rotateButton_, &QToolButton::clicked, this, [this] { toggleRotation(); });

    auto* side = new QVBoxLayout;
    side->addWidget(menuButton);
    side->addWidget(colorBar_, 0, Qt::AlignHCenter);
    side->addStretch();
    side->addWidget(mirrorButton_);
    side->addWidget(rotateButton_);
    auto* row = new QHBoxLayout;
    row->addWidget(preview_, 1);
    row->addLayout(side);
    return row;
}

QLayout* TQXCutPlotDialog::makeSettings() {
    using Kind = NumberEdit::Kind;
    // A reference to the state's own record, not a copy: the switches below write straight into
    // its fields, long after this function has returned. It stays good when the media changes, as
    // CutPlotState::changeMedia assigns to this same object.
    PanelSetupRecord& setup = state_.job.setup;
    auto* row = new QHBoxLayout;
    row->setContentsMargins({});

    auto* position = new QFormLayout;
    position->addRow("&H offset:", offsetX_ = makeEdit("offsetX", Kind::Length));
    position->addRow("&V offset:", offsetY_ = makeEdit("offsetY", Kind::Length));
    position->addRow("C&opies:", copies_ = makeEdit("copies", Kind::Integer));
    row->addLayout(position);
    row->addSpacing(kColumnGap);

    auto* switches = new QVBoxLayout;
    switches->setSpacing(0);
    const auto addSwitch = [&](const QString& name, const QString& label, bool& flag) {
        switches->addWidget(makeCheckBox(name, label, flag, [this, &flag](bool on) {
            flag = on;
            state_.measureLayout();
        }));
    };
    addSwitch("advanceAfterPlot", "&Advance after plot", setup.advanceAfterPlot);
    interactiveBox_ = makeCheckBox("interactive", "&Interactive", false,
                                   [this](bool on) { on ? enterInteractive() : leaveInteractive(); });
    switches->addWidget(interactiveBox_);
    row->addLayout(switches);
    // A cut ends here, with fillAngle_ and penSize_ left null. The flags that get no box are off
    // already: ofDrawing clears center, and for a fill weedingBorder and easyWeed too.
    if (state_.job.mode == PlotMode::Cut) {
        addSwitch("weedingBorder", "&Weeding border", setup.weedingBorder);
        addSwitch("easyWeed", "&Easy weed", setup.easyWeed);
        return row;
    }

    addSwitch("center", "C&enter", setup.center);
    auto* fill = new QFormLayout;
    fill->addRow("&Fill angle:", fillAngle_ = makeEdit("fillAngle", Kind::Angle));
    fill->addRow("Pen si&ze:", penSize_ = makeEdit("penSize", Kind::Length));
    penSize_->limits().positive = true;
    row->addSpacing(kColumnGap);
    row->addLayout(fill);
    return row;
}

QLayout* TQXCutPlotDialog::makeButtons() {
    pollSizeButton_ = makeButton("pollSize", "&Poll Size", &TQXCutPlotDialog::pollSize);
    showMeButton_ = makeButton("showMe", "Show &Me", &TQXCutPlotDialog::showMe);
    doneButton_ = makeButton("done", "Done", &TQXCutPlotDialog::reject);
    // Given no caption here, since the button reads Cut at one time and Stop at another.
    cutButton_ = makeButton("cut", {}, &TQXCutPlotDialog::accept);
    cutButton_->setDefault(true);

    auto* grid = new QGridLayout;
    grid->addWidget(pollSizeButton_, 0, 1);
    grid->addWidget(doneButton_, 1, 1);
    grid->addWidget(showMeButton_, 2, 0);
    grid->addWidget(cutButton_, 2, 1);
    return grid;
}

// The box reports clicked and not toggled, so setting it from code does not run change again.
// change runs first, and showState then shows whatever state it left.
QCheckBox* TQXCutPlotDialog::makeCheckBox(const QString& name, const QString& label, bool checked,
                                          std::function<void(bool)> change) {
    auto* box = new QCheckBox(label);
    box->setObjectName(name);
    box->setChecked(checked);
    connect(box, &QCheckBox::clicked, this, [this, change = std::move(change)](bool on) {
        change(on);
        showState();
    });
    return box;
}

// editingFinished comes on Enter or when the focus leaves, so a half-typed number is not read. The
// edits share readEdits, which is not told which of them changed.
NumberEdit* TQXCutPlotDialog::makeEdit(const QString& name, NumberEdit::Kind kind) {
    auto* edit = new NumberEdit(kind);
    edit->setObjectName(name);
    connect(edit, &QLineEdit::editingFinished, this, [this] { readEdits(); });
    return edit;
}

QToolButton* TQXCutPlotDialog::makeIconButton(const QString& name, std::string_view icon,
                                              const QString& tip) {
    auto* button = new QToolButton;
    button->setObjectName(name);
    button->setIcon(NamedIcon(icon));
    button->setIconSize({kIconSide, kIconSide});
    button->setToolTip(tip);
    button->setAccessibleName(tip);
    return button;
}

QPushButton* TQXCutPlotDialog::makeButton(const QString& name, const QString& label,
                                          void (TQXCutPlotDialog::*action)()) {
    auto* button = new QPushButton(label);
    button->setObjectName(name);
    // Push buttons in a QDialog are auto-default unless told otherwise, and one with the focus
    // would take Enter. With this off, Enter stays with the default button, which makeButtons sets
    // to Cut.
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, action);
    return button;
}

}  // namespace tavrix
