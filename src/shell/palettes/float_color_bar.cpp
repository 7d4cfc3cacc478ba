/*
 * Builds the floating colour bar, a column of menu button, swatch, colour strip and grip, and
 * keeps its height to a whole number of cells. Dragging the grip and editing the colours both end
 * in setCells(), which sizes the strip and then the frame around it. The menu and the swatch act
 * on the drawing and post a command afterwards. A listener repaints the bar when the colours
 * change.
 */
#include "shell/palettes/float_color_bar.h"

#include <algorithm>

#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

#include "interchange/colors/color_specs.h"
#include "shell/palettes/color_bar.h"
#include "tavcore/document.h"
#include "tavcore/edit_bracket.h"
#include "tavcore/objects.h"
#include "tavcore/pending_command.h"
#include "tavcore/render.h"
#include "tavcore/selection.h"
#include "tavcore/standard_dialogs.h"

namespace tavrix {
namespace {

constexpr int kCell = QXGridBase::kCellSide;
constexpr int kSwatchCells = 2;
/// The menu button, the swatch and the grip.
constexpr int kFixedCells = 1 + kSwatchCells + 1;

// In pixels.
constexpr qreal kBarLength = 10;
constexpr qreal kMenuBarSpacing = 4;
constexpr qreal kGripBarSpacing = 2;
/// The sample of the current colour lies this far inside the swatch's sides, and its outline is this wide.
constexpr QMargins kSampleInset(5, 7, 5, 7);
constexpr qreal kSampleOutline = 2;

// Goes down through the members at every depth, so groups within groups change as well.
void SetPatternThroughout(EntityHandle object, Pattern pattern) {
    SetObjPattern(object, pattern);
    for (const EntityHandle member : MembersOf(object))
        SetPatternThroughout(member, pattern);
}

/// Of the selection, or with none, of the objects to come.
void ToggleFill() {
    std::vector<EntityHandle> objects = SelectedObjects();
    // With nothing selected no object changes, only the pattern for new ones, so no edit bracket
    // is opened.
    if (objects.empty()) {
        Pattern& pattern = DocState().newPattern;
        pattern = pattern == Pattern::Filled ? Pattern::Hollow : Pattern::Filled;
        return;
    }
    std::erase_if(objects, IsTextObj);
    // One filled object is enough to make all hollow. A mixed selection of one filled and two
    // hollow objects thus becomes hollow at the first click and filled at the second. Selected
    // text was taken out above and has no say.
    const Pattern pattern = std::ranges::any_of(objects, IsObjFilled) ? Pattern::Hollow : Pattern::Filled;
    // One bracket around the loop makes the whole selection a single edit.
    EditBracket edit;
    for (const EntityHandle object : objects)
        SetPatternThroughout(object, pattern);
    edit.commit();
}

/// Three short lines: the sign of a menu, and of a grip.
void DrawBars(QWidget& widget, qreal spacing) {
    QPainter painter(&widget);
    const QPointF centre = QRectF(widget.rect()).center();
    // The bars lie at minus one, zero and plus one times the spacing from the centre.
    for (int bar = -1; bar <= 1; ++bar)
        painter.fillRect(QRectF(centre + QPointF(-kBarLength / 2, bar * spacing), QSizeF(kBarLength, 1)),
                         widget.palette().windowText());
}

class MenuButton : public QToolButton {
    void paintEvent(QPaintEvent*) override {
        // This override replaces QToolButton's own painting, so the pressed and hovered looks have
        // to be drawn here.
        if (isDown() || underMouse())
            QPainter(this).fillRect(rect(), isDown() ? palette().mid() : palette().light());
        DrawBars(*this, kMenuBarSpacing);
    }
};

}  // namespace

class QX_NewFloatColorBar::Swatch : public QAbstractButton {
public:
    Swatch() {
        setObjectName("swatch");
        setFixedSize(kCell, kSwatchCells * kCell);
        // A click leaves the keyboard focus where it was.
        setFocusPolicy(Qt::NoFocus);
        setToolTip("The current color on the substrate\nClick to switch between filled and outline.");
        connect(this, &QAbstractButton::clicked, [] {
            ToggleFill();
            PostCommand(CommandId::Nothing);
        });
    }

private:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(palette().color(QPalette::Dark));
        painter.setBrush(ToQColor(SubstrateColor()));
        painter.drawRect(QRectF(rect()).adjusted(0.5, 1.5, -0.5, -1.5));
        // Without a current colour only the substrate is shown, and no entry is looked up.
        if (!Valid(CurrentColor()))
            return;
        const QColor color = ToQColor(ColorEntry(CurrentColor()).rgb);
        painter.setPen(QPen(color, kSampleOutline, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        // When hollow, the brush still holds the substrate colour from above, so the sample
        // appears as an outline on the substrate.
        if (DocState().newPattern == Pattern::Filled)
            painter.setBrush(color);
        painter.drawRect(rect() - kSampleInset);
    }
};

class QX_NewFloatColorBar::Grip : public QWidget {
public:
    explicit Grip(QX_NewFloatColorBar& bar) : bar_(bar) {
        setObjectName("grip");
        setFixedSize(kCell, kCell);
        setCursor(Qt::SizeVerCursor);
        setToolTip("Drag to show more or fewer colors");
    }

private:
    void paintEvent(QPaintEvent*) override { DrawBars(*this, kGripBarSpacing); }
    // Being empty, it accepts the press. QWidget's own handler would ignore it and let it go on to
    // the parent.
    void mousePressEvent(QMouseEvent*) override {}
    // Converted to the bar's coordinates, since the grip itself moves as the bar changes height.
    void mouseMoveEvent(QMouseEvent* event) override { bar_.dragEndTo(mapTo(&bar_, event->pos()).y()); }
    // Waits for the end of the drag, so the colours do not jump to the current one while the size
    // is changing.
    void mouseReleaseEvent(QMouseEvent*) override { bar_.strip_->scrollToCurrent(); }

    QX_NewFloatColorBar& bar_;
};

QX_NewFloatColorBar::QX_NewFloatColorBar(QWidget* host)
    : QX_FloatFrame(host, {.closeBox = true}),
      strip_(new QX_ColorBar(kDefaultCells)),
      listener_([this](const Change& change) {
          if (change.kind == Change::Kind::Colors)
              update();
      }) {
    auto* column = new QVBoxLayout(new QWidget);
    column->setContentsMargins({});
    column->setSpacing(0);
    // The order of adding is the order from top to bottom. These fixed parts must add up to
    // kFixedCells, on which sizeHint() relies.
    column->addWidget(createMenuButton());
    column->addWidget(new Swatch);
    column->addWidget(strip_);
    column->addWidget(new Grip(*this));
    setContent(column->parentWidget());
    onClose = [] { PostCommand(CommandId::ColorBar); };
    setCells(kDefaultCells);
}

QWidget* QX_NewFloatColorBar::createMenuButton() {
    auto* menu = new QMenu(this);
    menu->addAction("Color Specs ...", this, &QX_NewFloatColorBar::editColors);
    menu->addAction("Substrate Color ...", this, &QX_NewFloatColorBar::chooseSubstrate);
    menu->addAction("Show All Colors", this, [] {
        PostLayerStatus(LayerStatusParams::Mode::ShowAll, GetColorNumber(CurrentColor()));
    });
    menu->addAction("Move Used Down", this, [this] {
        MoveUsedColorsDown();
        // The strip follows by itself only when another colour becomes current. Here the same
        // colour may merely have a new number, so it is scrolled to explicitly.
        strip_->scrollToCurrent();
        PostCommand(CommandId::Nothing);
    });

    auto* button = new MenuButton;
    button->setFixedSize(kCell, kCell);
    button->setFocusPolicy(Qt::NoFocus);
    button->setToolTip("Color menu");
    // Opens on the press, with the menu's right side at the button's left.
    connect(button, &QToolButton::pressed, menu,
            [menu, button] { menu->popup(button->mapToGlobal(QPoint(-menu->sizeHint().width(), 0))); });
    // The open menu takes the mouse, so the button can miss its release and would go on looking
    // pressed.
    connect(menu, &QMenu::aboutToHide, button, [button] { button->setDown(false); });
    return button;
}

QSize QX_NewFloatColorBar::sizeHint() const {
    // With 6 colour cells the content is 6 + 4 = 10 cells high, and the frame's margins are added
    // around it.
    return QSize(kCell, (strip_->cellCount() + kFixedCells) * kCell).grownBy(contentsMargins());
}

void QX_NewFloatColorBar::setCells(int cells) {
    // Comes before the resize, because sizeHint() reads the strip's cell count.
    strip_->setRowsCols(cells, 1);
    resize(sizeHint());
}

void QX_NewFloatColorBar::refit() {
    // Only ever shrinks the bar, when fewer cells are useful than before. A bar that the user made
    // short stays short.
    setCells(std::min(strip_->cellCount(), strip_->usefulCells()));
    strip_->scrollToCurrent();
    update();
}

void QX_NewFloatColorBar::dragEndTo(int y) {
    // The lowest end of the strip that still leaves the grip and the bottom margin inside the
    // parent. With a parent 600 high, the bar at 100, a margin of 4 and cells of 20, that is 476.
    const int room = parentWidget()->height() - pos().y() - contentsMargins().bottom() - kCell;
    // Whole cells only: if the strip starts at 84, a pointer at 300 gives 216 / 20 = 10 cells.
    const int cells = (std::min(y, room) - strip_->mapTo(this, QPoint()).y()) / kCell;
    setCells(std::min(cells, strip_->usefulCells()));
}

void QX_NewFloatColorBar::editColors() {
    if (!ModifyColorInfos(GetColorNumber(CurrentColor())))
        return;
    // The edit may have changed how many colours there are, and with that how many cells are
    // useful.
    refit();
    PostCommand(CommandId::Nothing);
}

void QX_NewFloatColorBar::chooseSubstrate() {
    if (const std::optional<RGBRecord> color = ChooseColor(SubstrateColor(), "Substrate Color")) {
        // The drawing file keeps it, so closing must not lose it unasked.
        DocState().modified = DocState().modified || *color != SubstrateColor();
        // Must follow the comparison above, which needs the old colour.
        SetSubstrateColor(*color);
        // Repaints the bar with its swatch. The drawing itself is left to the posted Redraw.
        update();
        PostCommand(CommandId::Redraw);
    }
}

}  // namespace tavrix
